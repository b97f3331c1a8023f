#pragma once
// One bridge board of a building: its identity as the account stores it, the
// key its messages are enciphered with, and its link state. Three flags (local
// link, broker link, refused for this user) make one ConnectionMode; a 5-second
// supervision lowers a flag after silence, and throttled login requests try to
// raise it again. Replies that confirm a link are handled by the session
// handlers, which set the flags through the setters here.

#include "constants/json.h"
#include "models/communications/command.h"
#include "models/version.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AccountServices;
class Cipher;
class LogThrottle;
class AppConfig;
class Building;
class Item;
class QTimer;
class ReceivedCommand;
class User;

// The role of a board in its building, set when the account is read.
enum class DeviceMode {
    Building,    // the building's main board (its id is the building's device_id)
    Dependent,   // another board of a building that has a main board
    Independent, // a board of a building without a main board (device_id 0)
    None,        // not classified yet
};

// Shared (a building's boards are held by shared_ptr, without a QObject
// parent): a timer that may outlive a board holds it by weak reference
// (weak_from_this()).
class KnxDevice : public QObject, public std::enable_shared_from_this<KnxDevice>
{
    Q_OBJECT
public:
    // "Now" in milliseconds since the epoch, on the clock of the session
    // holding the board's account (the system's for a board of none). The
    // supervision, the login throttles, the answer windows and the board
    // clock estimate read it.
    qint64 nowMs() const;

    // The supervision period and the login throttles, in milliseconds.
    static constexpr int kSupervisionIntervalMs = 5000;
    static constexpr int kLocalLoginSeconds = 4;  // at most one local login per 4 s
    static constexpr int kBrokerLoginSeconds = 3; // at most one broker login per 3 s

    // Arms the supervision at once (when an event loop can run timers).
    explicit KnxDevice(int address = 0, int id = 0, const QString &uid = {});
    ~KnxDevice() override;

    // ----- Record -----

    // "id", "uid", "address" are required; "qr_code", "pk" text ("" when
    // missing or null); "dv", "version_default_id", "installed_version",
    // "version_id" integers (0 when missing or null); "force_update" an
    // integer or null and not kept. A missing required key or any present
    // value of the wrong type throws JsonReadError.
    static std::shared_ptr<KnxDevice> fromJson(const Json &j);
    // "id", "uid", "qr_code", "pk", "dv", "version_id", "installed_version",
    // "version_default_id", "address".
    Json toJson() const;
    // The board-database row: "id", "uid", "pk", "dv", "add", "v".
    Json toJsonDb() const;

    // The key text of this board's messages: `pk` when it has exactly 16
    // characters, else `uid` followed by the board key suffix (a setting of
    // the session holding the board's account, "7A3C9E1F" by default).
    QString generateEncryptionKey() const;
    // The same rule for an identity held outside a board record (a wall
    // panel knows its own uid and pk from its registration), with the
    // suffix of `settings`.
    static QString encryptionKeyFor(const QString &uid, const QString &pk, const AppConfig &settings);
    // Why that key text makes no key the cipher takes, "" when it makes one
    // (never quotes the key). A board without a usable key can neither be
    // sent to nor read: the transports skip it, and the views show it.
    QString keyProblem() const;
    bool keyUsable() const { return keyProblem().isEmpty(); }
    // True when the key is unusable; the first such answer of this board also
    // prints why, once, so that a board that sends every few seconds does not
    // fill the console. The transports ask it before they encipher or read.
    bool refuseUnusableKey() const;
    // The cipher of that key, kept while the key text stays the same (every
    // frame to and from the board goes through it); null when the key is
    // unusable, said as refuseUnusableKey() says it.
    const Cipher *cipher() const;

    // ----- Stored fields, named after their JSON keys -----
    int address = 0;
    QString uid;
    QString qr_code;
    QString pk;
    int id = 0;
    int dv = 0;
    int version_default_id = 0;
    int installed_version = 0;
    int version_id = 0;

    // ----- Link state -----

    bool networkConnected() const { return m_networkConnected; }
    bool serverConnected() const { return m_serverConnected; }
    bool userBlocked() const { return m_userBlocked; }
    const std::optional<QHostAddress> &ip() const { return m_ip; }
    ConnectionMode connectionMode() const { return m_connectionMode; }

