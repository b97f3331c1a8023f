#pragma once
// Which song of this computer a zone plays next when the board asks for the
// next or the previous one (a streamed song ended, or the person pressed a
// button). Only the client's own now-playing list is looked at; for songs
// the board fetches itself the board chooses.

#include "models/communications/commands/audio/audio_types.h"
#include "models/music_manager/song.h"

#include <QRandomGenerator>

#include <optional>
#include <vector>

// One entry of a zone's now-playing list of songs of this computer.
struct PlayingSong
{
    Song song;
    bool played = false; // this pass through the list has played it
};

// Marks every entry of currentPath played, then picks by mode: repeat_one
// the current song; list and repeat_all the entry whose song index is the
// current one's plus 1 (next) or minus 1 (previous), repeat_all wrapping at
// both ends and list finding none past them; shuffle one of the entries not
// yet played, uniformly from `random`, starting a new pass (every flag
// cleared, the song that just ended not picked first) when none is left. None when the current song is not in the list.
std::optional<Song> chooseNextLocalSong(std::vector<PlayingSong> &list, const QString &currentPath,
                                        PlayModeType mode, bool next, QRandomGenerator &random);
