/*
 * Decides which entries an open building's bar and menu offer, and how large both are. rightsOf()
 * condenses the access checks, the user's role and the kinds of items present into a Rights value.
 * barEntries() and menuEntries() turn those flags into ordered lists, and entryName() gives an
 * entry its text name. The size functions are separate arithmetic on the window's dimensions.
 */
#include "widgets/flow_menu_rules.h"

#include "models/building.h"
#include "models/item.h"
#include "models/item_type.h"
#include "models/user.h"

#include <algorithm>

namespace FlowMenuRules {

std::vector<Entry> barEntries(const Rights &r, bool scenarioMode)
{
    if (scenarioMode)
        return {};
    std::vector<Entry> out{Entry::Menu};
    if (r.scenario)
        out.push_back(Entry::Scenarios);
    if (r.smartScenario)
        out.push_back(Entry::Programs);
    if (r.security)
        out.push_back(Entry::Security);
    if (r.music)
        out.push_back(Entry::Music);
    if (r.settings)
        out.push_back(Entry::Settings);
    return out;
}

std::vector<Entry> menuEntries(const Rights &r)
{
    std::vector<Entry> out{Entry::Devices};
    // The order of this table is the order of the menu. It differs from the bar's: Programs come
    // before Scenarios here and after them there.
    const std::pair<bool, Entry> rest[] = {
        {r.smartScenario, Entry::Programs}, {r.scenario, Entry::Scenarios},
        {r.security, Entry::Security},      {r.music, Entry::Music},
        {r.power, Entry::PowerManager},     {r.thermostat, Entry::TempHum},
        {r.settings, Entry::Settings},      {r.guest, Entry::Guest},
        {r.logs, Entry::Logs},              {r.remotes, Entry::Remotes},
    };
    for (const auto &[shown, entry] : rest)
        if (shown)
            out.push_back(entry);
    return out;
}

QString entryName(Entry entry)
{
    switch (entry) {
    case Entry::Menu: return QStringLiteral("menu");
    case Entry::Devices: return QStringLiteral("devices");
    case Entry::Programs: return QStringLiteral("programs");
    case Entry::Scenarios: return QStringLiteral("scenarios");
    case Entry::Security: return QStringLiteral("security");
    case Entry::Music: return QStringLiteral("music");
    case Entry::PowerManager: return QStringLiteral("powerManager");
    case Entry::TempHum: return QStringLiteral("tempHum");
    case Entry::Settings: return QStringLiteral("settings");
    case Entry::Guest: return QStringLiteral("guest");
    case Entry::Logs: return QStringLiteral("logs");
    case Entry::Remotes: return QStringLiteral("remotes");
    }
    return {};
}

QSizeF barSize(int buttons, bool portrait, qreal windowWidth, qreal windowHeight, qreal side)
{
    // Covers the empty list of scenario mode and keeps the divisions by n below away from zero.
    if (buttons <= 0)
        return {0, 0};
    const qreal n = buttons;
    // Six buttons of side 70 in a window 360 wide want 420, so the bar becomes 360 x 60: the full
    // width, with each button shrunk to 360 / 6.
    if (portrait)
        return {std::min(windowWidth, n * side), std::min(windowWidth / n, side)};
    return {std::min(windowHeight / n, side), std::min(windowHeight, n * side)};
}

QSizeF menuDialogSize(bool portrait, qreal windowWidth, qreal windowHeight)
{
    return {std::min(0.9 * windowWidth, 600.0), std::min(0.8 * windowHeight, portrait ? 800.0 : 600.0)};
}

Rights rightsOf(const Building &building, const User *me)
{
    Rights r;
    r.scenario = building.checkAccess(AccessTypes::Scenario);
    r.smartScenario = building.checkAccess(AccessTypes::SmartScenario);
    r.security = building.checkAccess(AccessTypes::Security);
    r.settings = building.checkAccess(AccessTypes::Settings);
    r.guest = building.checkAccess(AccessTypes::Guest);
    // Without a signed-in user the logs flag stays false.
    r.logs = me && (me->isAdminRole() || me->isEmployee());
    for (const auto &item : building.items) {
        if (!item)
            continue;
        // An item without a kind counts as SW_LIGHT, which falls to the default branch and sets no
        // flag.
        switch (item->kind().value_or(ItemTypes::SW_LIGHT)) {
        case ItemTypes::MUSIC_PLAYER: r.music = true; break;
        case ItemTypes::POWER: r.power = true; break;
        case ItemTypes::Thermostat: r.thermostat = true; break;
        case ItemTypes::UniversalIRRemote:
        case ItemTypes::UniversalRFRemote: r.remotes = true; break;
        default: break;
        }
    }
    return r;
}

} // namespace FlowMenuRules
