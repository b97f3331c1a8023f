/*
 * Turns presses and menu actions on the SD-card page into board commands and command files. Folder
 * requests leave through scanPath(), and entries() reads the player's current sdListing on each
 * call, so no copy of the listing can go stale here. The selection is a set of paths matched
 * against that listing, while the clipboard holds a source folder with bare file names. The player
 * is held weakly: methods that need it fetch it once through player() and must cope with null.
 * Methods that change the selection or clipboard finish by emitting changed().
 */
#include "models/items/music_player/controllers/music_sd_controller.h"

#include "classes/music_manager/music_manager.h"
#include "classes/snackbar.h"
#include "models/account_services.h"
#include "models/building.h"
#include "models/items/music_player/board_file_names.h"
#include "models/items/music_player/controllers/music_device_controller.h"
#include "models/user.h"

#include <QDebug>

namespace {

bool isCardSong(SongFileType t)
{
    return t == SongFileType::mp3_sd || t == SongFileType::wav_pcm || t == SongFileType::wav_pcm_sd;
}

// What a scene may hold: folders and songs of the card.
bool isCardEntry(SongFileType t)
{
    return t == SongFileType::folder_sd || t == SongFileType::sd || t == SongFileType::mp3_sd
        || t == SongFileType::wav_pcm_sd;
}

} // namespace

MusicSdController::MusicSdController(AccountServices &account, const std::shared_ptr<MusicPlayer> &player,
                                     QObject *parent)
    : QObject(parent), m_account(account), m_player(player)
{
    // Must come before refreshPage(), which scans whatever sdFolder holds: a player last left in
    // "/1:/Rock" would otherwise be listed there.
    if (player)
        player->sdFolder = root();
    refreshPage();
}

void MusicSdController::updatePlayer(const std::shared_ptr<MusicPlayer> &player)
{
    // Being pointed at the same player again must not cost the person the selection, since
    // MusicStorage::sd() calls this on each request once the controller exists.
    if (player == m_player.lock())
        return;
    m_player = player;
    // The same path can exist on another player's card, so a kept selection could tick files there
    // that nobody chose.
    m_selected.clear();
    m_selectionMode = false;
    emit changed();
}

void MusicSdController::scanPath(const QString &path)
{
    if (const std::shared_ptr<MusicPlayer> p = player())
        p->sendCommand(COMM_FTP_SCAN_PATH(path));
}

void MusicSdController::refreshPage()
{
    if (const std::shared_ptr<MusicPlayer> p = player())
        scanPath(p->sdFolder);
}

bool MusicSdController::backButtonEnable() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return p && p->sdFolder != root();
}

void MusicSdController::returnBackPressed()
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p)
        return;
    // Goes up from the folder the listing belongs to, not from sdFolder.
    const QString parent = Song::parentPath(p->sdListingPath);
    // A listing of an odd path never leads off the card.
    scanPath(parent.startsWith(root()) ? parent : root());
}

QList<Song> MusicSdController::entries() const
{
    QList<Song> out;
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p || !p->sdListing)
        return out;
    const std::shared_ptr<Building> b = p->getBuilding();
    // A player without a building counts as not recording and shows its full listing.
    const bool recording = b && b->scenarioMode;
    for (const Song &s : *p->sdListing)
        if (!recording || isCardEntry(s.fileType))
            out.append(s);
    return out;
}

QList<Song> MusicSdController::selectedSongs() const
{
    QList<Song> out;
    // Walking the listing instead of the set gives listing order and leaves out selected paths
    // that are not among the entries shown.
    for (const Song &s : entries())
        if (isSelected(s))
            out.append(s);
    return out;
}

QList<Song> MusicSdController::getAllCurrentSong(const MusicPlayer &player)
{
    QList<Song> out;
    if (!player.sdListing)
        return out;
    for (const Song &s : *player.sdListing)
        if (s.fileType == SongFileType::mp3 || isCardSong(s.fileType))
            out.append(s);
    return out;
}

bool MusicSdController::onPressed(const Song &entry)
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p)
        return false;
    switch (entry.fileType) {
    case SongFileType::folder_sd:
        // Opening a folder would end the selection as soon as its listing completes, so folders do
        // not react while songs are being selected.
        if (m_selectionMode)
            return false;
        scanPath(entry.path);
        return true;
    case SongFileType::mp3_sd:
    case SongFileType::wav_pcm:
    case SongFileType::wav_pcm_sd:
    case SongFileType::wav_stream:
        if (m_selectionMode) {
            // QSet::remove() returns true only when the path was there, so one call both tests and
            // unticks; a path that was absent is then ticked.
            if (!m_selected.remove(entry.path))
                m_selected.insert(entry.path);
            // Unticking the last song leaves selection mode, so the next press plays again.
            if (m_selected.isEmpty())
                m_selectionMode = false;
            emit changed();
            return true;
        }
        MusicManager::playAudio(*p, entry, getAllCurrentSong(*p));
        return true;
    default:
        return false;
    }
}

bool MusicSdController::onLongPressed(const Song &entry)
{
    switch (entry.fileType) {
    case SongFileType::folder_sd:
        emit folderMenuWanted(entry);
        return true;
    case SongFileType::mp3_sd:
        // Inserting into a set is harmless when repeated: a long press on a selected song keeps it
        // selected, where a short press would untick it.
        m_selected.insert(entry.path);
        m_selectionMode = true;
        emit changed();
        return true;
    default:
        return false;
    }
}

bool MusicSdController::canSelectAll() const
{
    if (!m_selected.isEmpty())
        return false;
    for (const Song &s : entries())
        if (isCardSong(s.fileType))
            return true;
    return false;
}

