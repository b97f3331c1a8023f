#include "models/items/thermostat/thermostat.h"

#include "models/items/item_report.h"
#include "models/items/option_values.h"

#include <cmath>

namespace {
// One decimal, halves away from zero.
double oneDecimal(double v) { return std::round(v * 10.0) / 10.0; }
} // namespace

Thermostat::Thermostat(const Item *plain) : Item(plain)
{
    if (!options || !options->is_object())
        options = Json{{"type", "AM2301"}, {"has_temp", 1}};
}

void Thermostat::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    bool markTemp = false;
    bool markHumidity = false;
    const bool taken = report::commit(*this, data, [&](const Json &m, ThermostatState &next) {
        if (auto v = report::optNumber(m, "temp")) {
            next.temp = oneDecimal(*v);
            markTemp = true;
        }
        if (auto v = report::optNumber(m, "hum")) {
            const double rounded = oneDecimal(*v);
            if (rounded > 0 && rounded < 100) {
                next.hum = rounded;
                markHumidity = true;
            } else {
                next.hum = 0;
            }
        }
        if (auto v = report::optBool(m, "valid"))
            next.valid = *v;
        if (auto v = report::optInt(m, "tempCal"))
            next.tempCal = *v;
        if (auto v = report::optInt(m, "humCal"))
            next.humCal = *v;
    });
    if (!taken)
        return;
    if ((markTemp || markHumidity) && !(options && options->is_object()))
        options = Json::object();
    if (markTemp)
        (*options)["has_temp"] = 1;
    if (markHumidity)
        (*options)["has_humidity"] = 1;
    updateViews();
}

std::optional<Json> Thermostat::generateOptions() const
{
    if (!options || !options->is_object())
        return Json{{"type", "AM2301"}};
    return Json{{"temp", itemOptions::value(*options, "has_temp")},
                {"hum", itemOptions::value(*options, "has_humidity")},
                {"type", itemOptions::value(*options, "type")}};
}

bool Thermostat::hasTemp() const
{
    return options && options->is_object() && itemOptions::value(*options, "has_temp") == 1;
}

bool Thermostat::hasHumidity() const
{
    return options && options->is_object() && itemOptions::value(*options, "has_humidity") == 1;
}
