#pragma once
// Applies a music step to a zone of a music player (type 6), or only its
// volume (ThenVolume, type 8).

#include "models/scenario/scenario_music/scenario_music.h"
#include "models/scenario/smart_scenario/then.h"

class ThenMusic : public Then
{
public:
    ThenMusic() : Then(6) {}

    // The zone, what it plays and how it sounds, in the form scene files use too.
    ScenarioMusic music;

    Json toJson(const QString &programId) const override;
    static std::shared_ptr<ThenMusic> read(const Json &j);

protected:
    explicit ThenMusic(int type) : Then(type) {}
    void readInto(const Json &j);
};

class ThenVolume final : public ThenMusic
{
public:
    ThenVolume() : ThenMusic(8) {}
    static std::shared_ptr<ThenVolume> read(const Json &j);
};
