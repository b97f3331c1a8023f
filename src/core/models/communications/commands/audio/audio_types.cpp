#include "models/communications/commands/audio/audio_types.h"

int playModeCode(PlayModeType mode) { return static_cast<int>(mode); }

std::optional<PlayModeType> playModeFromBody(int playMode, int shuffle)
{
    if (shuffle == static_cast<int>(ShuffleType::enable))
        return PlayModeType::shuffle;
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
