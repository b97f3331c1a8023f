/*
 * Turns the signed-in user's rights in the bound building into the entry names that the bar and
 * the menu show. refresh() works out both lists in one go and stores them; the bar's size is then
 * taken from the stored list, so it is as current as the last refresh. Pictures and title keys
 * come from a fixed table looked up by entry name, apart from any building.
 */
#include "shell/flow_menu_model.h"
#include "toolkit/view_parts.h"

#include "models/building.h"
#include "models/item.h"
#include "models/item_type.h"
#include "models/user.h"
#include "toolkit/dialog_host.h"
#include "services/auth.h"
#include "services/session.h"
#include "widgets/dialog_requests.h"
#include "widgets/flow_menu_rules.h"

namespace {

QStringList _names(const std::vector<FlowMenuRules::Entry> &entries)
{
    QStringList out;
    for (const FlowMenuRules::Entry e : entries)
        out << FlowMenuRules::entryName(e);
    return out;
}

} // namespace

FlowMenuModel::FlowMenuModel(QObject *parent) : BuildingBound(parent) {}

void FlowMenuModel::setScenarioMode(bool on)
{
    // Setting the same value again stops here, so a binding that writes the property back causes
    // no further refresh or changed().
    if (on == m_scenarioMode)
        return;
    m_scenarioMode = on;
    refresh();
}

void FlowMenuModel::refresh()
{
    const std::shared_ptr<Building> b = building();
    // With no building the rights are default-constructed: the bar is still worked out from them,
    // while the menu stays empty.
    const FlowMenuRules::Rights rights = b ? FlowMenuRules::rightsOf(*b, session().auth().user().get()) : FlowMenuRules::Rights{};
    m_bar = _names(FlowMenuRules::barEntries(rights, m_scenarioMode));
    m_menu = b ? _names(FlowMenuRules::menuEntries(rights)) : QStringList{};
    // One signal serves all three properties, so it comes after both lists are stored.
    emit changed();
}

QSizeF FlowMenuModel::barSize(bool portrait, qreal windowWidth, qreal windowHeight) const
{
    return FlowMenuRules::barSize(int(m_bar.size()), portrait, windowWidth, windowHeight);
}

QSizeF FlowMenuModel::menuDialogSize(bool portrait, qreal windowWidth, qreal windowHeight) const
{
    return FlowMenuRules::menuDialogSize(portrait, windowWidth, windowHeight);
}

namespace {
struct EntryLook
{
    const char *entry;
    const char *picture;
    const char *titleKey;
};
// Names must match exactly, case included; an entry with no row gets an empty picture and title
// key.
const EntryLook kLooks[] = {
    {"menu", "Apps", "flowMenuMainMenu"},
    {"devices", "Device", "flowMenuDevices"},
    {"programs", "SmartScenario", "flowMenuPrograms"},
    {"scenarios", "Scenario", "flowMenuScenarios"},
    {"security", "RedShield", "flowMenuSecurity"},
    {"music", "Music", "flowMenuMusic"},
    {"powerManager", "Power", "flowMenuPowerManager"},
    {"tempHum", "TempHumidity", "flowMenuTempHum"},
    {"settings", "Settings", "flowMenuSettings"},
    {"guest", "Team", "flowMenuGuest"},
    {"logs", "Log", "flowMenuLogs"},
    {"remotes", "Remote", "flowMenuRemotes"},
};
const EntryLook *_look(const QString &entry)
{
    for (const EntryLook &l : kLooks)
        if (entry == QLatin1String(l.entry))
            return &l;
    return nullptr;
}
} // namespace

QString FlowMenuModel::picture(const QString &entry) const
{
    const EntryLook *l = _look(entry);
    return l ? QString::fromLatin1(l->picture) : QString();
}

QString FlowMenuModel::titleKey(const QString &entry) const
{
    const EntryLook *l = _look(entry);
    return l ? QString::fromLatin1(l->titleKey) : QString();
}

bool FlowMenuModel::openFirstItemDialog(const QString &entry, QQuickItem *context)
{
    const std::shared_ptr<Building> b = building();
    if (!b)
        return false;
    // Any other entry returns false before the items are searched.
    ItemTypes kind;
    if (entry == QLatin1String("powerManager"))
        kind = ItemTypes::POWER;
    else if (entry == QLatin1String("tempHum"))
        kind = ItemTypes::Thermostat;
    else
        return false;
    for (const auto &item : b->items) {
        if (item && item->kind() == kind) {
            // The named scope lasts until the return, so the opener is still set while the dialog
            // is requested.
            const DialogHost::OpenerScope opener(ViewParts::of(session()).dialogs(), context);
            DialogRequests::of(session()).openItemDialog(*item);
            return true;
        }
    }
    return false;
}
