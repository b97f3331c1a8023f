#pragma once
// The shared model of the heating and cooling units (fan coil, thermostatic
// controller, air conditioner): on/off, heating or cooling, fan speed or
// automatic speed, the wanted temperature band and the reported room temperature.

#include "models/item.h"

struct FanCoilState
{
    int st = 0;        // 1 on, 0 off
    int mode = 0;      // 0 heating, 1 cooling
    int speed = 0;     // 0..maxSpeed, 0 the lowest
    int temp = 25;     // room temperature as reported, kept within 16..32
    int minTemp = 23;  // lower end of the wanted band
    int maxTemp = 27;  // upper end of the wanted band
    int maxSpeed = 10; // highest speed step
    int autoSpeed = 0; // "auto": 1 automatic fan speed
};

class FanCoilCommonInterface : public Item, public FanCoilState
{
public:
    bool showInRegion() const override { return true; }
    // "st", "mode", "speed", "maxSpeed", "auto", "isValid" (a boolean, not
    // kept), "temp" (clamped to 16..32), "minTemp" (0 means 16), "maxTemp" (0 means 32).
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // The item's options map, or {} without options.
    std::optional<Json> generateOptions() const override;

    FanCoilState &fields() { return *this; }
    const FanCoilState &fields() const { return *this; }

protected:
    explicit FanCoilCommonInterface(const Item *plain) : Item(plain) {}
};

class FanCoil : public FanCoilCommonInterface
{
public:
    explicit FanCoil(const Item *plain) : FanCoilCommonInterface(plain) {}
    std::optional<ItemTypes> kind() const override { return ItemTypes::FanCoil; }
};
