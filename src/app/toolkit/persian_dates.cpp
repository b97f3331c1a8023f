/*
 * Hands Persian calendar arithmetic to QML, turning days into maps and back. The conversions,
 * month names and month lengths come from PersianCalendar; only the current moment comes from the
 * session, through its clock.
 */
#include "toolkit/persian_dates.h"

#include "classes/clock.h"
#include "classes/persian_calendar.h"
#include "toolkit/view_session.h"
#include "services/session.h"

namespace {

QVariantMap toMap(const PersianCalendar::Day &d)
{
    return {{QStringLiteral("year"), d.year}, {QStringLiteral("month"), d.month}, {QStringLiteral("day"), d.day}};
}

// A missing key reads as 0, since an invalid QVariant converts to 0.
PersianCalendar::Day fromMap(const QVariantMap &m)
{
    return {m.value(QStringLiteral("year")).toInt(), m.value(QStringLiteral("month")).toInt(),
            m.value(QStringLiteral("day")).toInt()};
}

} // namespace

PersianDates *PersianDates::create(QQmlEngine *, QJSEngine *) { return new PersianDates(viewSession()); }

QString PersianDates::monthName(int month) const { return PersianCalendar::monthName(month); }

int PersianDates::daysInMonth(int year, int month) const { return PersianCalendar::daysInMonth(year, month); }

QVariantMap PersianDates::today() const { return dayOf(double(m_session.clock().nowMs())); }

QVariantMap PersianDates::dayOf(double msSinceEpoch) const
{
    return toMap(PersianCalendar::fromDate(PersianCalendar::localDate(qint64(msSinceEpoch))));
}

double PersianDates::midnightOf(int year, int month, int day) const
{
    // A day the calendar rejects comes back as an invalid QDate, which is tested before its
    // midnight is asked for.
    const QDate date = PersianCalendar::toDate(year, month, day);
    return date.isValid() ? double(PersianCalendar::localMidnight(date)) : 0.0;
}

int PersianDates::compare(const QVariantMap &a, const QVariantMap &b) const
{
    const auto order = fromMap(a) <=> fromMap(b);
    // QML needs a plain number, so the ordering is reduced to -1, 0 or 1.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