void MusicSdController::cut()
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p || m_selected.isEmpty())
        return;
    COMM_FTP_MOVE_FILES next;
    // The source must be built exactly as pasteTarget() builds its result, because paste()
    // compares the two strings. A folder "/1:/Rock" becomes "/1:/Rock/" in both.
    next.src = p->sdFolder + QLatin1Char('/');
    // The names have to be collected before the selection is cleared below, as selectedSongs()
    // filters by it.
    for (const Song &s : selectedSongs())
        next.files.append(s.name);
    m_clipboard = next;
    m_selected.clear();
    m_selectionMode = false;
    emit changed();
}

void MusicSdController::selectAll()
{
    for (const Song &s : entries())
        if (isCardSong(s.fileType))
            m_selected.insert(s.path);
    // A folder without card songs adds nothing, and selection mode then stays as it was.
    if (!m_selected.isEmpty())
        m_selectionMode = true;
    emit changed();
}

QString MusicSdController::pasteTarget() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return (p ? p->sdFolder : root()) + QLatin1Char('/');
}

bool MusicSdController::paste(MusicDeviceController *device)
{
    // Moving cut files and queueing uploads are independent: either can succeed alone, and the
    // result is true if at least one did.
    bool did = false;
    const QString dest = pasteTarget();
    if (!m_clipboard.files.isEmpty() && !m_clipboard.src.isEmpty()) {
        if (dest == m_clipboard.src) {
            // Moving files onto themselves would have the board drop them.
            m_clipboard = COMM_FTP_MOVE_FILES();
        } else {
            // The destination goes into a copy, so a clipboard kept after a refused write can
            // still be pasted into a different folder.
            COMM_FTP_MOVE_FILES move = m_clipboard;
            move.dest = dest;
            // A refused write keeps the clipboard for another try.
            if (writeCommandFile(COMM_FTP_MOVE_FILES::commandFilePath(), move)) {
                m_clipboard = COMM_FTP_MOVE_FILES();
                did = true;
            }
        }
    }
    if (device && device->selectedCount() > 0) {
        // A device controller that already has a player keeps it; only one without a player is
        // given the player shown here.
        if (!device->player())
            device->setPlayer(player());
        // enqueueSelected() stands on the left of the || on purpose: with did first, a successful
        // move would short-circuit and the uploads would never be queued.
        did = device->enqueueSelected(dest) > 0 || did;
    }
    emit changed();
    return did;
}

void MusicSdController::clearSelection()
{
    m_selected.clear();
    m_selectionMode = false;
    emit changed();
}

QString MusicSdController::renameFolder(const Song &folder, const QString &newName)
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p || newName.isEmpty())
        return {};
    if (const QString why = refusal(newName); !why.isEmpty())
        return why;
    p->sendCommand(COMM_FTP_RENAME::inFolder(Song::parentPath(folder.path), folder.name, newName));
    return {};
}

QString MusicSdController::makeFolder(const QString &name)
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p || name.isEmpty())
        return {};
    if (const QString why = refusal(name); !why.isEmpty())
        return why;
    // With the listing at "/1:/Rock" and the name "Live" the command carries "/1:/Rock/Live/".
    p->sendCommand(COMM_FTP_NEW_FOLDER(p->sdListingPath + QLatin1Char('/') + name + QLatin1Char('/')));
    return {};
}

void MusicSdController::deleteFolder(const Song &folder)
{
    if (const std::shared_ptr<MusicPlayer> p = player())
        p->sendCommand(COMM_FTP_DELETE_FOLDER(folder.path, folder.path));
}

bool MusicSdController::deleteSelected()
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p || m_selected.isEmpty())
        return false;
    // The command file takes bare names plus one folder, so all names must come from the listing
    // whose path is sent with them.
    QStringList names;
    for (const Song &s : selectedSongs())
        names.append(s.name);
    return writeCommandFile(COMM_FTP_DELETE_FILES::commandFilePath(),
                            COMM_FTP_DELETE_FILES(names, p->sdListingPath + QLatin1Char('/')));
}

QString MusicSdController::refusal(const QString &name) const
{
    const BoardFileNameProblem problem = boardFileNameProblem(name);
    return problem == BoardFileNameProblem::none ? QString() : m_account.text(boardFileNameProblemKey(problem));
}

void MusicSdController::onListingCompleted(const QString &boardUid, const QString &folder)
{
    Q_UNUSED(folder);
    const std::shared_ptr<MusicPlayer> p = player();
    const std::shared_ptr<KnxDevice> board = p ? p->getDevice() : nullptr;
    // Completions of other boards must not end a selection made on this one. The folder is not
    // compared, so a mere refresh of the folder shown ends it too.
    if (!board || board->uid != boardUid)
        return;
    m_selected.clear();
    m_selectionMode = false;
    emit changed();
}

bool MusicSdController::writeCommandFile(const QString &path, const Command &command)
{
    const std::shared_ptr<MusicPlayer> p = player();
    const std::shared_ptr<KnxDevice> board = p ? p->getDevice() : nullptr;
    if (!board)
        return false;
    const QByteArray bytes = QByteArray::fromStdString(command.toJsonFor(userId()).dump());
    // The returned flag says only whether the transfer started; the board's verdict goes to the
    // callback, which just logs it. The callback captures nothing, so it does not depend on this
    // controller still existing.
    const bool started = m_account.sendFile(board, path, bytes, [](bool ok) {
        if (!ok)
            qWarning().noquote() << "SD-card command file was not taken by the board";
    });
    if (!started)
        m_account.snackbar().show({}, m_account.text("musicSdBusy"));
    return started;
}

int MusicSdController::userId() const
{
    const std::shared_ptr<User> &u = m_account.signedInAccount();
    // 0 stands for nobody signed in.
    return u ? u->id : 0;
}
