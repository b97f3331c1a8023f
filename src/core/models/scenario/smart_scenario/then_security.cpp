/*
 * Converts an alarm panel action to and from its object; "id" is required, while a missing "mode"
 * falls back to 1, activate.
 */
#include "models/scenario/smart_scenario/then_security.h"

Json ThenSecurity::toJson(const QString &) const
{
    Json j = Json::object();
    j["id"] = id;
    j["mode"] = mode;
    j["type"] = type;
    j["delay"] = delay;
    return j;
}

std::shared_ptr<ThenSecurity> ThenSecurity::read(const Json &j)
{
    auto t = std::make_shared<ThenSecurity>();
    t->id = json::reqInt(j, "id");
    t->mode = json::optInt(j, "mode", 1);
    t->readDelay(j);
    return t;
}
