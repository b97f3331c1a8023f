/*
 * Reads and writes programs as JSON, checks and creates their ids, and searches their conditions
 * for time ranges. Reading goes through fillFromJson, which works on a copy and moves it over the
 * object as its last step; fromJson takes the same path on a new object. Null entries in the three
 * lists survive both directions, so code that walks the lists has to test each pointer.
 */
#include "models/scenario/smart_scenario.h"

#include "models/scenario/smart_scenario/smart_scenario_condition.h"
#include "models/scenario/smart_scenario/then.h"
#include "models/scenario/smart_scenario/time_condition.h"

namespace {
// "triggers" and "conditions": null entries stay null.
std::vector<std::shared_ptr<SmartScenarioCondition>> readConditions(const Json &j, const char *key)
{
    std::vector<std::shared_ptr<SmartScenarioCondition>> out;
    for (const Json &e : json::reqArray(j, key))
        out.push_back(e.is_null() ? nullptr : SmartScenarioCondition::fromJson(e));
    return out;
}

Json writeConditions(const std::vector<std::shared_ptr<SmartScenarioCondition>> &list)
{
    Json out = Json::array();
    for (const auto &c : list)
        out.push_back(c ? c->toJson() : Json(nullptr));
    return out;
}

// Absent and null count alike here, so either one leaves the repeat rule or the list concerned
// untouched.
bool hasValue(const Json &j, const char *key) { return j.contains(key) && !j.at(key).is_null(); }
} // namespace

std::shared_ptr<SmartScenario> SmartScenario::fromJson(const Json &entry)
{
    auto p = std::make_shared<SmartScenario>();
    p->fillFromJson(entry, true);
    return p;
}

SmartScenario &SmartScenario::fillFromJson(const Json &j, bool listEntry)
{
    if (!j.is_object())
        throw JsonReadError("a program is not an object");
    // Read whole before anything changes: a file that fails half-way leaves
    // the program as it was.
    SmartScenario next = *this;
    next.id = json::optString(j, "id");
    next.name = json::optString(j, "name");
    next.index = json::optInt(j, "index");
    // Only a list entry may set the run state; a program file leaves the current one standing.
    if (listEntry && j.contains("active"))
        next.active = json::optInt(j, "active");
    next.delay = json::optInt(j, "delay");
    if (hasValue(j, "repeat"))
        next.repeat = Repeat::fromJson(j.at("repeat"));
    if (hasValue(j, "triggers"))
        next.triggers = readConditions(j, "triggers");
    if (hasValue(j, "conditions"))
        next.conditions = readConditions(j, "conditions");
    if (hasValue(j, "thenList")) {
        // next began as a copy, so the old actions must go before the new ones are appended.
        next.thenList.clear();
        for (const Json &e : json::reqArray(j, "thenList"))
            next.thenList.push_back(e.is_null() ? nullptr : Then::fromJson(e));
    }
    *this = std::move(next);
    return *this;
}

Json SmartScenario::toJson() const
{
    Json j = Json::object();
    j["id"] = id.toStdString();
    j["name"] = name.toStdString();
    j["index"] = index;
    j["delay"] = delay;
    j["triggers"] = writeConditions(triggers);
    j["conditions"] = writeConditions(conditions);
    Json thens = Json::array();
    for (const auto &t : thenList)
        thens.push_back(t ? t->toJson(id) : Json(nullptr));
    j["thenList"] = std::move(thens);
    j["repeat"] = repeat.toJson();
    return j;
}

bool SmartScenario::isSafeId(const QString &id)
{
    if (id.isEmpty() || id.size() > 64)
        return false;
    for (const QChar c : id) {
        const ushort u = c.unicode();
        // ASCII ranges compared by code unit: a Persian digit, a dot or a slash fails.
        const bool ok = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')
                        || u == '-' || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

QString SmartScenario::createNewUniqueID(qint64 nowMs)
{
    // Whole seconds, the fraction dropped (also before 1970).
    qint64 seconds = nowMs / 1000;
    // Division truncates toward zero, so a negative remainder needs one more step down: -1500
    // gives -1, then -2.
    if (nowMs % 1000 < 0)
        --seconds;
    return QString::number(seconds);
}

bool SmartScenario::hasRangeTimeCondition() const
{
    for (const auto *list : {&triggers, &conditions}) {
        for (const auto &c : *list) {
            // A null entry casts to null and is passed over.
            const auto *time = dynamic_cast<const TimeCondition *>(c.get());
            if (time && time->between)
                return true;
        }
    }
    return false;
}
