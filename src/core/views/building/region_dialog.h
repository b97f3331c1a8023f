#pragma once
// What the region dialog decides, apart from drawing: its cells (every group,
// every shown item and the region's remotes, not only the nine a region tile
// holds), the region-wide light switch, the region's colour palette and its
// rename on the server. The views ask here and draw the answers.
//
//   region_dialog::switchAllLights(session, *building, region->id, false);   // one command
//   region_dialog::renameRegion(session, building, region, name, [](auto r) { ... });

#include "constants/json.h"
#include "views/building/building_page_controller.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Building;
class Item;
class ItemGroup;
class Region;

namespace region_dialog {

// Groups of the region, then every visible item of a shown kind (no
// transmitter while a scene is recorded), then its remotes when the building
// has a transmitter. Remote records that cannot become a tile are collected
// in `unusableRemotes`.
std::vector<BuildingPageController::Cell> cells(const Building &building, const Region &region,
                                                std::vector<Json> *unusableRemotes = nullptr);
// The items whose reports redraw the dialog's grid (transmitters included).
std::vector<std::shared_ptr<Item>> followedItems(const Building &building, const Region &region);

// Whether the region holds an item that switches on and off (lights, dimmers,
// fans): the all-lights pair shows then.
bool hasOnOffItem(const Building &building, int regionId);
// The kinds the all-lights command switches: switched, dimmed, colour and
// tunable-white lights (not fans).
bool switchedByAllLights(const Item &item);
// One switching packet per such light of the region, in the building's order.
std::vector<Json> allLightsPackets(const Building &building, int regionId, bool on);
// Sends those packets as one COMM_BR_SEND_TELEGRAM to the main board (while
// a scene is recorded the transport records them instead); false, nothing
// sent, without a main board.
bool switchAllLights(Session &session, const Building &building, int regionId, bool on);

// A group tile's tap: every member switched the way opposite to the master
// (on when the master's state is 0), one command per member in the group's
// order, members already in that state included. Nothing is changed locally.
// False, nothing sent, when the master or a member is missing.
bool toggleGroup(const ItemGroup &group);

// The region colours offered: shade 900 of sixteen hues, red to deep orange.
const std::array<quint32, 16> &palette();

// Grid columns: 5 on a screen wider than high, else 3.
int columns(double screenWidth, double screenHeight);

enum class RenameResult { Renamed, Refused, Failed };
// Shows "please wait", POSTs the region's "id" and the new "name"; on "ok"
// renames the region, saves the session's account and shows "changes done".
// A refused or failed request changes nothing and shows nothing more. `done`
// runs in every case.
void renameRegion(Session &session, const std::shared_ptr<Building> &building, const std::shared_ptr<Region> &region,
                  const QString &name, std::function<void(RenameResult)> done = {});

} // namespace region_dialog
