#pragma once
// Reading an item's server options (Item::options) for the board database
// rows and the kinds' constructors.

#include "constants/json.h"

class Item;

namespace itemOptions {

// The options map; throws std::runtime_error when the item has none.
const Json &required(const Item &item);
// The options map, or an empty map when the item has none.
const Json &orEmpty(const Item &item);
// The value under key as stored, null when absent.
Json value(const Json &options, const char *key);

} // namespace itemOptions
