#include "models/item_factory.h"

#include "models/item.h"

namespace {
const ItemFactory kNone;
} // namespace

const ItemFactoryTable &ItemFactories::table()
{
    static const ItemFactoryTable table = [] {
        ItemFactoryTable t;
        // The object learns its kind from the row that built it, so no kind
        // class has to say it again.
        for (const ItemKindRow &row : itemKindRows())
            if (row.build)
                t[std::size_t(itemTypesIndex(row.kind))] = [&row](const Item &plain) {
                    std::shared_ptr<Item> item = row.build(plain);
                    if (item)
                        item->setKind(row.kind);
                    return item;
                };
        return t;
    }();
    return table;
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
