#include "widgets/tile_marks.h"

#include "models/building.h"
#include "models/item.h"

#include <QDebug>

namespace {

bool isMusicPlayer(const Item &item) { return item.kind() == ItemTypes::MUSIC_PLAYER; }

bool intKeyEquals(const Json &map, const char *key, int value)
{
    if (!map.is_object())
        return false;
    const auto it = map.find(key);
    return it != map.end() && it->is_number_integer() && it->get<int>() == value;
}

const Json *list(const Json &scene, const char *key)
{
    if (!scene.is_object())
        return nullptr;
    const auto it = scene.find(key);
    return it != scene.end() && it->is_array() ? &*it : nullptr;
}

} // namespace

namespace TileMarks {

bool hasScenarioCommand(const Item &item)
{
    const std::shared_ptr<Building> building = item.getBuilding();
    if (!building || !building->scenarioMode)
        return false;
    const Json &scene = building->currentScenario;
    if (isMusicPlayer(item)) {
        if (const Json *music = list(scene, "music"))
            for (const Json &step : *music)
                if (intKeyEquals(step, "port", item.on))
                    return true;
        return false;
    }
    if (const Json *packets = list(scene, "packets"))
        for (const Json &packet : *packets)
            if (intKeyEquals(packet, "id", item.id))
                return true;
    return false;
}

void removeScenarioCommand(Item &item)
{
    const std::shared_ptr<Building> building = item.getBuilding();
    if (!building || !building->scenarioMode || !building->currentScenario.is_object())
        return;
    Json &scene = building->currentScenario;
    if (isMusicPlayer(item)) {
        Json kept = Json::array();
        Json hasMusic = Json::array();
        if (const Json *music = list(scene, "music")) {
            for (const Json &step : *music) {
                if (intKeyEquals(step, "id", item.id) && intKeyEquals(step, "port", item.on))
                    continue;
                kept.push_back(step);
                if (step.is_object() && step.contains("id") && step["id"].is_number_integer())
                    hasMusic.push_back(step["id"]);
            }
        }
        scene["music"] = std::move(kept);
        scene["hasMusic"] = std::move(hasMusic);
    } else {
        Json kept = Json::array();
        if (const Json *packets = list(scene, "packets"))
            for (const Json &packet : *packets)
                if (!intKeyEquals(packet, "id", item.id))
                    kept.push_back(packet);
        scene["packets"] = std::move(kept);
    }
    try {
        item.onUpdateItem(Json::object());
    } catch (const std::exception &e) {
        qWarning().noquote() << "item" << item.id << "could not redraw without its scene step:" << e.what();
    }
    emit item.stateChanged();
}

} // namespace TileMarks
