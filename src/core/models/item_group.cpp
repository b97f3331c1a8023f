/*
 * Reads and writes groups and their membership rows as JSON, and resolves a group to live items
 * through the building that owns it. A group holds no item pointers: items() scans the building's
 * membership rows on each call, master() searches that result, and showGroupDialog() needs both to
 * succeed before it asks for a dialog. The lookups throw when something is missing, and
 * showGroupDialog() turns that into a logged false.
 */
#include "models/item_group.h"

#include "models/building.h"
#include "models/item.h"
#include "models/items/item_dialog_request.h"

#include <QDebug>

#include <stdexcept>

std::shared_ptr<ItemGroup> ItemGroup::fromJson(const Json &j, int buildingId)
{
    auto g = std::make_shared<ItemGroup>();
    g->id = json::reqInt(j, "id");
    // owner stays empty here, so items() throws on the new group until owner is set.
    g->building_id = buildingId;
    g->region_id = json::reqInt(j, "region_id");
    g->master_item_id = json::reqInt(j, "master_item_id");
    g->name = json::reqString(j, "name");
    return g;
}

Json ItemGroup::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name.toStdString();
    j["region_id"] = region_id;
    j["master_item_id"] = master_item_id;
    return j;
}

std::vector<std::shared_ptr<Item>> ItemGroup::items() const
{
    const std::shared_ptr<Building> building = owner.lock();
    if (!building)
        throw std::runtime_error("building " + std::to_string(building_id) + " of group "
                                 + std::to_string(id) + " not found");
    std::vector<std::shared_ptr<Item>> result;
    for (const auto &row : building->itemGroupItems) {
        // Null rows are skipped, but one row naming an unknown item fails the whole call. Two rows
        // for the same item list it twice.
        if (!row || row->item_group_id != id)
            continue;
        std::shared_ptr<Item> item = building->findItem(row->item_id);
        if (!item)
            throw std::runtime_error("member item " + std::to_string(row->item_id) + " of group "
                                     + std::to_string(id) + " not found");
        result.push_back(std::move(item));
    }
    return result;
}

std::shared_ptr<Item> ItemGroup::master() const
{
    // Only members are searched: a master that is in the building but has no membership row in
    // this group counts as not found.
    for (auto &item : items())
        if (item->id == master_item_id)
            return item;
    throw std::runtime_error("master item " + std::to_string(master_item_id) + " of group "
                             + std::to_string(id) + " not found");
}

ItemTypes ItemGroup::groupDialogKind(std::optional<ItemTypes> first)
{
    return first ? itemKindRow(*first).groupDialog : ItemTypes::SW_LIGHT;
}

bool ItemGroup::showGroupDialog() const
{
    try {
        const std::vector<std::shared_ptr<Item>> members = items();
        // Must come before front() below, which is undefined on an empty vector.
        if (members.empty())
            throw std::runtime_error("group " + std::to_string(id) + " has no member");
        (void)master(); // the dialog shows the master: it must exist
        ItemDialogRequest::openGroup(*this, groupDialogKind(members.front()->kind()));
        return true;
    } catch (const std::exception &e) {
        qWarning().noquote() << "group dialog not opened:" << e.what();
        return false;
    }
}

std::shared_ptr<ItemGroupItem> ItemGroupItem::fromJson(const Json &j)
{
    auto r = std::make_shared<ItemGroupItem>();
    r->id = json::optInt(j, "id");
    r->item_group_id = json::optInt(j, "item_group_id");
    r->item_id = json::optInt(j, "item_id");
    // Only the integer 1 is visible; a present value of another type is an error.
    r->is_visible = json::optInt(j, "is_visible") == 1;
    return r;
}

Json ItemGroupItem::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["item_group_id"] = item_group_id;
    j["item_id"] = item_id;
    // Written as an integer because fromJson compares with 1. A stored 2 reads as hidden and is
    // written back as 0.
    j["is_visible"] = is_visible ? 1 : 0;
    return j;
}
