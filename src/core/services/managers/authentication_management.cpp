/*
 * Acts on what the boards report about logins, keep-alives, reconnects and addresses, and starts
 * the uploads that follow. Local commands enter through handleCommand, broker ones through the
 * handleMqtt methods; many handlers look the board up again by uid, so one that has left the
 * session changes nothing. They share the board's state: address, connection flags, miss counts,
 * ticks and versions. The handleMqtt methods and the local ping change it only for a message newer
 * than the last one taken, or for the answer to a login of ours. Logins and pings end in
 * checkVersion, which chooses between an upload, a synchronisation and nothing.
 */
#include "services/managers/authentication_management.h"

#include "classes/log_throttle.h"
#include "constants/routes.h"
#include "logger/logger_controller.h"
#include "models/board_db/board_db.h"
#include "models/building.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/mqtt/mqtt_commands.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/communication.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_base.h"
#include "models/communications/received_command.h"
#include "models/ftp/ftp.h"
#include "models/ftp/ftp_data.h"
#include "models/item.h"
#include "models/items/music_player/music_player.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/main_service.h"
#include "services/session.h"
#include "services/managers/service_manager.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>

#include <exception>

namespace {

// The network devices query follows an accepted local login after 3 s; the
// state query follows the first broker login after 3 s.
constexpr int kNetDevicesDelayMs = 3000;
constexpr int kBrokerStatesDelayMs = 3000;

// A reply without "r" is a failure.
int resultOf(const Json &reply)
{
    return json::optInt(reply, "r", -1);
}

// Turns unreadable text and JSON that is no object into one exception, which the broker handlers
// catch and report. After it returns, keys can be looked up without another check.
Json parseObject(const QString &text)
{
    std::optional<Json> j = json::parse(text.toStdString());
    if (!j || !j->is_object())
        throw JsonReadError("reply is not a JSON object");
    // *j is an lvalue, so without std::move the whole object would be copied.
    return std::move(*j);
}

// Anybody on the broker's shared account may publish a recorded keep-alive
// of the board again: one not newer than the last taken keeps nothing up.
bool freshOnBroker(LogThrottle &throttle, KnxDevice &board, const Json &reply, const char *what)
{
    if (board.takeFresh(KnxDevice::Stamped::BrokerKeepAlive, reply))
        return true;
    // The first argument names the board and not the kind of message, so refused pings, logins and
    // notices of one board are all reported under the same key.
    throttle.refused(QStringLiteral("broker topic of board ") + board.uid,
                         QStringLiteral("broker %1 of board %2 refused: not newer than the last one")
                             .arg(QLatin1String(what), board.uid));
    return false;
}

bool isMainBoard(const Building &b, const KnxDevice &board)
{
    // A device_id of 0 marks a building without a main board. Without the first test, a board
    // whose own id is 0 would pass as the main board there.
    return b.device_id != 0 && b.device_id == board.id;
}

// The database checks apply to the main board, or to every board of a
// building that has none.
bool ownsDatabase(const Building &b, const KnxDevice &board)
{
    // With device_id 12 only the board with id 12 passes; with device_id 0 every board of the
    // building does.
    return b.device_id == 0 || isMainBoard(b, board);
}

// Sets the building's position from a reply's "location"; "valid" decides
// hasLocation, and coordinates off the globe keep the old position.
void applyLocation(Building &b, const Json &reply)
{
    try {
        const auto it = reply.find("location");
        if (it == reply.end() || !it->is_object())
            return;
        const LoginLocation location = LoginLocation::fromJson(*it);
        // The flag is set before the range check: a reply with valid 1 and latitude 95 sets
        // hasLocation and leaves the old coordinates.
        b.hasLocation = location.valid == 1;
        if (location.latitude < -90.0 || location.latitude > 90.0 || location.longitude < -180.0
            || location.longitude > 180.0)
            return;
        b.location = GeoPosition{location.latitude, location.longitude};
    } catch (const std::exception &) {
        // A position that cannot be read changes nothing.
    }
}

void addLogEntry(LoggerController &logger, const KnxDevice &board, const char *text)
{
    // Has its own catch so that a failed log entry does not end the calling handler, which would
    // otherwise skip the rest of its login or ping.
    try {
        const std::shared_ptr<Building> b = board.getBuilding();
        logger.add(Log(b ? b->id : 0, QString::fromLatin1(text)));
    } catch (const std::exception &e) {
        LogThrottle::failed(board.throttle(), __func__, e);
    }
}

void sendAllItemStates(CommunicationManager &links, const std::shared_ptr<KnxDevice> &board)
{
    COMM_BR_GET_ALL_ITEM_STATES states(-1, 0);
    links.send(states, board.get());
}


} // namespace

