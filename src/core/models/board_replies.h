#pragma once
// Where a board's replies go that the session's reply handlers answer (board
// authentication, Bluetooth requests, logs, files, Wi-Fi, scenes, remotes and
// GSM). The board router and the building hand them over here without
// knowing the handlers, which sit above the model; the session's reply
// handlers (ServiceManager) are the one implementation.

#include "constants/json.h"

#include <memory>
#include <string>

class Building;
class KnxDevice;
class ReceivedCommand;

class BoardReplies
{
public:
    virtual void bluetoothRequest(const std::shared_ptr<KnxDevice> &board, const std::string &body) = 0;
    virtual void authenticationReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply) = 0;
    // False while nothing reads the boards' logs (the reply is not even decoded).
    virtual bool readsLogs() const = 0;
    virtual void logReply(Building *building, const ReceivedCommand &command, const Json &reply) = 0;
    virtual void fileExplorerReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply) = 0;
    virtual void wifiReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply) = 0;
    virtual void scenarioReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply) = 0;
    // The main board's remote and GSM replies, as the building classifies them.
    virtual void remoteReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply) = 0;
    virtual void gsmReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply) = 0;

protected:
    ~BoardReplies() = default;
};
