/*
 * Stateless helpers over a player's own id lists: syncSupportItems limits what joinable() offers,
 * and syncedPlayers holds the ticks that confirm() sends. Both lists are also rewritten by the
 * player's information report.
 */
#include "models/items/music_player/dialogs/sync_playing_items.h"

#include "models/building.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/items/music_player/music_player.h"

#include <algorithm>

namespace SyncPlayingItems {

std::vector<std::shared_ptr<MusicPlayer>> joinable(const MusicPlayer &player)
{
    std::vector<std::shared_ptr<MusicPlayer>> out;
    const std::shared_ptr<Building> building = player.getBuilding();
    if (!building)
        return out;
    const std::vector<int> &may = player.syncSupportItems;
    for (const std::shared_ptr<Item> &item : building->items) {
        // The cast gives null for an item that is no music player, so zone must be tested before
        // its id is read.
        auto zone = std::dynamic_pointer_cast<MusicPlayer>(item);
        if (zone && std::find(may.begin(), may.end(), zone->id) != may.end())
            out.push_back(std::move(zone));
    }
    return out;
}

bool selected(const MusicPlayer &player, int itemId)
{
    const std::vector<int> &list = player.syncedPlayers;
    return std::find(list.begin(), list.end(), itemId) != list.end();
}

void setSelected(MusicPlayer &player, int itemId, bool on)
{
    std::vector<int> &list = player.syncedPlayers;
    if (on && !selected(player, itemId))
        list.push_back(itemId);
    else
        std::erase(list, itemId);
}

void confirm(const MusicPlayer &player)
{
    const std::vector<int> &list = player.syncedPlayers;
    // An empty list is sent too, with the flag false; ids 4 and 7 would go out with the flag true.
    player.sendCommand(COMM_AUDIO_SYNC(player.port(), !list.empty(), QList<int>(list.begin(), list.end())));
}

} // namespace SyncPlayingItems
