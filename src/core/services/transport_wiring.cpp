/*
 * Ties the signals of the account session, the broker server and the board link to the code that
 * acts on them. wireTransports builds the broker server, gives it its panel identity and reply
 * handlers, hands it to the communication manager and lets the account stop, drop or prepare
 * transports by signal. The other functions sort incoming messages: requests that touch the
 * account synchronise or change it and then may move the view, while replies go to the handlers of
 * the ServiceManager. The lambdas hold the session, account and handlers by plain pointer or
 * reference, so these must outlive the object each connection hangs on.
 */
#include "services/transport_wiring.h"

#include "classes/log_throttle.h"
#include "constants/routes.h"
#include "models/communications/communication_manager.h"
#include "models/communications/local_udp.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "models/knx_device.h"
#include "models/ftp/ftp_data.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/main_service.h"
#include "services/managers/service_manager.h"
#include "services/session.h"
#include "services/touch_panel_manager.h"

#include <QPointer>

namespace services {

namespace {

// Read only in wall-panel mode, where the start-up made the panel manager.
class SessionPanelIdentity final : public BrokerPanelIdentity
{
public:
    // Keeps only the session and asks its panel manager on each call, so a uid or pairing key that
    // changes later is seen by the broker without wiring it again.
    explicit SessionPanelIdentity(Session &session) : m_session(session) {}
    QString panelUid() const override { return m_session.touchPanels().registration.uid; }
    QByteArray pairingKey() override { return m_session.touchPanels().pairingKey(); }

private:
    Session &m_session;
};

} // namespace

// Call it once: a second call would connect the account's signals again, and each stop, drop or
// prepare would then run twice.
void wireTransports(Session &session)
{
    Auth &auth = session.auth();
    CommunicationManager *links = &session.links();
    // The transfers are looked up when the signal fires, not now. The communication manager is the
    // context object, so the connection ends with it.
    QObject::connect(&auth, &Auth::transfersDropWanted, links, [&session] { session.transfers().dropAll(); });
    QObject::connect(&auth, &Auth::transportsStopWanted, links, [links] { links->stopListening(); });
    // The communication manager owns the broker transport, which reads the
    // server's broker settings from MainService; the session prepares the
    // broker clients after every sign-in or restore.
    auto server = std::make_unique<MQTTServer>(session.settings(), session);
    // Taken before the unique_ptr is moved away below. The move passes on ownership, not the
    // object, so the reference still serves for wireBrokerAccount at the end.
    MQTTServer &broker = *server;
    session.mainService(); // the broker clients read the server status's broker settings
    broker.setPanelIdentity(std::make_unique<SessionPanelIdentity>(session));
    wireBrokerReplies(broker, session.replies());
    links->setMqttServer(std::move(server));
    // Connected after setMqttServer, so a prepare request meets a manager that has already been
    // given its broker server.
    QObject::connect(&auth, &Auth::mqttPrepareWanted, links, [links] { links->prepareMqtt(); });
    wireBrokerAccount(broker, auth);
}

// Each connection here has the server as its context and ends with it. That covers the delivery of
// the signal only: a callback given to synchronize can still run after the server has gone, which
// is why two of them carry a QPointer.
void wireBrokerAccount(MQTTServer &server, Auth &auth)
{
    Auth *account = &auth;
    QObject::connect(&server, &MQTTServer::guestAdmissionConfirmed, &server,
                     [account, self = QPointer<MQTTServer>(&server)](const QString &linkId) {
                         // The guest is saved and admitted after the synchronisation, on the
                         // account as it then stands. linkId is captured by value because the
                         // signal's argument may be gone by the time the callback runs.
                         account->synchronize([account, self, linkId] {
                             account->saveGuest(linkId);
                             // Read inside the callback because the synchronisation may have put
                             // another user in place, or none.
                             if (const auto &user = account->user())
                                 user->admitAsGuest();
                             // Without the server the admission above still counts; only the move
                             // to the dashboard is left out.
                             if (self)
                                 account->navigateToDashboard();
                         });
                     });
    QObject::connect(&server, &MQTTServer::syncRequested, &server,
                     [account, self = QPointer<MQTTServer>(&server)] {
                         // Unlike the guest case, the whole callback depends on the server, so
                         // nothing is done once it has gone. A claimed forced sync is answered
                         // with claimedSyncFinished and leaves the route alone; otherwise the view
                         // goes to the dashboard.
                         account->synchronize([account, self] {
                             if (!self)
                                 return;
                             if (self->forcedSyncClaimed())
                                 emit self->claimedSyncFinished();
                             else
                                 account->replaceRoute(routes::dashboard);
                         });
                     });
    // The callback is empty because fresh account data is all that is wanted: the view stays where
    // it is.
    QObject::connect(&server, &MQTTServer::panelSyncRequested, &server,
                     [account] { account->synchronize([] {}); });
    // A token that arrives while nobody is signed in is dropped. Otherwise the token and the
    // synced mark are set before save(), and the route changes last, when the account is already
    // up to date.
    QObject::connect(&server, &MQTTServer::panelTokenReceived, &server, [account](const QString &token) {
        const std::shared_ptr<User> &user = account->user();
        if (!user)
            return;
        user->renewToken(token);
        account->tpSynced = true;
        account->save();
        account->replaceRoute(routes::building);
    });
}

void wireBoardRouter(MQTTServer &server)
{
    QObject::connect(&server, &MQTTServer::boardMessageReceived, &server,
                     [](KnxDevice &board, const ReceivedCommand &command, const QString &body) {
                         // Reported as the broker transport reports what it cannot use.
                         if (const QString why = board.commandParser(command, body); !why.isEmpty())
                             LogThrottle::failed(board.throttle(), "handleMessages", JsonReadError(why.toStdString()));
                     });
}

void wireBrokerReplies(MQTTServer &server, ServiceManager &replies)
{
    wireBoardRouter(server);
    ServiceManager *handlers = &replies;
    QObject::connect(&server, &MQTTServer::sessionReplyReceived, &server,
                     [handlers](CommandTypes type, KnxDevice &board, const QString &body,
                                MQTTBase *client) {
                         AuthenticationManagement &auth = *handlers->authenticationManagement;
                         switch (type) {
                         // Login and ping replies also pass on the client they came by; the cases
                         // below need only the board and the body.
                         case CommandTypes::COMM_MQTT_LOGIN: auth.handleMqttLogin(board, body, client); break;
                         case CommandTypes::COMM_MQTT_PING: auth.handleMqttPing(board, body, client); break;
                         case CommandTypes::COMM_MQTT_RECONNECT: auth.handleMqttReconnect(board, body); break;
                         case CommandTypes::COMM_MQTT_EXTEND_CONNECTION:
                             auth.handleMqttExtendConnection(board, body);
                             break;
                         // Both refusals share one handler, which is not told which of the two
                         // arrived except by what the body says.
                         case CommandTypes::COMM_MQTT_USER_NOT_VALID:
                         case CommandTypes::COMM_MQTT_DEVICE_NOT_VALID:
                             auth.handleMqttNotValid(board, body);
                             break;
                         // Other command types are ignored here without a log line.
                         default: break;
                         }
                     });
    QObject::connect(&server, &MQTTServer::wifiReplyReceived, &server,
                     [handlers](KnxDevice &board, const ReceivedCommand &command, const Json &reply) {
                         handlers->espManager->handleCommand(board, command, reply);
                     });
}

// The lambdas below hang on the link and hold the handlers by plain pointer, so the handlers must
// live at least as long as the link.
void wireBoardLink(LocalUDP &link, ServiceManager &replies)
{
    ServiceManager *handlers = &replies;
    QObject::connect(&link, &LocalUDP::identityReceived, &link,
                     [handlers](const Json &reply, const IdentitySource &source) {
                         handlers->authenticationManagement->handleGetInfoCommand(reply, source);
                     });
    QObject::connect(&link, &LocalUDP::sessionReplyReceived, &link,
                     [handlers](KnxDevice &board, const ReceivedCommand &command, const Json &reply,
                                const QHostAddress &sender) {
                         handlers->authenticationManagement->handleCommand(board, command, reply, sender);
                     });
    QObject::connect(&link, &LocalUDP::reconnectRequested, &link, [handlers](KnxDevice &board) {
        handlers->authenticationManagement->handleReconnectCommand(board);
    });
    QObject::connect(&link, &LocalUDP::searchAnswered, &link, [handlers](const Json &reply) {
        handlers->authenticationManagement->handleSearchBoardCommand(reply);
    });
    QObject::connect(&link, &LocalUDP::wifiReplyReceived, &link,
                     [handlers](KnxDevice &board, const ReceivedCommand &command, const Json &reply) {
                         handlers->espManager->handleCommand(board, command, reply);
                     });
    // Connected straight to member functions with the ServiceManager as receiver, so this
    // connection and the next end when either side is destroyed.
    QObject::connect(&link, &LocalUDP::touchPanelRegistrationReceived, handlers,
                     &ServiceManager::touchPanelRegistration);
    QObject::connect(&link, &LocalUDP::touchPanelFindReceived, handlers,
                     &ServiceManager::touchPanelFindFrame);
}

} // namespace services
