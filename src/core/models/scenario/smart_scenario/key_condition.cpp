#include "models/scenario/smart_scenario/key_condition.h"

Json KeyCondition::toJson() const
{
    Json j = Json::object();
    j["st"] = st;
    j["id"] = id;
    j["type"] = type;
    j["ksTime"] = ksTime;
    return j;
}

std::shared_ptr<KeyCondition> KeyCondition::read(const Json &j)
{
    auto c = std::make_shared<KeyCondition>();
    c->st = json::reqBool(j, "st");
    c->id = json::reqInt(j, "id");
    c->type = json::reqInt(j, "type");
    c->readKsTime(j);
    return c;
}
