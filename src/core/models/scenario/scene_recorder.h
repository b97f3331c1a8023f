#pragma once
// Scene recording by diversion: while the board's building is in scene mode,
// the packets of an item telegram go to the scene being recorded
// (Building::currentScenario) instead of the board.

#include "models/communications/telegram_recorder.h"

#include <QObject>

class Building;

class SceneRecorder : public QObject, public TelegramRecorder
{
    Q_OBJECT
public:
    SceneRecorder() = default;
    bool takeTelegrams(KnxDevice &board, const std::vector<Json> &packets) override;

signals:
    // The packets went into the building's current scene.
    void recorded(Building &building, const std::vector<Json> &packets, KnxDevice &board);
};
