/*
 * Writes an on/off item condition, its state as a number, and reads it back through readHeldItem.
 */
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
    return readHeldItem<ItemCondition>(j, true);
}
