/*
 * Keeps one Repeat value that a view changes field by field. A rule comes in through setValue() or
 * as JSON through read(), and toJson() hands the current one back. Setters that change the value
 * end in update(), which rebuilds the date rows and emits changed(). Durations arrive in
 * milliseconds but are kept in whole seconds, and days arrive as year, month and day but are kept
 * as a local midnight or a list day number. Today's date is taken from the session's clock.
 */
#include "scenario/repeat_rule.h"

#include "classes/clock.h"
#include "classes/persian_calendar.h"
#include "models/time.h"
#include "toolkit/view_session.h"
#include "services/session.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QVariantMap dayMap(const PersianCalendar::Day &d)
{
    return {{QStringLiteral("year"), d.year}, {QStringLiteral("month"), d.month}, {QStringLiteral("day"), d.day}};
}

// Whole seconds of a picked duration, truncated; never negative.
int wholeSeconds(double milliseconds)
{
    // Casting NaN or an infinity to int is undefined, so both end here as 0, as do negative
    // durations.
    if (!std::isfinite(milliseconds) || milliseconds <= 0)
        return 0;
    // The cap comes before the cast, which would otherwise overflow. The cast drops the fraction:
    // 1999 ms gives 1 s, 999 ms gives 0.
    return int(std::min(milliseconds / 1000.0, double(std::numeric_limits<int>::max())));
}

} // namespace

RepeatRule::RepeatRule(QObject *parent) : RepeatRule(viewSession(), parent) {}

RepeatRule::RepeatRule(Session &session, QObject *parent) : QObject(parent), m_session(session)
{
    // The type and period choices don't depend on the rule, so they are filled here; update()
    // rebuilds only the dates.
    KeyedListModel::Rows types;
    for (const ScenarioRepeatType t : {ScenarioRepeatType::NoRepeat, ScenarioRepeatType::Daily,
                                       ScenarioRepeatType::WeekDays, ScenarioRepeatType::DateList})
        types.append({QString::number(repeatTypeCode(t)), {repeatTypeCode(t)}});
    m_types.setRows(types);
    KeyedListModel::Rows periods;
    for (int n = 1; n <= kMaxEverySomeDays; ++n)
        periods.append({QString::number(n), {n}});
    m_periods.setRows(periods);
    update();
}

void RepeatRule::setValue(const Repeat &value)
{
    m_value = value;
    update();
}

void RepeatRule::setMode(int mode)
{
    if (m_value.mode == mode)
        return;
    m_value.mode = mode;
    update();
}

void RepeatRule::setRepeatType(int code)
{
    const std::optional<ScenarioRepeatType> type = scenarioRepeatTypeFromCode(code);
    if (!type || *type == m_value.repeatType)
        return;
    // The other types' fields stay as they are.
    m_value.repeatType = *type;
    update();
}

void RepeatRule::setEverySomeDays(int days)
{
    // The same range as the period rows, 1 to kMaxEverySomeDays; other numbers leave the rule
    // unchanged.
    if (days < 1 || days > kMaxEverySomeDays || days == m_value.everySomeDays)
        return;
    m_value.everySomeDays = days;
    update();
}

void RepeatRule::setDays(int mask)
{
    if (m_value.days == mask)
        return;
    m_value.days = mask;
    update();
}

QVariantList RepeatRule::dateList() const
{
    QVariantList list;
    for (const int d : m_value.dateList)
        list.append(d);
    return list;
}

void RepeatRule::setHasRangeTimeCondition(bool has)
{
    if (m_hasRange == has)
        return;
    // Kept outside m_value, so toJson() doesn't carry it, and the date rows need no rebuilding.
    m_hasRange = has;
    emit changed();
}

QString RepeatRule::startText() const
{
    // A start below 1 counts as not chosen and gives an empty text.
    if (m_value.startTime < 1)
        return {};
    return PersianCalendar::longText(PersianCalendar::localDate(m_value.startTime));
}

QString RepeatRule::toJson() const { return QString::fromStdString(m_value.toJson().dump()); }

