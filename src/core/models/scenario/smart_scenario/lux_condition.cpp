/*
 * Converts a light condition to and from JSON; readHeldItem starts the reading and read adds the
 * threshold.
 */
#include "models/scenario/smart_scenario/lux_condition.h"

Json LuxCondition::toJson() const
{
    Json j = Json::object();
    j["biggerThan"] = biggerThan;
    j["lux"] = lux;
    j["id"] = id;
    j["type"] = type;
    j["ksTime"] = ksTime;
    return j;
}

std::shared_ptr<LuxCondition> LuxCondition::read(const Json &j)
{
    auto c = readHeldItem<LuxCondition>(j, false);
    // Without this key the comparison is "more than".
    c->biggerThan = json::optBool(j, "biggerThan", true);
    c->lux = json::optInt(j, "lux");
    return c;
}
