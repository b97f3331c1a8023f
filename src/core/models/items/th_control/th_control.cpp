/*
 * Folds board reports into the controller's state and turns dialog edits into commands. A report
 * is committed first, the tone is then worked out from the committed fields, and the views are
 * told last. Commands carry a full set of values and leave the local fields alone. The functions
 * at the end do the slider and picker arithmetic and hold no state.
 */
#include "models/items/th_control/th_control.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_dialog_request.h"
#include "models/items/item_report.h"
#include "models/items/option_values.h"
#include "models/items/send_telegram.h"

#include <algorithm>
#include <cmath>

THControl::THControl(const Item *plain) : Item(plain)
{
    if (!options || !options->is_object())
        return;
    // Only the number 1 matches; a JSON true or the text "1" leaves the flag false.
    if (options->contains("is_humidity"))
        isHumidity = (*options)["is_humidity"] == 1;
    if (options->contains("type"))
        isBoth = (*options)["type"] == "both";
}

void THControl::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const bool taken = report::commit(*this, data, [](const Json &m, THControlState &next) {
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        if (auto v = report::optInt(m, "isEnable"))
            next.isEnable = *v;
        if (auto v = report::optNumber(m, "tolerance"))
            next.tolerance = *v;
        if (auto v = report::optNumber(m, "minValue"))
            next.minValue = *v;
        if (auto v = report::optNumber(m, "maxValue"))
            next.maxValue = *v;
        if (auto v = report::optNumber(m, "env"))
            next.env = *v;
    });
    if (!taken)
        return;
    // The tone rests on several fields at once, so it is set after the commit and before the
    // signal; otherwise views would read the old tone.
    setStatusTone();
    emit stateChanged();
}

void THControl::setStatusTone()
{
    const Json type = itemOptions::value(itemOptions::orEmpty(*this), "type");
    bool reached = false;
    if (isEnable != 1) {
        tone = StatusTone::Idle;
        return;
    }
    // Only the band uses minValue. At maxValue 27 and env 29 an increaser is Good, while a reducer
    // is Busy with st 1 and Fault with any other st.
    if (isBoth)
        reached = minValue <= env && env <= maxValue;
    else if (type == "reducer")
        reached = env <= maxValue;
    else if (type == "increaser")
        reached = env >= maxValue;
    if (reached)
        tone = StatusTone::Good;
    else
        tone = st == 1 ? StatusTone::Busy : StatusTone::Fault;
}

QVariant THControl::stateValue() const
{
    // The mode flags go into a copy, so the state that keptState hands out never carries them.
    THControlState s = fields();
    s.humidity = isHumidity;
    s.both = isBoth;
    return QVariant::fromValue(s);
}

void THControl::onClick()
{
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void THControl::sendUpdateCommand(const THControlChange &change) const
{
    double low = change.minValue.value_or(minValue);
    double high = change.maxValue.value_or(maxValue);
    // In a band of 23..27 a new minimum of 30 goes out as 27. If 30 and 20 are given together, the
    // minimum drops to 20 and the second test changes nothing.
    if (isBoth) {
        // Each new set point is held against the other one as it stands.
        if (change.minValue && low > high)
            low = high;
        if (change.maxValue && high < low)
            high = low;
    }
    sendTelegram(*this, THC_UPDATE_OUTPUT(id, change.st.value_or(st), change.isEnable.value_or(isEnable), low,
                                          high, change.tolerance.value_or(tolerance)));
}

namespace thControlRules {

namespace {
// One decimal, halves away from zero: the picker's arithmetic stays on tenths.
double tenths(double v) { return std::round(v * 10.0) / 10.0; }
} // namespace

ToleranceLimits toleranceLimits(bool humidity)
{
    // Rounded, since 4.8 / 0.1 may land just below 48 in floating point and a plain cast would
    // lose a division.
    const ToleranceLimits l = humidity ? ToleranceLimits{1, 20, 1, 0} : ToleranceLimits{0.2, 5, 0.1, 0};
    return {l.min, l.max, l.step, int(std::lround((l.max - l.min) / l.step))};
}

double tolerancePosition(double tolerance, bool humidity)
{
    return toleranceAt(tolerance, humidity);
}

double toleranceAt(double sliderValue, bool humidity)
{
    const ToleranceLimits l = toleranceLimits(humidity);
    // NaN would pass through the clamp; infinity also gives the lowest value here.
    if (!std::isfinite(sliderValue))
        return l.min;
    const double clamped = std::clamp(sliderValue, l.min, l.max);
    // Steps count from the minimum, not from zero: 1.234 is 10.34 steps above 0.2, rounds to 10
    // and gives 1.2.
    const double steps = std::round((clamped - l.min) / l.step);
    return tenths(std::clamp(l.min + steps * l.step, l.min, l.max));
}

std::pair<int, int> pickerRange(SetPoint button, bool humidity, double minValue, double maxValue)
{
    const int bottom = humidity ? 0 : -20;
    const int top = humidity ? 100 : 150;
    auto whole = [](double v, int lo, int hi) {
        if (!std::isfinite(v))
            return lo;
        // Clamped while still a double, so a huge set point cannot overflow the cast.
        return int(std::clamp(std::trunc(v), double(lo), double(hi)));
    };
    switch (button) {
    case SetPoint::Minimum:
        return {bottom, whole(maxValue, bottom, top)};
    case SetPoint::Maximum:
        return {whole(minValue, bottom, top), top};
    case SetPoint::Single:
        break;
    }
    return {bottom, top};
}

std::pair<int, int> pickerWheels(double value)
{
    if (!std::isfinite(value))
        return {0, 0};
    // Rounding comes before the split: 22.96 gives {23, 0}, not 22 with a digit of 10.
    const double v = tenths(value);
    const double whole = std::trunc(v);
    const int digit = int(std::lround(std::fabs(v - whole) * 10.0));
    return {int(whole), std::clamp(digit, 0, 9)};
}

double pickerWithInteger(double value, int n)
{
    const double v = std::isfinite(value) ? tenths(value) : 0;
    // The signed fraction is added: -3.7 turned to -5 gives -5.7.
    return tenths(n + (v - std::trunc(v)));
}

double pickerWithDigit(double value, int d)
{
    const double v = std::isfinite(value) ? tenths(value) : 0;
    const double whole = std::trunc(v);
    const double tenth = std::clamp(d, 0, 9) / 10.0;
    // The side is taken from v because the whole part of -0.4 is zero; digit 2 then gives -0.2.
    return tenths(v >= 0 ? whole + tenth : whole - tenth);
}

} // namespace thControlRules
