#pragma once

#include "constants/json.h"
#include "models/communications/commands/system/system_commands.h"

#include <functional>

class Building;
class KnxDevice;
class ReceivedCommand;

// The boards' Wi-Fi module.
class EspManager
{
public:
    virtual ~EspManager() = default;

    // The board's Wi-Fi state for the Wi-Fi views (the settings tab and the
    // board's Wi-Fi dialog; each keeps to the board it shows).
    std::function<void(const COMM_SYS_WIFI_INFO &info, KnxDevice &board)> onWifiInfo;
    // The manual connection dialog: the board accepted the network (r 0).
    std::function<void()> onConnected;

    // Wi-Fi info (also the info response) goes to onWifiInfo; a connect with
    // r 0 to onConnected; a disconnect or password change asks the same board
    // for its Wi-Fi state again. Never throws.
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);
};
