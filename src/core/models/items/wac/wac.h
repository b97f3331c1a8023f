#pragma once
// An evaporative (water) air cooler: a fan with a fast and a slow speed and a
// water pump, also switched by wall keys.

#include "models/item.h"

#include <optional>

// What the views read as `item.state`.
struct WacState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(int pump MEMBER pump)
    Q_PROPERTY(int speed MEMBER speed)
    Q_PROPERTY(bool fast READ fast)
    // One turn of the fan in milliseconds: 1 s fast, 2 s slow.
    Q_PROPERTY(int turnPeriod READ turnPeriod)

public:
    int st = 0;    // 1 running, 0 off
    int pump = 0;  // 1 the water pump runs
    int speed = 0; // 1 fast, any other value slow

    bool fast() const { return speed == 1; }
    int turnPeriod() const { return speed == 1 ? 1000 : 2000; }
};

// What a command changes; every other value is the cooler's current one.
struct WacChange
{
    std::optional<int> st, speed, pump;
};

class Wac : public Item, public WacState
{
public:
    explicit Wac(const Item *plain) : Item(plain) {}

    // "reset", "st", "pump", "speed", "timer" and "keySt" (integers, not
    // kept), "keyId", "byKey".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // The item's options map; throws without options.
    std::optional<Json> generateOptions() const override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }
    // Asks for the whole state, then opens the dialog.
    void onClick() override;

    // Keeps each given value at once, then sends WAC_UPDATE_OUTPUT with the
    // whole setting (the views redraw at the board's report).
    void sendOnOffCommand(const WacChange &change);
    // The board's timed start: status 4 now, `nextStatus` after 60 s.
    // Nothing changes here.
    void updateWithTimerCommand(int nextStatus) const;
    // The dialog's "Auto on": 6 while fast, else 5.
    void autoOn() const { updateWithTimerCommand(speed == 1 ? 6 : 5); }
    // The picture tapped: st 1 when st is 0, else 0.
    void toggle() { sendOnOffCommand({st == 0 ? 1 : 0, std::nullopt, std::nullopt}); }

    WacState &fields() { return *this; }
    const WacState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<WacState>())
            fields() = kept.value<WacState>();
    }
};
