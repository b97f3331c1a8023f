#pragma once

#include "constants/json.h"

#include <functional>

class Building;
class KnxDevice;
class ReceivedCommand;

// Scene and program lists, program switching.
class ScenarioManagement
{
public:
    virtual ~ScenarioManagement() = default;

    std::function<void()> onScenesListener;
    std::function<void()> onSmartScenesListener;
    std::function<void()> onSmartScenesListener2;
    std::function<void(int id, int active)> onSmartSceneChangedState;
    std::function<void(int id, int active)> onSmartSceneChangedState2;

    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);
};
