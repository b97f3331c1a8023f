#include "classes/statics.h"

namespace {
AppVersion &server()
{
    static AppVersion version(QStringLiteral("0.0.0"));
    return version;
}
} // namespace

const AppVersion &Statics::appVersion()
{
    static const AppVersion version(QStringLiteral("9.6.8"));
    return version;
}

const AppVersion &Statics::serverVersion() { return server(); }

void Statics::setServerVersion(const AppVersion &version) { server() = version; }

void Statics::checkForUpdate()
{
    // Filled in together with the REST client: reachability test, POST of the
    // version endpoint, forced-update decision.
}

void Statics::resetForTesting() { server() = AppVersion(QStringLiteral("0.0.0")); }
