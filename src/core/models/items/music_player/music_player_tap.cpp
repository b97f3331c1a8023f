/*
 * Works out the meaning of a tap without drawing or sending anything: tap() names the action, and
 * the caller then asks sceneStep() for the step to edit. The one lasting effect is the building's
 * musicPlayer pointer.
 */
#include "models/items/music_player/music_player_tap.h"

#include "models/building.h"
#include "models/items/music_player/music_player.h"

#include <QDebug>

namespace music_player_tap {

Action tap(MusicPlayer &player, bool panelUnsynced)
{
    if (panelUnsynced)
        return Action::refused;
    const std::shared_ptr<Building> building = player.getBuilding();
    // Tested before the pointer is set, so recording a scene never switches the building's current
    // zone.
    if (building && building->scenarioMode)
        return Action::sceneStep;
    // The lookup turns the bare reference into the building's own shared pointer. The address test
    // skips a zone that is no longer the object held under its id.
    if (building)
        if (std::shared_ptr<Item> own = building->findItem(player.id); own.get() == &player)
            building->musicPlayer = own;
    return Action::page;
}

ScenarioMusic sceneStep(const MusicPlayer &player)
{
    if (const std::shared_ptr<Building> building = player.getBuilding())
        for (const ScenarioMusic &step : building->currentScenario.music)
            if (step.id == player.id)
                return step;
    return newStep(player);
}

ScenarioMusic newStep(const MusicPlayer &player)
{
    ScenarioMusic step;
    step.id = player.id;
    step.port = player.port();
    step.dir = player.sdFolder;
    if (player.playMode == PlayModeType::shuffle) {
        step.playMode = 0;
        step.shuffle = 1;
    } else {
        step.playMode = int(player.playMode);
    }
    // A sound block that cannot be converted is logged, and the step goes out with its default
    // volume.
    try {
        step.volume = Volume::fromJson(player.volume.toJson());
    } catch (const std::exception &e) {
        qWarning().noquote() << "zone sound not taken into the step:" << e.what();
    }
    return step;
}

} // namespace music_player_tap