    // Each stores the flag (true also restarts its silence count) and then
    // recomputes the mode, which the session's boards announce.
    void setNetworkConnected(bool value);
    void setServerConnected(bool value);
    void setUserBlocked(bool value);
    // Stores the address; the mode is not recomputed.
    void setIp(std::optional<QHostAddress> address);
    // Stores what the board's broker ping said of its own network (connType,
    // signal); when either changed, the session's boards announce it so that
    // a shown signal badge follows without waiting for a change of mode.
    void setReportedLink(int reportedConnType, int reportedSignal);

    // Blocked before Local before Internet, else NotConnected; announced to
    // the session's boards' listeners even when the mode stays the same.
    void changeConnectionMode();
    // The precedence itself. Wire never comes out of it.
    static ConnectionMode connectionModeFor(bool userBlocked, bool networkConnected,
                                            bool serverConnected);

    // ----- Supervision -----

    // (Re)arms the 5-second supervision, restarting its phase.
    void timerDisconnectStart();
    // Cancels it; call before the board is dropped.
    void timerDisconnectStop();
    bool timerDisconnectActive() const { return m_supervising; }
    // One supervision step; the timer calls it every 5 s, tests call it directly.
    void timerDisconnectTick();

    // ----- Logins (throttled; failures are printed, never raised) -----

    void sendLogin();
    void sendMQTTLogin();

    // ----- A board's request to be logged in again (COMM_SYS_RECONNECT) -----
    // The request has a fixed body, so a recorded one works in any later
    // session: it is acted on at most once in each interval. True when this
    // one may be acted on (and it is noted as acted on).
    static constexpr int kReconnectIntervalMs = 30000;
    bool takeReconnect();
    // After a request, until the local link is back: the address the board
    // had (its keep-alive from there shows our login's answer was lost), and
    // a new login every kReloginIntervalMs while the board stays silent.
    static constexpr int kReloginIntervalMs = 30000;
    std::optional<QHostAddress> addressBeforeReconnect;
    bool reloginWanted = false;
    std::optional<qint64> reconnectActedAt; // ms (nowMs)

    // ----- Look-ups -----

    // The owning building, or null.
    std::shared_ptr<Building> getBuilding() const { return building.lock(); }
    // The account's hardware version row with id version_id.
    std::optional<Version> getVersion() const;
    // That row's type_name, or "نامشخص".
    QString hv() const;
    // device_code of the account's default-database row with id version_default_id.
    std::optional<int> versionDefaultCode() const;
    // The board's registration page on the maker's web site that `settings` name.
    QString qrLink(const AppConfig &settings) const;
    // The topic part of the board's building channel: "/Building" or "/Music".
    QString setDeviceType() const;
    // The items of the owning building on this board, in the building's order.
    std::vector<std::shared_ptr<Item>> items() const;
    // The board's clock estimated now (written into broker message headers).
    qint64 configTick();

    // ----- Router: what the board sends (knx_device_router.cpp) -----

    // Routes one message of this board by its command type to the handler
    // that waits for it, lets the building classify it (main board only) and
    // hands it to every item of the board. `json` is the deciphered body text.
    // Returns why the message went no further when a routing step needed
    // the body and it did not decode; empty when it was routed.
    QString commandParser(const ReceivedCommand &command, const QString &json);
    // The same when the caller read the body already: `reportBody` is
    // reportText(json) decoded (a JSON object), or null.
    QString commandParser(const ReceivedCommand &command, const QString &json, const Json *reportBody);
    // Applies an item state report {"packets": [...]} to the building's items.
    // Never throws.
    void updateItems(const QString &json);
    // The same with the report decoded (null: it did not decode).
    void updateItems(const Json *report);
    // A body text as the item reports are read: a raw line feed inside a text
    // value kept as "\n", the other control characters below 26 dropped.
    static QString reportText(const QString &json);
    // Applies the main board's devices report {"devices": [...]} to the
    // building's boards, then emits devicesUpdated. Returns why it stopped
    // when the report is not an object, its "devices" is not a list or an
    // entry's value has the wrong type (what was applied before stays);
    // empty otherwise.
    QString updateDevices(const QString &json);

