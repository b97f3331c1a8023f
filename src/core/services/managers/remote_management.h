#pragma once

#include "constants/json.h"

#include <functional>

class Building;
class KnxDevice;
class ReceivedCommand;

// Key-fob learning at the alarm panel.
class RemoteManagement
{
public:
    virtual ~RemoteManagement() = default;

    std::function<void(const Json &reply)> onCaptured;

    // board: the building's main board, absent when there is none.
    virtual void handleCommand(KnxDevice *board, const ReceivedCommand &command, const Json &reply);
};
