/*
 * Decides which drawer rows appear, working from a plain snapshot of the session. factsOfSession
 * reads the account, the versions and the settings store into a Facts; rows then walks a fixed
 * order and keeps what shows allows. The conditions live in shows alone and the sequence in rows
 * alone. Nothing is cached, so a later change to the account or the settings counts only once the
 * facts are taken again.
 */
#include "widgets/side_menu_rules.h"

#include "classes/statics.h"
#include "classes/storage_manager.h"
#include "models/user.h"
#include "services/auth.h"
#include "widgets/application_settings_rules.h"

namespace SideMenuRules {

bool shows(const Facts &f, Row row)
{
    const bool panel = f.touchPanel;
    // With no default label a compiler can warn about a Row that lacks a case; such a row falls
    // through to false and stays hidden.
    switch (row) {
    case Row::Name:
    case Row::Version:
    case Row::Settings:
        return true;
    case Row::Email:
    case Row::Mobile:
    case Row::AddDevice:
        return !panel && !f.guest;
    case Row::Synchronize:
        return !f.guest;
    case Row::PackageManager:
        return !panel && !f.guest
               && (f.role == QLatin1String("employee_devices") || f.role == QLatin1String("admin"));
    case Row::DownloadVersion:
        return f.newerVersion;
    case Row::Inbox:
        return f.hasMessages;
    case Row::Logout:
        return !panel && f.showLogout;
    }
    return false;
}

std::vector<Row> rows(const Facts &facts)
{
    // A row missing from this table is never listed, even when shows allows it.
    static const Row order[] = {Row::Name,    Row::Email,           Row::Mobile,   Row::Synchronize,
                                Row::AddDevice, Row::PackageManager, Row::Version,  Row::DownloadVersion,
                                Row::Settings, Row::Inbox,           Row::Logout};
    std::vector<Row> out;
    for (const Row r : order)
        if (shows(facts, r))
            out.push_back(r);
    return out;
}

QString rowName(Row row)
{
    switch (row) {
    case Row::Name: return QStringLiteral("name");
    case Row::Email: return QStringLiteral("email");
    case Row::Mobile: return QStringLiteral("mobile");
    case Row::Synchronize: return QStringLiteral("synchronize");
    case Row::AddDevice: return QStringLiteral("addDevice");
    case Row::PackageManager: return QStringLiteral("packageManager");
    case Row::Version: return QStringLiteral("version");
    case Row::DownloadVersion: return QStringLiteral("downloadVersion");
    case Row::Settings: return QStringLiteral("settings");
    case Row::Inbox: return QStringLiteral("inbox");
    case Row::Logout: return QStringLiteral("logout");
    }
    return {};
}

EmailState emailState(const QString &email, int emailVerified)
{
    // The address is tested first, so an empty one gives Register even when emailVerified is 1.
    if (email.isEmpty())
        return EmailState::Register;
    if (emailVerified != 1)
        return EmailState::Confirm;
    return EmailState::Address;
}

Facts factsOfSession(const Auth &auth, const Statics &statics, const StorageManager &store)
{
    // Null when there is no account. Guest then stays false and the role empty, so off a touch
    // panel Email and Synchronize still show, while PackageManager and Inbox do not.
    const User *me = auth.user().get();
    Facts f;
    f.touchPanel = auth.isTP;
    f.guest = me && me->guest;
    f.role = me ? me->role : QString();
    f.hasMessages = me && !me->messages.empty();
    f.newerVersion = statics.serverVersion().biggerThan(Statics::appVersion());
    f.showLogout = ApplicationSettingsRules::showLogout(store);
    return f;
}

} // namespace SideMenuRules
