#pragma once
// Applies a music step to a zone of a music player (type 6), or only its
// volume (ThenVolume, type 8).

#include "models/scenario/smart_scenario/then.h"

#include <array>
#include <vector>

class ThenMusic : public Then
{
public:
    // The music step as the program file holds it: which zone, what it plays
    // and how it sounds.
    struct Step
    {
        struct Volume
        {
            int input = 0;
            int master = 31;
            int bass = 8;
            int treble = 8;
            std::array<int, 4> channels{100, 100, 100, 100};
            bool operator==(const Volume &) const = default;
        };
        struct OnlineList
        {
            int listId = 0;
            int listType = 0;
            bool operator==(const OnlineList &) const = default;
        };

        int id = 0;        // the music player item
        int playState = 2; // 2 play, 0 stop, 10 volume only
        Volume volume;
        QString dir;
        int playMode = 0;
        int shuffle = 0;
        int port = 1;
        std::vector<OnlineList> onlineMusics;

        // "scenId" names the program holding the step.
        Json toJson(const QString &holderId) const;
        // "scenId", when present, must be a text and is dropped.
        static Step fromJson(const Json &j);
        bool operator==(const Step &) const = default;
    };

    ThenMusic() : Then(6) {}

    Step music;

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