QString AuthenticationManagement::dbFilePath()
{
    // The path also identifies a transfer: handleLoginCommand and updateDevice look for a pending
    // upload by it, so both must take it from here.
    return QStringLiteral("/0:/db.json");
}

QString AuthenticationManagement::defaultDbFilePath()
{
    return QStringLiteral("/0:/default_db.json");
}

QString AuthenticationManagement::serverConfigFilePath()
{
    return QStringLiteral("/0:/serverConfig.txt");
}

AuthenticationManagement::AuthenticationManagement(Session &session) : m_session(session) {}

std::shared_ptr<KnxDevice> AuthenticationManagement::findBoard(const QString &uid) const
{
    const std::shared_ptr<User> &user = m_session.auth().user();
    // An empty uid is turned away first; otherwise it would match any board that has no uid yet.
    if (!user || uid.isEmpty())
        return nullptr;
    // The caller gets shared ownership, which keeps the board alive for the length of a handler
    // even if a setter or signal on the way removes it from the user.
    for (const std::shared_ptr<KnxDevice> &board : user->devices())
        if (board && board->uid == uid)
            return board;
    return nullptr;
}

// ----- Local replies -----

void AuthenticationManagement::handleCommand(KnxDevice &board, const ReceivedCommand &command,
                                             const Json &reply,
                                             const std::optional<QHostAddress> &sender)
{
    // Each handler reports its own failures where they happen.
    switch (command.commandType()) {
    case CommandTypes::COMM_SYS_LOGIN:
        // A command without a sender came through a broker. The login handler takes the board's
        // address from the sender, so it cannot work without one; broker logins are handled by
        // handleMqttLogin.
        if (sender)
            handleLoginCommand(reply, *sender);
        return;
    case CommandTypes::COMM_SYS_EXTEND_CONNECTION:
        handleExtendConnectionCommand(board, reply);
        return;
    case CommandTypes::COMM_SYS_GET_INFO: {
        IdentitySource source;
        source.sender = sender;
        // An enciphered frame was opened with this board's key. Noting its uid lets mayMoveAddress
        // accept the identity on that ground, even when there is no sender to compare.
        if (Communication::isEnciphered(command.frame))
            source.readUnderKeyOf = board.uid;
        handleGetInfoCommand(reply, source);
        return;
    }
    case CommandTypes::COMM_SYS_NET_DEVICES:
        handleNetDevices(board, reply);
        return;
    case CommandTypes::COMM_SYS_RECONNECT:
        // Through a broker (the local link notes it itself): a recorded
        // request sent again within the interval is not acted on.
        if (!sender && !board.takeReconnect()) {
            m_session.throttle().refused(QStringLiteral("broker topic of board ") + board.uid,
                                         QStringLiteral("reconnect request of %1 ignored: one was acted on "
                                                        "a short while ago")
                                             .arg(board.uid));
            return;
        }
        handleReconnectCommand(board);
        return;
    case CommandTypes::COMM_SYS_PING:
        // As with the login, the handler needs the sender: a ping counts only if it comes from the
        // address held for the board.
        if (sender)
            handlePingCommand(board, reply, *sender);
        return;
    case CommandTypes::COMM_SYS_GET_TIME:
        emit timeReported(board.uid, reply);
        return;
    case CommandTypes::COMM_SYS_SET_LOCATION:
        emit locationSet(board.uid, reply);
        return;
    default:
        return;
    }
}

