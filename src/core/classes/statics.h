#pragma once
// The shell's versions: this client's and the newest one the server
// announced to the session (Session::statics()), and the start-up update
// check that learns it.

#include "models/app_version.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class AccountServices;
class Clock;
class CommunicationManager;
class Navigator;
class Reachability;

// A QObject only so that a check still under way when its session ends
// drops its reply.
class Statics : public QObject
{
public:
    // The update check opens its page through `navigator`.
    Statics(Navigator &navigator, AccountServices &account);
    Statics(const Statics &) = delete;
    Statics &operator=(const Statics &) = delete;

    // The version of this client; never changes.
    static const AppVersion &appVersion();
    // The version the update check read from the server; "0.0.0" until then.
    const AppVersion &serverVersion() const { return m_serverVersion; }
    void setServerVersion(const AppVersion &version) { m_serverVersion = version; }

    // How an update check ended.
    enum class UpdateCheck {
        NoNetwork,     // the server could not be reached; nothing was asked
        NoReply,       // empty reply (the request failed)
        Malformed,     // not JSON, a value of the wrong type, no "serverTime"/"deadline"
        NoVersion,     // the reply has no "version"
        NotNewer,      // the server's version is not above ours
        NotForced,     // newer, but the last forced version is not above ours
        DeadlineAhead, // forced, but its deadline has not come
        UpdateOpened,  // "/update" replaced the page stack
    };

    // The application update check, run once 5 seconds after start: asks
    // `reachability` whether the cloud can be reached, asks the main server
    // for its version and opens the forced-update page when a forced
    // version's deadline has come. `done` (optional) learns how it ended.
    // Never fails.
    void checkForUpdate(Reachability &reachability, std::function<void(UpdateCheck)> done = {});
    // The part after the reply: stores the server's version and decides. A
    // time text that does not parse counts as `now`.
    UpdateCheck handleVersionReply(const QString &replyText, const QDateTime &now = QDateTime::currentDateTime());

    // For 20 seconds a server synchronisation request (which this client's own
    // user and guest edits cause) still synchronises the account but no longer
    // takes the person away from the open page. Every call arms its own end;
    // the first end to come clears the window (a second call within 20 s does
    // not lengthen it). Does nothing while `links` have no broker transport;
    // the window's end comes from `clock`.
    static void disableForceSync(CommunicationManager &links, Clock &clock);
    static constexpr int forceSyncWindowMs = 20000;

private:
    Navigator &m_navigator;
    AccountServices &m_account;
    AppVersion m_serverVersion{QStringLiteral("0.0.0")};
};
