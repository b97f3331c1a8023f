/*
 * Converts a thermostat condition to and from its object; both the temperature and the humidity
 * pair must be present, whichever one the type selects.
 */
#include "models/scenario/smart_scenario/thermostat_condition.h"

Json ThermostatCondition::toJson() const
{
    Json j = Json::object();
    j["type"] = type;
    j["id"] = id;
    j["compare"] = compare;
    j["temp1"] = temp1;
    j["temp2"] = temp2;
    j["hum1"] = hum1;
    j["hum2"] = hum2;
    j["ksTime"] = ksTime;
    return j;
}

std::shared_ptr<ThermostatCondition> ThermostatCondition::read(const Json &j)
{
    auto c = std::make_shared<ThermostatCondition>();
    c->id = json::reqInt(j, "id");
    c->compare = json::reqInt(j, "compare");
    c->temp1 = json::reqDouble(j, "temp1");
    c->temp2 = json::reqDouble(j, "temp2");
    c->hum1 = json::reqDouble(j, "hum1");
    c->hum2 = json::reqDouble(j, "hum2");
    // Replaces the constructor's Temperature, so a humidity condition keeps its 11.
    c->type = json::reqInt(j, "type");
    c->readKsTime(j);
    return c;
}
