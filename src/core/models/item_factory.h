#pragma once
// The registry that turns a plain item into an object of its kind. The table
// starts with a base copy (Item given the plain item) for every kind; the
// kinds register their own constructors in models/items/item_kinds.cpp.

#include "models/item_type.h"

#include <array>
#include <functional>
#include <memory>

class Item;

// Builds the kind object from the plain item; throws when the kind cannot be
// built (malformed options, for example). An empty factory builds nothing.
using ItemFactory = std::function<std::shared_ptr<Item>(const Item &plain)>;
using ItemFactoryTable = std::array<ItemFactory, kItemTypesCount>;

// Fills the table with the kinds' constructors. Defined in
// models/items/item_kinds.cpp; entries it leaves alone stay base copies.
void registerItemKinds(ItemFactoryTable &table);

class ItemFactories
{
public:
    // A base copy of the plain item.
    static std::shared_ptr<Item> baseCopy(const Item &plain);
    // The factory of a kind (empty for TOUCH_PANEL_DEPRECATED).
    static const ItemFactory &factory(ItemTypes type);
    // The kind object, or null when the kind builds nothing (dropped silently).
    // Exceptions of the kind's constructor pass through.
    static std::shared_ptr<Item> build(ItemTypes type, const Item &plain);
    // Replaces one entry and returns the previous one (tests, plug-ins).
    static ItemFactory replace(ItemTypes type, ItemFactory factory);
};
