#pragma once
// The session: the signed-in account, sign-in by phone and SMS code or by a
// guest link, restore at start, synchronisation with the server, the
// enciphered copy of the account in the settings store, sign-out, the first
// page after sign-in, and whether this installation runs as a wall touch
// panel. One object for the process.
//
// The account is stored under "user" enciphered with the account key (the
// Base64 text of the UTF-8 mobile number); only "mobile" is plain, so the key
// can be rebuilt. Keys are never stored and nothing secret is printed.
//
// Links to parts that plug in later (broker transport, file transfers,
// touch-panel search) are replaceable handlers; an unset handler does nothing.

#include "constants/json.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AccountServices;
class User;

class Auth
{
public:
    static Auth &instance();

    const std::shared_ptr<User> &user() const { return m_user; }
    // Also publishes the user's id to the commands (SignedInUser); null signs out.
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
    // `synchronizeHandler`, when set, takes the call instead (tests).
    void synchronize(std::function<void()> onDone, std::function<void(bool ok)> onResult = {});
    std::function<void(std::function<void()> onDone)> synchronizeHandler;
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
    // A `logoutHandler`, when set, takes the call instead (tests).
    void logout();
    std::function<void()> logoutHandler;
    void navigateToDashboard();
    // Replaces the whole page stack with a route; `routeHandler` takes it when set.
    void replaceRoute(const QString &route);
    std::function<void(const QString &route)> routeHandler;

    // ----- One-time flags -----
    bool forceSync() const;
    void forceSyncDone();
    bool forceDbUpdate() const;
    void forceDbUpdateDone();

    QString minifiedEmail() const;
    // Called by the building list for a guest session; validates nothing yet.
    void periodicGuestValidation() {}

    // ----- Links to parts that plug in later -----
    std::function<void()> prepareMqttHandler;      // prepare the broker clients again
    std::function<void()> stopTransportsHandler;   // stop UDP and the brokers (sign-out)
    std::function<void()> dropTransfersHandler;    // drop the non-music file transfers
    std::function<void()> touchPanelPingStartHandler; // start looking for the administrator
    // Whether this installation has a touch-panel identity file, and reading it
    // (false: unreadable).
    std::function<bool()> touchPanelIdentityExistsHandler;
    std::function<bool()> touchPanelRegistrationReadHandler;
    // In touch-panel mode: the panel's account built from the synchronised
    // one; null or an exception fails the synchronisation. Unset: the panel
    // database of the first touch-panel item on the board with uid `tpUid`.
    std::function<std::shared_ptr<User>(const std::shared_ptr<User> &synced)> touchPanelAccountHandler;

    void prepareMqtt();

    // Back to a fresh session (tests).
    void reset();

private:
    friend class Session;
    explicit Auth(AccountServices *services = nullptr);
    AccountServices *m_services = nullptr;
    std::shared_ptr<User> panelAccount(const std::shared_ptr<User> &synced);
    void readSyncReply(const QString &text, bool guest, std::function<void()> onDone,
                       std::function<void(bool ok)> onResult);
    std::shared_ptr<User> m_user;
};
