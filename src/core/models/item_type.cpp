/*
 * Converts between ot codes, kinds and rows of the kind table, and maps catalogue rows to and from
 * JSON.
 */
#include "models/item_type.h"

std::optional<ItemTypes> itemTypesFromOt(int ot)
{
    if (ot < 1 || ot > kItemTypesCount)
        return std::nullopt;
    // Codes count from 1 and the enum from 0: ot 3 becomes value 2, RGB_LIGHT.
    return static_cast<ItemTypes>(ot - 1);
}

// at() throws std::out_of_range for a value outside the list, a negative one included since it
// wraps to a huge index. The two lookups below check the range instead and return an empty name or
// false.
const ItemKindRow &itemKindRow(ItemTypes type) { return itemKindRows().at(std::size_t(itemTypesIndex(type))); }

QString itemTypesName(ItemTypes type)
{
    const int i = itemTypesIndex(type);
    if (i < 0 || i >= kItemTypesCount)
        return {};
    return QString::fromLatin1(itemKindRows()[std::size_t(i)].name);
}

bool itemTypesShowInRegion(ItemTypes type)
{
    const int i = itemTypesIndex(type);
    return i >= 0 && i < kItemTypesCount && itemKindRows()[std::size_t(i)].showInRegion;
}

ItemType ItemType::fromJson(const Json &j)
{
    ItemType t;
    t.id = json::reqInt(j, "id");
    t.name = json::reqString(j, "name");
    t.persian_name = json::reqString(j, "persian_name");
    t.dt = json::reqInt(j, "dt");
    t.ot = json::reqInt(j, "ot");
    t.log = json::reqInt(j, "log");
    return t;
}

Json ItemType::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name.toStdString();
    j["persian_name"] = persian_name.toStdString();
    j["dt"] = dt;
    j["ot"] = ot;
    j["log"] = log;
    return j;
}