bool RepeatRule::read(const QString &json)
{
    try {
        // Parsing finishes before setValue() assigns, so text that throws leaves the current rule
        // in place.
        setValue(Repeat::fromJson(Json::parse(json.toStdString())));
        return true;
    } catch (const std::exception &e) {
        qWarning().noquote() << "repeat rule not read:" << e.what();
        return false;
    }
}

void RepeatRule::setTimeoutMilliseconds(double milliseconds)
{
    m_value.timeout = wholeSeconds(milliseconds);
    update();
}

bool RepeatRule::setIntervalMilliseconds(double milliseconds)
{
    const int seconds = wholeSeconds(milliseconds);
    // Too long an interval is refused, not shortened, and the old one stays. The check follows
    // truncation, so a fraction of a second above the limit still passes.
    if (seconds > kMaxIntervalSeconds)
        return false;
    m_value.interval = seconds;
    update();
    return true;
}

void RepeatRule::beginDays()
{
    // Only an unset start becomes today's midnight; a day already picked is kept.
    if (m_value.startTime != 0)
        return;
    m_value.startTime = PersianCalendar::localMidnight(PersianCalendar::localDate(m_session.clock().nowMs()));
    update();
}

void RepeatRule::setStartDay(int year, int month, int day)
{
    const QDate date = PersianCalendar::toDate(year, month, day);
    if (!date.isValid())
        return;
    m_value.startTime = PersianCalendar::localMidnight(date);
    update();
}

bool RepeatRule::addDay(int year, int month, int day)
{
    const QDate date = PersianCalendar::toDate(year, month, day);
    if (!date.isValid())
        return false;
    // Duplicates are found by the stored number, so a day already listed returns false without a
    // signal.
    const int number = Repeat::listDayOf(date);
    if (std::find(m_value.dateList.begin(), m_value.dateList.end(), number) != m_value.dateList.end())
        return false;
    m_value.dateList.push_back(number);
    update();
    return true;
}

void RepeatRule::removeDate(int day)
{
    const auto before = m_value.dateList.size();
    // Takes out every copy of the day, as a list that was read may hold it twice.
    std::erase(m_value.dateList, day);
    if (m_value.dateList.size() != before)
        update();
}

QVariantMap RepeatRule::pickerDays() const
{
    const QDate today = PersianCalendar::localDate(m_session.clock().nowMs());
    const PersianCalendar::Day now = PersianCalendar::fromDate(today);
    // Without a chosen start the picker opens on today.
    const QDate start = m_value.startTime < 1 ? today : PersianCalendar::localDate(m_value.startTime);
    return {{QStringLiteral("first"), dayMap({now.year, 1, 1})},
            {QStringLiteral("last"), dayMap({now.year, 12, 29})},
            {QStringLiteral("start"), dayMap(PersianCalendar::fromDate(start))},
            {QStringLiteral("today"), dayMap(now)}};
}

QString RepeatRule::durationText(int seconds) const
{
    // Widened before multiplying, because from 2,147,484 seconds on the milliseconds no longer fit
    // a 32-bit int.
    return Time::fromMilliseconds(qint64(seconds) * 1000).getTimeString(m_session.language());
}

QSizeF RepeatRule::dialogSize(QSizeF window) const
{
    // A 600 by 900 window gives 300 by 720; from 800 by 1000 on it stays 400 by 800.
    return {std::min(0.5 * window.width(), 400.0), std::min(0.8 * window.height(), 800.0)};
}

void RepeatRule::update()
{
    // Each entry is a day of the current Gregorian year, counted in calendar days.
    const int year = PersianCalendar::localDate(m_session.clock().nowMs()).year();
    KeyedListModel::Rows rows;
    for (const int d : m_value.dateList) {
        // A number that gives no valid date this year is shown as the bare number, so its entry
        // stays visible.
        const QDate date = Repeat::dateOfListDay(year, d);
        rows.append({QString::number(d), {d, date.isValid() ? PersianCalendar::dayMonthText(date) : QString::number(d)}});
    }
    // A list read from a file may repeat a day; each still shows.
    KeyedListModel::makeKeysUnique(rows);
    m_dates.setRows(rows);
    emit changed();
}
