/*
 * Carries board commands and cloud messages over one or more MQTT brokers. initialize() picks the
 * clients, from the server's settings or the built-in list, connects them and keeps their topics
 * in step with the signed-in account; a new connection then plans the board logins. Outgoing
 * frames are enciphered for their board and published through the broker it names, or else through
 * those connected. Incoming messages meet in handleMessages(), which drops a repeated delivery and
 * hands the rest to the panel, push or board handlers. m_clients and m_clientEntries are replaced
 * together, because clientFor() pairs them by index.
 */
#include "models/communications/mqtt/mqtt_server.h"

#include "classes/cipher.h"
#include "models/items/touch_panel/touch_panel_link.h"
#include "models/items/touch_panel/touch_panel_seal.h"

#include "classes/log_throttle.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_header.h"
#include "models/communications/mqtt/mqtt_io.h"
#include "models/communications/received_command.h"
#include "models/item.h"
#include "models/knx_device.h"
#include "models/account_services.h"
#include "models/user.h"

#include <QDebug>
#include <QMetaMethod>
#include <QTimer>

#include <algorithm>

#include <exception>

namespace {

// Picks out the replies that concern the broker session itself. routeBoardMessage() reports these
// together with the client they came through, and does not pass them on as ordinary board
// messages.
bool isBrokerSessionType(CommandTypes t)
{
    switch (t) {
    case CommandTypes::COMM_MQTT_USER_NOT_VALID:
    case CommandTypes::COMM_MQTT_DEVICE_NOT_VALID:
    case CommandTypes::COMM_MQTT_LOGIN:
    case CommandTypes::COMM_MQTT_EXTEND_CONNECTION:
    case CommandTypes::COMM_MQTT_RECONNECT:
    case CommandTypes::COMM_MQTT_PING:
        return true;
    default:
        return false;
    }
}

} // namespace

std::vector<Json> MQTTServer::builtInEntries(const AppConfig &settings)
{
    std::vector<Json> entries;
    const Json list = settings.brokers;
    // A setting that is not an array yields no entries. An element that is not an object is kept
    // as an empty one instead of being skipped.
    if (list.is_array())
        for (const Json &entry : list)
            entries.push_back(entry.is_object() ? entry : Json::object());
    return entries;
}

MQTTServer::MQTTServer(AppConfig &settings, AccountServices &session, ClientFactory factory,
                       QObject *parent)
    : Communication(session.clock(), parent), m_settings(settings), m_session(session),
      m_factory(std::move(factory))
{
    // A caller may supply its own factory; without one the clients come from MQTTIo. The default
    // must be in place before the loop below, which already uses it.
    if (!m_factory)
        m_factory = [this](const Json &entry) -> ClientPtr {
            return MQTTIo::createClient(entry, m_settings, m_session.clock());
        };
    for (const Json &entry : builtInEntries(m_settings)) {
        // Caught for each entry, so that one unusable broker does not take the others with it. The
        // clients are only created here; initialize() connects them.
        try {
            ClientPtr client = m_factory(entry);
            attach(client);
            m_builtIn.push_back(std::move(client));
        } catch (const std::exception &e) {
            qWarning().noquote() << "built-in broker entry unusable:" << e.what();
        }
    }
}

MQTTServer::~MQTTServer() = default;

// Takes ownership and replaces any earlier identity. Messages are matched against the new one at
// once, but its topics are subscribed only when topics() is next read, by initialize() or on a new
// connection.
void MQTTServer::setPanelIdentity(std::unique_ptr<BrokerPanelIdentity> identity)
{
    m_panel = std::move(identity);
}

void MQTTServer::attach(const ClientPtr &client)
{
    // One listener per client object, whatever the number of connects.
    MQTTBase *raw = client.get();
    // The lambdas hold the plain pointer on purpose. They are stored with the client's own
    // connections, so a shared pointer in them would keep the client alive for good.
    connect(raw, &MQTTBase::messageReceived, this,
            [this, raw](const QString &topic, const QByteArray &payload, quint64 delivery) {
                handleMessages(MqttMessage{topic, payload, delivery}, raw);
            });
    connect(raw, &MQTTBase::connected, this,
            [this, raw](bool reconnected) { onClientConnected(raw, reconnected); });
    connect(raw, &MQTTBase::connectFailed, this, [raw](const QString &reason) {
        qWarning().noquote() << "broker" << raw->name() << "connection failed:" << reason;
    });
    // Only this client lost its topics (the broker forgets them with the clean
    // session); it renews them itself when it comes back. The other brokers'
    // subscriptions are left alone.
    connect(raw, &MQTTBase::connectionLost, this, [raw](const QString &cause) {
        qInfo().noquote() << "broker" << raw->name() << "connection lost" << cause;
    });
}

