#pragma once
// The cells of a region as the building page's region tiles and the region
// dialog list them: one KeyedListModel row per group, item or remote, keyed
// "group:<id>", "item:<id>" or "remote:<id>" (keys made unique).

#include "views/building/building_page_controller.h"
#include "widgets/keyed_list_model.h"

#include <QByteArray>
#include <QList>

#include <vector>

class Building;

// kind ("group", "item", "remote"), cellId (a number, or a remote's text id),
// buildingId, name, picture, onState (1 on, 0 off, -1 no on/off state),
// itemKind (the ItemTypes name of an item), hasTile (the kind draws a tile of
// its own), tilePicture and tileLit (what that tile draws when it is one
// picture and nothing else; "" when it draws more), inScene (the scene being
// recorded holds a step of the item or remote).
const QList<QByteArray> &regionCellRoles();

KeyedListModel::Rows regionCellRows(const Building &building,
                                    const std::vector<BuildingPageController::Cell> &cells);
