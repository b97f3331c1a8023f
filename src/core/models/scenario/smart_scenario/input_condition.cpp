/*
 * Stores an input condition as four JSON keys and leaves all of the reading to readHeldItem.
 */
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
    return readHeldItem<InputCondition>(j, true);
}
