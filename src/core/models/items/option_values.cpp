/*
 * Gives access to an item's options in a strict form that throws and a lenient form that falls
 * back to an empty map.
 */
#include "models/items/option_values.h"

#include "models/item.h"

#include <stdexcept>

namespace itemOptions {

const Json &required(const Item &item)
{
    if (!item.options || !item.options->is_object())
        throw std::runtime_error("the item has no options");
    return *item.options;
}

const Json &orEmpty(const Item &item)
{
    // Static, so the returned reference stays valid after the call.
    static const Json empty = Json::object();
    return item.options && item.options->is_object() ? *item.options : empty;
}

Json value(const Json &options, const char *key)
{
    // Options that are not a map read as null, like an absent key.
    if (!options.is_object())
        return nullptr;
    auto it = options.find(key);
    return it == options.end() ? Json(nullptr) : *it;
}

} // namespace itemOptions
