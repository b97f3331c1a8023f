#include "widgets/tile_marks.h"

#include "models/building.h"
#include "models/item.h"

namespace {

bool isMusicPlayer(const Item &item) { return item.kind() == ItemTypes::MUSIC_PLAYER; }

} // namespace

namespace TileMarks {

bool hasScenarioCommand(const Item &item)
{
    const std::shared_ptr<Building> building = item.getBuilding();
    if (!building || !building->scenarioMode)
        return false;
    const Scenario &scene = building->currentScenario;
    return isMusicPlayer(item) ? scene.hasMusicOnPort(item.on) : scene.hasPacketsOf(item.id);
}

void removeScenarioCommand(Item &item)
{
    const std::shared_ptr<Building> building = item.getBuilding();
    if (!building || !building->scenarioMode)
        return;
    if (isMusicPlayer(item))
        building->currentScenario.removeMusic(item);
    else
        building->currentScenario.removePackets(item);
}

} // namespace TileMarks