void AuthenticationManagement::handleLoginCommand(const Json &reply, const QHostAddress &sender)
{
    try {
        const COMM_SYS_LOGIN login = COMM_SYS_LOGIN::fromJson(reply);
        const int r = resultOf(reply);
        // The result code picks the branch: 0 is an accepted login, 5 and 6 block the user and may
        // ask again, and any other code changes nothing.
        if (r == 0) {
            // Emitted before the lookup, so listeners also hear of a login by a board that is not
            // among the user's devices.
            emit loggedIn(login.boardId);
            const std::shared_ptr<KnxDevice> board = findBoard(login.boardId);
            if (!board)
                return;
            const std::shared_ptr<Building> b = board->getBuilding();
            // A database upload begun through the broker is dropped: the new
            // local session starts it again if still needed.
            if (board->connectionMode() == ConnectionMode::Internet)
                if (const std::shared_ptr<FtpData> pending = m_session.transfers().pending(dbFilePath(), *board))
                    pending->cancel();
            if (board->userBlocked())
                board->setUserBlocked(false);
            if (!board->networkConnected())
                board->setNetworkConnected(true);
            // Lets later pings raise the network flag: handlePingCommand does so only while this
            // is true, and result 5 takes it back.
            board->loginConfirmed = true;
            board->boardSv = login.sv;
            board->boardDv = login.dv;
            if (b)
                b->uv = login.uv;
            board->localMissCount = 0;
            // A reply without "isLinked" says nothing about the link, so the old value stays
            // instead of turning false.
            if (reply.contains("isLinked"))
                board->isLinked = json::optInt(reply, "isLinked") == 1;
            if (b)
                applyLocation(*b, reply);
            // The address is taken from the sender and not from the reply's text.
            // handlePingCommand and mayMoveAddress compare later senders with it.
            board->setIp(sender);
            // Here and in handleMqttLogin a login answer starts the board's clock marks over; a
            // ping never does, it has to prove newer than the last one taken.
            board->restartTicks(reply);
            // Goes with the board, or with this manager (and its session).
            const std::weak_ptr<KnxDevice> weak = board;
            m_session.clock().after(kNetDevicesDelayMs, board.get(), [self = QPointer(this), weak] {
                if (const std::shared_ptr<KnxDevice> d = weak.lock(); d && self) {
                    COMM_SYS_NET_DEVICES query;
                    self->m_session.links().send(query, d.get());
                }
            });
            sendAllItemStates(m_session.links(), board);
            board->timerDisconnectStart();
            // Comes last because it may start an upload to this board or a synchronisation, and
            // the address, flags and versions set above should be in place by then.
            checkVersion(login.dv, *board);
        } else if (r == 5 || r == 6) {
            const std::shared_ptr<KnxDevice> board = findBoard(login.boardId);
            if (!board)
                return;
            // Result 6 still tells where the board is, so its address is taken; result 5 leaves
            // the address alone.
            if (r == 6)
                board->setIp(sender);
            board->setUserBlocked(true);
            const std::shared_ptr<Building> b = board->getBuilding();
            // With users_version 4 and a reported uv of 3, the login is sent again for both codes.
            // With a uv of 4 or more the board's list is not behind ours: result 6 then stays
            // blocked, while result 5 loses its confirmation and logs in once more.
            if (b && login.uv < b->users_version) {
                // The board has not learnt of this user yet: ask again.
                board->sendLogin();
            } else if (r == 5) {
                board->loginConfirmed = false;
                board->sendLogin();
            }
        }
    } catch (const std::exception &e) {
        m_session.throttle().failed(__func__, e);
    }
}

void AuthenticationManagement::handlePingCommand(KnxDevice &given, const Json &reply,
                                                 const QHostAddress &sender)
{
    try {
        const std::shared_ptr<KnxDevice> board = findBoard(given.uid);
        if (!board)
            return;
        const COMM_SYS_PING ping = COMM_SYS_PING::fromJson(reply);
        if (ping.r != 0)
            return;
        // A keep-alive confirms the board where it is; it never tells us
        // where it went (only the answer to a login of ours does), and one
        // recorded earlier and sent again confirms nothing.
        const QString from = QStringLiteral("board link ") + sender.toString();
        // handleReconnectCommand leaves this state behind: no address, reloginWanted set and the
        // old address remembered. A ping from anywhere else falls through to the refusal below,
        // because the board then has no address to match.
        if (!board->ip() && board->reloginWanted && board->addressBeforeReconnect
            && board->addressBeforeReconnect->isEqual(sender, QHostAddress::TolerantConversion)) {
            // It asked to be logged in again and is still where it was: the
            // answer to our login was lost. The keep-alive itself proves
            // nothing (it may be recorded); a new login is what it leads to.
            board->sendLogin();
            return;
        }
        // TolerantConversion treats an IPv4 address and its IPv4-mapped IPv6 form as equal. A
        // strict comparison could refuse a board merely because the socket reports its address in
        // the other form.
        if (!board->ip() || !board->ip()->isEqual(sender, QHostAddress::TolerantConversion)) {
            m_session.throttle().refused(from, QStringLiteral("ping of %1 from %2 refused: the board is not at that address")
                                           .arg(board->uid, sender.toString()));
            return;
        }
        // Asked after the address check, so a ping from the wrong place is never offered to
        // takeFresh.
        if (!board->takeFresh(KnxDevice::Stamped::KeepAlive, reply)) {
            m_session.throttle().refused(from, QStringLiteral("ping of %1 from %2 refused: not newer than the last one")
                                           .arg(board->uid, sender.toString()));
            return;
        }
        addLogEntry(m_session.logger(), *board, "Ping");
        board->localMissCount = 0;
        // A ping alone does not bring up a board whose login is unconfirmed; for that one the test
        // further down sends a login instead.
        if (!board->networkConnected() && board->loginConfirmed)
            board->setNetworkConnected(true);
        board->boardDv = ping.dv;
        if (reply.contains("isLinked"))
            board->isLinked = json::optInt(reply, "isLinked") == 1;
        const std::shared_ptr<Building> b = board->getBuilding();
        if (b)
            b->uv = ping.uv;
        // Still down here means that the login was not confirmed, so one is sent. The ping's
        // versions are used below all the same.
        if (!board->networkConnected())
            board->sendLogin();
        sendServerConfig(ping.sv, *board);
        // In a building with a main board, the other boards count as connected on a fresh ping,
        // whether or not their own login was confirmed.
        if (b && b->device_id != 0 && !isMainBoard(*b, *board))
            board->setNetworkConnected(true);
        checkVersion(ping.dv, *board);
    } catch (const std::exception &e) {
        m_session.throttle().failed(__func__, e);
    }
}

