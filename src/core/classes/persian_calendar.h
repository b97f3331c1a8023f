#pragma once
// Dates of the Persian solar (Jalali) calendar, through Qt's own calendar:
// conversions both ways, the Persian names of months and week days, and
// days added as calendar days (a local day is not always 24 hours long where
// the clocks change, so nothing here adds n x 24 h to a midnight).
//
//   const PersianCalendar::Day d = PersianCalendar::fromDate(QDate(2023, 3, 21)); // 1402/1/1
//   QDate g = PersianCalendar::toDate(1402, 1, 1);                                // 2023-03-21
//   qint64 ms = PersianCalendar::localMidnight(g);

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace PersianCalendar {

struct Day
{
    int year = 0;
    int month = 0; // 1 Farvardin .. 12 Esfand
    int day = 0;
    bool operator==(const Day &) const = default;
    auto operator<=>(const Day &) const = default;
};

// The Persian day of a Gregorian date; all zero for an invalid date.
Day fromDate(const QDate &date);
// The Gregorian date of a Persian day; invalid when the day does not exist
// (30 Esfand of a common year, month 13...).
QDate toDate(int year, int month, int day);
inline QDate toDate(const Day &d) { return toDate(d.year, d.month, d.day); }

bool isLeapYear(int year);
// 31, 30 or 29/30 for Esfand; 0 for a month that does not exist.
int daysInMonth(int year, int month);

// The Persian name of month 1..12 (the same in every language); "" outside.
QString monthName(int month);
// The Persian name of a date's week day (Saturday "شنبه" .. Friday "جمعه").
QString weekDayName(const QDate &date);

// The first moment of a local day, in milliseconds since the epoch (the
// first moment that exists, where a clock change skips the midnight).
qint64 localMidnight(const QDate &date);
// The local day of a moment given in milliseconds since the epoch.
QDate localDate(qint64 msSinceEpoch);
// A day count further in the calendar, as the local midnight of that day.
qint64 addDays(qint64 midnightMs, int days);

// The day within its Gregorian year (1 for 1 January).
inline int gregorianDayOfYear(const QDate &date) { return date.dayOfYear(); }
// Day `dayOfYear` of a Gregorian year: 1 January plus dayOfYear - 1 days.
QDate dateOfDayOfYear(int gregorianYear, int dayOfYear);

// "week-day day month year" in Persian names: "سه‌شنبه 1 فروردین 1402".
QString longText(const QDate &date);
// The two-digit day of the month, a blank and the month name: "01 فروردین".
QString dayMonthText(const QDate &date);

} // namespace PersianCalendar
