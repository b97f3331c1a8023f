/*
 * Keeps the values a volume sheet shows beside the zone's own sound settings, and writes each
 * change to both before sending. The setters change the zone's volume block and then call send(),
 * which transmits that whole block. The zone is held weakly, so each call locks it again and gives
 * up when it is gone. Room levels are copied once at construction and afterwards change only
 * through setRoom(), while reread() refreshes the other three.
 */
#include "models/items/music_player/widgets/music_player_volume.h"

#include "models/building.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/items/music_player/music_player.h"
#include "models/region.h"

#include <algorithm>
#include <cmath>
#include <set>

MusicPlayerVolume::MusicPlayerVolume(std::shared_ptr<MusicPlayer> player, int reg, std::optional<VolumeLevels> volume)
    : m_player(player), m_reg(reg)
{
    if (!player)
        return;
    // Replaced before the levels are copied below, so the sheet opens on the given block.
    if (volume)
        player->volume = *volume;
    const VolumeLevels &v = player->volume;
    m_levels = {v.ch1, v.ch2, v.ch3, v.ch4};
    reread();
}

void MusicPlayerVolume::reread()
{
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    if (!player)
        return;
    const VolumeLevels &v = player->volume;
    m_master = VolumeLevels::masterSliderPosition(v.master);
    m_bass = v.bass;
    m_treble = v.treble;
}

QString MusicPlayerVolume::regionName(const Building &building, int regionId)
{
    const std::shared_ptr<Region> region = building.findRegion(regionId);
    return region ? region->name : QString();
}

std::vector<MusicPlayerVolume::Room> MusicPlayerVolume::rooms() const
{
    std::vector<Room> out;
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    if (!player)
        return out;
    const std::shared_ptr<Building> building = player->getBuilding();
    std::set<int> seen;
    for (const MusicChannel &c : player->channels) {
        // Only a region's first channel makes a row. With channels 1 and 2 both in region 201, the
        // row shows channel 1's level.
        if (!seen.insert(c.regionId).second)
            continue;
        if (c.regionId == 0 || (m_reg != -1 && c.regionId != m_reg))
            continue;
        // A channel number outside 1 to 4 has no entry in m_levels and shows as 0.
        const int level = c.channel >= 1 && c.channel <= 4 ? m_levels[std::size_t(c.channel - 1)] : 0;
        out.push_back({c.regionId, c.channel, building ? regionName(*building, c.regionId) : QString(), level / 100.0});
    }
    return out;
}

bool MusicPlayerVolume::setBass(double v)
{
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    if (!player)
        return false;
    // The fraction is dropped, not rounded: 3.7 is stored as 3.
    player->volume.bass = int(v);
    m_bass = player->volume.bass;
    return send();
}

bool MusicPlayerVolume::setTreble(double v)
{
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    if (!player)
        return false;
    player->volume.treble = int(v);
    m_treble = player->volume.treble;
    return send();
}

bool MusicPlayerVolume::setMaster(double position)
{
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    if (!player)
        return false;
    player->volume.setMasterLog(position);
    // The sheet keeps the slider position while the zone keeps the converted master value, so the
    // two numbers differ. A position of 75 is held as kSliderMax.
    m_master = int(std::lround(std::clamp(position, 0.0, double(VolumeLevels::kSliderMax))));
    return send();
}

bool MusicPlayerVolume::setRoom(int regionId, double v)
{
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    if (!player)
        return false;
    // Rounded before scaling: 0.29 is a level of 29, not 28.
    const int level = int(std::lround(std::clamp(v, 0.0, 1.0) * 100));
    int shown = 0;
    for (const MusicChannel &c : player->channels) {
        if (c.regionId != regionId || c.channel < 1 || c.channel > 4)
            continue;
        // Whole-number division drops the remainder: level 29 with a share of 50 gives 14.
        const int scaled = level * c.volume / 100;
        VolumeLevels &vol = player->volume;
        int *ch[] = {&vol.ch1, &vol.ch2, &vol.ch3, &vol.ch4};
        *ch[c.channel - 1] = scaled;
        // Only the first matching channel remembers the unscaled level. Entries of the region's
        // other channels in m_levels stay as they were.
        if (!shown)
            shown = c.channel;
    }
    if (shown)
        m_levels[std::size_t(shown - 1)] = level;
    // Sent even when no channel matched, in which case the block goes out unchanged.
    return send();
}

bool MusicPlayerVolume::send()
{
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    if (!player)
        return false;
    player->sendCommand(COMM_AUDIO_SET_OPTIONS(player->port(), player->volume));
    return true;
}
