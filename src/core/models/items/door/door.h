#pragma once
// A motorised door or gate that the board drives open, closed and stopped.

#include "models/item.h"
#include "models/items/sensor/sensor.h"

struct DoorState
{
    int st = 1;    // 2 open, any other value closed
    SwlSensor sen; // presence-sensor link as reported
};

class Door : public Item, public DoorState
{
public:
    explicit Door(const Item *plain) : Item(plain) {}

    std::optional<ItemTypes> kind() const override { return ItemTypes::Door; }
    bool showInRegion() const override { return true; }
    // "reset" (closed), "st", "keySt", "keyId", "byKey", "hasSchedule", "sen".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // {"open", "stop" from the options, "close": the output number, "timer"
    // from the options}; throws without options.
    std::optional<Json> generateOptions() const override;

    DoorState &fields() { return *this; }
    const DoorState &fields() const { return *this; }
};