void AuthenticationManagement::handleExtendConnectionCommand(KnxDevice &given, const Json &reply)
{
    try {
        const std::shared_ptr<KnxDevice> board = findBoard(given.uid);
        // Result 0 clears the misses and raises the network flag. No versions are read here, so
        // unlike a ping this starts no upload check.
        if (!board || resultOf(reply) != 0)
            return;
        board->localMissCount = 0;
        if (!board->networkConnected())
            board->setNetworkConnected(true);
    } catch (const std::exception &e) {
        m_session.throttle().failed(__func__, e);
    }
}

void AuthenticationManagement::handleNetDevices(KnxDevice &given, const Json &reply)
{
    try {
        const COMM_SYS_NET_DEVICES devices = COMM_SYS_NET_DEVICES::fromJson(reply);
        const std::shared_ptr<KnxDevice> board = findBoard(given.uid);
        if (resultOf(reply) != 0 || !board)
            return;
        const std::shared_ptr<Building> b = board->getBuilding();
        if (!b)
            return;
        // It moves boards' addresses: only the main board's answer (the
        // router gives the board whose key opened it) to a request of ours.
        if (!ownsDatabase(*b, *board) || !board->takeAnswer(CommandTypes::COMM_SYS_NET_DEVICES)) {
            // ownsDatabase is tested before takeAnswer, so the reply of a board that may not
            // answer for the building never reaches takeAnswer.
            m_session.throttle().refused(QStringLiteral("board ") + board->uid,
                                 QStringLiteral("network devices of board %1 ignored: not the main "
                                                "board's answer to a request of ours")
                                     .arg(board->uid));
            return;
        }
        // The list holds optionals, so empty places are skipped. The result points into `devices`
        // and is valid only as long as that lives; null means that the id is not listed.
        const auto findEntry = [](const NetDeviceList &list, int id) -> const NetDevice * {
            for (const std::optional<NetDevice> &entry : list)
                if (entry && entry->id == id)
                    return &*entry;
            return nullptr;
        };
        // Throws instead of returning a null address, which would wipe a known one. The exception
        // ends the whole handling; entries applied before it stay applied.
        const auto parse = [](const QString &text) {
            QHostAddress address;
            if (!address.setAddress(text))
                throw JsonReadError("network device address cannot be read");
            return address;
        };
        // An answer without this list changes no board. An answer with it is read as complete,
        // which is why a board missing from it loses its address.
        if (devices.netDevices) {
            for (const std::shared_ptr<KnxDevice> &d : b->devices) {
                if (!d)
                    continue;
                // Three cases: no entry clears the address, an all-zero address changes nothing,
                // and any other address is taken and counts as contact with the board.
                const NetDevice *entry = findEntry(*devices.netDevices, d->id);
                if (!entry) {
                    d->setIp(std::nullopt);
                } else if (entry->ip != QLatin1String("0.0.0.0")) {
                    d->setIp(parse(entry->ip));
                    if (!d->networkConnected())
                        d->setNetworkConnected(true);
                    d->localMissCount = 0;
                }
            }
        }
        // Runs after the boards' list, so where both name the same device the address found
        // through the item is the one that stays.
        if (devices.netItems) {
            for (const std::shared_ptr<Item> &item : b->items) {
                if (!item)
                    continue;
                const NetDevice *entry = findEntry(*devices.netItems, item->id);
                // Unlike in the boards' list, an item that is not listed leaves its device as it
                // is.
                if (!entry || entry->ip == QLatin1String("0.0.0.0"))
                    continue;
                const std::shared_ptr<KnxDevice> d = item->getDevice();
                if (!d)
                    continue;
                // Parsed before the first setter, so an unreadable address leaves this device
                // untouched.
                const QHostAddress address = parse(entry->ip);
                if (!d->networkConnected())
                    d->setNetworkConnected(true);
                d->setIp(address);
                d->localMissCount = 0;
            }
        }
    } catch (const std::exception &e) {
        m_session.throttle().failed(__func__, e);
    }
}

