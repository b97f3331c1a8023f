/*
 * Keeps one board's identity, message cipher and link state, and decides when to ask it for a
 * login and which of its messages still count. Every change of a link flag ends in
 * changeConnectionMode, which derives the mode and tells the listeners. The timer tick counts
 * silence and lowers the flags, while a setter called with true restarts the count. Clock,
 * settings, account and transport are reached through the weak building pointer at each use, so a
 * board without a building falls back to the system clock and the built-in suffix and sends
 * nothing.
 */
#include "models/knx_device.h"

#include "classes/cipher.h"
#include "classes/clock.h"
#include "classes/log_throttle.h"
#include "constants/app_config.h"
#include "models/account_services.h"
#include "models/building.h"
#include "models/communications/commands/mqtt/mqtt_commands.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/knx_device_controller.h"
#include "models/user.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

namespace {
// A pk of exactly this many characters is the board's key by itself.
constexpr int _kOwnKeyLength = 16;
// Silence counts stop growing here; anything above the limits below is "lost".
constexpr int _kMissCountCap = 20;
// Ticks without a confirmation after which a link is declared lost.
constexpr int _kLocalMissLimit = 4;
constexpr int _kServerMissLimit = 8;
// An unset login stamp is taken as this long ago, so the first request goes out at once.
constexpr qint64 _kFirstLoginBackdateMs = 4000;

const QString _kBroadcastText = QStringLiteral("255.255.255.255");

// The account the board's building belongs to: the one its logins speak for.
std::shared_ptr<User> _accountOf(const Building &b)
{
    std::shared_ptr<User> user = b.account();
    // Thrown rather than returned as null: both login paths build their command inside a try
    // block, which turns this into one printed line.
    if (!user)
        throw std::runtime_error("nobody is signed in");
    return user;
}
} // namespace

qint64 KnxDevice::nowMs() const
{
    const AccountServices *session = services();
    return session ? session->clock().nowMs() : QDateTime::currentMSecsSinceEpoch();
}

KnxDevice::KnxDevice(int address, int id, const QString &uid)
    : address(address), uid(uid), id(id), m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(kSupervisionIntervalMs);
    m_timer->setSingleShot(false);
    connect(m_timer.get(), &QTimer::timeout, this, &KnxDevice::timerDisconnectTick);
    // Comes last, when the interval is set and the tick is connected.
    timerDisconnectStart();
}

KnxDevice::~KnxDevice() { timerDisconnectStop(); }

// ----- Record -----

std::shared_ptr<KnxDevice> KnxDevice::fromJson(const Json &j)
{
    // All values are read before the board is made, so a read that throws leaves no half-filled
    // board and no running timer behind.
    const int id = json::reqInt(j, "id");
    const QString uid = json::reqString(j, "uid");
    const int address = json::reqInt(j, "address");
    const QString qrCode = json::optString(j, "qr_code");
    const QString pk = json::optString(j, "pk");
    const int dv = json::optInt(j, "dv");
    const int versionDefaultId = json::optInt(j, "version_default_id");
    const int installedVersion = json::optInt(j, "installed_version");
    const int versionId = json::optInt(j, "version_id");
    json::optInt(j, "force_update"); // checked for its type, not kept

    auto device = std::make_shared<KnxDevice>(address, id, uid);
    device->qr_code = qrCode;
    device->pk = pk;
    device->dv = dv;
    device->version_default_id = versionDefaultId;
    device->installed_version = installedVersion;
    device->version_id = versionId;
    return device;
}

Json KnxDevice::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["uid"] = json::fromQString(uid);
    j["qr_code"] = json::fromQString(qr_code);
    j["pk"] = json::fromQString(pk);
    j["dv"] = dv;
    j["version_id"] = version_id;
    j["installed_version"] = installed_version;
    j["version_default_id"] = version_default_id;
    j["address"] = address;
    return j;
}

