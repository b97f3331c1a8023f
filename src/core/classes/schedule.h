#pragma once
// The weekly switching schedule of a switched-light output. The board stores
// and runs schedules by itself; the client lists their names, fetches one,
// saves a new or changed one and deletes one with item telegrams. A schedule
// has one or two steps (`ScheduleProgram`), each switching the output at a
// clock time or relative to a prayer call / sunrise / sunset.

#include "constants/json.h"

#include <QDateTime>
#include <QString>


// Which step the editor pages are working on: `Schedule::first` or `next`.
enum class ScheduleStep { One, Two };

class ScheduleProgram
{
public:
    // Reads "sen", "type", "sign", "minutes", "key", "st"; each is a required
    // integer (throws JsonReadError otherwise).
    static ScheduleProgram fromJson(const Json &j);
    // {"sen", "type", "sign", "minutes", "key", "st"} in the order the board reads.
    Json toJson() const;

    // The Persian description of the step, one line each for the time, the
    // output state, the sensor link and the wall key, each ending with "\n".
    // A negative `minutes` is made positive in the step itself first.
    QString getText();

    // 0 clock time; 1 morning prayer call; 2 sunrise; 3 noon prayer call;
    // 4 sunset; 5 evening prayer call.
    int type = 0;
    // Type 0: minutes after midnight (hour * 60 + minute). Otherwise the
    // offset from the event.
    int minutes = 0;
    // Types 1..5: 0 at the event, 1 before it, 2 after it. 0 for type 0.
    int sign = 0;
    int st = 0;  // output state set by the step: 1 on, 0 off
    int sen = 0; // 1: the presence-sensor link is connected during the step
    int key = 0; // 1: the wall (change-over) key is connected during the step
};

class Schedule
{
public:
    // A new schedule: its name is generated from the local date and time
    // `now` (the session clock's) and it is on.
    explicit Schedule(const QDateTime &now);
    // An entry of the board's list, of which nothing else is known yet: it
    // stays off until it has been fetched.
    explicit Schedule(const QString &name);

    // Reads "name", "days", "hasNext", "isOn" and "first", each required with
    // its JSON type (throws JsonReadError otherwise). "next" is read only when
    // hasNext is true and it is present and not null; else next stays all-zero.
    static Schedule fromJson(const Json &j);

    // Sets isOn and the name generated from the local date and time `now`
    // (whole days since 1 January of its year, then the seconds since
    // midnight, written together without a separator) and returns the name.
    QString generateName(const QDateTime &now);

    bool isOn = false;
    ScheduleProgram first; // always present
    ScheduleProgram next;  // always present, meaningful only when hasNext
    int days = 0;          // weekday mask: bit 0 Sunday ... bit 6 Saturday
    bool hasNext = false;
    QString name; // the schedule's identity on the board
};
