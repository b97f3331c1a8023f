#pragma once

#include "constants/json.h"

#include <functional>

class Building;
class KnxDevice;
class ReceivedCommand;

// The boards' Wi-Fi module.
class EspManager
{
public:
    virtual ~EspManager() = default;

    // The board's Wi-Fi state (the decoded reply) for the Wi-Fi views.
    std::function<void(const Json &info, KnxDevice &board)> onWifiInfo;
    std::function<void()> onConnected;

    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);
};
