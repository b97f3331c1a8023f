/*
 * Converts a touch panel's access rights between three JSON shapes and edits them in memory. The
 * local form is written by toJson and read back by fromJson, which is strict about flags and
 * regions; fromServer reads the item's options and tolerates absent parts; toEditJson writes what
 * is sent when saving. The scenario travels as text in all three, through one pair of name
 * functions. The remaining methods change the flags and the region list in place.
 */
#include "models/items/touch_panel/touch_panel_config.h"

#include "models/building.h"
#include "models/region.h"

#include <algorithm>

// These texts are parsed back by touchPanelScenarioAccessFromName, so both functions must change
// together. Disable leaves the switch for the final return, which also covers a value outside the
// enum.
QString touchPanelScenarioAccessName(TouchPanelScenarioAccess access)
{
    switch (access) {
    case TouchPanelScenarioAccess::Enable:
        return QStringLiteral("Enable");
    case TouchPanelScenarioAccess::ReadOnly:
        return QStringLiteral("ReadOnly");
    case TouchPanelScenarioAccess::Disable:
        break;
    }
    return QStringLiteral("Disable");
}

QString touchPanelScenarioAccessLabel(TouchPanelScenarioAccess access)
{
    switch (access) {
    case TouchPanelScenarioAccess::Enable:
        return QStringLiteral("فعال");
    case TouchPanelScenarioAccess::ReadOnly:
        return QStringLiteral("فقط مشاهده");
    case TouchPanelScenarioAccess::Disable:
        break;
    }
    return QStringLiteral("غیر فعال");
}

TouchPanelScenarioAccess touchPanelScenarioAccessFromName(const QString &name)
{
    if (name == QLatin1String("Enable"))
        return TouchPanelScenarioAccess::Enable;
    if (name == QLatin1String("ReadOnly"))
        return TouchPanelScenarioAccess::ReadOnly;
    return TouchPanelScenarioAccess::Disable;
}

namespace {
// A missing key and a non-string value both give an empty string, which the scenario lookup turns
// into Disable instead of an error.
QString textOrEmpty(const Json &j, const char *key)
{
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                            : QString();
}

bool isOne(const Json &j, const char *key)
{
    return j.is_object() && json::flag(j, key);
}
} // namespace

TouchPanelConfig TouchPanelConfig::fromJson(const Json &j)
{
    TouchPanelConfig c;
    c.scenario = touchPanelScenarioAccessFromName(textOrEmpty(j, "scenario"));
    c.security = json::reqBool(j, "security");
    c.settings = json::reqBool(j, "settings");
    c.sms = json::reqBool(j, "sms");
    for (const Json &r : json::reqArray(j, "regions")) {
        if (!r.is_number_integer())
            throw JsonReadError("\"regions\" holds a value that is not an integer");
        c.regions.push_back(r.get<int>());
    }
    return c;
}

Json TouchPanelConfig::toJson() const
{
    Json j = Json::object();
    j["scenario"] = touchPanelScenarioAccessName(scenario).toStdString();
    j["security"] = security;
    j["settings"] = settings;
    j["sms"] = sms;
    j["regions"] = regions;
    return j;
}

TouchPanelConfig TouchPanelConfig::fromServer(const Json &options)
{
    // Starts with everything denied, so options without "touchPanel" grant nothing.
    TouchPanelConfig c;
    if (!options.is_object())
        return c;
    auto tp = options.find("touchPanel");
    if (tp != options.end() && tp->is_object()) {
        c.scenario = touchPanelScenarioAccessFromName(textOrEmpty(*tp, "scene"));
        c.security = isOne(*tp, "security");
        c.settings = isOne(*tp, "settings");
        c.sms = isOne(*tp, "sms");
    }
    // Absent or null means no regions; any other non-list throws.
    auto regions = options.find("regions");
    if (regions != options.end() && !regions->is_null()) {
        if (!regions->is_array())
            throw JsonReadError("\"regions\" is not a list");
        for (const Json &r : *regions)
            c.regions.push_back(json::reqInt(r, "id"));
    }
    return c;
}

Json TouchPanelConfig::toEditJson() const
{
    Json j = Json::object();
    j["scene"] = touchPanelScenarioAccessName(scenario).toStdString();
    if (settings)
        j["settings"] = 1;
    if (security)
        j["security"] = 1;
    if (sms)
        j["sms"] = 1;
    j["regions"] = regions;
    return j;
}

// The arguments select which flags to flip, they are not new values: with security true,
// changeAccess(true, false) makes it false and leaves settings alone.
void TouchPanelConfig::changeAccess(bool security, bool settings)
{
    if (security)
        this->security = !this->security;
    if (settings)
        this->settings = !this->settings;
}

void TouchPanelConfig::addOrDeleteRegion(int id, bool add)
{
    // Adding a present id or deleting an absent one changes nothing. New ids go to the end, and
    // order counts in operator==: {1, 2} differs from {2, 1}.
    auto it = std::find(regions.begin(), regions.end(), id);
    if (add) {
        if (it == regions.end())
            regions.push_back(id);
    } else if (it != regions.end()) {
        regions.erase(it);
    }
}

void TouchPanelConfig::selectAllRegions(const Building &building, bool all)
{
    // Cleared first, so `all` false leaves an empty list and repeated calls add no duplicates.
    regions.clear();
    if (!all)
        return;
    for (const auto &r : building.regions)
        if (r)
            regions.push_back(r->id);
}
