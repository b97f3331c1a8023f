/*
 * Builds the key's generated options from the keyed item's id.
 */
#include "models/items/cooler_key/cooler_key.h"

#include "models/items/option_values.h"

std::optional<Json> CoolerKey::generateOptions() const
{
    return Json{{"id", itemOptions::value(itemOptions::required(*this), "key_item_id")}};
}
