#pragma once
// An electrical meter on a board: a current, voltage or power with the
// conversion ratio and gauge range an administrator sets.

#include "models/item.h"

struct MultiMeterState
{
    double val = 0;          // last measured value
    int type = 0;            // 0 current, 1 voltage, 2 power
    int ac = 0;              // 0 DC, 1 AC
    double range = 1;        // input side of the conversion ratio
    double max = 100;        // output side of the conversion ratio
    double maxDisplay = 100; // "max_display": upper end of the gauge
    bool notReported = true; // until a report carried one of the six keys
};

class MultiMeter : public Item, public MultiMeterState
{
public:
    explicit MultiMeter(const Item *plain) : Item(plain) {}

    std::optional<ItemTypes> kind() const override { return ItemTypes::MultiMeter; }
    bool showInRegion() const override { return true; }
    // "val", "type", "ac", "range", "max", "max_display"; numbers accept
    // integers, "type" and "ac" must be integers.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    MultiMeterState &fields() { return *this; }
    const MultiMeterState &fields() const { return *this; }
};
