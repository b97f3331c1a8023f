/*
 * Builds the options of a wall key from its stored ones, after looking up the keyed item in the
 * building, because the item's kind decides which keys are written.
 */
#include "models/items/qv_key/qv_key.h"

#include "models/building.h"
#include "models/items/option_values.h"

#include <stdexcept>

std::optional<Json> QvKey::generateOptions() const
{
    if (!options || !options->is_object())
        return Json::object();
    const Json &o = *options;
    const Json keyItemId = itemOptions::value(o, "key_item_id");
    const std::shared_ptr<Building> building = getBuilding();
    std::shared_ptr<Item> keyed;
    // Without a building or an integer id the lookup is skipped, which ends in the same exception
    // as an unknown item.
    if (building && keyItemId.is_number_integer())
        keyed = building->findItem(keyItemId.get<int>());
    if (!keyed)
        throw std::runtime_error("the keyed item is not in the building");
    if (keyed->kind() == ItemTypes::WAC) {
        const Json fast = itemOptions::value(o, "cooler_fast");
        const Json pump = itemOptions::value(o, "cooler_pump");
        // Unset outputs follow the key's `on`: with on 4, fast becomes 5 and pump 6.
        return Json{{"id", keyItemId},
                    {"key_type", "cooler"},
                    {"fast", fast.is_null() ? Json(on + 1) : fast},
                    {"pump", pump.is_null() ? Json(on + 2) : pump}};
    }
    return Json{{"id", keyItemId}, {"key_type", itemOptions::value(o, "key_type")}};
}
