#pragma once

#include "constants/json.h"

#include <QHostAddress>
#include <QString>

#include <functional>
#include <optional>

class Building;
class KnxDevice;
class ReceivedCommand;

// The session with every board: login, keep-alive and the system replies.
class AuthenticationManagement
{
public:
    virtual ~AuthenticationManagement() = default;

    // ----- Slots -----
    std::function<void(const Json &reply)> onSearchBoard;
    std::function<void(const QString &boardUid)> onLogin;
    std::function<void(const QString &boardUid)> onDbUpdated;
    std::function<void(const Json &reply)> onGetTime;
    std::function<void(const Json &reply)> onSetLocation;

    // ----- Entry points -----
    // The system replies of a board, from the router (no sender) and from the
    // local transport (LOGIN, EXTEND_CONNECTION and PING, with the sender).
    // Failures inside are swallowed.
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply,
                               const std::optional<QHostAddress> &sender = std::nullopt);
    // A board's identity, sent in clear.
    virtual void handleGetInfoCommand(const Json &reply);
    // A board asks to be logged in again.
    virtual void handleReconnectCommand(KnxDevice &board);
    // An answer to a board search: handed to onSearchBoard, dropped without one.
    virtual void handleSearchBoardCommand(const Json &reply);
};
