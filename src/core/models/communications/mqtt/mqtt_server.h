#pragma once
// The broker transport: reaches boards that are not on the local network
// through two MQTT brokers, and receives the cloud's push messages. One
// client per broker entry; the built-in entries are settings, the server's
// broker settings replace them when complete.

#include "constants/json.h"
#include "models/communications/command_types.h"
#include "models/communications/communication.h"
#include "models/communications/mqtt/mqtt_base.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KnxDevice;
class ReceivedCommand;

// One received broker message; `delivery` tells two listeners of the same
// delivery apart from two messages of equal content.
struct MqttMessage
{
    QString topic;
    QByteArray payload;
    quint64 delivery = 0;
};

class MQTTServer : public Communication
{
    Q_OBJECT
public:
    using ClientPtr = std::shared_ptr<MQTTBase>;
    // Makes a client from a broker entry (tests may make stand-ins).
    using ClientFactory = std::function<ClientPtr(const Json &entry)>;

    static constexpr int kFirstLoginDelayMs = 1000;
    static constexpr int kSecondLoginDelayMs = 5000;

    explicit MQTTServer(QObject *parent = nullptr);
    MQTTServer(ClientFactory factory, QObject *parent = nullptr);
    ~MQTTServer() override;

    // Makes the process's broker transport and plugs it in: the communication
    // manager owns it, it reads the server's broker settings from MainService,
    // and the session's "prepare the brokers" runs CommunicationManager::prepareMqtt.
    // Returns the transport (for the callback slots). Call once at start.
    static MQTTServer *install();

    // The built-in entries: the setting "brokers" (Brennow, then Quorvel).
    static std::vector<Json> builtInEntries();

    // ----- Transport -----

    // Rebuilds the active clients (server settings, else the built-in ones)
    // and starts the connections of those not connected; does not wait.
    void initialize() override;
    // The frame in clear, wrapped as a broker message for the board.
    void send(const Command &command, KnxDevice &board) override;
    bool sendDirectly(const QByteArray &bytes, KnxDevice &board) override
    {
        return sendEncrypted(bytes, board);
    }
    // Publishes the broker message on uid + setDeviceType(); errors are
    // printed and give false.
    bool sendEncrypted(const QByteArray &frame, KnxDevice &board);
    // On the board's broker when one active client has its name, else on every
    // connected client. Throws when the single matched client is not connected.
    void publishAsync(const QString &topic, const QByteArray &bytes, KnxDevice *device);
    void stopListening() override;

    // The topics of the signed-in user, in subscription order.
    static QStringList topics();
    // The boards that get topics (withAccess) or broker logins (without).
    static std::vector<KnxDevice *> brokerBoards(bool withAccess);

    // ----- Receiving -----

    void handleMessages(const MqttMessage &message, MQTTBase *client);

    // ----- State -----

    const std::vector<ClientPtr> &builtInClients() const { return m_builtIn; }
    const std::vector<ClientPtr> &clients() const { return m_clients; }
    const std::optional<MqttMessage> &lastMessage() const { return m_lastMessage; }

    // The server's broker settings ("mqtt", "mqtt_backup", "wss",
    // "wss_backup"); none keeps the active clients. The session points it at
    // the server status service's copy.
    std::function<std::optional<Json>()> serverConfigs;

    // ----- Callback slots (filled and cleared by the views that need them) -----
    std::function<void(const QString &topic, const QString &data)> onTicketMessage;
    std::function<void(int buildingUserId, const QString &uuid)> onNewQrCode;
    std::function<void()> onForcedSync;

    // ----- Where received messages go (the session service installs these) -----

    // Broker-session replies: COMM_MQTT_USER_NOT_VALID, _DEVICE_NOT_VALID,
    // _LOGIN, _EXTEND_CONNECTION, _RECONNECT, _PING, with the decoded body and
    // the client they came through. Without one they go to the board router.
    using SessionHandler = std::function<void(CommandTypes type, KnxDevice &board,
                                              const QString &body, MQTTBase *client)>;
    SessionHandler sessionHandler;
    // Replaces the board router (KnxDevice::commandParser) for everything else
    // a board sends (tests).
    using BoardRouter = std::function<void(KnxDevice &board, const ReceivedCommand &command,
                                           const QString &body)>;
    BoardRouter boardRouter;
    // Wall touch-panel mode: the panel's registered uid (the panel
    // registration provides it); touchPanelHandler replaces the handling of
    // its two topics (tests).
    static inline std::function<QString()> s_touchPanelUid;
    // The panel's pairing key: the administrator's client seals the token
    // and sync messages under it, and only what opens under it counts.
    static inline std::function<QByteArray()> s_touchPanelKey;
    std::function<void(const QString &topic, const QByteArray &payload)> touchPanelHandler;
    // Where the views go once a message changed the session; the transport
    // itself never navigates. The waiting guest was admitted (and the
    // account synchronised); the wall panel took its renewed token; a
    // synchronisation the cloud asked for ended and no view claimed it
    // (onForcedSync). Without one the views stay where they are.
    std::function<void()> guestAdmitted;
    std::function<void()> panelTokenTaken;
    std::function<void()> forcedSyncEnded;

    // ----- Push messages of the cloud -----

    // The one-line text dialog of a guest request: text, title, then the
    // confirmed text (never called when dismissed).
    std::function<void(const QString &text, const QString &title,
                       std::function<void(const QString &)> onConfirm)> guestRequestDialog;
    // Replaces the POST of the guest confirmation (building_id, id, name) (tests).
    std::function<void(const QString &buildingId, const QString &id, const QString &name)>
        guestAdminConfirmation;

    // A wall panel's topics: "/TouchPanel" carries the panel's token from the
    // administrator's client, "/TouchPanelSync" asks for a synchronisation.
    void handleTouchPanelMessage(bool syncRequest, const QByteArray &payload);
    void handlePushMessage(const QString &topic, const QByteArray &payload);
    void handleNotification(const QByteArray &payload);
    void handleGuestLoginRequest(const QString &topic, const Json &data);
    // The vendor's page of all tickets.
    static QString ticketsPageUrl();

    // Whether a payload reads as a frame that this board sent: a known
    // command, enciphered under the board's key, whose body is a JSON object.
    static bool isValidBoardFrame(const QByteArray &payload, const KnxDevice &board);

signals:
    // After a client connected and subscribed (tests, the status display).
    void clientSubscribed(MQTTBase *client);

private:
    void connectClient(const ClientPtr &client);
    void attach(const ClientPtr &client);
    void refillFromServerSettings();
    void scheduleBrokerLogins();
    void onClientConnected(MQTTBase *client, bool reconnected);
    void routeBoardMessage(const std::shared_ptr<KnxDevice> &board, const QByteArray &payload,
                           MQTTBase *client);

    ClientFactory m_factory;
    std::vector<ClientPtr> m_builtIn;
    std::vector<ClientPtr> m_clients;
    std::optional<MqttMessage> m_lastMessage;
};
