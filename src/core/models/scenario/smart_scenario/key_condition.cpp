/*
 * Writes a wall key condition with its boolean state and reads it back through readHeldItem.
 */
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
    return readHeldItem<KeyCondition>(j, true);
}
