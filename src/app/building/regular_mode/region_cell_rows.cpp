/*
 * Turns the cells of a region into list rows. regionCellRows() sends each cell to groupRow(),
 * itemRow() or remoteRow() by its kind and keeps the cells' order. Each builder returns a prefixed
 * key with eleven values in the order of the names in regionCellRoles(), so a role added or moved
 * there has to be added or moved in all three builders.
 */
#include "building/regular_mode/region_cell_rows.h"

#include "models/building.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/items/universal_remote/remotes/ur_remote.h"
#include "models/on_off_item.h"
#include "widgets/tile_marks.h"
#include "items/kind_views.h"

#include <exception>

namespace {

// Any non-zero st() counts as on, so 2 gives 1. An item that is no OnOffItem gives -1, which keeps
// it apart from one that is off.
int onState(const Item &item)
{
    if (const auto *onOff = dynamic_cast<const OnOffItem *>(&item))
        return onOff->st() != 0 ? 1 : 0;
    return -1;
}

KeyedListModel::Row groupRow(const Building &building, const ItemGroup &group)
{
    int on = -1;
    // A group whose master is gone still gets its cell, without a state.
    try {
        if (const auto master = group.master())
            on = onState(*master);
    } catch (const std::exception &) {
    }
    // Only 1 selects LampOn, so a group whose state is unknown (-1) shows the same picture as one
    // that is off.
    return {QStringLiteral("group:") + QString::number(group.id),
            {QStringLiteral("group"), group.id, building.id, group.name,
             on == 1 ? QStringLiteral("LampOn") : QStringLiteral("LampOff"), on, QString(), false, QString(), false,
             false}};
}

KeyedListModel::Row itemRow(const Building &building, const Item &item)
{
    const int on = onState(item);
    // An item without a kind is drawn as a SW_LIGHT, so the lookups below have a kind to work
    // with.
    const ItemTypes kind = item.kind().value_or(ItemTypes::SW_LIGHT);
    const bool hasTile = !KindViews::row(kind).tile.isEmpty();
    // Asked only for kinds with a tile. Without a picture the row carries an empty name and an
    // unlit tile.
    const std::optional<TilePicture> tile = hasTile ? KindViews::tilePicture(kind, item.stateValue()) : std::nullopt;
    return {QStringLiteral("item:") + QString::number(item.id),
            {QStringLiteral("item"), item.id, building.id, item.name(), KindViews::pictureFor(kind, on == 1), on,
             itemTypesName(kind), hasTile, tile ? tile->name : QString(), tile && tile->lit,
             TileMarks::hasScenarioCommand(item)}};
}

KeyedListModel::Row remoteRow(const Building &building, const Json &remote)
{
    // A remote without an id gets the bare key "remote:", so two of them collide until
    // makeKeysUnique() runs.
    const QString id = QString::fromStdString(remote.value("id", std::string()));
    const auto name = remote.find("name");
    // A viewType that is absent or no integer falls back to 1. The state is -1, as a remote has
    // none to show.
    return {QStringLiteral("remote:") + id,
            {QStringLiteral("remote"), id, building.id,
             name != remote.end() && name->is_string() ? QString::fromStdString(name->get<std::string>()) : QString(),
             urremote::iconImage(remote.value("viewType", Json(1)).is_number_integer()
                                     ? remote.value("viewType", Json(1)).get<int>() : 1),
             -1, QString(), false, QString(), false, TileMarks::remoteInScene(building, id)}};
}

} // namespace

const QList<QByteArray> &regionCellRoles()
{
    static const QList<QByteArray> roles{"kind", "cellId", "buildingId", "name", "picture", "onState", "itemKind",
                                         "hasTile", "tilePicture", "tileLit", "inScene"};
    return roles;
}

KeyedListModel::Rows regionCellRows(const Building &building,
                                    const std::vector<BuildingPageController::Cell> &cells)
{
    using Kind = BuildingPageController::Cell::Kind;
    KeyedListModel::Rows rows;
    rows.reserve(qsizetype(cells.size()));
    for (const BuildingPageController::Cell &c : cells) {
        // A group or item cell that holds nothing adds no row, so there can be fewer rows than
        // cells.
        if (c.kind == Kind::Group && c.group)
            rows.append(groupRow(building, *c.group));
        else if (c.kind == Kind::Item && c.item)
            rows.append(itemRow(building, *c.item));
        else if (c.kind == Kind::Remote)
            rows.append(remoteRow(building, c.remote));
    }
    // Two remotes of the library may carry one id.
    KeyedListModel::makeKeysUnique(rows);
    return rows;
}
