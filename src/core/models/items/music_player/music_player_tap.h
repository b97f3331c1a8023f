#pragma once
// What a tap on a music zone's tile does. A wall panel that lost its
// administrator's account refuses; while the building records a scene the
// tap edits the zone's step of that scene (the one it holds, else a new one
// made from the zone); otherwise the zone becomes the building's zone and
// its music page opens. The views carry the answer out.
//
//   switch (music_player_tap::tap(*player, panelUnsynced)) { ... }
//   QString step = json(music_player_tap::sceneStep(*player).toJson(QString()));

#include "models/scenario/scenario_music/scenario_music.h"

class MusicPlayer;

namespace music_player_tap {

enum class Action { refused, sceneStep, page };

// The building's zone is set for `page`; nothing changes otherwise.
Action tap(MusicPlayer &player, bool panelUnsynced);
// The zone's step of the scene being recorded, or a new step for the zone.
ScenarioMusic sceneStep(const MusicPlayer &player);
// A new step from the zone: its id, port, SD folder, play mode (shuffle as
// mode 0 with the shuffle flag) and sound, playing.
ScenarioMusic newStep(const MusicPlayer &player);

} // namespace music_player_tap