void AuthenticationManagement::handleReconnectCommand(KnxDevice &board)
{
    try {
        // Remembered only when there is one. A second request arrives with the address already
        // cleared, and copying that would lose the old address that handlePingCommand compares
        // with.
        if (board.ip())
            board.addressBeforeReconnect = board.ip();
        board.setIp(std::nullopt);
        board.setNetworkConnected(false);
        // Together with the empty address this lets a ping from the old place lead to a new login,
        // should the answer to the one sent below get lost.
        board.reloginWanted = true;
        // The board asked for it: the login goes now, whatever the last one.
        board.lastLoginAt.reset();
        board.sendLogin();
    } catch (const std::exception &e) {
        m_session.throttle().failed(__func__, e);
    }
}

// Decides whether an identity reply may change an address. Any one of three grounds is enough: it
// answers a search, it was read under the key of the very board it names, or its sender is at the
// address already held for that board. A board with no known address cannot pass on the third
// ground.
bool AuthenticationManagement::mayMoveAddress(const QString &boardId, const IdentitySource &source) const
{
    if (source.answersSearch)
        return true;
    // The test for empty matters: without it, a reply that was not enciphered and names no board
    // would match an empty readUnderKeyOf.
    if (!source.readUnderKeyOf.isEmpty() && source.readUnderKeyOf == boardId)
        return true;
    if (!source.sender)
        return false;
    const std::shared_ptr<KnxDevice> board = findBoard(boardId);
    if (!board || !board->ip())
        return false;
    return board->ip()->isEqual(*source.sender, QHostAddress::TolerantConversion);
}

void AuthenticationManagement::handleGetInfoCommand(const Json &reply, const IdentitySource &source)
{
    try {
        const COMM_SYS_GET_INFO info = COMM_SYS_GET_INFO::fromJson(reply);
        if (resultOf(reply) != 0)
            return;
        const std::shared_ptr<User> &user = m_session.auth().user();
        if (!user)
            return;
        // Worked out once, since it depends on the reply and its source and not on the building or
        // item.
        const bool mayMove = mayMoveAddress(info.boardId, source);
        for (const std::shared_ptr<Building> &b : user->buildings) {
            if (!b)
                continue;
            for (const std::shared_ptr<Item> &item : b->items) {
                if (!item || item->name() != info.boardId)
                    continue;
                if (auto *player = dynamic_cast<MusicPlayer *>(item.get())) {
                    // The address written is the one inside the reply, not the sender's, so the
                    // reply itself needs one of the grounds in mayMoveAddress.
                    if (mayMove)
                        player->setIp(info.ip);
                    else {
                        const QString from = source.sender ? source.sender->toString()
                                                           : QStringLiteral("a broker");
                        m_session.throttle().refused(QStringLiteral("board link ") + from,
                                             QStringLiteral("identity of %1 from %2 ignored: neither "
                                                            "from that board nor an answer to a "
                                                            "search of ours")
                                                 .arg(info.boardId, from));
                    }
                }
                // The first item with this name settles the building, even if it is not a music
                // player; the other buildings are still searched.
                break;
            }
        }
    } catch (const std::exception &e) {
        m_session.throttle().failed(__func__, e);
    }
}

void AuthenticationManagement::handleSearchBoardCommand(const Json &reply)
{
    // The reply is passed on as it came; reading it is up to whatever is connected to boardFound.
    emit boardFound(reply);
}

// ----- Broker replies -----

