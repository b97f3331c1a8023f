#pragma once
// The reply handlers that Building::classifiedMessage hands the main board's
// remote and GSM replies to. The service manager installs the real handlers;
// until it does, the replies are printed.

#include "constants/json.h"

#include <functional>

class KnxDevice;
class ReceivedCommand;

class BuildingMessageHandlers
{
public:
    using Handler = std::function<void(KnxDevice &board, const ReceivedCommand &command,
                                       const Json &body)>;

    // RemoteManagement.handleCommand
    static inline Handler remoteManagement;
    // GsmManagement.handleCommand
    static inline Handler gsmManagement;

    static void handleRemote(KnxDevice &board, const ReceivedCommand &command, const Json &body);
    static void handleGsm(KnxDevice &board, const ReceivedCommand &command, const Json &body);
};
