/*
 * Does the arithmetic and the checks behind the condition dialogs. TimePicker edits the caller's
 * TimeCondition through a reference, so that record must outlive the picker; confirm() turns the
 * pending direction and offset into signed minutes. The roller functions split a value into two
 * entries and composeValue joins them again, while meter text is filtered before it is parsed.
 */
#include "models/scenario/smart_scenario/condition_dialog_rules.h"

#include "models/scenario/smart_scenario/time_condition.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace condition_rules {

// ---------------------------------------------------------------- time

void openTimeDialog(TimeCondition &condition, bool trigger)
{
    if (!trigger)
        condition.between = true;
}

TimePicker::TimePicker(TimeCondition &condition, int point, bool trigger)
    : m_c(condition), m_point(point == 2 ? 2 : 1), m_trigger(trigger)
{
    const int m = mins();
    m_direction = m == 0 ? TimeCondition::At : (m > 0 ? TimeCondition::After : TimeCondition::Before);
    // A clock point's minutes are read as an offset too: 450 (07:30) opens as After with 120.
    m_offset = std::min(std::abs(m), kMaxOffset);
    m_specialView = type() != TimeCondition::ClockTime;
    if (m_trigger && m_point == 2)
        m_c.type2 = m_c.type1;
}

int &TimePicker::type() { return m_point == 1 ? m_c.type1 : m_c.type2; }
int &TimePicker::mins() { return m_point == 1 ? m_c.min1 : m_c.min2; }
int &TimePicker::sp() { return m_point == 1 ? m_c.sp1 : m_c.sp2; }

// A trigger's second point has no view of its own, so it reports the first point's type.
int TimePicker::effectiveType() const
{
    if (m_point == 1 || m_trigger)
        return m_c.type1;
    return m_c.type2;
}

int TimePicker::minutes() const { return m_point == 1 ? m_c.min1 : m_c.min2; }
int TimePicker::specialTime() const { return m_point == 1 ? m_c.sp1 : m_c.sp2; }

bool TimePicker::chooseView(bool special, bool hasLocation)
{
    if (!hasLocation) {
        m_specialView = false;
        type() = TimeCondition::ClockTime;
        return !special;
    }
    m_specialView = special;
    if (special) {
        type() = TimeCondition::SpecialTime;
    } else {
        type() = TimeCondition::ClockTime;
        // An offset is no time of day, so choosing the clock view starts at midnight, also when
        // the point was a clock time before.
        mins() = 0;
    }
    return true;
}

void TimePicker::setClock(int hours, int minutes)
{
    mins() = std::clamp(hours, 0, 23) * 60 + std::clamp(minutes, 0, 59);
}

void TimePicker::setSpecialTime(int sp_)
{
    sp() = std::clamp(sp_, 0, TimeCondition::kSpecialTimeCount - 1);
}

void TimePicker::setDirection(int direction) { m_direction = std::clamp(direction, 0, 2); }
void TimePicker::setOffset(int minutes) { m_offset = std::clamp(minutes, 0, kMaxOffset); }

int TimePicker::pendingOffset() const
{
    switch (m_direction) {
    case TimeCondition::After: return m_offset;
    case TimeCondition::Before: return -m_offset;
    default: return 0;
    }
}

bool TimePicker::rangeHolds() const
{
    // The point being edited is judged by its pending offset, the other by what is stored; clock
    // minutes are in the record already.
    const int first = (m_point == 1 && m_c.type1 != TimeCondition::ClockTime) ? pendingOffset() : m_c.min1;
    const int second = (m_point == 2 && m_c.type2 != TimeCondition::ClockTime) ? pendingOffset() : m_c.min2;
    if (m_c.type1 != m_c.type2)
        return false;
    if (m_c.type1 == TimeCondition::ClockTime)
        return second >= first;
    // Different special times are ordered by their number alone, whatever the offsets. Only for
    // the same one do minutes decide: 10 after, then 5 before fails, as -5 < 10.
    if (m_c.sp2 != m_c.sp1)
        return m_c.sp2 > m_c.sp1;
    return second >= first;
}