void AuthenticationManagement::handleMqttLogin(KnxDevice &given, const QString &text,
                                               MQTTBase *client)
{
    try {
        const std::shared_ptr<KnxDevice> board = findBoard(given.uid);
        if (!board)
            return;
        const Json reply = parseObject(text);
        const COMM_MQTT_LOGIN login = COMM_MQTT_LOGIN::fromJson(reply);
        if (login.r != 0)
            return;
        addLogEntry(m_session.logger(), *board, "MQTT Login");
        // Only the answer to a broker login of ours, once, may restart the
        // board's clock marks: a recorded one sent again must not.
        if (board->mqttLoginSentAt
            && board->nowMs() - *board->mqttLoginSentAt <= KnxDevice::kLoginAnswerWindowMs
            && board->nowMs() >= *board->mqttLoginSentAt) {
            // Clearing the mark makes the window good for one answer. For a login sent at 10000,
            // an answer is taken from 10000 up to 10000 + kLoginAnswerWindowMs; a second copy
            // finds no mark and must pass freshOnBroker. A clock set back behind the sending time
            // closes the window too.
            board->mqttLoginSentAt.reset();
            board->restartTicks(reply);
        } else if (!freshOnBroker(m_session.throttle(), *board, reply, "login answer")) {
            return;
        }
        // Has to be asked before setServerConnected(true) below. The item states are then
        // requested when the broker connection comes up, not at each login answer while it is
        // already up.
        if (!board->serverConnected()) {
            const std::weak_ptr<KnxDevice> weak = board;
            m_session.clock().after(kBrokerStatesDelayMs, board.get(), [self = QPointer(this), weak] {
                if (const std::shared_ptr<KnxDevice> d = weak.lock(); d && self)
                    sendAllItemStates(self->m_session.links(), d);
            });
        }
        // Without a client the name of the last broker is kept.
        if (client)
            board->brokerName = client->name();
        board->setUserBlocked(false);
        board->setServerConnected(true);
        board->serverMissCount = 0;
        // boardTick and boardTickAt form a pair: the board's own tick and our clock when it was
        // taken. Setting one without the other would tie the tick to the wrong moment.
        board->boardTick = login.tick;
        board->isLinked = true;
        board->boardTickAt = board->nowMs();
        board->boardSv = login.sv;
        board->boardDv = login.dv;
        const std::shared_ptr<Building> b = board->getBuilding();
        // Only the main board speaks for the building's user list here. With device_id 0 no board
        // passes, so uv stays as it is, whereas a local login takes it from any board.
        if (b && isMainBoard(*b, *board))
            b->uv = login.uv;
        checkVersion(login.dv, *board);
        if (b)
            applyLocation(*b, reply);
    } catch (const std::exception &e) {
        m_session.throttle().failed(__func__, e);
    }
}

void AuthenticationManagement::handleMqttPing(KnxDevice &given, const QString &text,
                                              MQTTBase *client)
{
    try {
        const std::shared_ptr<KnxDevice> board = findBoard(given.uid);
        if (!board)
            return;
        const Json reply = parseObject(text);
        const COMM_MQTT_PING ping = COMM_MQTT_PING::fromJson(reply);
        // The result is tested first, so a failed reply never reaches takeFresh. Everything below,
        // including the log entry, is for fresh pings only.
        if (resultOf(reply) != 0 || !freshOnBroker(m_session.throttle(), *board, reply, "ping"))
            return;
        addLogEntry(m_session.logger(), *board, "MQTT Ping");
        if (client)
            board->brokerName = client->name();
        board->setReportedLink(ping.connType, ping.signal);
        board->boardTick = ping.tick;
        board->boardDv = ping.dv;
        board->isLinked = true;
        board->serverMissCount = 0;
        // A fresh ping is enough to bring the broker connection up. Unlike handleMqttLogin, this
        // path does not ask for the item states.
        if (!board->serverConnected())
            board->setServerConnected(true);
        const std::shared_ptr<Building> b = board->getBuilding();
        if (b && isMainBoard(*b, *board))
            b->uv = ping.uv;
        board->boardTickAt = board->nowMs();
        if (b && b->device_id != 0 && !isMainBoard(*b, *board)) {
            board->setServerConnected(true);
            board->serverMissCount = 0;
        }
        // The broker settings are offered from the two ping handlers and not from the login ones;
        // ping.sv is the version compared with the user's mqttVersion.
        sendServerConfig(ping.sv, *board);
        checkVersion(ping.dv, *board);
    } catch (const std::exception &e) {
        m_session.throttle().failed(__func__, e);
    }
}

