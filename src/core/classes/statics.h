#pragma once
// Process-wide values of the shell: the version of this client and the newest
// version the server announced, and the start-up update check.

#include "models/app_version.h"

#include <QDateTime>
#include <QString>

#include <functional>

class Statics
{
public:
    // The version of this client; never changes.
    static const AppVersion &appVersion();
    // The version the update check read from the server; "0.0.0" until then.
    static const AppVersion &serverVersion();
    static void setServerVersion(const AppVersion &version);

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

    // The application update check, run once 5 seconds after start: tests
    // reachability, asks the main server for its version and opens the
    // forced-update page when a forced version's deadline has come. `done`
    // (optional) learns how it ended. Never fails.
    static void checkForUpdate(std::function<void(UpdateCheck)> done = {});
    // The part after the reply: stores the server's version and decides. A
    // time text that does not parse counts as `now`.
    static UpdateCheck handleVersionReply(const QString &replyText,
                                          const QDateTime &now = QDateTime::currentDateTime());

    // For 20 seconds a server synchronisation request (which this client's own
    // user and guest edits cause) still synchronises the account but no longer
    // takes the person away from the open page. Every call arms its own end;
    // the first end to come clears the window (a second call within 20 s does
    // not lengthen it). Does nothing while no broker transport is installed.
    static void disableForceSync();
    static constexpr int forceSyncWindowMs = 20000;

    // Back to the start values (tests).
    static void resetForTesting();
};
