/*
 * Converts a motion-sensor condition to and from its program-file object, where each sensor is a
 * small object holding its id.
 */
#include "models/scenario/smart_scenario/sensor_condition.h"

Json SensorCondition::toJson() const
{
    Json j = Json::object();
    j["sensors"] = Json::array();
    for (const Sensor &s : sensors) {
        Json e = Json::object();
        e["id"] = s.id;
        j["sensors"].push_back(std::move(e));
    }
    j["type"] = type;
    return j;
}

std::shared_ptr<SensorCondition> SensorCondition::read(const Json &j)
{
    auto c = std::make_shared<SensorCondition>();
    for (const Json &e : json::reqArray(j, "sensors")) {
        if (!e.is_object())
            throw JsonReadError("\"sensors\" holds an entry that is not an object");
        c->sensors.push_back({json::reqInt(e, "id")});
    }
    // The constructor presets Presence, so an absence record is told apart only by this read.
    c->type = json::reqInt(j, "type");
    return c;
}
