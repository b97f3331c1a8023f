/*
 * Looks up and removes the steps that an item or a stored remote has in its building's current
 * scene. The public functions act only while scenarioMode is set, so a scene left in
 * currentScenario afterwards neither marks a tile nor loses steps. Items go straight to Scenario,
 * music players by its music methods and other kinds by its packet methods, while remotes are
 * first found through remoteStep.
 */
#include "widgets/tile_marks.h"

#include "models/building.h"
#include "models/item.h"

namespace {

bool isMusicPlayer(const Item &item) { return item.kind() == ItemTypes::MUSIC_PLAYER; }

// The first key step of the remote in the scene; null for none.
const Json *remoteStep(const Scenario &scene, const QString &remoteId)
{
    bool ok = false;
    const int wanted = remoteId.toInt(&ok);
    // A failed toInt returns 0, which would otherwise match a packet whose remoteId is 0.
    if (!ok)
        return nullptr;
    for (const Json &p : scene.packets) {
        if (!p.is_object())
            continue;
        const auto it = p.find("remoteId");
        if (it != p.end() && it->is_number_integer() && it->get<int>() == wanted)
            return &p;
    }
    return nullptr;
}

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

bool remoteInScene(const Building &building, const QString &remoteId)
{
    return building.scenarioMode && remoteStep(building.currentScenario, remoteId) != nullptr;
}

bool removeRemote(Building &building, const QString &remoteId)
{
    if (!building.scenarioMode)
        return false;
    // This points into the scene's packets, so the transmitter is read from it before
    // removeRemotePackets changes them.
    const Json *step = remoteStep(building.currentScenario, remoteId);
    if (!step)
        return false;
    const auto id = step->find("id");
    const std::shared_ptr<Item> transmitter =
        id != step->end() && id->is_number_integer() ? building.findItem(id->get<int>()) : nullptr;
    // A step whose id is absent, not an integer or unknown to the building also ends here, with
    // the scene unchanged.
    if (!transmitter)
        return false;
    building.currentScenario.removeRemotePackets(remoteId, *transmitter);
    return true;
}

} // namespace TileMarks
