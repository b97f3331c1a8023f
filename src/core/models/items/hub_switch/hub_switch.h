#pragma once
// A hub switch linked to several boards of the building.

#include "models/item.h"

class HubSwitch : public Item
{
public:
    explicit HubSwitch(const Item *plain) : Item(plain) {}

    // Reports change nothing and redraw nothing.
    void onUpdateItem(const Json &, const ReceivedCommand * = nullptr) override {}
    // {"devices": [{"id": "device_id", "add": that board's bus address}]} from
    // the options' "devices" list; throws without the list or when a listed
    // board is not in the building.
    std::optional<Json> generateOptions() const override;
};