bool TimePicker::confirm()
{
    if (hasError())
        return false;
    if (m_point == 1) {
        if (m_c.type1 != TimeCondition::ClockTime)
            m_c.min1 = pendingOffset();
        // A trigger's first point is not refused when the range fails, differing types included;
        // setTime1InTime2 is called instead. A condition's order is not checked.
        if (m_trigger && !rangeHolds())
            m_c.setTime1InTime2();
    } else if (m_c.type2 != TimeCondition::ClockTime) {
        m_c.min2 = pendingOffset();
    }
    return true;
}

// ---------------------------------------------------------------- thermostat

namespace {
constexpr int kTempLow = -10;
constexpr int kHigh = 100;
bool isTemperature(int type) { return type != 11; }
int tempWholeCount() { return kHigh - kTempLow + 1; } // without "-0"
} // namespace

QStringList wholeEntries(int type)
{
    QStringList out;
    const int low = isTemperature(type) ? kTempLow : 0;
    for (int v = low; v <= kHigh; ++v)
        out << QString::number(v);
    if (isTemperature(type))
        out << QStringLiteral("-0");
    return out;
}

QStringList tenthEntries()
{
    QStringList out;
    for (int i = 0; i < 10; ++i)
        out << QString::number(i) + QLatin1Char('.');
    return out;
}

namespace {
// |value| in tenths, the sign apart.
int tenthsOf(double value) { return int(std::lround(std::fabs(value) * 10.0)); }
} // namespace

int wholeEntryOf(double value, int type)
{
    const int tenths = tenthsOf(value);
    const int whole = std::min(tenths / 10, kHigh);
    // The sign counts only if something survives rounding: -0.04 has 0 tenths and lands on plain
    // 0, entry 10.
    const bool negative = value < 0 && tenths > 0;
    if (!isTemperature(type))
        return negative ? 0 : whole;
    if (negative && whole == 0)
        return tempWholeCount(); // "-0"
    // -3.4 has 34 tenths, so whole 3 and entry 7; values below -10 stay on entry 0.
    const int signedWhole = negative ? -std::min(whole, -kTempLow) : whole;
    return signedWhole - kTempLow;
}

int tenthEntryOf(double value) { return tenthsOf(value) % 10; }

double composeValue(int wholeEntry, int tenthEntry, int type)
{
    const QStringList entries = wholeEntries(type);
    const int n = int(entries.size());
    // Wraps both ways: with 112 temperature entries, -1 becomes 111, the "-0" entry.
    const int i = ((wholeEntry % n) + n) % n;
    const int t = ((tenthEntry % 10) + 10) % 10;
    const int low = isTemperature(type) ? kTempLow : 0;
    // Entry 111 with tenth 5 gives -0.5; entry 10 with the same tenth gives 0.5.
    const bool negativeZero = isTemperature(type) && i == tempWholeCount();
    const int whole = negativeZero ? 0 : i + low;
    const bool negative = negativeZero || whole < 0;
    const double size = std::abs(whole) + t / 10.0;
    if (size == 0.0)
        return 0.0;
    return negative ? -size : size;
}

// ---------------------------------------------------------------- multimeter

QString filterMeterText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // All parts are optional, so even an empty text matches: "12,345" becomes 12.34 and "-5"
    // becomes nothing.
    static const QRegularExpression leading(QStringLiteral("^\\d*\\.?\\d{0,2}"));
    const QRegularExpressionMatch m = leading.match(t);
    return m.hasMatch() ? m.captured(0) : QString();
}

std::optional<double> meterValue(const QString &text)
{
    const QString t = filterMeterText(text);
    if (t.isEmpty() || t == QLatin1String("."))
        return std::nullopt;
    bool ok = false;
    // "5." and ".5" are numbers to a person; QString::toDouble takes both.
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString meterText(double value) { return QString::number(value, 'f', 2); }

// ---------------------------------------------------------------- hold time

int holdMs(double ms)
{
    // Written as a negation so that NaN also gives 0.
    if (!(ms > 0))
        return 0;
    const qint64 whole = std::min<qint64>(qint64(ms), kMaxHoldMs);
    // 1234 leaves a remainder of 14 and becomes 1220; the cap is itself a multiple of 20.
    return int(whole - whole % 20);
}

} // namespace condition_rules
