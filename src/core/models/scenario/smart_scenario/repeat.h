#pragma once
// A program's repetition rule: on which days the board may run the program
// and how often within one day. The board applies it; the client holds it,
// edits it and writes it under "repeat" in the program file.

#include "constants/json.h"

#include <QDate>
#include <QtGlobal>

#include <optional>
#include <vector>

// Day-level repetition; the value is the code the program file stores.
enum class ScenarioRepeatType : int {
    NoRepeat = 0, // no day-level repetition
    Daily = 1,    // one day out of every `everySomeDays`
    WeekDays = 2, // the weekdays of `days`
    DateList = 3, // the days of the year in `dateList`
};

// The type of a stored code; nullopt outside 0..3.
std::optional<ScenarioRepeatType> scenarioRepeatTypeFromCode(int code);
inline int repeatTypeCode(ScenarioRepeatType t) { return static_cast<int>(t); }

class Repeat
{
public:
    // In-day modes: once a day, again after `timeout` seconds, whenever the
    // conditions hold, every `interval` seconds (only with a time range).
    enum Mode { Once = 0, AfterTimeout = 1, Always = 2, EveryInterval = 3 };

    int mode = Once;
    int timeout = 0;  // seconds, mode AfterTimeout
    int from = 0;     // kept as read, never set here
    int to = 0;       // kept as read, never set here
    int interval = 0; // seconds, mode EveryInterval
    int days = 0;     // weekday mask, in the week-day control's bit order
    ScenarioRepeatType repeatType = ScenarioRepeatType::NoRepeat;
    std::vector<int> dateList; // Gregorian days of the year, 1 = 1 January
    int everySomeDays = 1;
    qint64 startTime = 0; // ms since the epoch; the file holds whole seconds

    // The object under "repeat", keys in the board's order.
    Json toJson() const;
    // Throws JsonReadError for a missing required key, a value of the wrong
    // type or a repeat type outside 0..3.
    static Repeat fromJson(const Json &j);

    // The date of a `dateList` entry in `year`: counted in calendar days, so
    // a daylight-saving change within the year never moves it to the day
    // before or after. Invalid for an entry below 1 or past the year's end.
    static QDate dateOfListDay(int year, int day);
    // The `dateList` entry of a date (its Gregorian day of the year).
    static int listDayOf(const QDate &date) { return date.dayOfYear(); }

    bool operator==(const Repeat &) const = default;
};