    // ----- Run-time fields (never in JSON) -----
    std::weak_ptr<Building> building;   // set when the account is read
    // The session holding the building's account; null without one.
    AccountServices *services() const;
    // That session's throttle of refused input; null without one.
    LogThrottle *throttle() const;
    // Fire and forget to this board, through the session holding its
    // account (nothing is sent without one); `forced` picks the link.
    void sendCommand(const Command &command, std::optional<ConnectionMode> forced = std::nullopt);
    // The account the owning building belongs to; null without one.
    std::shared_ptr<User> account() const;
    DeviceMode deviceMode = DeviceMode::None;
    int localMissCount = 0;             // supervision ticks since the local link was confirmed
    int serverMissCount = 0;            // supervision ticks since the broker link was confirmed
    std::optional<qint64> lastLoginAt;  // ms; last local login request
    std::optional<qint64> lastMqttLoginAt; // ms; last broker login request
    bool loginConfirmed = false;
    bool isLinked = true;
    int boardDv = 0;
    int boardSv = 0;
    QString brokerName;
    int connType = 0;                   // 3: mobile network
    int signal = 0;
    qint64 boardTick = 0;               // the board's clock (ms) from its last broker reply
    qint64 boardTickAt = 0;             // local ms since the epoch when boardTick arrived
    ConnectionMode devicesInfoMode = ConnectionMode::NotConnected;
    std::optional<QByteArray> defaultDbBytes;
    bool dbUploaded = false;
    bool serverConfigSent = false;
    bool btRequestOpen = false;

    // ----- Replays: the board's clock in what it sends -----
    // A board stamps its reports and keep-alives with its clock ("tick", ms
    // since it started). Anybody who recorded one (on the network, or on the
    // broker's shared account) can send it again later; the tick tells it
    // from a new one. A message without a tick, or with tick 0 (unstamped),
    // is taken in the order it comes and moves no mark.
    // The broker's keep-alives have their own mark: a board may send one
    // on each link within the same millisecond. BrokerLink: any frame of the
    // board on its user topic proves the broker link, once per tick.
    enum class Stamped { Report, KeepAlive, BrokerKeepAlive, BrokerLink };
    // Whether `body` (a decoded message of this board) is not older than the
    // last one of its kind that was applied; when it is not, its tick
    // becomes the mark. A report may share its tick with the one before (one
    // answer in pages); a keep-alive never does.
    bool takeFresh(Stamped kind, const Json &body);
    // A login of ours was answered: the board may have restarted and its
    // clock begun again, so the marks restart at the answer's tick.
    void restartTicks(const Json &loginAnswer);
    std::optional<qint64> reportTick;    // newest report tick applied
    std::optional<qint64> keepAliveTick; // newest keep-alive tick applied
    std::optional<qint64> brokerKeepAliveTick; // newest broker keep-alive tick applied
    std::optional<qint64> brokerLinkTick;      // newest tick that proved the broker link
    // When our last broker login went (its answer may restart the marks once).
    std::optional<qint64> mqttLoginSentAt;
    // How long after a login of ours its answer counts as one.
    static constexpr int kLoginAnswerWindowMs = 5000;
    // The main board's lists of the installation's boards set their
    // addresses; such a list counts only as the answer to a request of ours
    // of the same kind sent to this board within the login window, one
    // answer per request, over whichever link it comes back.
    void noteAsked(CommandTypes what);
    bool takeAnswer(CommandTypes what);

signals:
    // The board answered a cancel-support message; result is its "r" (0: the
    // support staff's access ended; -1 when the answer had none).
    void supportCancelled(int result);
    // The main board's devices report was applied to the building's boards.
    void devicesUpdated();

private:
    // Tells the session's views that this board's link state changed.
    void announceLink();
    struct Asked
    {
        CommandTypes what;
        qint64 atMs;
    };
    std::vector<Asked> m_asked;
    // Truncated whole seconds since `since`; a clock that went back counts
    // as "long ago" so that it cannot hold the logins back.
    static qint64 elapsedSeconds(qint64 since, qint64 nowMs);
    void sendLocalLoginCommand(const Building &b);

    bool m_networkConnected = false;
    bool m_serverConnected = false;
    bool m_userBlocked = false;
    std::optional<QHostAddress> m_ip;
    ConnectionMode m_connectionMode = ConnectionMode::NotConnected;
    bool m_supervising = false;
    mutable bool m_keyProblemPrinted = false;
    // The suffix of the board key in the settings of the session holding it.
    const QString &keySuffix() const;
    // Whether `keyText` is the key text generateEncryptionKey() gives now,
    // without building it.
    bool keyTextIs(const QString &keyText) const;
    void printKeyProblem(const QString &why) const;
    mutable bool m_cipherMade = false;
    mutable QString m_cipherKeyText;
    mutable QString m_cipherProblem;
    mutable std::shared_ptr<const Cipher> m_cipher;
    std::unique_ptr<QTimer> m_timer;

};
