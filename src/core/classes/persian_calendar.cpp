/*
 * Converts between QDate and Jalali year, month and day through Qt's calendar, names months and
 * weekdays in Persian, and does day arithmetic on local midnights given in milliseconds. Invalid
 * dates and months out of range give empty results or 0, so the name tables are not read outside
 * their bounds.
 */
#include "classes/persian_calendar.h"

#include <QCalendar>
#include <QDateTime>

#include <array>

namespace PersianCalendar {
namespace {

QCalendar jalali() { return QCalendar(QCalendar::System::Jalali); }

const std::array<const char *, 12> kMonths = {
    "فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور", "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند",
};

// Qt's day of the week: 1 Monday .. 7 Sunday.
const std::array<const char *, 7> kWeekDays = {
    "دوشنبه", "سه‌شنبه", "چهارشنبه", "پنجشنبه", "جمعه", "شنبه", "یکشنبه",
};

} // namespace

Day fromDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    const QCalendar::YearMonthDay p = jalali().partsFromDate(date);
    return {p.year, p.month, p.day};
}

QDate toDate(int year, int month, int day)
{
    if (!jalali().isDateValid(year, month, day))
        return {};
    return jalali().dateFromParts(year, month, day);
}

bool isLeapYear(int year) { return jalali().isLeapYear(year); }

int daysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return jalali().daysInMonth(month, year);
}

QString monthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf8(kMonths[std::size_t(month - 1)]);
}

QString weekDayName(const QDate &date)
{
    if (!date.isValid())
        return {};
    // dayOfWeek() counts from 1, so Monday reads entry 0 and Sunday entry 6.
    return QString::fromUtf8(kWeekDays[std::size_t(date.dayOfWeek() - 1)]);
}

qint64 localMidnight(const QDate &date) { return date.startOfDay(Qt::LocalTime).toMSecsSinceEpoch(); }

QDate localDate(qint64 msSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::LocalTime).date();
}

// The step is made on the date and not by adding 86,400,000 ms per day, because a local day lasts
// 23 or 25 hours when the clocks change.
qint64 addDays(qint64 midnightMs, int days) { return localMidnight(localDate(midnightMs).addDays(days)); }

QDate dateOfDayOfYear(int gregorianYear, int dayOfYear)
{
    // Day 1 is January 1, hence the minus one: day 60 is March 1 in 2023 but February 29 in 2024.
    return QDate(gregorianYear, 1, 1).addDays(dayOfYear - 1);
}

QString longText(const QDate &date)
{
    const Day d = fromDate(date);
    if (!date.isValid())
        return {};
    return QStringLiteral("%1 %2 %3 %4")
        .arg(weekDayName(date))
        .arg(d.day)
        .arg(monthName(d.month))
        .arg(d.year, 4, 10, QLatin1Char('0'));
}

QString dayMonthText(const QDate &date)
{
    const Day d = fromDate(date);
    if (!date.isValid())
        return {};
    // The day is padded to two digits here, so 5 shows as "05", while longText leaves it as "5".
    return QStringLiteral("%1 %2").arg(d.day, 2, 10, QLatin1Char('0')).arg(monthName(d.month));
}

} // namespace PersianCalendar
