#pragma once
// An evaporative (water) air cooler: a fan with a fast and a slow speed and a
// water pump, also switched by wall keys.

#include "models/item.h"

struct WacState
{
    int st = 0;    // 1 running, 0 off
    int pump = 0;  // 1 the water pump runs
    int speed = 0; // 1 fast, any other value slow
};

class Wac : public Item, public WacState
{
public:
    explicit Wac(const Item *plain) : Item(plain) {}

    std::optional<ItemTypes> kind() const override { return ItemTypes::WAC; }
    bool showInRegion() const override { return true; }
    // "reset", "st", "pump", "speed", "timer" and "keySt" (integers, not
    // kept), "keyId", "byKey".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // The item's options map; throws without options.
    std::optional<Json> generateOptions() const override;

    WacState &fields() { return *this; }
    const WacState &fields() const { return *this; }
};
