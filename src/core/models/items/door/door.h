#pragma once
// A motorised door or gate that the board drives open, closed and stopped.

#include "models/item.h"
#include "models/items/sensor/sensor.h"

struct DoorState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(bool open READ isOpen)

public:
    int st = 1;    // 2 open, any other value closed
    SwlSensor sen; // presence-sensor link as reported

    bool isOpen() const { return st == 2; }
};

class Door : public Item, public DoorState
{
public:
    explicit Door(const Item *plain) : Item(plain) {}

    // "reset" (closed), "st", "keySt", "keyId", "byKey", "hasSchedule", "sen".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // {"open", "stop" from the options, "close": the output number, "timer"
    // from the options}; throws without options.
    std::optional<Json> generateOptions() const override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }
    // Ask for the state, then open the dialog; a long press does nothing.
    void onClick() override;
    // The shutter's motion telegram: 2 open, 1 close, 3 stop.
    void sendOnOffCommand(int state) const;

    DoorState &fields() { return *this; }
    const DoorState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<DoorState>())
            fields() = kept.value<DoorState>();
    }
};
