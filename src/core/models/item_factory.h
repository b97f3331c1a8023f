#pragma once
// The constructors a building casts its plain items with. The account's
// buildings use the kind table's (ItemKindRow::build); a test or a loader of
// its own hands Building::castItems a table it made from that one.

#include "models/item_type.h"

#include <array>
#include <functional>
#include <memory>

// Builds the kind object from the plain item; throws when the kind cannot be
// built (malformed options, for example). An empty factory builds nothing.
using ItemFactory = std::function<std::shared_ptr<Item>(const Item &plain)>;
using ItemFactoryTable = std::array<ItemFactory, kItemTypesCount>;

class ItemFactories
{
public:
    // The kind table's constructors, by ItemTypes position; never changes.
    static const ItemFactoryTable &table();
    // The factory of a kind (empty for TOUCH_PANEL_DEPRECATED and outside the list).
    static const ItemFactory &factory(ItemTypes type);
    // The kind object, or null when the kind builds nothing (dropped silently).
    // Exceptions of the kind's constructor pass through.
    static std::shared_ptr<Item> build(ItemTypes type, const Item &plain);
};
