#include "models/scenario/smart_scenario/item_condition.h"

Json ItemCondition::toJson() const
{
    Json j = Json::object();
    j["type"] = type;
    j["id"] = id;
    j["st"] = st;
    j["ksTime"] = ksTime;
    return j;
}

std::shared_ptr<ItemCondition> ItemCondition::read(const Json &j)
{
    auto c = std::make_shared<ItemCondition>();
    c->id = json::reqInt(j, "id");
    c->st = json::reqInt(j, "st");
    c->type = json::reqInt(j, "type");
    c->readKsTime(j);
    return c;
}