Json KnxDevice::toJsonDb() const
{
    Json j = Json::object();
    j["id"] = id;
    j["uid"] = json::fromQString(uid);
    j["pk"] = json::fromQString(pk);
    j["dv"] = dv;
    j["add"] = address;
    j["v"] = version_id;
    return j;
}

const QString &KnxDevice::keySuffix() const
{
    // Returned by reference without a copy: the settings belong to the session, and the built-in
    // ones below live until the program ends.
    if (AccountServices *session = services())
        return session->settings().boardKeySuffix;
    // A board of no account (a test's or a benchmark's own) has only the
    // built-in suffix to go by.
    static const AppConfig builtIn;
    return builtIn.boardKeySuffix;
}

QString KnxDevice::generateEncryptionKey() const
{
    // Only the length decides: a pk of 15 or 17 characters is passed over, and the key text is
    // made from the uid.
    if (pk.size() == _kOwnKeyLength)
        return pk;
    return uid + keySuffix();
}

QString KnxDevice::encryptionKeyFor(const QString &uid, const QString &pk, const AppConfig &settings)
{
    if (pk.size() == _kOwnKeyLength)
        return pk;
    return uid + settings.boardKeySuffix;
}

bool KnxDevice::keyTextIs(const QString &keyText) const
{
    if (pk.size() == _kOwnKeyLength)
        return keyText == pk;
    const QString &suffix = keySuffix();
    const QStringView text(keyText);
    // The three tests together prove equality. With the length right, the two parts can neither
    // overlap nor leave a gap: for uid "AB" and suffix "CD", "ABCD" passes, while "ABXCD" starts
    // and ends correctly but is too long.
    return text.size() == uid.size() + suffix.size() && text.startsWith(uid) && text.endsWith(suffix);
}

QString KnxDevice::keyProblem() const { return Cipher::keyProblem(generateEncryptionKey()); }

const Cipher *KnxDevice::cipher() const
{
    // The key text is compared on each call, so a new pk, uid or suffix takes effect with the next
    // frame and nobody has to reset the cache.
    if (!m_cipherMade || !keyTextIs(m_cipherKeyText)) {
        m_cipherKeyText = generateEncryptionKey();
        m_cipherProblem = Cipher::keyProblem(m_cipherKeyText);
        // An unusable key is remembered as well, as a null cipher with its reason, so it is not
        // examined again for each frame.
        m_cipher = m_cipherProblem.isEmpty() ? std::make_shared<const Cipher>(m_cipherKeyText) : nullptr;
        m_cipherMade = true;
    }
    if (!m_cipher)
        printKeyProblem(m_cipherProblem);
    // The pointer stays owned by m_cipher: it lasts until a later call finds another key text, so
    // callers should not keep it.
    return m_cipher.get();
}

bool KnxDevice::refuseUnusableKey() const { return cipher() == nullptr; }

void KnxDevice::printKeyProblem(const QString &why) const
{
    if (m_keyProblemPrinted)
        return;
    m_keyProblemPrinted = true;
    // The uid is part of the key text: only the board's id is named.
    qWarning().noquote() << QStringLiteral("board %1: its key cannot be built (%2); nothing is sent "
                                           "to it or read from it until the account gives it a usable key")
                                .arg(id)
                                .arg(why);
}

// ----- Link state -----

void KnxDevice::setNetworkConnected(bool value)
{
    m_networkConnected = value;
    // A confirmed local link also ends a requested re-login, so the tick stops asking. Lowering
    // the flag leaves the count and the request as they are.
    if (value) {
        localMissCount = 0;
        reloginWanted = false;
    }
    changeConnectionMode();
}

void KnxDevice::setServerConnected(bool value)
{
    m_serverConnected = value;
    if (value)
        serverMissCount = 0;
    changeConnectionMode();
}

void KnxDevice::setUserBlocked(bool value)
{
    m_userBlocked = value;
    changeConnectionMode();
}

