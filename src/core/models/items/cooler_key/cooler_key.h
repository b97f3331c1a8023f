#pragma once
// A cooler key; its options name the keyed item.

#include "models/item.h"

class CoolerKey : public Item
{
public:
    explicit CoolerKey(const Item *plain) : Item(plain) {}

    // {"id": options "key_item_id"}; throws without options.
    std::optional<Json> generateOptions() const override;
};
