#pragma once
// The quick-access bar and the main menu of an open building without their
// views: which entries the signed-in user may use, in order, and their sizes.
//
//   const auto rights = FlowMenuRules::rightsOf(building, signedInUser);
//   FlowMenuRules::barEntries(rights)     // [Menu, Scenarios, Programs, ...]
//   FlowMenuRules::menuEntries(rights)    // [Devices, Programs, ...]
//   FlowMenuRules::barSize(6, true, 1000, 800)   // 420 x 70

#include <QSizeF>
#include <QString>

#include <vector>

class Building;
class User;

namespace FlowMenuRules {

enum class Entry {
    Menu,         // the main menu itself (the bar's first button)
    Devices,      // the building's boards
    Programs,
    Scenarios,
    Security,     // the alarm
    Music,
    PowerManager, // the first voltage manager's dialog
    TempHum,      // the first thermostat's dialog
    Settings,     // the building settings
    Guest,        // guest access levels
    Logs,
    Remotes,
};

struct Rights
{
    bool scenario = false;      // checkAccess(Scenario)
    bool smartScenario = false; // checkAccess(SmartScenario)
    bool security = false;      // checkAccess(Security)
    bool settings = false;      // checkAccess(Settings)
    bool guest = false;         // checkAccess(Guest)
    bool logs = false;          // the account's role is "admin" or "employee"
    bool music = false;         // the building has a music player
    bool power = false;         // ... a voltage manager
    bool thermostat = false;    // ... a thermostat
    bool remotes = false;       // ... an infrared or radio remote
};

// While a scene is recorded the bar shows nothing.
std::vector<Entry> barEntries(const Rights &rights, bool scenarioMode = false);
std::vector<Entry> menuEntries(const Rights &rights);
// The entry's name for the views ("menu", "devices", ...).
QString entryName(Entry entry);

// The bar of n buttons of `side` px: n squares while they fit in the window's
// width (portrait) or height (landscape), else shrunk evenly.
QSizeF barSize(int buttons, bool portrait, qreal windowWidth, qreal windowHeight, qreal side = 70);
// The main menu's frame: at most 600 wide and 800 (portrait) or 600
// (landscape) high, 0.9 of the width and 0.8 of the height.
QSizeF menuDialogSize(bool portrait, qreal windowWidth, qreal windowHeight);

// The rights of the signed-in account `me` (null: nobody) in the building, now.
Rights rightsOf(const Building &building, const User *me);

} // namespace FlowMenuRules
