#pragma once
// A light-level sensor: the level in percent and its calibration offset.

#include "models/item.h"

struct LuxMeterState
{
    int lux = 0;    // percent 0..100 (not clamped)
    int offset = 0; // calibration, -20..20
};

class LuxMeter : public Item, public LuxMeterState
{
public:
    explicit LuxMeter(const Item *plain) : Item(plain) {}

    std::optional<ItemTypes> kind() const override { return ItemTypes::LuxMeter; }
    bool showInRegion() const override { return true; }
    // "lux" and "offset", each kept only when it is an integer; always redraws.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    LuxMeterState &fields() { return *this; }
    const LuxMeterState &fields() const { return *this; }
};
