/*
 * Finds the zone that belongs to a region in one of two ways, by the regions its channels serve or
 * by the region it is placed in, and sends an input choice to the board. The two lookups can give
 * different zones for the same region, and either can give null.
 */
#include "models/items/music_player/region_music.h"

#include "models/building.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/items/music_player/music_player.h"

#include <algorithm>

namespace region_music {

std::shared_ptr<MusicPlayer> volumeZone(const Building &building, int regionId)
{
    for (const std::shared_ptr<Item> &item : building.getMusicPlayers())
        if (auto zone = std::dynamic_pointer_cast<MusicPlayer>(item))
            if (std::any_of(zone->channels.begin(), zone->channels.end(),
                            [regionId](const MusicChannel &c) { return c.regionId == regionId; }))
                return zone;
    return nullptr;
}

std::shared_ptr<MusicPlayer> inputZone(const Building &building, int regionId)
{
    for (const std::shared_ptr<Item> &item : building.getMusicPlayers())
        if (auto zone = std::dynamic_pointer_cast<MusicPlayer>(item); zone && zone->region_id == regionId)
            return zone;
    return nullptr;
}

bool chooseInput(MusicPlayer &zone, int inputId)
{
    // Checked before anything is written, so a refused input leaves the zone untouched.
    if (std::none_of(zone.inputs.begin(), zone.inputs.end(), [inputId](const VolumeInput &in) { return in.id == inputId; }))
        return false;
    // Stored first because the command carries the whole volume block, and the views are told
    // last.
    zone.volume.input = inputId;
    zone.sendCommand(COMM_AUDIO_SET_OPTIONS(zone.port(), zone.volume));
    emit zone.stateChanged();
    return true;
}

} // namespace region_music
