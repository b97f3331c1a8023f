#pragma once
// Which zones play in step with a zone: the zones its board says may join
// (MusicPlayer::syncSupportItems) and those joined now (syncedPlayers). The
// selection is the player's own syncedPlayers list, edited in place; only
// confirm() tells the board, in one COMM_AUDIO_SYNC.

#include <memory>
#include <vector>

class Item;
class MusicPlayer;

namespace SyncPlayingItems {

// The music players of the player's building whose ids may join, in the
// building's item order (an id that is no music player gives nothing).
std::vector<std::shared_ptr<MusicPlayer>> joinable(const MusicPlayer &player);
bool selected(const MusicPlayer &player, int itemId);
// Ticks adds the id (once); unticking, or ticking an id already there,
// removes it.
void setSelected(MusicPlayer &player, int itemId, bool on);
// COMM_AUDIO_SYNC with the port, "sync" = anything selected, and the
// selection.
void confirm(const MusicPlayer &player);

} // namespace SyncPlayingItems
