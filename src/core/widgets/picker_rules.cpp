/*
 * Turns raw picker and rename input into accepted values, with no state kept between calls. For
 * sliders, sliderValue snaps to the step from sliderStep, which divides the span by
 * sliderDivisions. For time wheels, wheelValue combines wheelStep with wheelMax, which falls back
 * to fullRange.
 */
#include "widgets/picker_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace PickerRules {

bool renameCanConfirm(const QString &text, int minLength) { return text.size() >= minLength; }

bool renameAccepts(const QString &text, const QString &pattern)
{
    if (pattern.isEmpty())
        return true;
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    if (!re.isValid())
        return false;
    return re.match(text).hasMatch();
}

int roundHalfAwayFromZero(double value) { return int(std::round(value)); }

int sliderDivisions(double, double max) { return std::max(1, int(max)); }

double sliderStep(double min, double max) { return (max - min) / sliderDivisions(min, max); }

int sliderValue(double position, double min, double max)
{
    // An empty or reversed range gives min; past this test the step is above zero and the clamps
    // have ordered bounds.
    if (!(max > min))
        return roundHalfAwayFromZero(min);
    const double step = sliderStep(min, max);
    // For -20..20 the step is 2, so position 3.2 is 11.6 steps from min, rounds to 12 and gives 4.
    const double snapped = min + std::round((std::clamp(position, min, max) - min) / step) * step;
    return roundHalfAwayFromZero(std::clamp(snapped, min, max));
}

// std::clamp needs ordered bounds, so a reversed range such as 5..3 collapses to 5.
int clampNumber(int value, int min, int max) { return std::clamp(value, min, std::max(min, max)); }

int fullRange(TimePart part)
{
    switch (part) {
    case TimePart::Millisecond:
        return 980;
    case TimePart::Second:
    case TimePart::Minute:
        return 59;
    case TimePart::Hour:
        return 23;
    case TimePart::Day:
        return 30;
    }
    return 0;
}

int wheelStep(TimePart part) { return part == TimePart::Millisecond ? 20 : 1; }

int wheelMax(TimePart part, int maxTimePart) { return maxTimePart > 0 ? maxTimePart : fullRange(part); }

int wheelValue(TimePart part, int value, int maxTimePart)
{
    const int step = wheelStep(part);
    // The bound is cut to a whole step as well: with a millisecond maximum of 50 the top is 40,
    // and a value of 55 becomes 40.
    const int top = wheelMax(part, maxTimePart) / step * step;
    return std::clamp(value / step * step, 0, top);
}

} // namespace PickerRules