void AuthenticationManagement::handleMqttReconnect(KnxDevice &given, const QString &text)
{
    try {
        const std::shared_ptr<KnxDevice> board = findBoard(given.uid);
        if (!board)
            return;
        const Json reply = parseObject(text);
        if (resultOf(reply) != 0 || !freshOnBroker(m_session.throttle(), *board, reply, "reconnect"))
            return;
        board->boardTick = json::optInt(reply, "tick");
        board->boardTickAt = board->nowMs();
        const std::shared_ptr<Building> b = board->getBuilding();
        // Where the building has a main board, the request of another board only renews its tick;
        // no login is sent for it.
        if (b && b->device_id != 0 && !isMainBoard(*b, *board))
            return;
        // Taking the main board's connection down matters for the next step: handleMqttLogin asks
        // for all item states only if it finds the board disconnected. In a building without a
        // main board the flag stays up and just the login is sent.
        if (b && isMainBoard(*b, *board)) {
            board->setServerConnected(false);
            board->isLinked = true;
        }
        board->sendMQTTLogin();
    } catch (const std::exception &e) {
        m_session.throttle().failed(__func__, e);
    }
}

void AuthenticationManagement::handleMqttExtendConnection(KnxDevice &given, const QString &text)
{
    try {
        const std::shared_ptr<KnxDevice> board = findBoard(given.uid);
        if (!board)
            return;
        const Json reply = parseObject(text);
        if (resultOf(reply) != 0 || !freshOnBroker(m_session.throttle(), *board, reply, "extension"))
            return;
        // Lifts a block and renews the tick pair. The server connection and the versions are left
        // to the login and the ping.
        board->setUserBlocked(false);
        board->boardTick = json::optInt(reply, "tick");
        board->isLinked = true;
        board->boardTickAt = board->nowMs();
    } catch (const std::exception &e) {
        m_session.throttle().failed(__func__, e);
    }
}

void AuthenticationManagement::handleMqttNotValid(KnxDevice &given, const QString &text)
{
    try {
        const std::shared_ptr<KnxDevice> board = findBoard(given.uid);
        const std::shared_ptr<User> &user = m_session.auth().user();
        if (!board || !user)
            return;
        // Anybody on the broker's shared account can publish on the board's
        // topics: only a notice the board enciphered, about this user, counts.
        const std::optional<Json> notice = json::parse(text.toStdString());
        // Dereferences `notice`, so it may be called only once that is known to hold an object;
        // the condition below ensures this by its order. For user 42, {"user": 42} or {"id": 42}
        // matches, but {"user": "42"} does not, because the number must not be text.
        const auto named = [&](const char *key) {
            const auto it = notice->find(key);
            return it != notice->end() && it->is_number_integer() && it->get<qint64>() == user->id;
        };
        if (!notice || !notice->is_object() || !(named("user") || named("id"))) {
            m_session.throttle().refused(QStringLiteral("broker topic of board ") + board->uid,
                                 QStringLiteral("refusal notice of board %1 ignored: it does not read "
                                                "under the board's key as one about this user")
                                     .arg(board->uid));
            return;
        }
        // A genuine notice recorded once must not block the board again
        // later: only one stamped with the board's clock, newer than what
        // the board last said on the broker, counts.
        const auto tick = notice->find("tick");
        // A tick of 0 counts as missing: {"user": 42, "tick": 0} names the right user and still
        // blocks nothing.
        if (tick == notice->end() || !tick->is_number_integer() || tick->get<qint64>() == 0) {
            m_session.throttle().refused(QStringLiteral("broker topic of board ") + board->uid,
                                 QStringLiteral("refusal notice of board %1 ignored: it carries no tick")
                                     .arg(board->uid));
            return;
        }
        if (!freshOnBroker(m_session.throttle(), *board, *notice, "refusal notice"))
            return;
        // The block lasts until an accepted login, local or through the broker, or a broker
        // extension lifts it.
        board->setUserBlocked(true);
    } catch (const std::exception &e) {
        m_session.throttle().failed(__func__, e);
    }
}

// ----- Uploads -----

void AuthenticationManagement::checkVersion(int boardDv, KnxDevice &board)
{
    // Decides what a reported database version leads to. The order of the tests is their priority:
    // the default database first, then a forced update, and only then the comparison of versions.
    const std::shared_ptr<Building> b = board.getBuilding();
    if (!b || !ownsDatabase(*b, board))
        return;
    // A package's main board has no database of ours yet: whatever it
    // reports, it gets the package's default database once.
    if (board.defaultDbBytes && !board.dbUploaded) {
        // dbUploaded turns true only when a transfer reports 0, so each login or ping comes back
        // here until one has succeeded.
        updateDevice(board);
        return;
    }
    Auth &auth = m_session.auth();
    // The force stays on until an upload succeeds and forceDbUpdateDone is called. Logins and
    // pings arriving meanwhile take this branch again, and the pending check in updateDevice keeps
    // them from starting a second transfer.
    if (auth.forceDbUpdate()) {
        updateDevice(board);
        return;
    }
    // With our dv at 7, a board that reports 7 needs nothing, one that reports 9 leads to a
    // synchronisation with the cloud, and one that reports 5 gets our database.
    if (boardDv == board.dv)
        return;
    if (board.dv < boardDv) {
        // The board knows a newer building than we do: fetch it once per run.
        if (!auth.lastSyncTime)
            auth.synchronize([&auth] { auth.replaceRoute(routes::dashboard); });
        return;
    }
    updateDevice(board);
}

