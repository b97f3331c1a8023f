/*
 * Converts music and volume actions, which share one object layout and differ in type code and
 * class. Both read functions create their own class and let readInto fill it, so the result keeps
 * its dynamic type.
 */
#include "models/scenario/smart_scenario/then_music.h"

Json ThenMusic::toJson(const QString &programId) const
{
    Json j = Json::object();
    j["music"] = music.toJson(programId);
    j["type"] = type;
    j["delay"] = delay;
    return j;
}

void ThenMusic::readInto(const Json &j)
{
    // A missing or null "music" leaves the default step in place; another non-object value throws.
    if (j.contains("music") && !j.at("music").is_null()) {
        const Json &step = j.at("music");
        if (!step.is_object())
            throw JsonReadError("a music step is not an object");
        music = ScenarioMusic::fromJson(step);
    }
    type = json::reqInt(j, "type");
    readDelay(j);
}

std::shared_ptr<ThenMusic> ThenMusic::read(const Json &j)
{
    auto t = std::make_shared<ThenMusic>();
    t->readInto(j);
    return t;
}

std::shared_ptr<ThenVolume> ThenVolume::read(const Json &j)
{
    auto t = std::make_shared<ThenVolume>();
    t->readInto(j);
    return t;
}
