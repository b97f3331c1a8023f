#include "models/scenario/smart_scenario/input_condition.h"

Json InputCondition::toJson() const
{
    Json j = Json::object();
    j["st"] = st;
    j["id"] = id;
    j["type"] = type;
    j["ksTime"] = ksTime;
    return j;
}

std::shared_ptr<InputCondition> InputCondition::read(const Json &j)
{
    auto c = std::make_shared<InputCondition>();
    c->st = json::reqBool(j, "st");
    c->id = json::reqInt(j, "id");
    c->type = json::reqInt(j, "type");
    c->readKsTime(j);
    return c;
}