void AuthenticationManagement::updateDevice(KnxDevice &given)
{
    const std::shared_ptr<KnxDevice> board = findBoard(given.uid);
    if (!board)
        return;
    const bool withDefault = board->defaultDbBytes.has_value();
    const QString path = withDefault ? defaultDbFilePath() : dbFilePath();
    // Both paths are checked, so an ordinary database still on its way also holds back the default
    // one. Without default bytes the two paths are the same.
    if (m_session.transfers().pending(dbFilePath(), *board) || m_session.transfers().pending(path, *board))
        return;
    const std::shared_ptr<Building> b = board->getBuilding();
    // The default database needs no building, but the ordinary one is built from it: the
    // dereference of b further down relies on this test.
    if (!withDefault && (!b || !ownsDatabase(*b, *board)))
        return;

    QByteArray content;
    if (withDefault) {
        // A copy by value: later writes to `content` do not reach the board's own bytes, which are
        // needed again if this upload fails.
        content = *board->defaultDbBytes;
    } else {
        try {
            BoardDb db;
            // A building that cannot be turned into a database throws, and the upload is given up
            // before any transfer exists.
            content = db.initFromBuilding(*b, board).fileContent();
        } catch (const std::exception &e) {
            qWarning().noquote() << "item database for board" << board->uid
                                 << "cannot be built:" << e.what();
            return;
        }
    }

    const std::weak_ptr<KnxDevice> weak = board;
    auto ftp = std::make_shared<FTP>(board);
    // `this` as context ends the connection with this manager, and the board is held weakly, so a
    // result that arrives after the board has gone changes nothing.
    connect(ftp.get(), &FTP::sent, this, [weak, session = &m_session](int r) {
        if (r != 0)
            return; // the next login or ping tries again
        const std::shared_ptr<KnxDevice> d = weak.lock();
        if (!d)
            return;
        // Set on success only. This flag ends the repeated default upload in checkVersion, and the
        // call below ends the forced one.
        d->dbUploaded = true;
        session->auth().forceDbUpdateDone();
        // Told by the handler of the day: the dialogs waiting now may not
        // be the ones that were open when it began.
        emit session->replies().authenticationManagement->databaseUpdated(d->uid);
    });
    const bool started = ftp->send(true, path, content, true, true);
    // The transfer holds its own copy; this one (with the alarm members'
    // deciphered passwords) goes now.
    content.fill('\0');
    if (!started)
        qWarning().noquote() << "item database upload to board" << board->uid << "not started";
}

void AuthenticationManagement::sendServerConfig(int boardSv, KnxDevice &given,
                                                std::function<void()> onDone)
{
    const std::shared_ptr<KnxDevice> board = findBoard(given.uid);
    const std::shared_ptr<User> &user = m_session.auth().user();
    if (!board || !user)
        return;
    // A reference to the service's own text, as the server sent it; toUtf8 below makes separate
    // bytes for the transfer.
    const std::optional<QString> &text = m_session.mainService().serverConfigText;
    // With mqttVersion 5, a board that reports 4 is offered the settings and one that reports 5 is
    // not. Pings call this again and again, so serverConfigSent and the pending check keep it to
    // one offer. On this early return onDone is not called; it runs from the transfer's `sent`
    // signal.
    if (boardSv >= user->mqttVersion || board->serverConfigSent || !text
        || m_session.transfers().pending(serverConfigFilePath(), *board))
        return;
    const std::weak_ptr<KnxDevice> weak = board;
    auto ftp = std::make_shared<FTP>(board);
    connect(ftp.get(), &FTP::sent, this, [weak, onDone](int) {
        // Offered once per run, whatever the board answered.
        if (const std::shared_ptr<KnxDevice> d = weak.lock())
            d->serverConfigSent = true;
        if (onDone)
            onDone();
    });
    const bool started = ftp->send(true, serverConfigFilePath(), text->toUtf8(), true, true);
    if (!started)
        qWarning().noquote() << "broker settings upload to board" << board->uid << "not started";
}
