#pragma once
// Item groups: items of a region switched together through one master item
// and shown as one tile, and the membership rows that tie items to groups.

#include "constants/json.h"

#include <QString>

#include <memory>
#include <vector>

class Item;

class ItemGroup
{
public:
    int id = 0;
    int building_id = 0; // from the enclosing building record, not the row
    int region_id = 0;
    int master_item_id = 0;
    QString name;

    // All four keys are required; throws JsonReadError.
    static std::shared_ptr<ItemGroup> fromJson(const Json &j, int buildingId);
    // "id", "name", "region_id", "master_item_id".
    Json toJson() const;

    // The member items in membership-row order; throws std::runtime_error when
    // the building or a member is missing.
    std::vector<std::shared_ptr<Item>> items() const;
    // The member whose id is master_item_id; throws when there is none.
    std::shared_ptr<Item> master() const;
};

class ItemGroupItem
{
public:
    int id = 0;
    int item_group_id = 0;
    int item_id = 0;
    bool is_visible = false; // true only for the integer 1

    static std::shared_ptr<ItemGroupItem> fromJson(const Json &j);
    // "id", "item_group_id", "item_id", "is_visible" (1/0).
    Json toJson() const;
};
