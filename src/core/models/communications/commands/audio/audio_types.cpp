/*
 * Converts play modes and zone sound settings between the program's types and the integers of the
 * audio bodies. A mode goes out through playModeRequest and comes back through playModeFromBody,
 * with the enumerator positions doubling as wire codes, so reordering the enum changes the
 * protocol. VolumeLevels reads and writes its eight values under the same keys, and maps the
 * slider to master logarithmically.
 */
#include "models/communications/commands/audio/audio_types.h"

#include <algorithm>
#include <cmath>

namespace {
// The scale's factor, and the margin that keeps a value a whisker below a
// whole number (floating-point error) from truncating one step too low.
constexpr double kMasterScale = 35.5;
constexpr double kTruncateMargin = 1e-9;
} // namespace

int playModeCode(PlayModeType mode) { return static_cast<int>(mode); }

std::optional<PlayModeType> playModeFromBody(int playMode, int shuffle)
{
    if (shuffle == static_cast<int>(ShuffleType::enable))
        return PlayModeType::shuffle;
    // Code 3 with shuffle 0 passes this check and also reads as shuffle; -1 and 4 give no mode.
    if (playMode < 0 || playMode > static_cast<int>(PlayModeType::shuffle))
        return std::nullopt;
    return static_cast<PlayModeType>(playMode);
}

PlayModeRequest playModeRequest(PlayModeType mode)
{
    if (mode == PlayModeType::shuffle)
        return {0, static_cast<int>(ShuffleType::enable)};
    return {playModeCode(mode), static_cast<int>(ShuffleType::disable)};
}

PlayModeType nextPlayMode(PlayModeType current)
{
    const int c = playModeCode(current);
    // Wraps after shuffle, the last code: 2 moves to 3, 3 moves to 0.
    return static_cast<PlayModeType>(c > 2 ? 0 : c + 1);
}

VolumeLevels VolumeLevels::fromJson(const Json &j)
{
    VolumeLevels v;
    v.input = json::reqInt(j, "input");
    v.master = json::reqInt(j, "master");
    v.bass = json::reqInt(j, "bass");
    v.treble = json::reqInt(j, "treble");
    v.ch1 = json::reqInt(j, "ch1");
    v.ch2 = json::reqInt(j, "ch2");
    v.ch3 = json::reqInt(j, "ch3");
    v.ch4 = json::reqInt(j, "ch4");
    return v;
}

Json VolumeLevels::toJson() const
{
    Json j = Json::object();
    j["input"] = input;
    j["master"] = master;
    j["bass"] = bass;
    j["treble"] = treble;
    j["ch1"] = ch1;
    j["ch2"] = ch2;
    j["ch3"] = ch3;
    j["ch4"] = ch4;
    return j;
}

void VolumeLevels::setMasterLog(double position)
{
    // NaN would pass through clamp and has no defined conversion to int; infinities also end as 0.
    if (!std::isfinite(position)) {
        master = 0;
        return;
    }
    const double p = std::round(std::clamp(position, 0.0, double(kSliderMax)));
    if (p < 1) {
        master = 0;
        return;
    }
    // Truncating here and in masterSliderPosition means a position need not survive the round
    // trip: 2 gives 10.69, so master 10, which shows as 1.91, so position 1.
    master = std::clamp(int(std::floor(kMasterScale * std::log10(p) + kTruncateMargin)), 0, kMasterMax);
}

int VolumeLevels::masterSliderPosition(int master)
{
    const double p = std::pow(10.0, double(std::max(master, 0)) / kMasterScale);
    return std::clamp(int(std::floor(p + kTruncateMargin)), 0, kSliderMax);
}
