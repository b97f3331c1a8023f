#pragma once
// The volume sheet of one zone: master, bass and treble, and one level per
// room its speakers serve. Every change is applied to the zone's sound
// settings and sent to the board at once as one COMM_AUDIO_SET_OPTIONS.
// A room level is sent scaled by each speaker's share of that room, while
// the sheet keeps showing the level that was set.
//
//   MusicPlayerVolume sheet(player);          // every room
//   sheet.setMaster(20);                      // master 46 sent
//   sheet.setRoom(201, 0.8);                  // shares 100 and 50: ch 80 and 40
//   sheet.reread();                           // the 1 s refresh: master, bass, treble

#include "models/communications/commands/audio/audio_types.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class Building;
class MusicPlayer;
struct MusicChannel;

class MusicPlayerVolume
{
public:
    // One room row: the first channel of a region (spk1 to spk4 order).
    struct Room
    {
        int regionId = 0;
        int channel = 0; // 1..4
        QString name;    // "" when the region is not the building's
        double value = 0; // 0..1
    };

    // With `volume`, that block becomes the zone's sound settings first.
    // `reg` -1 offers every room, another id only that room.
    explicit MusicPlayerVolume(std::shared_ptr<MusicPlayer> player, int reg = -1,
                               std::optional<VolumeLevels> volume = std::nullopt);

    int masterPosition() const { return m_master; }
    int bass() const { return m_bass; }
    int treble() const { return m_treble; }
    // The rooms offered: channels without a region, repeats of a region and,
    // with `reg`, other regions are left out.
    std::vector<Room> rooms() const;

    // Each returns false, sending nothing, when the zone is gone.
    bool setBass(double v);
    bool setTreble(double v);
    // A slider position 0..60 (logarithmic: see VolumeLevels::setMasterLog).
    bool setMaster(double position);
    // v 0..1: every channel of that region gets v x 100 x its share / 100.
    bool setRoom(int regionId, double v);

    // Master, bass and treble again from the zone (a board report may have
    // replaced them); the room levels stay as set.
    void reread();

    // The name of the building's region a channel serves; "" when none.
    static QString regionName(const Building &building, int regionId);

private:
    bool send();

    std::weak_ptr<MusicPlayer> m_player;
    int m_reg = -1;
    std::array<int, 4> m_levels{};
    int m_master = 0;
    int m_bass = 0;
    int m_treble = 0;
};