void KnxDevice::setIp(std::optional<QHostAddress> address) { m_ip = std::move(address); }

void KnxDevice::setReportedLink(int reportedConnType, int reportedSignal)
{
    // Without this test, each ping repeating the same values would notify the listeners again.
    if (connType == reportedConnType && signal == reportedSignal)
        return;
    connType = reportedConnType;
    signal = reportedSignal;
    announceLink();
}

void KnxDevice::sendCommand(const Command &command, std::optional<ConnectionMode> forced)
{
    AccountServices *session = services();
    if (!session) {
        // The links belong to the session holding the account: a board of
        // no account has nothing to be sent through.
        qWarning().noquote() << "board" << id << "belongs to no session's account;"
                             << commandTypeName(command.commandType()) << "not sent";
        return;
    }
    session->sendCommand(command, this, forced);
}

void KnxDevice::announceLink()
{
    if (AccountServices *session = services())
        session->boards().notifyListeners();
}

ConnectionMode KnxDevice::connectionModeFor(bool userBlocked, bool networkConnected,
                                            bool serverConnected)
{
    // The order of the tests is the precedence: with both links up the answer is Local, and a
    // blocked user gets Blocked whatever the links say.
    if (userBlocked)
        return ConnectionMode::Blocked;
    if (networkConnected)
        return ConnectionMode::Local;
    if (serverConnected)
        return ConnectionMode::Internet;
    return ConnectionMode::NotConnected;
}

void KnxDevice::changeConnectionMode()
{
    m_connectionMode = connectionModeFor(m_userBlocked, m_networkConnected, m_serverConnected);
    announceLink();
}

// ----- Supervision -----

void KnxDevice::timerDisconnectStart()
{
    // Set even when the timer is not started below, so timerDisconnectActive() tells that
    // supervision was asked for, not that the timer runs.
    m_supervising = true;
    // Without an application object there is no event loop to run timers on
    // (a tool reading an account); the tick can still be driven directly.
    if (QCoreApplication::instance())
        m_timer->start();
}

void KnxDevice::timerDisconnectStop()
{
    m_supervising = false;
    if (m_timer)
        m_timer->stop();
}

void KnxDevice::timerDisconnectTick()
{
    // The timer calls this as a slot, and Qt does not support exceptions passing through its
    // signal delivery, so they have to end here.
    try {
        const std::shared_ptr<Building> b = getBuilding();
        if (!b)
            return;

        // A further board that does not talk ip itself rides on the main board.
        if (b->device_id != 0 && id != b->device_id) {
            // Without its version row the board cannot be classed as ip or not, so this tick
            // neither counts nor changes anything.
            const std::optional<Version> version = getVersion();
            if (!version)
                return;
            if (version->communication_mode != VersionCommunicationMode::ip) {
                // Such a board's silence is not counted; it takes over the main board's flags. The
                // local one also needs an address of its own: with both links of the main board up
                // but m_ip empty, this board's mode is Internet.
                const std::shared_ptr<KnxDevice> main = b->getDevice();
                if (!main)
                    return;
                // One recompute (and one notification) for both flags.
                m_networkConnected = main->networkConnected() && m_ip.has_value();
                if (m_networkConnected)
                    localMissCount = 0;
                m_serverConnected = main->serverConnected();
                if (m_serverConnected)
                    serverMissCount = 0;
                changeConnectionMode();
                return;
            }
        }

        // Both counts stop at 21, above either limit, so a long silence keeps a link lost without
        // the number growing on.
        if (localMissCount <= _kMissCountCap)
            ++localMissCount;
        if (serverMissCount <= _kMissCountCap)
            ++serverMissCount;
        // The fifth silent tick lowers the flag, 20 to 25 s after the last confirmation. Testing
        // the flag too means the loss is announced once and not at every later tick.
        if (localMissCount > _kLocalMissLimit && m_networkConnected)
            setNetworkConnected(false);
        // The broadcast address does not name a single board, so a local link resting on it is
        // dropped at once, whatever the count.
        if (m_ip && m_ip->toString() == _kBroadcastText && m_networkConnected)
            setNetworkConnected(false);
        // The ninth silent tick is the first to count, 40 to 45 s after the last confirmation. A
        // dependent board is left out: sendMQTTLogin sends no broker login for it, so its own
        // silence there proves nothing.
        if (serverMissCount > _kServerMissLimit && deviceMode != DeviceMode::Dependent)
            setServerConnected(false);
        // A board that asked to be logged in again and has not answered
        // since is asked again now and then, not only when a page opens.
        if (reloginWanted && !m_networkConnected
            && (!lastLoginAt || nowMs() - *lastLoginAt >= kReloginIntervalMs || nowMs() < *lastLoginAt))
            sendLogin();
    } catch (const std::exception &e) {
        // A failed step is abandoned; the next tick runs as usual.
        LogThrottle::failed(throttle(), __func__, e);
    }
}

