#pragma once
// A duration kept both as parts (days, hours, minutes, seconds, milliseconds)
// and as a total in milliseconds, with its text in the application language.
// Delays, timers and hold times of dialogs, scenes and programs use it; it is
// never written to JSON itself (users send `milliseconds` or the parts).

#include "classes/app_localizations.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The optional arguments of a Time, by name:
//   Time t({.h = 1, .m = 30});   Time t({.milliseconds = 90061001});
struct TimeArgs
{
    int day = 0;
    int h = 0;
    int m = 0;
    int s = 0;
    int ms = 0;
    qint64 milliseconds = 0;
};

class Time
{
public:
    Time() = default;
    // A non-zero `milliseconds` wins: the parts are derived from it. Otherwise
    // the total is summed from the parts, which are kept as given even when
    // outside their usual range (90 minutes stays 90 until derived again).
    explicit Time(const TimeArgs &args);
    static Time fromMilliseconds(qint64 milliseconds) { return Time(TimeArgs{.milliseconds = milliseconds}); }

    // Sets `milliseconds` from the parts and returns it.
    qint64 convertToMilliseconds();
    // Sets the parts from `milliseconds`. Division rounds down, so the parts of
    // a negative total still sum back to it and no part is ever negative
    // except `day`.
    void convertFromMilliseconds();

    // The text of the duration: each non-zero part as "<n> <unit> " joined by
    // the language's "and", e.g. "1 Hour and 30 Minute " (the final blank is
    // part of the text). Derives the parts from `milliseconds` first. A total
    // below 1 gives `zero` when passed, else "0 " and the millisecond word.
    QString getTimeString(Language language, const std::optional<QString> &before = std::nullopt,
                          const std::optional<QString> &zero = std::nullopt);

    int ms = 0;  // 0..999 once derived
    int s = 0;   // 0..59 once derived
    int m = 0;   // 0..59 once derived
    int h = 0;   // 0..23 once derived
    int day = 0; // whole days
    // 64-bit: the longest duration a picker offers (30 days and more) does not
    // fit 32 bits.
    qint64 milliseconds = 0;
};
