/*
 * Reduces the "items" option to a list of id and name pairs; the constructor runs the same
 * conversion once and drops its result, so it serves there only as a check.
 */
#include "models/items/thermostat_panel/thermostat_panel.h"

#include "models/items/option_values.h"

#include <stdexcept>

ThermostatPanel::ThermostatPanel(const Item *plain) : Item(plain)
{
    (void)generateOptions();
}

std::optional<Json> ThermostatPanel::generateOptions() const
{
    const Json &o = itemOptions::orEmpty(*this);
    if (!o.contains("items"))
        return Json::object();
    const Json &list = o["items"];
    // A missing "items" gives {}, but one that is present as null or as a map is an error.
    if (!list.is_array())
        throw JsonReadError("\"items\" is not a list");
    Json items = Json::array();
    for (const Json &element : list) {
        if (!element.is_object())
            throw JsonReadError("an entry of \"items\" is not a map");
        items.push_back(Json{{"id", itemOptions::value(element, "id")},
                             {"name", itemOptions::value(element, "name")}});
    }
    return Json{{"items", items}};
}
