#pragma once
// One point in time, or a range from the first point to the second. A point
// is a clock time (minute of the day) or an offset in minutes from one of
// the special times of the day.

#include "classes/app_localizations.h"
#include "models/scenario/smart_scenario/smart_scenario_condition.h"

#include <optional>

class TimeCondition final : public SmartScenarioCondition
{
public:
    enum PointType { ClockTime = 1, SpecialTime = 2 };
    // Dawn prayer, sunrise, noon prayer, sunset, dusk prayer, midnight.
    static constexpr int kSpecialTimeCount = 6;
    // How an offset reads: at the special time, after it, before it.
    enum Direction { At = 0, After = 1, Before = 2 };

    TimeCondition() : SmartScenarioCondition(1) {}

    int min1 = 0;
    int sp1 = 0;
    int min2 = 0;
    int sp2 = 0;
    int type1 = ClockTime;
    int type2 = ClockTime;
    bool between = false;
    // The special times are named in the language of the interface when the
    // record was made, and keep that wording when the interface changes;
    // none: a record that does not know it names them in the current one.
    // Never written to the program file.
    std::optional<Language> specialTimeLanguage;

    Json toJson() const override;
    static std::shared_ptr<TimeCondition> read(const Json &j);

    void setTime1InTime2();

    // The special time a point names; nullopt when the board's index lies
    // outside the six (a table of names is never indexed with it).
    static std::optional<int> specialTime(int sp);
    static Direction direction(int offsetMinutes);
};
