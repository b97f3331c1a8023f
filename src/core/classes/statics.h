#pragma once
// Process-wide values of the shell: the version of this client and the newest
// version the server announced, and the start-up update check.

#include "models/app_version.h"

class Statics
{
public:
    // The version of this client; never changes.
    static const AppVersion &appVersion();
    // The version the update check read from the server; "0.0.0" until then.
    static const AppVersion &serverVersion();
    static void setServerVersion(const AppVersion &version);

    // The application update check, run once 5 seconds after start.
    // The REST client is not there yet, so for now this does nothing: the
    // client behaves as if no update were due.
    static void checkForUpdate();

    // Back to the start values (tests).
    static void resetForTesting();
};
