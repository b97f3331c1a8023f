/*
 * Converts a scene action to and from its object; the type is read back too, because
 * Then::fromJson also sends unknown codes here.
 */
#include "models/scenario/smart_scenario/then_scenario.h"

Json ThenScenario::toJson(const QString &) const
{
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["delay"] = delay;
    j["type"] = type;
    return j;
}

std::shared_ptr<ThenScenario> ThenScenario::read(const Json &j)
{
    auto t = std::make_shared<ThenScenario>();
    t->id = json::reqString(j, "id");
    t->type = json::reqInt(j, "type");
    t->readDelay(j);
    return t;
}