// ----- Clients -----

Json MQTTServer::connectionOf(const Json &entry)
{
    // Reduces an entry to the fields that make up a connection, so that two entries can be
    // compared for meaning the same one. Other settings do not count. The name does, so the same
    // address under another name is a different client.
    Json connection = Json::object();
    if (!entry.is_object())
        return connection;
    // A missing key stays missing instead of becoming null; the comparison tells these two apart.
    for (const char *key : {"name", "address", "port", "username", "password"})
        if (const auto it = entry.find(key); it != entry.end())
            connection[key] = *it;
    return connection;
}

// Finds a client for an entry, first among those in use, then among the built-in ones, and creates
// one only if neither has it. Reuse keeps an open connection, and since only a new client is
// attached, no client gets a second set of listeners.
MQTTServer::ClientPtr MQTTServer::clientFor(const Json &entry)
{
    const Json wanted = connectionOf(entry);
    for (std::size_t i = 0; i < m_clients.size() && i < m_clientEntries.size(); ++i)
        if (m_clientEntries[i] == wanted)
            return m_clients[i];
    const std::vector<Json> builtIn = builtInEntries(m_settings);
    for (std::size_t i = 0; i < m_builtIn.size() && i < builtIn.size(); ++i)
        if (connectionOf(builtIn[i]) == wanted)
            return m_builtIn[i];
    ClientPtr client = m_factory(entry);
    attach(client);
    return client;
}

