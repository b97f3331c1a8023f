#pragma once
// What a wall touch panel may do in the building it shows: scenes, alarm
// panel, settings, SMS and the regions it is given.

#include "constants/json.h"

#include <QString>

#include <vector>

class Building;

enum class TouchPanelScenarioAccess { Enable, Disable, ReadOnly };

QString touchPanelScenarioAccessName(TouchPanelScenarioAccess access);
QString touchPanelScenarioAccessLabel(TouchPanelScenarioAccess access);
// The value named exactly `name`; Disable for any other text.
TouchPanelScenarioAccess touchPanelScenarioAccessFromName(const QString &name);

class TouchPanelConfig
{
public:
    TouchPanelScenarioAccess scenario = TouchPanelScenarioAccess::Disable;
    bool security = false;
    bool settings = false;
    bool sms = false;
    std::vector<int> regions;

    // Local form {"scenario", "security", "settings", "sms", "regions"}: the
    // flags must be bools and "regions" a list of ints (throws JsonReadError).
    static TouchPanelConfig fromJson(const Json &j);
    Json toJson() const;
    // Server form (a touch-panel item's options): {"touchPanel": {"scene",
    // "security", "settings", "sms"}, "regions": [{"id"}, ...]}; flags are
    // true only for the integer 1. Throws when a region has no int "id".
    static TouchPanelConfig fromServer(const Json &options);
    // Edit form: {"scene", "settings" 1, "security" 1, "sms" 1, "regions"},
    // a false flag left out.
    Json toEditJson() const;

    void changeAccess(bool security = false, bool settings = false);
    void addOrDeleteRegion(int id, bool add);
    void selectAllRegions(const Building &building, bool all);

    bool operator==(const TouchPanelConfig &other) const = default;
};
