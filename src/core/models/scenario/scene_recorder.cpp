/*
 * Offers packets to the building's current scene; false means they were not taken.
 */
#include "models/scenario/scene_recorder.h"

#include "models/building.h"
#include "models/knx_device.h"

bool SceneRecorder::takeTelegrams(KnxDevice &board, const std::vector<Json> &packets)
{
    const std::shared_ptr<Building> building = board.getBuilding();
    if (!building || !building->scenarioMode)
        return false;
    building->currentScenario.handlePackets(packets, *building);
    // Sent last, so listeners find the scene already updated.
    emit recorded(*building, packets, board);
    return true;
}
