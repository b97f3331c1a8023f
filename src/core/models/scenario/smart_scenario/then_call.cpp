/*
 * Converts a phone call action to and from its object; read leaves type at the constructor's 5 and
 * gsmId at 0.
 */
#include "models/scenario/smart_scenario/then_call.h"

Json ThenCall::toJson(const QString &) const
{
    Json j = Json::object();
    j["id"] = id;
    j["type"] = type;
    j["delay"] = delay;
    return j;
}

std::shared_ptr<ThenCall> ThenCall::read(const Json &j)
{
    auto t = std::make_shared<ThenCall>();
    t->id = json::reqInt(j, "id");
    t->readDelay(j);
    return t;
}
