#pragma once
// The session: the signed-in account, sign-in by phone and SMS code or by a
// guest link, restore at start, synchronisation with the server, the
// enciphered copy of the account in the settings store, sign-out, the first
// page after sign-in, and whether this installation runs as a wall touch
// panel. The session owns it.
//
// The account is stored under "user" enciphered with the account key (the
// Base64 text of the UTF-8 mobile number); only "mobile" is plain, so the key
// can be rebuilt. Keys are never stored and nothing secret is printed.
//
// The account service chooses no page and drives no transport: it says what
// it wants (a route, the dashboard, the brokers prepared, the transports
// stopped) and the session wires whoever does it.

#include "constants/json.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AccountServices;
class AppConfig;
class StorageManager;
class User;

// What the account service asks of this installation's touch-panel identity.
class PanelIdentity
{
public:
    virtual ~PanelIdentity() = default;
    // Whether this installation has a touch-panel identity file.
    virtual bool identityExists() const = 0;
    // Reads it (false: unreadable); `uid` becomes the panel's board uid.
    virtual bool readRegistration(QString &uid) = 0;
};

// What the account service would ask of the cloud and the store that a test
// answers itself: fetching the account again, and the sign-out.
class AccountStandIn
{
public:
    virtual ~AccountStandIn() = default;
    // True: the stand-in took the call (running `onDone` is then its choice).
    virtual bool synchronize(const std::function<void()> &onDone) = 0;
    virtual bool logout() = 0;
};

class Auth : public QObject
{
    Q_OBJECT
public:
    // The account is kept in `store`; `settings` name the guests' phone number.
    Auth(StorageManager &store, const AppConfig &settings, AccountServices *services = nullptr,
         QObject *parent = nullptr);

    const std::shared_ptr<User> &user() const { return m_user; }
    // Null signs out.
    void setUser(std::shared_ptr<User> user);

    // ----- State -----
    QString mobile;                       // entered at phone sign-in
    QString email;                        // reported by the last phone check
    const QString deviceName = QStringLiteral("Windows");
    QString deviceId;                     // UUID v4 made for this run
    bool syncing = false;                 // a synchronisation is running
    std::optional<QDateTime> lastSyncTime;
    bool isTP = false;                    // this installation runs as a wall touch panel
    bool tpSynced = true;                 // the panel is in step with its administrator
    int selectedBuildingId = 0;           // the building the building page shows
    QString tpUid;                        // this panel's board uid (touch-panel registration)

    // ----- Sign-in and restore -----
    // Restores the stored session at start (splash page).
    void auth();
    // Whether auth() has anything to restore: a stored account, or this
    // installation runs (or is about to run) as a touch panel. Without,
    // auth() only opens the sign-in page.
    bool hasStoredSession() const;
    // Guest sign-in by link id: the stored guest session when it matches, else
    // loginGuest. `done(false)` when the session could not be set up.
    void authGuest(const QString &linkId, std::function<void(bool ok)> done = {});
    void loginGuest(const QString &linkId, std::function<void(bool ok)> done = {});
    // Takes the account the administrator's client sent to this panel.
    bool authTouchPanel(const QString &jsonText);

    // Asks the server to send a sign-in code. ok false: the reply could not be
    // read (the REST client already showed why). ok true with nullopt: the
    // server answered null. Otherwise the whole reply (useLoginPage) or its
    // "content".
    using CheckPhoneDone = std::function<void(bool ok, const std::optional<Json> &result)>;
    void checkPhone(const QString &mobile, CheckPhoneDone done, bool addNewUser = true,
                    bool useLoginPage = true);
    // Signs in with the SMS code; `done(true)` after the first synchronisation.
    void login(const QString &code, const QString &name, std::function<void(bool ok)> done = {});

    // Fetches the account from the server. `onDone` runs only after success;
    // `onResult` gets the result (false at once while one is running). A
    // stand-in, when given, may take the call instead.
    void synchronize(std::function<void()> onDone, std::function<void(bool ok)> onResult = {});
    void guestSynchronize(std::function<void()> onDone, std::function<void(bool ok)> onResult = {});

    // ----- Storage -----
    // False, with a snackbar and a printed reason, when the record cannot be
    // enciphered under its key; the stored session then stays as it was.
    bool save();
    bool saveGuest(const QString &linkId);
    // The key text of the account (or of a guest link): Base64 of the UTF-8 text.
    // Only texts of 10-12 and 16-18 bytes make a usable key (a 32-character
    // key text, from 22-24 bytes, is read as hexadecimal digits, which Base64
    // hardly ever is); the stored files and the cloud's tokens depend on this
    // rule, so a text outside it is refused with a message, never saved.
    static QString keyText(const QString &mobileOrLinkId);
    // Deciphers a stored value and keeps it up to and including its last
    // `last` character (drops the padding). Throws on a value that is no cipher text.
    static QString decipherStored(const QString &keyText, const QString &stored, QChar last);

    // ----- Sign-out and navigation -----
    // A stand-in, when given, may take the call instead.
    void logout();
    // Until reset(); null: none.
    void useStandIn(std::unique_ptr<AccountStandIn> standIn) { m_standIn = std::move(standIn); }
    // Asks for the first page after sign-in (dashboardWanted).
    void navigateToDashboard();
    // Asks for a route to replace the whole page stack (routeWanted).
    void replaceRoute(const QString &route);

    // ----- One-time flags -----
    bool forceSync() const;
    void forceSyncDone();
    bool forceDbUpdate() const;
    void forceDbUpdateDone();

    QString minifiedEmail() const;

    // The touch-panel identity a restore consults; none: this installation
    // has no identity file. It must outlive its use or be taken back (null).
    void usePanelIdentity(PanelIdentity *identity) { m_panelIdentity = identity; }

    void prepareMqtt();

    // Back to a fresh session (tests).
    void reset();

signals:
    // The account was replaced (null: signed out).
    void userChanged();
    // The account was changed in place and is being kept (whether or not
    // the store could write it).
    void accountSaved();
    // A session began: restored from the store at start, or signed in by
    // phone and synchronised; the server's status and settings are due.
    void signedIn(bool restored);
    // A signed-in account signed out.
    void signedOut();
    // The page stack should become this route alone.
    void routeWanted(const QString &route);
    // The first page after sign-in should open (the building list, or the
    // only building).
    void dashboardWanted();
    // The broker clients should be prepared again (after sign-in or restore).
    void mqttPrepareWanted();
    // UDP and the brokers should stop (the session ended).
    void transportsStopWanted();
    // The non-music file transfers should be dropped (the account is replaced).
    void transfersDropWanted();
    // A panel should start looking for its administrator.
    void panelSearchWanted();

private:
    StorageManager &m_store;
    const AppConfig &m_settings;
    AccountServices *m_services = nullptr;
    PanelIdentity *m_panelIdentity = nullptr;
    std::unique_ptr<AccountStandIn> m_standIn;
    std::shared_ptr<User> panelAccount(const std::shared_ptr<User> &synced);
    void readSyncReply(const QString &text, bool guest, std::function<void()> onDone,
                       std::function<void(bool ok)> onResult);
    std::shared_ptr<User> m_user;
};
