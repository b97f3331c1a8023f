#pragma once

#include "constants/json.h"
#include "models/music_manager/song.h"

#include <functional>
#include <memory>
#include <vector>

class Building;
class COMM_FTP_SCAN_PATH;
class KnxDevice;
class MusicPlayer;
class ReceivedCommand;

// The SD-card browser of music boards: assembles a folder listing from the
// board's pages and hands it to the board's music players, and lists a
// folder again after it changed.
class ServiceFileExplorer
{
public:
    ServiceFileExplorer() : listing(std::make_shared<std::vector<Song>>()) {}
    virtual ~ServiceFileExplorer() = default;

    // The folder being received: folders first, then the files by the board's
    // "index"; other files are left out. Once complete, every player of the
    // board shows this very list (players hold the same object, never a copy).
    const std::shared_ptr<std::vector<Song>> listing;

    // The SD-card page, while it is open: told when a listing completed so it
    // clears its loading mark and rebuilds.
    std::function<void()> musicSdController;

    // COMM_FTP_SCAN_PATH pages, and the folder changes COMM_FTP_NEW_FOLDER,
    // COMM_FTP_DELETE_FOLDER and COMM_FTP_RENAME (the changed folder is listed
    // again for every player of the board). Boards without a music player and
    // other types are left alone. Never throws.
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);

    // Merges one listing page (once, however many players the board has).
    void scanPath(const COMM_FTP_SCAN_PATH &page, const std::vector<MusicPlayer *> &players);
};
