#pragma once

#include "constants/json.h"
#include "models/music_manager/song.h"

#include <QObject>

#include <map>
#include <memory>
#include <vector>

class Building;
class COMM_FTP_SCAN_PATH;
class KnxDevice;
class MusicPlayer;
class ReceivedCommand;
class Session;

// The SD-card browser of music boards: assembles a folder listing from the
// board's pages and hands it to the board's music players, and lists a
// folder again after it changed.
class ServiceFileExplorer : public QObject
{
    Q_OBJECT
public:
    // Lists again through the session's links.
    explicit ServiceFileExplorer(Session &session) : m_session(session) {}
    ~ServiceFileExplorer() override = default;

    // The board's folder being received: folders first, then the files by the
    // board's "index"; other files are left out. Once complete, every player of
    // the board shows this very list (players hold the same object, never a
    // copy). Each board has its own: a listing of one board never shows on the
    // players of another.
    std::shared_ptr<std::vector<Song>> listingOf(const KnxDevice &board);

    // COMM_FTP_SCAN_PATH pages, and the folder changes COMM_FTP_NEW_FOLDER,
    // COMM_FTP_DELETE_FOLDER and COMM_FTP_RENAME (the changed folder is listed
    // again for every player of the board). Boards without a music player and
    // other types are left alone. Never throws.
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);

    // Merges one listing page of the board (once, however many players it has).
    void scanPath(const KnxDevice &board, const COMM_FTP_SCAN_PATH &page,
                  const std::vector<MusicPlayer *> &players);

signals:
    // A folder listing of the board is complete and its players show it: an
    // open SD-card page clears its loading mark and rebuilds.
    void listingCompleted(const QString &boardUid, const QString &folder);

private:
    Session &m_session;
    std::map<QString, std::shared_ptr<std::vector<Song>>> m_listings; // by board uid
};
