/*
 * Answers a tile's questions about an item group from the session's current data. The lookups and
 * the toggle find the group afresh by its two ids and keep nothing between calls, so a removed
 * group simply stops being found. The dialog request instead passes the ids straight to the shared
 * item objects.
 */
#include "building/regular_mode/group_tiles.h"
#include "items/session_building.h"

#include "models/building.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/user.h"
#include "items/item_objects.h"
#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"
#include "services/auth.h"
#include "views/building/region_dialog.h"

#include <QQmlEngine>

GroupTiles *GroupTiles::create(QQmlEngine *, QJSEngine *)
{
    Session &session = viewSession();
    auto *tiles = new GroupTiles(session, ViewParts::of(session).items());
    return tiles; // owned by the engine
}

std::shared_ptr<ItemGroup> GroupTiles::findGroup(int buildingId, int groupId) const
{
    if (const auto b = sessionBuilding(m_session, buildingId))
        for (const auto &g : b->itemGroups)
            if (g && g->id == groupId)
                return g;
    return nullptr;
}

int GroupTiles::masterId(int buildingId, int groupId) const
{
    const auto g = findGroup(buildingId, groupId);
    try {
        // A missing group, a null master and a standard exception all end at the -1 below, so QML
        // sees one failure value.
        if (const auto master = g ? g->master() : nullptr)
            return master->id;
    } catch (const std::exception &) {
    }
    return -1;
}

int GroupTiles::firstItemId(int buildingId, int groupId) const
{
    const auto g = findGroup(buildingId, groupId);
    try {
        const auto members = g ? g->items() : std::vector<std::shared_ptr<Item>>{};
        // Only the front entry counts: with members {null, 8} the result is -1, not 8.
        if (!members.empty() && members.front())
            return members.front()->id;
    } catch (const std::exception &) {
    }
    return -1;
}

bool GroupTiles::toggle(int buildingId, int groupId)
{
    const auto g = findGroup(buildingId, groupId);
    // The null test must come first, since the group is dereferenced for the call.
    return g && region_dialog::toggleGroup(*g);
}

bool GroupTiles::showDialog(int buildingId, int groupId, QQuickItem *context)
{
    return m_objects.showGroupDialog(buildingId, groupId, context);
}