// Builds the client list from the server's settings. Without settings the present list stays as it
// is, and initialize() falls back to the built-in brokers if it is empty. With unusable settings
// the built-in brokers replace whatever was in use.
void MQTTServer::refillFromServerSettings()
{
    const std::optional<Json> settings = m_session.serverBrokerSettings();
    if (!settings)
        return;
    // Collected apart from the members, so a failure at the second entry cannot leave a list that
    // is half old and half new.
    std::vector<ClientPtr> fresh;
    std::vector<Json> entries;
    try {
        if (!settings->is_object())
            throw JsonReadError("server settings are not an object");
        const Json &main = json::reqObject(*settings, "mqtt");
        const Json &backup = json::reqObject(*settings, "mqtt_backup");
        const Json &wss = json::reqObject(*settings, "wss");
        const Json &wssBackup = json::reqObject(*settings, "wss_backup");
        // Read with the entries; the connection does not use them.
        json::optString(wss, "url");
        json::optInt(wss, "port");
        json::optString(wssBackup, "url");
        json::optInt(wssBackup, "port");

        // Translates the server's form into that of a broker entry: "url" becomes "address", and
        // the name is given here. publishAsync() later compares that name with the board's
        // brokerName. Absent fields are left out.
        auto entryOf = [](const Json &o, const char *name) {
            Json e = Json::object();
            e["name"] = name;
            if (o.contains("url"))
                e["address"] = o["url"];
            for (const char *k : {"port", "username", "password"})
                if (o.contains(k))
                    e[k] = o[k];
            return e;
        };
        // The main broker comes first, the backup second, and m_clients keeps that order.
        for (const Json &entry : {entryOf(main, "Quorvel"), entryOf(backup, "Brennow")}) {
            fresh.push_back(clientFor(entry));
            entries.push_back(connectionOf(entry));
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "server broker settings unusable, built-in brokers used:"
                             << e.what();
        // Also drops clients taken from earlier server settings; initialize() then disconnects
        // them, as they are no longer in the list.
        useBuiltIn();
        return;
    }
    m_clients = std::move(fresh);
    m_clientEntries = std::move(entries);
}

void MQTTServer::useBuiltIn()
{
    // The same client objects as made in the constructor, not new ones, so a built-in connection
    // that is already open carries on.
    m_clients = m_builtIn;
    m_clientEntries.clear();
    const std::vector<Json> builtIn = builtInEntries(m_settings);
    for (std::size_t i = 0; i < m_builtIn.size() && i < builtIn.size(); ++i)
        m_clientEntries.push_back(connectionOf(builtIn[i]));
}

// Brings clients, connections and topics in line with the present settings and account. It can be
// called again after either has changed: clients no longer wanted are disconnected, those kept get
// new topics only if these differ, and idle ones are connected.
void MQTTServer::initialize()
{
    // A copy, which keeps the replaced clients alive until they have been disconnected below.
    const std::vector<ClientPtr> before = m_clients;
    refillFromServerSettings();
    if (m_clients.empty())
        useBuiltIn();
    // Those no longer wanted end in order (a DISCONNECT: no will).
    for (const ClientPtr &client : before) {
        if (std::find(m_clients.begin(), m_clients.end(), client) != m_clients.end())
            continue;
        // A client that fails to disconnect must not keep the others from being handled.
        try {
            client->disconnectFromBroker();
        } catch (const std::exception &e) {
            m_session.throttle().failed(__func__, e);
        }
    }
    // Compared below as a list, so the order counts too. topics() builds it in a fixed sequence,
    // so an unchanged account compares equal and nothing is subscribed again.
    const QStringList wanted = topics();
    bool renewed = false;
    for (const ClientPtr &client : m_clients) {
        if (client->isConnected()) {
            // Kept with its connection: the account may have changed meanwhile.
            if (client->subscriptions() != wanted) {
                client->setSubscriptions(wanted);
                renewed = true;
            }
            continue;
        }
        if (client->isActive())
            continue; // it subscribes once it is connected
        connectClient(client);
    }
    // Needed only for connections that were kept. Those started above get their logins from
    // onClientConnected().
    if (renewed)
        scheduleBrokerLogins();
}

// Starts the connection and keeps an exception from ending the loop in initialize(). The outcome
// arrives later through the signals joined in attach().
void MQTTServer::connectClient(const ClientPtr &client)
{
    try {
        client->connectToBroker();
    } catch (const std::exception &e) {
        qWarning().noquote() << "broker" << client->name() << "connect failed:" << e.what();
    }
}

void MQTTServer::onClientConnected(MQTTBase *client, bool reconnected)
{
    if (reconnected) {
        // The client renewed its own subscriptions.
        emit clientSubscribed(client);
        return;
    }
    // Read now and not when the connection was started, as the account may have changed in
    // between. The topics go before the logins because a board's reply comes in on one of them.
    client->setSubscriptions(topics());
    emit clientSubscribed(client);
    scheduleBrokerLogins();
}

// Plans two login attempts for each board. Whether one is still needed is decided when its timer
// fires: if the first has led to serverConnected(), the second sends nothing.
void MQTTServer::scheduleBrokerLogins()
{
    // With false, boards are included whatever the user's Internet access to their building.
    for (KnxDevice *board : brokerBoards(false)) {
        // The account may replace its boards meanwhile: look the board up again by uid.
        const QString uid = board->uid;
        auto later = [this, uid]() {
            // Read when the timer fires, so after a sign-out nothing is sent, and after a change
            // of account only a board that it also has.
            const auto &user = m_session.signedInAccount();
            if (!user)
                return;
            for (const auto &d : user->devices())
                if (d && d->uid == uid && !d->serverConnected())
                    d->sendMQTTLogin();
        };
        // Passing this as context cancels the call if the object is destroyed first, so the
        // captured pointer is not used after that.
        QTimer::singleShot(kFirstLoginDelayMs, this, later);
        QTimer::singleShot(kSecondLoginDelayMs, this, later);
    }
}

void MQTTServer::stopListening()
{
    // The clients stay in m_clients, so a later initialize() still knows them and can use the same
    // objects.
    for (const ClientPtr &client : m_clients) {
        try {
            client->disconnectFromBroker();
        } catch (const std::exception &e) {
            qWarning().noquote() << "broker" << client->name() << "disconnect failed:" << e.what();
        }
    }
}

// ----- Topics -----

std::vector<KnxDevice *> MQTTServer::brokerBoards(bool withAccess) const
{
    // Borrowed pointers, valid only while the account keeps its devices. A caller that needs a
    // board later has to remember its uid, as scheduleBrokerLogins() does.
    std::vector<KnxDevice *> boards;
    const auto &user = m_session.signedInAccount();
    if (!user)
        return boards;
    for (const auto &d : user->devices()) {
        if (!d)
            continue;
        const auto b = d->getBuilding();
        if (!b)
            continue;
        // A board qualifies if it is the one its building names in device_id, or if its version
        // communicates by ip. A board without a known version can qualify only in the first way.
        bool eligible = d->id == b->device_id;
        if (!eligible) {
            const auto version = d->getVersion();
            eligible = version && version->communication_mode == VersionCommunicationMode::ip;
        }
        if (!eligible)
            continue;
        if (withAccess && !b->checkAccess(AccessTypes::Internet))
            continue;
        boards.push_back(d.get());
    }
    return boards;
}

// Lists what this account listens to. An exception ends the list early and what was gathered so
// far is still returned; with nobody signed in that is an empty list.
QStringList MQTTServer::topics() const
{
    QStringList list;
    try {
        const auto &user = m_session.signedInAccount();
        if (!user)
            throw std::runtime_error("nobody is signed in");
        const QString userId = QString::number(user->id);
        // A waiting guest gets the topic of guestBuildingId as well, which need not be among its
        // own buildings.
        if (user->guest && user->waiting)
            list << QStringLiteral("server/building/") + QString::number(user->guestBuildingId);
        // With true, only boards whose building grants Internet access. For user 7 and a board
        // "A1" the personal topic is "A1/Users/7".
        for (KnxDevice *d : brokerBoards(true)) {
            const QString &uid = d->uid;
            list << uid + QStringLiteral("/GuestManager") << uid + QStringLiteral("/Building")
                 << uid + QStringLiteral("/Music") << uid + QStringLiteral("/Users")
                 << uid + QStringLiteral("/Users/") + userId;
        }
        list << QStringLiteral("server/user/") + userId;
        for (const auto &b : user->buildings)
            if (b)
                list << QStringLiteral("server/building/") + QString::number(b->id);
        if (user->isAnyEmployeeType(false))
            list << QStringLiteral("notifications");
        // The same two names are matched again in handleMessages(); a change here has to be made
        // there too.
        if (m_session.runsAsPanel() && m_panel) {
            const QString tp = m_panel->panelUid();
            list << tp + QStringLiteral("/TouchPanel") << tp + QStringLiteral("/TouchPanelSync");
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "broker topics incomplete:" << e.what();
    }
    return list;
}

// ----- Sending -----

void MQTTServer::send(const Command &command, KnxDevice &board)
{
    if (board.refuseUnusableKey())
        return;
    // Catches what goes wrong while the frame is prepared. Failures in enciphering and publishing
    // are already caught and logged in sendEncrypted(), so its result is not looked at.
    try {
        sendEncrypted(prepareMessage(command, m_session.signedInId(), board.generateEncryptionKey(), false),
                      board);
    } catch (const std::exception &e) {
        qWarning().noquote() << "broker send failed:" << e.what();
    }
}

// Puts the header in front of the frame, enciphers the message and publishes it on the board's
// topic. True means that it was handed to publishAsync() without an exception, not that it was
// delivered: with no broker connected the result is still true.
bool MQTTServer::sendEncrypted(const QByteArray &frame, KnxDevice &board)
{
    KnxDevice *device = &board;
    // Tested here too, since this method can be called without send(). It has to come first,
    // because the pointer from cipher() is dereferenced below without a test.
    if (device->refuseUnusableKey())
        return false;
    const Cipher *cipher = device->cipher();
    try {
        MqttHeader header;
        const auto &user = m_session.signedInAccount();
        // With nobody signed in the header carries user id 0.
        header.id = user ? user->id : 0;
        header.tick = device->configTick();
        if (const auto b = device->getBuilding())
            header.uv = b->users_version;
        header.dv = device->dv;
        const QByteArray message =
            MqttHeader::buildMessage(header, frame, *cipher);
        publishAsync(device->uid + device->setDeviceType(), message, device);
        return true;
    } catch (const std::exception &e) {
        qWarning().noquote() << "broker message not sent:" << e.what();
        return false;
    }
}

// Publishes through the broker the board names, and through no other if one of that name is in
// use. If the board names none, or the name matches no client, the message goes to every connected
// broker.
void MQTTServer::publishAsync(const QString &topic, const QByteArray &bytes, KnxDevice *device)
{
    if (device && !device->brokerName.isEmpty()) {
        for (const ClientPtr &client : m_clients) {
            if (client->name() == device->brokerName) {
                // There is no isConnected() test on this path: a named broker gets the message
                // even while its link is down, and the others are not tried in its place.
                client->publish(topic, bytes);
                return;
            }
        }
    }
    for (const ClientPtr &client : m_clients)
        if (client->isConnected())
            client->publish(topic, bytes);
}

// ----- Receiving -----

bool MQTTServer::isValidBoardFrame(const QByteArray &payload, const KnxDevice &board)
{
    try {
        // The size is tested first, so that at(0) has a byte to read. Only frames flagged 1 are
        // considered; plain board frames begin with 0.
        if (payload.size() < 4 || payload.at(0) != 1)
            return false;
        // Whatever is thrown from here on, by a malformed frame or a body that does not decipher,
        // ends in the handler below as a plain no.
        const ReceivedCommand command(payload);
        const CommandTypes type = command.commandType();
        if (type == CommandTypes::COMM_NULL || type == CommandTypes::COMM_FTP_FILE_DATA
            || board.refuseUnusableKey())
            return false;
        // Quiet: anybody on the shared account can publish what does not
        // decipher, and the caller decides what is printed.
        const auto body = json::parse(messageParser(payload, *board.cipher(), true).toStdString());
        // The frame counts as the board's own only if deciphering with its key yields a JSON
        // object.
        return body && body->is_object();
    } catch (const std::exception &) {
        return false; // unreadable: not a frame of this board
    }
}

void MQTTServer::handleMessages(const MqttMessage &message, MQTTBase *client)
{
    // Compares with the last message only: deliveries 5, 5, 6 are handled as 5, 6, but in 5, 6, 5
    // the last is handled again. A delivery number of 0 is never taken for a repeat.
    if (m_lastMessage && m_lastMessage->delivery == message.delivery && message.delivery != 0)
        return;
    m_lastMessage = message;
    const QString &topic = message.topic;

    try {
        if (m_session.runsAsPanel() && m_panel) {
            const QString tp = m_panel->panelUid();
            // Without the test for an empty uid, a topic that is just "/TouchPanel" would match.
            if (!tp.isEmpty()
                && (topic == tp + QStringLiteral("/TouchPanel")
                    || topic == tp + QStringLiteral("/TouchPanelSync"))) {
                handleTouchPanelMessage(topic == tp + QStringLiteral("/TouchPanelSync"),
                                        message.payload);
            }
        }

        // The exact name is tested first; any other topic containing "server" is treated as a push
        // message. Neither branch returns, so the message goes on to the board lookup below.
        if (topic == QLatin1String("notifications"))
            handleNotification(message.payload);
        else if (topic.contains(QLatin1String("server")))
            handlePushMessage(topic, message.payload);

        if (topic.isEmpty())
            return;
        // Board topics begin with the uid: "A1/Users/7" gives "A1". A topic whose first part is no
        // uid of this account ends at the missing board below.
        const QString uid = topic.section(QLatin1Char('/'), 0, 0);
        const auto &user = m_session.signedInAccount();
        if (!user)
            return;
        // A shared pointer of its own keeps the board alive while the handlers run, even if one of
        // them causes the account to replace its devices.
        std::shared_ptr<KnxDevice> board;
        for (const auto &d : user->devices())
            if (d && d->uid == uid) {
                board = d;
                break;
            }
        if (!board)
            return;
        // Only a frame the board itself enciphered proves the broker link,
        // and only one newer than the last that did: anybody on the shared
        // account may publish a recorded one again.
        if (topic.contains(QLatin1String("Users")) && isValidBoardFrame(message.payload, *board)) {
            // Deciphered a second time, because isValidBoardFrame() returns only yes or no and
            // takeFresh() needs the content.
            const std::optional<Json> body =
                json::parse(messageParser(message.payload, *board->cipher(), true).toStdString());
            if (body && board->takeFresh(KnxDevice::Stamped::BrokerLink, *body))
                board->setServerConnected(true);
        }
        if (!board->networkConnected())
            routeBoardMessage(board, message.payload, client);
    } catch (const std::exception &e) {
        // Exceptions stop here. This method is called from a signal handler, and Qt does not
        // support letting one pass back through the emitting code.
        m_session.throttle().failed(__func__, e);
    }
}

void MQTTServer::handleTouchPanelMessage(bool syncRequest, const QByteArray &payload)
{
    // The topics are shared on the broker: only what the administrator's
    // client sealed under this panel's key is taken.
    const std::optional<Json> data =
        m_panel ? tp_seal::openMessage(m_session.touchPanelLink().sealCounters(), payload, m_panel->pairingKey(),
                                       syncRequest ? tp_seal::Kind::Sync : tp_seal::Kind::Token)
                : std::nullopt;
    // Also reached without a panel identity, which is then reported in the same way as a message
    // that does not open.
    if (!data) {
        m_session.throttle().refused(QStringLiteral("broker topic of this panel"),
                                     QStringLiteral("touch-panel message dropped: not sealed under this "
                                                    "panel's key, or not fresh"));
        return;
    }
    // For a sync request it is enough that the message opened; its content is not read.
    if (syncRequest) {
        emit panelSyncRequested();
        return;
    }
    // The administrator's client sends the panel's new token; anything else
    // is ignored, as any undecodable message.
    if (!data->is_object() || !m_session.signedInAccount())
        return;
    const auto token = data->find("token");
    if (token == data->end() || !token->is_string())
        return;
    // The token is only passed on here; acting on it is left to whoever listens to the signal.
    emit panelTokenReceived(QString::fromStdString(token->get<std::string>()));
}

// Sorts one frame of a known board. The order of the tests matters: file data goes its own way
// first, then plain frames are dealt with and return, and only then is the key used. What opens
// under it goes to session replies, to the start of a transfer, or to the general signal.
void MQTTServer::routeBoardMessage(const std::shared_ptr<KnxDevice> &boardPtr,
                                   const QByteArray &payload, MQTTBase *client)
{
    KnxDevice &board = *boardPtr;
    const ReceivedCommand command = commandParser(payload);
    const CommandTypes type = command.commandType();
    if (type == CommandTypes::COMM_FTP_FILE_DATA) {
        readFtpData(payload, boardPtr); // plain only for a transfer that is not enciphered
        return;
    }
    // Dropped before any look at the body, so a cancel from the broker has no effect here,
    // enciphered or not.
    if (type == CommandTypes::COMM_FTP_CANCEL)
        return;
    if (!isEnciphered(payload)) {
        // Anybody holding the shared broker account may publish on a board's
        // topics: a plain frame counts only where boards speak in clear. Our
        // own messages come back on "/Building" too; they start with their
        // header's length, not with a flag, and go without a word.
        if (payload.at(0) != 0)
            return;
        if (type == CommandTypes::COMM_SYS_WIFI_CONNECT) {
            // The answer to a request that also goes in clear reaches the
            // Wi-Fi handler only, never the board's items.
            const std::optional<Json> body =
                json::parse(messageParser(payload, QString()).toStdString());
            if (body && body->is_object())
                emit wifiReplyReceived(board, command, *body);
            return;
        }
        // Discovery, identity and the touch-panel exchange belong to the
        // local network; nothing of ours asks for them through a broker.
        reportPlainFrame(m_session.throttle(), type, payload, QStringLiteral("broker topic of board ") + board.uid);
        return;
    }
    // From here on the frame is enciphered. The key has to be usable before the cipher is
    // dereferenced below.
    if (board.refuseUnusableKey())
        return;
    // The check below is made on reportText(body), while the handlers further down receive body
    // itself, as it was deciphered.
    const QString body = messageParser(payload, *board.cipher(), true);
    // Nothing is acted on unless its body opens under the board's key.
    const std::optional<Json> opened = json::parse(KnxDevice::reportText(body).toStdString());
    if (!opened || !opened->is_object()) {
        m_session.throttle().refused(QStringLiteral("broker topic of board ") + board.uid,
                             QStringLiteral("%1 on the broker topic of board %2 dropped: it does not "
                                            "open under the board's key")
                                 .arg(commandTypeName(type), board.uid));
        return;
    }
    // The client goes along, so that a listener can tell which broker the reply came through.
    if (isBrokerSessionType(type)) {
        emit sessionReplyReceived(type, board, body, client);
        return;
    }
    if (type == CommandTypes::COMM_FTP_START) {
        startFtp(body, board);
        return;
    }
    // Everything else the board sent, now known to open under its key, goes out with its parsed
    // header and deciphered body.
    emit boardMessageReceived(board, command, body);
}
