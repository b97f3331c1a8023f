/*
 * Turns an action object of a program file into the record for its kind. Then::fromJson reads
 * "type" and hands the whole object to that kind's read function; for a code outside 1 to 8,
 * fitsSceneAction decides between a ThenScenario and an UnknownThen that holds the raw object.
 */
#include "models/scenario/smart_scenario/then.h"

#include "models/scenario/smart_scenario/then_call.h"
#include "models/scenario/smart_scenario/then_items.h"
#include "models/scenario/smart_scenario/then_music.h"
#include "models/scenario/smart_scenario/then_remote.h"
#include "models/scenario/smart_scenario/then_scenario.h"
#include "models/scenario/smart_scenario/then_security.h"
#include "models/scenario/smart_scenario/then_sms.h"

namespace {
// A missing or non-integer delay counts as 0 here instead of throwing, so an unknown action stays
// readable.
int delayOf(const Json &j)
{
    const auto it = j.find("delay");
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// What a scene action reads and writes; an unknown action holding nothing
// else loses nothing by being read as one.
bool fitsSceneAction(const Json &j)
{
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "id" && it.key() != "delay" && it.key() != "type")
            return false;
    }
    const auto delay = j.find("delay");
    return j.contains("id") && j.at("id").is_string()
           && (delay == j.end() || delay->is_null() || delay->is_number_integer());
}
} // namespace

// The base is initialised before m_raw, so "type" is read before raw is moved from.
UnknownThen::UnknownThen(Json raw) : Then(json::reqInt(raw, "type")), m_raw(std::move(raw))
{
    delay = m_readDelay = delayOf(m_raw);
}

Json UnknownThen::toJson(const QString &) const
{
    // A delay read as 500 and still 500 returns the raw object; changed to 800, it replaces
    // "delay" in a copy.
    if (delay == m_readDelay)
        return m_raw;
    Json j = m_raw;
    j["delay"] = delay;
    return j;
}

std::shared_ptr<Then> Then::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("an action is not an object");
    switch (json::reqInt(j, "type")) {
    case 1:
        return ThenScenario::read(j);
    case 2:
        return ThenSms::read(j);
    case 3:
        return ThenSecurity::read(j);
    case 4:
        return ThenItems::read(j);
    case 5:
        return ThenCall::read(j);
    case 6:
        return ThenMusic::read(j);
    case 7:
        return ThenRemote::read(j);
    case 8:
        return ThenVolume::read(j);
    default:
        break;
    }
    // With type 42, an object of "id", "type" and "delay" becomes a ThenScenario that keeps 42; an
    // extra key "mode" makes it an UnknownThen.
    if (fitsSceneAction(j))
        return ThenScenario::read(j);
    return std::make_shared<UnknownThen>(j);
}
