#pragma once
// The shared model of the heating and cooling units (fan coil, thermostatic
// controller, air conditioner): on/off, heating or cooling, fan speed or
// automatic speed, the wanted temperature band and the reported room temperature.

#include "models/item.h"

#include <optional>
#include <utility>

struct FanCoilState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(bool on READ isOn)
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int speed MEMBER speed)
    Q_PROPERTY(int temp MEMBER temp)
    Q_PROPERTY(int minTemp MEMBER minTemp)
    Q_PROPERTY(int maxTemp MEMBER maxTemp)
    Q_PROPERTY(int maxSpeed MEMBER maxSpeed)
    Q_PROPERTY(int autoSpeed MEMBER autoSpeed)
    Q_PROPERTY(int middle READ middle)

public:
    int st = 0;        // 1 on, 0 off
    int mode = 0;      // 0 heating, 1 cooling
    int speed = 0;     // 0..maxSpeed, 0 the lowest
    int temp = 25;     // room temperature as reported, kept within 16..32
    int minTemp = 23;  // lower end of the wanted band
    int maxTemp = 27;  // upper end of the wanted band
    int maxSpeed = 10; // highest speed step
    int autoSpeed = 0; // "auto": 1 automatic fan speed

    bool isOn() const { return st == 1; }
    // The middle of the wanted band, as the tile shows it.
    int middle() const { return fanCoilMiddle(minTemp, maxTemp); }
    static int fanCoilMiddle(int minTemp, int maxTemp) { return int((qint64(minTemp) + maxTemp) / 2); }
};

// The rules of the unit's dialog, in one place for the views and the tests.
namespace fanCoilRules {
constexpr int minTemp = 16;
constexpr int maxTemp = 32;
// The band a temperature slider released at `value` asks for: b - 1 .. b + 1,
// b being value to the nearest whole degree, halves upward.
std::pair<int, int> bandAt(double value);
// Where the speed slider stands: the speed within 0 .. maxSpeed (0 when the
// board reports no steps or a negative count).
int speedPosition(int speed, int maxSpeed);
// The speed slider's top; a reported maxSpeed below 1 gives a slider of one
// step that cannot be moved rather than an empty range.
int speedTop(int maxSpeed);
// A released speed slider's value, to the nearest whole step (halves away
// from zero) within 0 .. maxSpeed.
int speedAt(double value, int maxSpeed);
} // namespace fanCoilRules

// What a command changes; every other value is the unit's current one.
struct FanCoilChange
{
    std::optional<int> st{}, mode{}, speed{}, minTemp{}, maxTemp{}, autoSpeed{};
};

class FanCoilCommonInterface : public Item, public FanCoilState
{
public:
    // "st", "mode", "speed", "maxSpeed", "auto", "isValid" (a boolean, not
    // kept), "temp" (clamped to 16..32), "minTemp" (0 means 16), "maxTemp" (0 means 32).
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // The item's options map, or {} without options.
    std::optional<Json> generateOptions() const override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }
    // A tap switches the unit (toggle); a long press asks for the whole state
    // and opens the dialog.
    void onClick() override;
    void onLongClick() override;

    // AIR_CONDITIONER_UPDATE_OUTPUT with the whole setting: "com" 2 when the
    // change gives st, else 1. The unit changes when the board reports.
    void sendUpdateCommand(const FanCoilChange &change) const;
    // st 1 when st is 0, else 0.
    void toggle() const;

    FanCoilState &fields() { return *this; }
    const FanCoilState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<FanCoilState>())
            fields() = kept.value<FanCoilState>();
    }

protected:
    explicit FanCoilCommonInterface(const Item *plain) : Item(plain) {}
};

class FanCoil : public FanCoilCommonInterface
{
public:
    explicit FanCoil(const Item *plain) : FanCoilCommonInterface(plain) {}
};