// ----- Logins -----

qint64 KnxDevice::elapsedSeconds(qint64 since, qint64 nowMs)
{
    const qint64 elapsed = nowMs - since;
    // The largest value passes any throttle, so a login goes out at once after the clock was set
    // back.
    if (elapsed < 0)
        return std::numeric_limits<qint64>::max();
    // Truncation keeps the intervals whole: 3999 ms count as 3 s and still hold back a local
    // login, 4000 ms let it go.
    return elapsed / 1000;
}

void KnxDevice::sendLocalLoginCommand(const Building &b)
{
    const std::shared_ptr<User> user = _accountOf(b);
    const COMM_SYS_LOGIN login(b.users_version, uid, user->id, b.isAdmin, user->mobile, b.id);
    // The link is forced because a login goes out while the local flag is still down, when the
    // board's mode cannot be Local.
    sendCommand(login, ConnectionMode::Local);
}

void KnxDevice::sendLogin()
{
    const qint64 nowMs = this->nowMs();
    // Backdating by 4000 ms gives exactly 4 whole seconds, which the test below no longer holds
    // back.
    if (!lastLoginAt)
        lastLoginAt = nowMs - _kFirstLoginBackdateMs;
    if (elapsedSeconds(*lastLoginAt, nowMs) < kLocalLoginSeconds)
        return;

    const std::shared_ptr<Building> b = getBuilding();
    // Returns before the stamp is moved, so a board that gets its building later is not held back
    // by this call.
    if (!b) {
        qWarning().noquote() << "board" << id << "login: the board belongs to no building";
        return;
    }

    // Without a main board, each board logs in for itself.
    if (b->device_id == 0) {
        if (!m_networkConnected) {
            try {
                sendLocalLoginCommand(*b);
            } catch (const std::exception &e) {
                // Nothing went out: the next call may try again at once.
                qWarning().noquote() << "board" << id << "login not sent:" << e.what();
                return;
            }
        }
        // Reached with the link already up as well, so the stamp also moves when there was nothing
        // to send.
        lastLoginAt = nowMs;
        return;
    }

    const std::shared_ptr<KnxDevice> main = b->getDevice();
    if (!main) {
        qWarning().noquote() << "board" << id << "login: main board" << b->device_id
                             << "not found";
        return;
    }
    // A further board rides on the main board's local link.
    if (main->networkConnected() && !m_networkConnected)
        setNetworkConnected(true);
    // A further board sends no login and does not move its stamp, so its next call looks at the
    // main board's link again without waiting.
    if (id != b->device_id)
        return;
    if (!m_networkConnected) {
        try {
            sendLocalLoginCommand(*b);
        } catch (const std::exception &e) {
            qWarning().noquote() << "board" << id << "login not sent:" << e.what();
        }
    }
    // Stamped after a failure too: a login that cannot be built is tried, and its warning printed,
    // at most once per interval.
    lastLoginAt = nowMs;
}

