#pragma once
// The handlers of board replies, one object per family, held by the one
// ServiceManager of the process. The transports and the board router hand
// them what the boards send; a view that waits for a reply connects to the
// handler's signals with itself as the context, so a closed view hears
// nothing and every open view hears what concerns it. Where only the view
// opened last may act (key-fob learning, the Bluetooth request presenter) the
// handler has a ReplyClaim that the view holds while it is open.
//
// The entry points are virtual so that a handler can be replaced as a whole
// (the tests put recorders here); views connect after any replacement.

#include "constants/json.h"
#include "models/board_replies.h"
#include "services/managers/authentication_management.h"
#include "services/managers/bluetooth_requests.h"
#include "services/managers/scenario_management.h"
#include "services/managers/scenario_service.h"
#include "services/managers/gsm_management.h"
#include "services/managers/esp_manager.h"
#include "services/managers/service_file_explorer.h"
#include "services/managers/remote_management.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class Building;
class KnxDevice;
class ReceivedCommand;
class Session;

class ServiceManager : public QObject, public BoardReplies
{
    Q_OBJECT
public:

    // Replaceable as a whole (tests); never null.
    std::unique_ptr<AuthenticationManagement> authenticationManagement;
    std::unique_ptr<ScenarioManagement> scenarioManagement;
    std::unique_ptr<ScenarioService> scenarioService; // the scene views' road to the main board
    std::unique_ptr<GsmManagement> gsmManagement;
    std::unique_ptr<EspManager> espManager;
    std::unique_ptr<ServiceFileExplorer> serviceFileExplorer;
    std::unique_ptr<RemoteManagement> remoteManagement;
    std::unique_ptr<BluetoothRequests> bluetoothRequests;

    // BoardReplies: to the handler of each family.
    void bluetoothRequest(const std::shared_ptr<KnxDevice> &board, const std::string &body) override;
    void authenticationReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply) override;
    bool readsLogs() const override { return filesLogs(); }
    void logReply(Building *building, const ReceivedCommand &command, const Json &reply) override;
    void fileExplorerReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply) override;
    void wifiReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply) override;
    void scenarioReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply) override;
    void remoteReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply) override;
    void gsmReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply) override;

    // Fresh handlers without listeners, no log manager (tests).
    void reset();
    // Whether a board's item event log is taken by anybody (logsReceived).
    bool filesLogs() const;
    // The session the handlers serve.
    Session &session() const { return m_session; }

signals:
    // For the touch-panel manager: a board's registration of this
    // installation, and a panel search (the whole frame, sealed under a
    // panel's key), each with the sender's address.
    void touchPanelRegistration(const Json &body, const QHostAddress &sender);
    void touchPanelFindFrame(const QByteArray &frame, const QHostAddress &sender);
    // The building log: a board's item event log (COMM_SYS_GET_LOGS); the log
    // manager files it.
    void logsReceived(Building *building, const ReceivedCommand &command, const Json &reply);

private:
    friend class Session;
    explicit ServiceManager(Session &session);

    Session &m_session;
};
