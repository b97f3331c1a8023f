#pragma once
// A wall key of a board; its options name the item it keys, which the board
// needs in its item database.

#include "models/item.h"

class QvKey : public Item
{
public:
    explicit QvKey(const Item *plain) : Item(plain) {}

    // {} without options. For a keyed evaporative cooler: {"id", "key_type":
    // "cooler", "fast": "cooler_fast" or on + 1, "pump": "cooler_pump" or
    // on + 2}; otherwise {"id", "key_type"} as stored. Throws when the
    // building has no item with the options' "key_item_id".
    std::optional<Json> generateOptions() const override;
};
