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

class AccountServices;
class AppConfig;
class KnxDevice;
class ReceivedCommand;

// This installation's wall-panel identity as the broker transport reads it
// (only while the installation runs as a panel).
class BrokerPanelIdentity
{
public:
    virtual ~BrokerPanelIdentity() = default;
    // The panel's registered board uid.
    virtual QString panelUid() const = 0;
    // The panel's pairing key: the administrator's client seals the token
    // and sync messages under it, and only what opens under it counts.
    virtual QByteArray pairingKey() = 0;
};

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
    // Takes the name a guest request was confirmed with.
    using GuestAnswer = std::function<void(const QString &name)>;

    static constexpr int kFirstLoginDelayMs = 1000;
    static constexpr int kSecondLoginDelayMs = 5000;

    // The topics and boards are the session's account's; the built-in
    // brokers are settings. No factory: real clients (MQTTIo).
    MQTTServer(AppConfig &settings, AccountServices &session, ClientFactory factory = {},
               QObject *parent = nullptr);
    ~MQTTServer() override;

    // The built-in entries: the setting "brokers" (Brennow, then Quorvel).
    static std::vector<Json> builtInEntries(const AppConfig &settings);

    // ----- Transport -----

    // Chooses the active clients (server settings, else the built-in ones)
    // and starts the connections of those without one; does not wait. A
    // client is made once per broker entry: one whose entry is the same as
    // before is kept with its connection (its subscriptions follow the
    // account), and one no longer wanted ends in order, so the broker does
    // not publish its will.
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
    QStringList topics() const;
    // The boards that get topics (withAccess) or broker logins (without).
    std::vector<KnxDevice *> brokerBoards(bool withAccess) const;

    // ----- Receiving -----

    void handleMessages(const MqttMessage &message, MQTTBase *client);

    // ----- State -----

    const std::vector<ClientPtr> &builtInClients() const { return m_builtIn; }
    const std::vector<ClientPtr> &clients() const { return m_clients; }
    const std::optional<MqttMessage> &lastMessage() const { return m_lastMessage; }

    // While claimed, the end of a synchronisation the cloud asked for is
    // claimedSyncFinished, and the session does not go back to the building
    // list.
    void setForcedSyncClaimed(bool claimed) { m_forcedSyncClaimed = claimed; }
    bool forcedSyncClaimed() const { return m_forcedSyncClaimed; }

    // Wall touch-panel mode: where the panel's uid and pairing key are read
    // (none: no panel topics, every panel message dropped).
    void setPanelIdentity(std::unique_ptr<BrokerPanelIdentity> identity);

    // ----- Push messages of the cloud -----

    // A wall panel's topics: "/TouchPanel" carries the panel's token from the
    // administrator's client, "/TouchPanelSync" asks for a synchronisation.
    void handleTouchPanelMessage(bool syncRequest, const QByteArray &payload);
    void handlePushMessage(const QString &topic, const QByteArray &payload);
    // Shown only in the cloud's form ("from", "title", "message": texts, not
    // empty, within the limits) and at most kNotificationsPerWindow in each
    // kNotificationWindowMs; the rest are dropped with a throttled line.
    void handleNotification(const QByteArray &payload);
    static constexpr int kNotificationsPerWindow = 3;
    static constexpr qint64 kNotificationWindowMs = 60'000;
    static constexpr int kNotificationFieldLimit = 200;
    static constexpr int kNotificationMessageLimit = 2000;
    void handleGuestLoginRequest(const QString &topic, const Json &data);
    // The vendor's page of all tickets.
    static QString ticketsPageUrl(const AppConfig &settings);

    // Whether a payload reads as a frame that this board sent: a known
    // command, enciphered under the board's key, whose body is a JSON object.
    static bool isValidBoardFrame(const QByteArray &payload, const KnxDevice &board);

signals:
    // After a client connected and subscribed (tests, the status display).
    void clientSubscribed(MQTTBase *client);

    // ----- What boards said that is not a board's report -----
    // Broker-session replies: COMM_MQTT_USER_NOT_VALID, _DEVICE_NOT_VALID,
    // _LOGIN, _EXTEND_CONNECTION, _RECONNECT, _PING, with the decoded body and
    // the client they came through (to the reply handlers, see
    // services::wireBrokerReplies).
    void sessionReplyReceived(CommandTypes type, KnxDevice &board, const QString &body,
                              MQTTBase *client);
    // Everything else a board sends, opened under its key (to the board
    // router, KnxDevice::commandParser, see services::wireBrokerReplies).
    void boardMessageReceived(KnxDevice &board, const ReceivedCommand &command, const QString &body);
    // The answer to a Wi-Fi request that went in clear.
    void wifiReplyReceived(KnxDevice &board, const ReceivedCommand &command, const Json &reply);

    // ----- What the cloud's messages ask of the account -----
    // The administrator admitted the waiting guest of that link.
    void guestAdmissionConfirmed(const QString &linkId);
    // The cloud holds a newer version of one of the account's buildings.
    void syncRequested();
    // Wall panel: the administrator's client asks for a synchronisation, or
    // hands over the panel's renewed token.
    void panelSyncRequested();
    void panelTokenReceived(const QString &token);

    // ----- What the views hear -----
    // A ticket message (the topic and its data as JSON text).
    void ticketMessage(const QString &topic, const QString &data);
    // A guest link's new QR code.
    void newQrCode(int buildingUserId, const QString &uuid);
    // A synchronisation the cloud asked for ended while claimed.
    void claimedSyncFinished();
    // The guest request was confirmed with that name; when heard, instead of
    // the POST of the confirmation (building_id, id, name) (tests).
    void guestAdmissionAnswered(const QString &buildingId, const QString &id, const QString &name);
    // A guest asks into one of the account's buildings: the one-line text
    // dialog (text, title) that calls onConfirm with the confirmed text
    // (never when dismissed). Not heard, the request is dropped.
    void guestRequested(const QString &text, const QString &title, GuestAnswer onConfirm);

private:
    void connectClient(const ClientPtr &client);
    void attach(const ClientPtr &client);
    void refillFromServerSettings();
    void useBuiltIn();
    void scheduleBrokerLogins();
    void onClientConnected(MQTTBase *client, bool reconnected);
    void routeBoardMessage(const std::shared_ptr<KnxDevice> &board, const QByteArray &payload,
                           MQTTBase *client);

    AppConfig &m_settings;
    AccountServices &m_session;
    ClientFactory m_factory;
    std::vector<qint64> m_notificationTimes; // monotonic ms of the notices shown lately
    // The connection part of the entry each active client was made from
    // (same order as m_clients), to tell a changed entry from the same one.
    std::vector<Json> m_clientEntries;
    static Json connectionOf(const Json &entry);
    // The client of an equal entry among the active or built-in ones, else a new one.
    ClientPtr clientFor(const Json &entry);
    std::vector<ClientPtr> m_builtIn;
    std::vector<ClientPtr> m_clients;
    std::optional<MqttMessage> m_lastMessage;
    std::unique_ptr<BrokerPanelIdentity> m_panel;
    bool m_forcedSyncClaimed = false;
};
