#include "models/item_factory.h"

#include "models/item.h"

namespace {
ItemFactoryTable makeTable()
{
    ItemFactoryTable table;
    for (auto &entry : table)
        entry = &ItemFactories::baseCopy;
    // The deprecated wall panel has no kind: its items are dropped.
    table[std::size_t(itemTypesIndex(ItemTypes::TOUCH_PANEL_DEPRECATED))] = nullptr;
    registerItemKinds(table);
    table[std::size_t(itemTypesIndex(ItemTypes::TOUCH_PANEL_DEPRECATED))] = nullptr;
    return table;
}

ItemFactoryTable &table()
{
    static ItemFactoryTable t = makeTable();
    return t;
}

const ItemFactory kNone;
} // namespace

std::shared_ptr<Item> ItemFactories::baseCopy(const Item &plain)
{
    return std::make_shared<Item>(&plain);
}

const ItemFactory &ItemFactories::factory(ItemTypes type)
{
    const int i = itemTypesIndex(type);
    if (i < 0 || i >= kItemTypesCount)
        return kNone;
    return table()[std::size_t(i)];
}

std::shared_ptr<Item> ItemFactories::build(ItemTypes type, const Item &plain)
{
    const ItemFactory &f = factory(type);
    if (!f)
        return nullptr;
    return f(plain);
}

ItemFactory ItemFactories::replace(ItemTypes type, ItemFactory factory)
{
    const int i = itemTypesIndex(type);
    if (i < 0 || i >= kItemTypesCount)
        return {};
    ItemFactory previous = std::move(table()[std::size_t(i)]);
    table()[std::size_t(i)] = std::move(factory);
    return previous;
}
