/*
 * Converts a time condition to and from its object and offers small helpers for its points. Each
 * point is a type, a minute value and a special time index, and the three belong together.
 */
#include "models/scenario/smart_scenario/time_condition.h"

Json TimeCondition::toJson() const
{
    Json j = Json::object();
    j["min1"] = min1;
    j["min2"] = min2;
    j["sp1"] = sp1;
    j["sp2"] = sp2;
    j["type1"] = type1;
    j["type2"] = type2;
    j["type"] = type;
    // Older boards read "ut", newer ones "between": both carry the range.
    j["ut"] = between;
    j["between"] = between;
    return j;
}

std::shared_ptr<TimeCondition> TimeCondition::read(const Json &j)
{
    auto c = std::make_shared<TimeCondition>();
    c->min1 = json::reqInt(j, "min1");
    c->min2 = json::reqInt(j, "min2");
    c->sp1 = json::reqInt(j, "sp1");
    c->sp2 = json::reqInt(j, "sp2");
    c->type1 = json::reqInt(j, "type1");
    c->type2 = json::reqInt(j, "type2");
    // A non-null "ut" wins over "between": "ut" null with "between" true gives true, but "ut"
    // false with "between" true gives false.
    const bool hasUt = j.contains("ut") && !j.at("ut").is_null();
    c->between = hasUt ? json::reqBool(j, "ut") : json::optBool(j, "between", false);
    c->type = json::reqInt(j, "type");
    return c;
}

// Copies all three parts of the first point, so the range starts and ends at the same point.
void TimeCondition::setTime1InTime2()
{
    type2 = type1;
    min2 = min1;
    sp2 = sp1;
}

std::optional<int> TimeCondition::specialTime(int sp)
{
    // With a count of 6, indexes 0 to 5 pass; -1 and 6 give nullopt.
    if (sp < 0 || sp >= kSpecialTimeCount)
        return std::nullopt;
    return sp;
}

TimeCondition::Direction TimeCondition::direction(int offsetMinutes)
{
    // An offset of 15 reads as After, -15 as Before.
    if (offsetMinutes == 0)
        return At;
    return offsetMinutes > 0 ? After : Before;
}
