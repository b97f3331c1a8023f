#pragma once
// What the account's objects (its buildings, their boards and items) need
// from the session that holds the account: its clock, and a way to put a
// command on the wire to a board. The session gives itself to the account
// it signs in; buildings, boards and items reach it through their account.

#include "constants/json.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FtpTransfers;
class QNetworkAccessManager;
class QObject;
class LogThrottle;
class AppConfig;
enum class Language;
class BoardReplies;
class Clock;
class Command;
class CrmInfo;
class Desktop;
class Item;
class ItemGroup;
class KnxDevice;
class KnxDeviceController;
class Notifier;
class Snackbar;
class StorageManager;
class TouchPanelLink;
class User;
class WakeLock;
enum class ConnectionMode;
enum class ItemTypes : int;

class AccountServices
{
public:
    virtual ~AccountServices() = default;

    virtual Clock &clock() const = 0;
    // The session as an object: work pending on its behalf (a cloud call)
    // ends when it goes.
    virtual const QObject *lifetime() const = 0;
    // The session's connection to the cloud; its calls go with it.
    virtual QNetworkAccessManager &network() = 0;
    // The language the account's texts are shown in, and the text of a key
    // in it (the key itself when the table lacks it).
    virtual Language language() const = 0;
    QString text(const char *key) const;
    // Fire and forget, by the board's link (or the one forced).
    virtual void sendCommand(const Command &command, KnxDevice *board,
                             std::optional<ConnectionMode> forced = std::nullopt) = 0;
    // This installation runs as a wall touch panel (the account is the
    // panel's view of its building, not a person's).
    virtual bool runsAsPanel() const = 0;
    // Where the account's boards announce a change of their link state.
    virtual KnxDeviceController &boards() = 0;
    // The account's bearer token can no longer be read: sign out.
    virtual void signOut() = 0;
    // The signed-in account, null while nobody is (the transports read whose
    // boards a frame may come from).
    virtual const std::shared_ptr<User> &signedInAccount() const = 0;
    // Whom the commands on the wire speak for: its id, 0 before sign-in.
    int signedInId() const;
    // Stores the signed-in account enciphered, as the account service does.
    virtual void saveAccount() = 0;
    // Fetches the account from the server again; `onDone` only after
    // success, `onResult` with the outcome (false at once while one runs).
    virtual void synchronizeAccount(std::function<void()> onDone, std::function<void(bool ok)> onResult) = 0;
    // The server's broker settings ("mqtt", "mqtt_backup", "wss",
    // "wss_backup") as the server status last gave them; none before.
    virtual std::optional<Json> serverBrokerSettings() const = 0;
    // The file transfers pending on the session's links.
    virtual FtpTransfers &transfers() = 0;
    // Where the account's short messages to the person go.
    virtual Snackbar &snackbar() = 0;
    // Where the boards' replies for the session's reply handlers go.
    virtual BoardReplies &boardReplies() = 0;
    // The names of the server's enumerations (a ticket's status and section).
    virtual const std::vector<CrmInfo> &crmInfo() = 0;
    // Writes `bytes` as the file `path` on the board (see BoardFiles::send):
    // false when it could not start, else `done(ok)` ends it.
    virtual bool sendFile(const std::shared_ptr<KnxDevice> &board, const QString &path, const QByteArray &bytes,
                          std::function<void(bool ok)> done) = 0;
    // The session's settings store (the account's buildings keep their own
    // copies of settings and remotes there).
    virtual StorageManager &store() = 0;
    // The session's settings (a board's key suffix).
    virtual AppConfig &settings() = 0;
    // The desktop's notifications and where links and folders open.
    virtual Notifier &notifier() = 0;
    virtual Desktop &desktop() = 0;
    // Keeps the machine awake while a song streams from it to a board.
    virtual WakeLock &wakeLock() = 0;
    // An item asks for the dialog of its kind; a group for the dialog of
    // kind `dialogKind` over all its members. The views show them.
    virtual void openItemDialog(const Item &item) = 0;
    virtual void openGroupDialog(const ItemGroup &group, ItemTypes dialogKind) = 0;
    // The wall panels' side of the session (ports, find answers, messages).
    virtual TouchPanelLink &touchPanelLink() = 0;

    // The throttle of the session's refused-input lines.
    virtual LogThrottle &throttle() = 0;
};

// The throttle of `services`' session; null without one.
inline LogThrottle *throttleOf(AccountServices *services) { return services ? &services->throttle() : nullptr; }
