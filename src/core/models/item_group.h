#pragma once
// Item groups: items of a region switched together through one master item
// and shown as one tile, and the membership rows that tie items to groups.

#include "constants/json.h"
#include "models/item_type.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Building;
class Item;

class ItemGroup
{
public:
    int id = 0;
    int building_id = 0; // from the enclosing building record, not the row
    int region_id = 0;
    int master_item_id = 0;
    QString name;
    // The building that read this group (Building::fromJson); empty for a
    // group made on its own.
    std::weak_ptr<Building> owner;

    // All four keys are required; throws JsonReadError.
    static std::shared_ptr<ItemGroup> fromJson(const Json &j, int buildingId);
    // "id", "name", "region_id", "master_item_id".
    Json toJson() const;

    // The member items in membership-row order; throws std::runtime_error when
    // the building or a member is missing.
    std::vector<std::shared_ptr<Item>> items() const;
    // The member whose id is master_item_id; throws when there is none.
    std::shared_ptr<Item> master() const;

    // Asks for the dialog of the whole group (DialogRequests), chosen by the
    // kind of the first member (not of the master): the dimmer's for a
    // dimmer, the colour light's for a colour light, else the switched
    // light's. The dialog shows the master and sends to every member. False
    // (printed, nothing asked) when the building, a member or the master is
    // missing or the group has no member.
    bool showGroupDialog() const;
    // The kind whose dialog serves a group whose first member is of `first`
    // (that kind's row says; the switch's for none).
    static ItemTypes groupDialogKind(std::optional<ItemTypes> first);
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
