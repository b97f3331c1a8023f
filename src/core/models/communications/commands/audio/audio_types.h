#pragma once
// The numeric vocabularies of the audio bodies and the sound settings of a zone
// as they travel in them.

#include "constants/json.h"

#include <optional>

// Play mode; the board code equals the position. Shuffle never goes out as 3:
// it is sent as play mode 0 with "shuffle" 1.
enum class PlayModeType { repeat_all, repeat_one, list, shuffle };
// The "shuffle" value is the position.
enum class ShuffleType { disable, enable };
// The kind of catalogue list a song was taken from; sent as "listType".
enum class SongListType { song, playlist, artist, album, favorite };

// "source" of an audio body.
namespace AudioSource {
inline constexpr int SdCard = 1;
inline constexpr int LocalStream = 2; // a file of this computer
inline constexpr int Bluetooth = 3;   // only in bodies from the board
inline constexpr int Catalogue = 5;
inline constexpr int WavStream = 6;
inline constexpr int WavOnline = 7;
} // namespace AudioSource

// "playState" 2 is playing; every other value is not.
inline bool isPlayingState(int playState) { return playState == 2; }

int playModeCode(PlayModeType mode);
// The mode a body means: "shuffle" 1 is shuffle whatever "playMode" says,
// otherwise the mode whose code is "playMode" (none for an unknown code).
std::optional<PlayModeType> playModeFromBody(int playMode, int shuffle);

// The "playMode" and "shuffle" a request carries for a mode.
struct PlayModeRequest
{
    int playMode = 0;
    int shuffle = 0;
};
PlayModeRequest playModeRequest(PlayModeType mode);
// The mode the play-mode button moves to: repeat_all, repeat_one, list,
// shuffle, then repeat_all again.
PlayModeType nextPlayMode(PlayModeType current);

// The eight sound settings of a zone as the board exchanges them.
struct VolumeLevels
{
    int input = 0;
    int master = 31;
    int bass = 8;
    int treble = 8;
    int ch1 = 100;
    int ch2 = 100;
    int ch3 = 100;
    int ch4 = 100;

    // The volume slider's range (steps of 1) and the master it reaches.
    static constexpr int kSliderMax = 60;
    static constexpr int kMasterMax = 63;

    // Sets master from a slider position on a logarithmic scale: the
    // position is first rounded to its step, then master = 35.5 x log10(p),
    // truncated; positions below 1 give 0 (1 -> 0, 2 -> 10, 10 -> 35, 60 -> 63).
    void setMasterLog(double position);
    // The slider position that shows a master: 10^(master / 35.5), truncated,
    // kept within 0..60 (31 -> 7, 63 -> 59; a report above 63 shows as 60).
    static int masterSliderPosition(int master);

    // All eight keys are required integers.
    static VolumeLevels fromJson(const Json &j);
    // {"input", "master", "bass", "treble", "ch1", "ch2", "ch3", "ch4"}
    Json toJson() const;

    bool operator==(const VolumeLevels &) const = default;
};