void KnxDevice::sendMQTTLogin()
{
    const qint64 nowMs = this->nowMs();
    if (!lastMqttLoginAt)
        lastMqttLoginAt = nowMs - _kFirstLoginBackdateMs;
    if (elapsedSeconds(*lastMqttLoginAt, nowMs) < kBrokerLoginSeconds)
        return;
    // Stamped before the attempt, so a failing login also waits out its 3 s and does not print at
    // every call.
    lastMqttLoginAt = nowMs;

    try {
        const std::shared_ptr<Building> b = getBuilding();
        if (!b)
            throw std::runtime_error("the board belongs to no building");
        if (b->device_id != 0 && id != b->device_id)
            return; // a further board is reached through the main board's session
        const COMM_MQTT_LOGIN login(dv, _accountOf(*b)->id, b->users_version);
        sendCommand(login, ConnectionMode::Internet);
        // Kept apart from lastMqttLoginAt, which moves even when the login could not be built;
        // this one is set only after sendCommand has returned.
        mqttLoginSentAt = nowMs;
    } catch (const std::exception &e) {
        qWarning().noquote() << "board" << id << "broker login not sent:" << e.what();
    }
}

bool KnxDevice::takeReconnect()
{
    const qint64 now = nowMs();
    // After one acted on at 100000, a request at 129999 is refused and one at 130000 taken. One at
    // 90000 is taken as well, since the clock must have gone back. A refused request does not move
    // the stamp, so repeated requests cannot stretch the interval.
    if (reconnectActedAt && now >= *reconnectActedAt && now - *reconnectActedAt < kReconnectIntervalMs)
        return false;
    reconnectActedAt = now;
    return true;
}

// ----- Replays -----

namespace {

std::optional<qint64> tickOf(const Json &body)
{
    // A tick that is text or a fraction counts as no tick at all.
    const auto it = body.find("tick");
    if (it == body.end() || !it->is_number_integer())
        return std::nullopt;
    // 0 is what a command carries when nobody stamped it: a board that
    // stamps some frames and not others must not lose the unstamped ones.
    const qint64 tick = it->get<qint64>();
    if (tick == 0)
        return std::nullopt;
    return tick;
}

} // namespace

bool KnxDevice::takeFresh(Stamped kind, const Json &body)
{
    const std::optional<qint64> tick = tickOf(body);
    if (!tick)
        return true;
    // Each kind is measured against its own mark, so a newer report does not make a keep-alive
    // that was overtaken on the way look old.
    std::optional<qint64> &mark = kind == Stamped::Report            ? reportTick
                                  : kind == Stamped::KeepAlive       ? keepAliveTick
                                  : kind == Stamped::BrokerKeepAlive ? brokerKeepAliveTick
                                                                     : brokerLinkTick;
    // With the mark at 5000, a tick of 4999 is refused for every kind. A tick of 5000 passes for a
    // report, as a further page of one answer, and is refused for the others. Without a mark, the
    // first stamped message is taken and sets it.
    if (mark && (*tick < *mark || (kind != Stamped::Report && *tick == *mark)))
        return false;
    mark = tick;
    return true;
}

void KnxDevice::restartTicks(const Json &loginAnswer)
{
    // Assigned directly and not through takeFresh, because a restarted board's tick is lower than
    // the old marks. An answer without a tick clears all four, and the next stamped message of
    // each kind sets its mark anew.
    reportTick = tickOf(loginAnswer);
    keepAliveTick = reportTick;
    brokerKeepAliveTick = reportTick;
    brokerLinkTick = reportTick;
}

void KnxDevice::noteAsked(CommandTypes what)
{
    constexpr std::size_t kMaxAsked = 16;
    m_asked.push_back(Asked{what, nowMs()});
    // A 17th open request pushes out the oldest, so requests that get no answer cannot pile up.
    if (m_asked.size() > kMaxAsked)
        m_asked.erase(m_asked.begin());
}

