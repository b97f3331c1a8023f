#pragma once
// A board output that the board switches by itself to hold a temperature or
// a humidity at a set point: a reducer, an increaser, or both (a band).

#include "constants/status_tone.h"
#include "models/item.h"

#include <QString>

#include <optional>
#include <utility>

// What the views read as `item.state`: the reported fields and the status's
// tone, and the controller's mode (from the options, filled in for the views).
struct THControlState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(int isEnable MEMBER isEnable)
    Q_PROPERTY(double minValue MEMBER minValue)
    Q_PROPERTY(double maxValue MEMBER maxValue)
    Q_PROPERTY(double env MEMBER env)
    Q_PROPERTY(double tolerance MEMBER tolerance)
    Q_PROPERTY(int tone READ toneValue) // a StatusTone
    Q_PROPERTY(bool isHumidity MEMBER humidity)
    Q_PROPERTY(bool isBoth MEMBER both)

public:
    int st = 0;                               // 1 on, 0 off
    StatusTone tone = StatusTone::Idle;
    int isEnable = 0;                         // automatic control: 1 on
    double minValue = 23;                     // lower set point (mode both)
    double maxValue = 27;                     // upper / only set point
    double env = 25;                          // measured temperature or humidity
    double tolerance = 0.5;                   // switching band
    // Not kept: filled in for the views.
    bool humidity = false;
    bool both = false;

    int toneValue() const { return int(tone); }
};

// What a command changes; every other value is the controller's current one.
struct THControlChange
{
    std::optional<int> st, isEnable;
    std::optional<double> minValue, maxValue, tolerance;
};

// The rules of the controller's dialog and set-point picker, in one place for
// the views and the tests.
namespace thControlRules {
// The tolerance slider: lowest, highest, step and division count
// (humidity 1..20 by 1, 19 divisions; temperature 0.2..5 by 0.1, 48).
struct ToleranceLimits
{
    double min, max, step;
    int divisions;
};
ToleranceLimits toleranceLimits(bool humidity);
// The slider's position for a tolerance: clamped into the limits, on a step.
double tolerancePosition(double tolerance, bool humidity);
// A released slider's value, on the nearest step within the limits.
double toleranceAt(double sliderValue, bool humidity);

enum class SetPoint { Single, Minimum, Maximum };
// The whole numbers the integer wheel offers for a button: the full range
// (humidity 0..100, temperature -20..150), the minimum's top and the
// maximum's bottom being the other set point truncated toward zero.
std::pair<int, int> pickerRange(SetPoint button, bool humidity, double minValue, double maxValue);
// The wheels' positions for a value: its whole part (toward zero) and the
// absolute value of its first decimal.
std::pair<int, int> pickerWheels(double value);
// The integer wheel turned to n: the fraction stays with its sign.
double pickerWithInteger(double value, int n);
// The digit wheel turned to d: the whole part stays, the first decimal is d
// on the value's side of zero.
double pickerWithDigit(double value, int d);
} // namespace thControlRules

class THControl : public Item, public THControlState
{
public:
    // The humidity flag from the options' "is_humidity" equal to 1, the
    // band flag from "type" equal to "both". Never throws.
    explicit THControl(const Item *plain);

    // "reset", "st", "isEnable", "tolerance", "minValue", "maxValue", "env";
    // then the status's tone.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // Idle while automatic control is off; good when the value is where it
    // should be; otherwise busy while the output works, a fault when it does not.
    void setStatusTone();
    QVariant stateValue() const override;
    // Asks for the whole state, then opens the dialog.
    void onClick() override;
    // THC_UPDATE_OUTPUT with every value not given taken from the controller.
    // In mode "both" a set point never crosses the other: a minimum above the
    // maximum is sent as the maximum, a maximum below the minimum as the
    // minimum. Nothing changes here; the board's report does.
    void sendUpdateCommand(const THControlChange &change) const;

    bool isHumidity = false;
    bool isBoth = false;

    THControlState &fields() { return *this; }
    const THControlState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<THControlState>())
            fields() = kept.value<THControlState>();
    }
};
