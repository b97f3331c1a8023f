/*
 * Converts a repetition rule to and from its program-file object and maps day-of-year entries to
 * dates. Reading fills a local Repeat and returns it only after the last check, so a throw leaves
 * the caller with no half-read rule. The start time changes unit on the way: milliseconds in
 * memory, seconds in the file.
 */
#include "models/scenario/smart_scenario/repeat.h"

#include <limits>

std::optional<ScenarioRepeatType> scenarioRepeatTypeFromCode(int code)
{
    switch (code) {
    case 0:
        return ScenarioRepeatType::NoRepeat;
    case 1:
        return ScenarioRepeatType::Daily;
    case 2:
        return ScenarioRepeatType::WeekDays;
    case 3:
        return ScenarioRepeatType::DateList;
    default:
        return std::nullopt;
    }
}

Json Repeat::toJson() const
{
    Json j = Json::object();
    j["mode"] = mode;
    j["repeatType"] = repeatTypeCode(repeatType);
    j["everySomeDays"] = everySomeDays;
    j["timeout"] = timeout;
    // Fields of the modes and types not in use are written too, so their values survive a save and
    // reload.
    j["days"] = days;
    j["dateList"] = Json::array();
    for (int d : dateList)
        j["dateList"].push_back(d);
    j["from"] = from;
    j["to"] = to;
    j["interval"] = interval;
    // Whole seconds, the fraction dropped.
    j["startTime"] = startTime / 1000;
    return j;
}

Repeat Repeat::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("repeat is not an object");
    Repeat r;
    r.days = json::reqInt(j, "days");
    r.timeout = json::reqInt(j, "timeout");
    r.everySomeDays = json::reqInt(j, "everySomeDays");
    r.mode = json::reqInt(j, "mode");
    r.from = json::optInt(j, "from");
    r.to = json::optInt(j, "to");
    r.interval = json::optInt(j, "interval");
    // A missing or null list leaves dateList empty; any other value that is not an array is
    // refused.
    if (j.contains("dateList") && !j.at("dateList").is_null()) {
        const Json &list = json::reqArray(j, "dateList");
        r.dateList.reserve(list.size());
        for (const Json &d : list) {
            if (!d.is_number_integer())
                throw JsonReadError("repeat: a \"dateList\" entry is not an integer");
            r.dateList.push_back(d.get<int>());
        }
    }
    // The limits are divided by 1000 instead of multiplying the value first, since that product
    // could itself overflow.
    const qint64 seconds = json::reqInt64(j, "startTime");
    // Milliseconds must fit; no real start date comes near the limit.
    if (seconds > std::numeric_limits<qint64>::max() / 1000
        || seconds < std::numeric_limits<qint64>::min() / 1000)
        throw JsonReadError("repeat: \"startTime\" is out of range");
    r.startTime = seconds * 1000;
    const std::optional<ScenarioRepeatType> type =
        scenarioRepeatTypeFromCode(json::reqInt(j, "repeatType"));
    if (!type)
        throw JsonReadError("repeat: \"repeatType\" is outside 0..3");
    r.repeatType = *type;
    return r;
}

// Entry 60 is 1 March in 2023 but 29 February in 2024; entry 366 gives an invalid date in 2023.
QDate Repeat::dateOfListDay(int year, int day)
{
    const QDate first(year, 1, 1);
    if (!first.isValid() || day < 1 || day > first.daysInYear())
        return {};
    // Entry 1 is 1 January itself, hence the offset of one less.
    return first.addDays(day - 1);
}