bool KnxDevice::takeAnswer(CommandTypes what)
{
    const qint64 t = nowMs();
    // An entry exactly 5000 ms old still counts. One stamped later than now, after the clock went
    // back, has a negative age and stays; the search below skips it until the clock has caught up.
    std::erase_if(m_asked, [t](const Asked &a) { return t - a.atMs > kLoginAnswerWindowMs; });
    const auto it = std::find_if(m_asked.begin(), m_asked.end(), [&](const Asked &a) {
        return a.what == what && t >= a.atMs;
    });
    if (it == m_asked.end())
        return false;
    m_asked.erase(it); // a copy of the answer sent again finds none
    return true;
}

// ----- Look-ups -----

std::optional<Version> KnxDevice::getVersion() const
{
    const std::shared_ptr<User> user = account();
    if (!user)
        return std::nullopt;
    // The row is handed out as a copy, so it stays valid when the account's list is replaced.
    for (const Version &v : user->versions)
        if (v.id == version_id)
            return v;
    return std::nullopt;
}

QString KnxDevice::hv() const
{
    const std::optional<Version> version = getVersion();
    return version ? version->type_name : QStringLiteral("نامشخص");
}

std::optional<int> KnxDevice::versionDefaultCode() const
{
    const std::shared_ptr<User> user = account();
    if (!user)
        return std::nullopt;
    for (const VersionDefault &row : user->versionDefaults)
        if (row.id == version_default_id)
            return row.device_code;
    return std::nullopt;
}

QString KnxDevice::qrLink(const AppConfig &settings) const
{
    QString site = settings.makerSite;
    // The setting may end in a slash or not; the link comes out the same.
    if (!site.endsWith(QLatin1Char('/')))
        site += QLatin1Char('/');
    return site + QStringLiteral("deviceRegister/") + qr_code;
}

QString KnxDevice::setDeviceType() const
{
    const QString buildingChannel = QStringLiteral("/Building");
    // The main board keeps the building channel even when it carries a music player; on other
    // boards a single one is enough to switch the topic.
    if (deviceMode == DeviceMode::Building)
        return buildingChannel;
    for (const std::shared_ptr<Item> &item : items())
        if (item->kind() == ItemTypes::MUSIC_PLAYER)
            return QStringLiteral("/Music");
    return buildingChannel;
}

std::vector<std::shared_ptr<Item>> KnxDevice::items() const
{
    std::vector<std::shared_ptr<Item>> result;
    const std::shared_ptr<Building> b = getBuilding();
    if (!b)
        return result;
    // The whole building is scanned on each call, and empty entries are skipped. The list is a new
    // one, but the items in it are shared with the building.
    for (const std::shared_ptr<Item> &item : b->items)
        if (item && item->device_id == id)
            result.push_back(item);
    return result;
}

qint64 KnxDevice::configTick()
{
    const qint64 nowMs = this->nowMs();
    // The board's last known clock is moved on by the local time passed since: boardTick 90000
    // received at 1000000 gives 92500 when asked at 1002500. A reported clock of 0 stays 0 and is
    // not moved on.
    if (boardTickAt != 0)
        return boardTick == 0 ? 0 : nowMs + boardTick - boardTickAt;
    // Before any broker reply the local time stands in. boardTickAt stays 0, so the next call
    // takes the time afresh and the first real reply replaces it.
    boardTick = nowMs;
    return boardTick;
}

std::shared_ptr<User> KnxDevice::account() const
{
    // The building holds its boards by shared_ptr, so the way back is weak, or neither would be
    // freed. The lock keeps the building alive just for this look-up.
    const std::shared_ptr<Building> owner = building.lock();
    return owner ? owner->account() : nullptr;
}

AccountServices *KnxDevice::services() const
{
    const std::shared_ptr<Building> owner = building.lock();
    return owner ? owner->services() : nullptr;
}

LogThrottle *KnxDevice::throttle() const
{
    return throttleOf(services());
}
