/*
 * Writes and reads a fire detector condition as JSON; type has to be present, while a missing id
 * becomes 0.
 */
#include "models/scenario/smart_scenario/fire_detector_condition.h"

Json FireDetectorCondition::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["type"] = type;
    return j;
}

std::shared_ptr<FireDetectorCondition> FireDetectorCondition::read(const Json &j)
{
    auto c = std::make_shared<FireDetectorCondition>();
    c->id = json::optInt(j, "id");
    c->type = json::reqInt(j, "type");
    return c;
}
