/*
 * Builds SD-card folder listings from a board's reply pages and shows them on its music players.
 * handleCommand gathers the players first and stops if there are none. Listing pages go to
 * scanPath, while a reply about a created, deleted or renamed entry makes the players request the
 * folder again, and those pages come back the same way. Each board uid has one listing object,
 * which its players share and which is therefore refilled in place.
 */
#include "services/managers/service_file_explorer.h"

#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/communications/communication_manager.h"
#include "models/communications/received_command.h"
#include "models/items/music_player/music_player.h"
#include "models/knx_device.h"
#include "services/session.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace {

// The pointers returned are plain ones into the items held by keepAlive, so the caller must keep
// that vector for as long as it uses the players.
std::vector<MusicPlayer *> _musicPlayersOf(const KnxDevice &board,
                                           std::vector<std::shared_ptr<Item>> &keepAlive)
{
    keepAlive = board.items();
    std::vector<MusicPlayer *> players;
    for (const std::shared_ptr<Item> &item : keepAlive)
        if (auto *player = dynamic_cast<MusicPlayer *>(item.get()))
            players.push_back(player);
    return players;
}

// Each player asks its own board, with that board's own link, to list the folder.
void _listAgain(CommunicationManager &links, const std::vector<MusicPlayer *> &players,
                const QString &folder)
{
    // One request goes out per player, so two players on one board ask twice; a player without a
    // board is skipped.
    for (MusicPlayer *player : players) {
        const std::shared_ptr<KnxDevice> board = player->getDevice();
        if (!board)
            continue;
        links.send(COMM_FTP_SCAN_PATH(folder), board.get());
    }
}

QString _folderOf(QString path)
{
    // "/music/" becomes "/music", while a lone "/" stays as it is.
    if (path.endsWith(QLatin1Char('/')) && path.size() > 1)
        path.chop(1);
    return path;
}

bool _before(const Song &a, const Song &b)
{
    const bool aFolder = a.fileType == SongFileType::folder_sd;
    const bool bFolder = b.fileType == SongFileType::folder_sd;
    // Two folders compare as equal, so the stable sort keeps them in the order received; their
    // index plays no part.
    if (aFolder || bFolder)
        return aFolder && !bFolder;
    return a.index < b.index;
}

} // namespace

void ServiceFileExplorer::handleCommand(KnxDevice &board, const ReceivedCommand &command,
                                        const Json &reply)
{
    std::vector<std::shared_ptr<Item>> keepAlive;
    const std::vector<MusicPlayer *> players = _musicPlayersOf(board, keepAlive);
    if (players.empty())
        return;
    try {
        switch (command.commandType()) {
        case CommandTypes::COMM_FTP_SCAN_PATH:
            scanPath(board, COMM_FTP_SCAN_PATH::fromJson(reply), players);
            break;
        case CommandTypes::COMM_FTP_NEW_FOLDER:
            _listAgain(m_session.links(), players, Song::parentPath(COMM_FTP_NEW_FOLDER::fromJson(reply).path));
            break;
        case CommandTypes::COMM_FTP_DELETE_FOLDER:
            _listAgain(m_session.links(), players, Song::parentPath(COMM_FTP_DELETE_FOLDER::fromJson(reply).path));
            break;
        case CommandTypes::COMM_FTP_RENAME:
            // "path" is the folder that holds the renamed entry, with a closing
            // "/" that a listed folder never has (it would end up in every path).
            _listAgain(m_session.links(), players, _folderOf(COMM_FTP_RENAME::fromJson(reply).path));
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "SD-card reply of board" << board.uid << "dropped:" << e.what();
    }
}

std::shared_ptr<std::vector<Song>> ServiceFileExplorer::listingOf(const KnxDevice &board)
{
    // A reference into the map, so the list made on first use is stored there and later calls
    // return the same object.
    std::shared_ptr<std::vector<Song>> &slot = m_listings[board.uid];
    if (!slot)
        slot = std::make_shared<std::vector<Song>>();
    return slot;
}

void ServiceFileExplorer::scanPath(const KnxDevice &board, const COMM_FTP_SCAN_PATH &page,
                                   const std::vector<MusicPlayer *> &players)
{
    try {
        const std::shared_ptr<std::vector<Song>> listing = listingOf(board);
        // The page is collected apart first, so an entry that throws leaves the shared listing as
        // it was.
        std::vector<Song> entries;
        entries.reserve(std::size_t(page.list.size()));
        for (const SongListingEntry &e : page.list) {
            Song song = Song::fromListingEntry(e);
            song.prepareSdEntry();
            song.path = page.path + QLatin1Char('/') + song.name;
            if (song.fileType != SongFileType::OtherFile)
                entries.push_back(std::move(song));
        }

        if (!page.continuesListing()) {
            // Emptied and not replaced, because players may already hold this object from an
            // earlier listing.
            listing->clear();
            for (MusicPlayer *player : players)
                player->sdListingPath = page.path;
        }
        listing->insert(listing->end(), entries.begin(), entries.end());
        // The whole list is sorted after each page, since a later page may bring a folder that
        // belongs before files already received.
        std::stable_sort(listing->begin(), listing->end(), &_before);

        if (!page.completesListing())
            return;
        // sdFolder changes only with the last page, whereas sdListingPath was set when the listing
        // began.
        for (MusicPlayer *player : players) {
            player->sdFolder = page.path;
            player->sdListing = listing;
            player->onUpdateItem(Json::object());
        }
        emit listingCompleted(board.uid, page.path);
    } catch (const std::exception &e) {
        qWarning().noquote() << "SD-card listing page:" << e.what();
    }
}
