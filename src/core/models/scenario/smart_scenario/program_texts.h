#pragma once
// The words that show a program to a person: one line per trigger, condition
// and action with its picture, the delay before an action, the run state and
// the repetition. Built anew on every call from the records and the building,
// so a renamed item shows its new name. Pure rules: no view reads here.

#include "classes/app_localizations.h"
#include "classes/images_list.h"
#include "models/scenario/smart_scenario/repeat.h"

#include <QString>

class Building;
class KSTimeCondition;
class SmartScenarioCondition;
class Then;
class TimeCondition;

namespace ProgramTexts {

// A trigger (`isTrigger`) reads as a change ("the key became on"), a
// condition as a state ("the key is on"); only the switched kinds and the
// light sensor tell the two apart. A record of an unknown kind reads as a
// neutral "Unknown".
QString conditionString(const SmartScenarioCondition &condition, bool isTrigger, const Building &building,
                        Language language);
// Question for a record of an unknown kind.
ImagesList conditionIcon(const SmartScenarioCondition &condition);
// The hold-time clause; empty without a hold time.
QString ksTimeString(const KSTimeCondition &condition, Language language);
// A clock time (minute of the day, not negative) that reads hour first on
// screen: English "7 : 05"; the right-to-left languages put the minute first
// behind a right-to-left mark, so that the line shows the hour on the left.
QString clockText(qint64 minuteOfDay, Language language);
// One point of a time condition: index 1 the first, any other the second.
QString sectionString(const TimeCondition &condition, int index, Language language);
// The name of special time `sp` (0..5) in `language`; a neutral text for a
// number outside the six, so that no table is indexed past its end.
QString specialTimeName(int sp, Language language);

QString thenString(const Then &then, const Building &building, Language language);
// Empty without a delay; otherwise it ends in a blank, to stand right in
// front of the action's line.
QString delayString(const Then &then, Language language);
ImagesList thenIcon(const Then &then);

// The sentence of a program's run state (its "active"); any value the board
// may add later reads as inactive.
QString statusString(int active, Language language);

QString repeatInDayString(const Repeat &repeat, Language language);

// The day-level repetition: a line of text, or (days of the week) the
// weekday strip of the repeat's mask.
struct RepeatCustomView
{
    enum Kind { Text, WeekStrip };
    Kind kind = Text;
    QString text; // Text only
    int days = 0; // WeekStrip only: the weekday mask
};
// `year` is the current year: the list of dates counts its days from its 1 January.
RepeatCustomView repeatCustomView(const Repeat &repeat, int year, Language language);

// The label of a repetition type in the repeat dialog.
QString repeatTypeText(ScenarioRepeatType type, Language language);
// "ScenarioRepeatType." and the value's name, e.g. ScenarioRepeatType.Daily.
QString repeatTypeName(ScenarioRepeatType type);

} // namespace ProgramTexts
