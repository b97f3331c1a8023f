#pragma once
// The handlers of board replies, one object per family, held by the one
// ServiceManager of the process. The transports and the board router hand
// them what the boards send; a dialog that waits for a reply puts its callback
// into a slot of the handler (a slot holds one callback, the dialog opened
// last wins, and slots are not cleared when a dialog closes).
//
// The entry points are virtual so that a handler can be replaced as a whole
// (the tests put recorders here). The session handling itself (logins, pings,
// database uploads, scene and Wi-Fi lists) is filled in with the bridge
// session; until then the entry points only feed the slots that need nothing
// else and otherwise do nothing.

#include "constants/json.h"

#include <QHostAddress>
#include <QString>

#include <functional>
#include <memory>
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

// The replies of the GSM module (the GSM item reads them through the router).
class GsmManagement
{
public:
    virtual ~GsmManagement() = default;
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);
};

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

// The SD-card browser of music boards.
class ServiceFileExplorer
{
public:
    virtual ~ServiceFileExplorer() = default;
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);
};

// Key-fob learning at the alarm panel.
class RemoteManagement
{
public:
    virtual ~RemoteManagement() = default;

    std::function<void(const Json &reply)> onCaptured;

    // board: the building's main board, absent when there is none.
    virtual void handleCommand(KnxDevice *board, const ReceivedCommand &command, const Json &reply);
};

class ServiceManager
{
public:
    static ServiceManager &instance();

    // Replaceable as a whole (tests); never null.
    std::unique_ptr<AuthenticationManagement> authenticationManagement;
    std::unique_ptr<ScenarioManagement> scenarioManagement;
    std::unique_ptr<GsmManagement> gsmManagement;
    std::unique_ptr<EspManager> espManager;
    std::unique_ptr<ServiceFileExplorer> serviceFileExplorer;
    std::unique_ptr<RemoteManagement> remoteManagement;

    // ----- Neighbours that plug in here until they exist on their own -----

    // The touch-panel manager: a board's registration of this installation
    // and a panel search, each with the sender's address.
    std::function<void(const Json &body, const QHostAddress &sender)> touchPanelRegistration;
    std::function<void(const Json &body, const QHostAddress &sender)> touchPanelFind;
    // The building log: a board's item event log (COMM_SYS_GET_LOGS).
    std::function<void(Building *building, const ReceivedCommand &command, const Json &reply)>
        logManager;
    // Opens the Bluetooth key request dialog of a music board; the dialog
    // calls onClosed when it goes away. Without it nothing is shown.
    std::function<void(Building *building, KnxDevice &board, const std::optional<Json> &request,
                       std::function<void()> onClosed)>
        bluetoothRequestDialog;

    // Fresh handlers with empty slots, no neighbours (tests).
    void reset();

private:
    ServiceManager();
};
