#pragma once
// What the condition dialogs decide without a view: the time picker's
// opening, views, range check and confirming; the thermostat rollers'
// entries and the value they compose; the multimeter fields' filter; the
// hold time's bounds. Pure rules on the records, tested on their own.

#include <QString>
#include <QStringList>

#include <optional>

class TimeCondition;

namespace condition_rules {

// ---------------------------------------------------------------- time

// A condition (not a trigger) is always a range.
void openTimeDialog(TimeCondition &condition, bool trigger);

// The picker of one point of a time condition. Direction and offset are
// pending until confirm(); every other edit goes into the record at once.
class TimePicker
{
public:
    // The offset roller's largest value, and so the largest offset kept.
    static constexpr int kMaxOffset = 120;

    // Opening: the pending offset from the point's minutes (whatever its
    // type), the view from its type; a trigger's second point takes the
    // first point's type.
    TimePicker(TimeCondition &condition, int point, bool trigger);

    int point() const { return m_point; }
    bool trigger() const { return m_trigger; }
    bool specialView() const { return m_specialView; }
    int direction() const { return m_direction; }
    int offset() const { return m_offset; }
    // The view buttons are offered except on a trigger's second point.
    bool showsViewButtons() const { return !(m_trigger && m_point == 2); }
    // 1 clock, 2 special times: the view the body shows.
    int effectiveType() const;
    int minutes() const;
    int specialTime() const;

    // Special times without a building location are refused: false, and the
    // point becomes a clock time (minutes kept).
    bool chooseView(bool special, bool hasLocation);
    void setClock(int hours, int minutes);
    void setSpecialTime(int sp);
    void setDirection(int direction);
    void setOffset(int minutes);
    int pendingOffset() const;

    // The second point is not before the first.
    bool rangeHolds() const;
    // A trigger's second point before its first: its text is shown and done
    // is disabled.
    bool hasError() const { return m_trigger && m_point == 2 && !rangeHolds(); }
    // Writes the pending offset; false (nothing written) while hasError().
    bool confirm();

private:
    int &type();
    int &mins();
    int &sp();
    TimeCondition &m_c;
    int m_point;
    bool m_trigger;
    bool m_specialView = false;
    int m_direction = 0;
    int m_offset = 0;
};

// ---------------------------------------------------------------- thermostat

// The whole-number roller: temperature (type 10) -10..100 then "-0", the
// way to values between -1 and 0; humidity 0..100. Entry i < 111 of the
// temperature roller is i - 10, as a spoken entry number.
QStringList wholeEntries(int type);
// The tenth roller: "0." .. "9.".
QStringList tenthEntries();
int wholeEntryOf(double value, int type);
int tenthEntryOf(double value);
// sign x (|whole| + tenth / 10); -0 with tenth 0 is 0.
double composeValue(int wholeEntry, int tenthEntry, int type);

// ---------------------------------------------------------------- multimeter

// "," becomes "."; then only the leading number (digits, one point, two
// decimals) remains.
QString filterMeterText(const QString &text);
// None for a field without a number ("" or ".").
std::optional<double> meterValue(const QString &text);
QString meterText(double value);

// ---------------------------------------------------------------- hold time

// 59 min 59.98 s: minutes, seconds and milliseconds in steps of 20.
constexpr int kMaxHoldMs = 59 * 60000 + 59 * 1000 + 980;
// Within 0..kMaxHoldMs, milliseconds down to a step of 20.
int holdMs(double ms);

} // namespace condition_rules
