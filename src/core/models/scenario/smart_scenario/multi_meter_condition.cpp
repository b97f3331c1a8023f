#include "models/scenario/smart_scenario/multi_meter_condition.h"

Json MultiMeterCondition::toJson() const
{
    Json j = Json::object();
    j["compare"] = compare;
    j["value1"] = value1;
    j["value2"] = value2;
    j["id"] = id;
    j["type"] = type;
    j["ksTime"] = ksTime;
    return j;
}

std::shared_ptr<MultiMeterCondition> MultiMeterCondition::read(const Json &j)
{
    auto c = readHeldItem<MultiMeterCondition>(j, false);
    // Every record this client writes carries "compare"; one without it is
    // read as the first comparison rather than refusing the whole program.
    c->compare = json::optInt(j, "compare", Less);
    c->value1 = json::optDouble(j, "value1");
    c->value2 = json::optDouble(j, "value2");
    return c;
}
