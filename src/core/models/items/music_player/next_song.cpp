#include "models/items/music_player/next_song.h"

std::optional<Song> chooseNextLocalSong(std::vector<PlayingSong> &list, const QString &currentPath,
                                        PlayModeType mode, bool next, QRandomGenerator &random)
{
    const PlayingSong *current = nullptr;
    for (PlayingSong &entry : list) {
        if (entry.song.path != currentPath)
            continue;
        if (!current)
            current = &entry;
        entry.played = true;
    }
    if (!current)
        return std::nullopt;

    switch (mode) {
    case PlayModeType::repeat_one:
        return current->song;
    case PlayModeType::list:
    case PlayModeType::repeat_all: {
        int target = current->song.index + (next ? 1 : -1);
        if (mode == PlayModeType::repeat_all) {
            if (target == int(list.size()))
                target = 0;
            else if (target == -1)
                target = int(list.size()) - 1;
        }
        for (const PlayingSong &entry : list)
            if (entry.song.index == target)
                return entry.song;
        return std::nullopt;
    }
    case PlayModeType::shuffle: {
        std::vector<const PlayingSong *> candidates;
        for (const PlayingSong &entry : list)
            if (!entry.played)
                candidates.push_back(&entry);
        if (candidates.empty()) {
            // A new pass. The song that just ended is not picked first, so
            // that a pass never starts with the song that closed the last
            // one; it stays unplayed and comes later in the pass.
            for (PlayingSong &entry : list) {
                entry.played = false;
                if (entry.song.path != currentPath || list.size() == 1)
                    candidates.push_back(&entry);
            }
            if (candidates.empty()) // every entry is the current song
                return current->song;
        }
        return candidates[std::size_t(random.bounded(int(candidates.size())))]->song;
    }
    }
    return std::nullopt;
}
