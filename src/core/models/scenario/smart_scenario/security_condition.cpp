/*
 * Converts an alarm-panel condition to and from its program-file object; reading requires all
 * three keys, so no class default stands in for a missing one.
 */
#include "models/scenario/smart_scenario/security_condition.h"

Json SecurityCondition::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["mode"] = mode;
    j["type"] = type;
    return j;
}

std::shared_ptr<SecurityCondition> SecurityCondition::read(const Json &j)
{
    auto c = std::make_shared<SecurityCondition>();
    c->id = json::reqInt(j, "id");
    c->mode = json::reqInt(j, "mode");
    c->type = json::reqInt(j, "type");
    return c;
}
