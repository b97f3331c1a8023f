/*
 * Finds MP3 files in a list of local folders, plays them in a music zone and uploads chosen ones
 * to the zone's board. Changing the folders stores the list and starts a new scan, which runs in
 * slices on the event loop and fills the song list. Selected songs go either to playback or into
 * the upload queue. The queue sends one file at a time: uploadFirst() starts a transfer,
 * transferEnded() closes its entry and calls uploadFirst() again until the queue is empty.
 * onLoaded() must come first, as it brings in the folders.
 */
#include "models/items/music_player/controllers/music_device_controller.h"

#include "classes/file_manager/file_manager.h"
#include "classes/music_manager/music_manager.h"
#include "classes/snackbar.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "constants/json.h"
#include "models/account_services.h"
#include "models/ftp/ftp.h"
#include "models/ftp/ftp_data.h"
#include "models/items/music_player/board_file_names.h"
#include "models/items/music_player/music_player.h"
#include "models/knx_device.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <stdexcept>
#include <utility>

namespace {
// Under this key the account's store holds the folder list as a JSON array of path strings.
const QString kFoldersKey = QStringLiteral("deviceFolders");

// The last dot decides, in either case: "a.MP3" passes, while "a.mp3.txt" and a bare "mp3" do not.
bool isMp3Name(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && fileName.mid(dot + 1).compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0;
}
} // namespace

// Folders are walked depth first, each folder's files by name before its
// sub-folders by name, so that the list comes out the same on every run.
struct MusicDeviceController::Scan
{
    // A copy of the folder list, so edits made meanwhile do not shift nextFolder.
    QStringList folders;
    int nextFolder = 0;
    // Directories still to be listed below the current top folder, the next one in front.
    QStringList pendingDirs;
    QFileInfoList files;
    int nextFile = 0;
    // Numbers the songs of this scan; it gives them the ids s0, s1 and so on.
    int found = 0;
};

MusicDeviceController::MusicDeviceController(AccountServices &account, FolderPicker &picker, QStringList defaults,
                                             QObject *parent)
    : QObject(parent), m_account(account), m_picker(picker), m_defaults(std::move(defaults))
{
    // The picker is passed in by reference and may answer for somebody else, so a folder counts
    // just after our own addFolder(). The exchange clears the mark even when the folder is empty,
    // which makes one request good for one answer.
    connect(&m_picker, &FolderPicker::picked, this, [this](const QString &folder) {
        if (!std::exchange(m_picking, false) || folder.isEmpty())
            return;
        m_folders.append(folder);
        foldersEdited();
    });
    connect(&m_picker, &FolderPicker::cancelled, this, [this] { m_picking = false; });
}

MusicDeviceController::~MusicDeviceController()
{
    // A transfer still under way reports to nobody once we are gone.
    if (m_transfer)
        disconnect(m_transfer.get(), nullptr, this, nullptr);
}

// Gives the music folder from the settings, or the system's one when none is set, followed by the
// download folder unless it is the same path. If the download path cannot be had, the list simply
// goes without it.
QStringList MusicDeviceController::standardFolders(AccountServices &account)
{
    QStringList folders;
    QString music = account.settings().musicDir;
    if (music.isEmpty())
        music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (!music.isEmpty())
        folders << QDir::cleanPath(music);
    try {
        const QString downloads = FileManager::getDownloadMusicsPath(account.settings());
        if (!folders.contains(downloads))
            folders << downloads;
    } catch (const std::runtime_error &e) {
        qWarning().noquote() << "local music:" << e.what();
    }
    return folders;
}

void MusicDeviceController::onLoaded()
{
    // The folders must be in place first, because getAllMusics() copies them into the new scan.
    loadFolders();
    getAllMusics();
}

void MusicDeviceController::updatePlayer(const std::shared_ptr<MusicPlayer> &player)
{
    // Queue entries name no zone of their own; uploadFirst() asks m_player at each entry's turn,
    // so entries still waiting go to the new player's board.
    m_player = player;
    getAllMusics();
}

// ----- Folders -----

void MusicDeviceController::loadFolders()
{
    m_folders.clear();
    StorageManager &store = m_account.store();
    // A missing key means the list was not stored yet and gives the defaults. A stored empty array
    // is a choice and stays empty.
    if (!store.containsKey(kFoldersKey)) {
        m_folders = m_defaults;
    } else {
        const std::optional<Json> stored = json::parse(store.readString(kFoldersKey));
        QStringList read;
        bool valid = stored && stored->is_array();
        if (valid)
            for (const Json &entry : *stored) {
                // One wrong entry voids the whole list: ["/a", 3] leaves no folders at all, not
                // just "/a". That is why the paths are gathered in read first.
                if (!entry.is_string()) {
                    valid = false;
                    break;
                }
                read << json::toQString(entry.get<std::string>());
            }
        if (valid)
            m_folders = read;
        else
            qWarning().noquote() << "local music: the stored folder list is not a list of paths; none is searched";
    }
    emit foldersChanged();
}

// Callers change m_folders first and then come here to store, announce and rescan it. If storing
// fails, the new list still holds for as long as this object lives.
void MusicDeviceController::foldersEdited()
{
    Json list = Json::array();
    for (const QString &folder : std::as_const(m_folders))
        list.push_back(folder.toStdString());
    if (!m_account.store().writeString(kFoldersKey, json::toQString(json::dump(list))))
        qWarning().noquote() << "local music: the folder list could not be stored";
    emit foldersChanged();
    getAllMusics();
}

void MusicDeviceController::addFolder()
{
    // Set before open() so that a picker that answers at once is still heard.
    m_picking = true;
    m_picker.open();
}

void MusicDeviceController::defaultFolders()
{
    // The defaults are stored like any other list, so later loads read them from the store and no
    // longer from m_defaults.
    m_folders = m_defaults;
    foldersEdited();
}

void MusicDeviceController::deleteFolder(int index)
{
    if (index < 0 || index >= m_folders.size())
        return;
    m_folders.removeAt(index);
    foldersEdited();
}

// ----- Songs -----

void MusicDeviceController::getAllMusics()
{
    // The scan before goes with its iterator: its queued slice finds a newer
    // generation and does nothing.
    const int generation = ++m_scanGeneration;
    // Asked before m_scan is replaced; a restart in the middle of a scan then emits no
    // scanningChanged, as the scan state does not change for a listener.
    const bool wasScanning = scanning();
    m_scan = std::make_unique<Scan>();
    m_scan->folders = m_folders;
    // The songs carry their own selected marks, so the selection goes with them and selection mode
    // has to end too.
    m_songs.clear();
    m_selectionMode = false;
    emit songsChanged();
    emit selectionChanged();
    if (!wasScanning)
        emit scanningChanged();
    // The first slice waits for the event loop, so the caller returns at once. With this as the
    // context, the timer does nothing after the controller is gone.
    QTimer::singleShot(0, this, [this, generation] { scanSlice(generation); });
}

// Does a bounded piece of the search and queues the next one. Each round takes the next file; when
// the files run out it lists the next pending directory, and when those run out it moves to the
// next top folder.
void MusicDeviceController::scanSlice(int generation)
{
    if (generation != m_scanGeneration || !m_scan)
        return;
    Scan &scan = *m_scan;
    int entries = 0;
    int added = 0;
    // Two budgets end a slice, directory entries looked at and songs added, whichever is used up
    // first.
    while (entries < kSliceEntries && added < kSliceSongs) {
        if (scan.nextFile >= scan.files.size()) {
            scan.files.clear();
            scan.nextFile = 0;
            if (scan.pendingDirs.isEmpty()) {
                if (scan.nextFolder >= scan.folders.size()) {
                    // The last songs are announced before the scan ends, so a listener to
                    // scanningChanged already knows the full list.
                    if (added > 0)
                        emit songsChanged();
                    endScan();
                    return;
                }
                // Advanced before the checks, so each continue below goes on with the next folder
                // instead of the same one.
                const QString folder = scan.folders.at(scan.nextFolder++);
                const QFileInfo info(folder);
                // A folder that is not there holds no songs: the standard
                // folders are searched whether or not the person ever made
                // them, and that is no fault worth a word.
                if (!info.exists())
                    continue;
                if (!info.isDir() || !info.isReadable()) {
                    qWarning().noquote() << "local music: folder" << folder << "cannot be listed";
                    continue;
                }
                scan.pendingDirs << folder;
            }
            const QDir dir(scan.pendingDirs.takeFirst());
            // System: broken links show up, so that they are reported.
            scan.files = dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
            QStringList below;
            // Linked folders are not followed: a link to a parent would never end.
            for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
                if (!sub.isSymLink())
                    below << sub.filePath();
            // Putting the sub-folders in front makes the walk depth first: with a and b pending,
            // where a holds x and y, taking a leaves x, y, b.
            scan.pendingDirs = below + scan.pendingDirs;
            // The directory itself costs one entry, so even a tree of empty folders uses up the
            // slice. Its files are counted later, one by one.
            entries += 1 + int(below.size());
            continue;
        }
        ++entries;
        const QFileInfo info = scan.files.at(scan.nextFile++);
        const QString path = info.filePath();
        if (!isMp3Name(info.fileName()) || info.isDir())
            continue;
        // exists() follows links, so a link whose target is gone ends here.
        if (!info.exists()) {
            qWarning().noquote() << "local music: song" << path << "cannot be read";
            continue;
        }
        // Devices, pipes and sockets are no songs (a pipe would block the read).
        if (!info.isFile() || info.size() < 1)
            continue;
        // Opened just to learn whether it can be read; a song that cannot be opened is left out of
        // the list.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << "local music: song" << path << "cannot be read:" << file.errorString();
            continue;
        }
        file.close();
        Song song = Song::localFile(path);
        song.fileType = SongFileType::mp3;
        song.withTagParse();
        // The id is unique within one scan and starts again at s0 in the next.
        m_songs.push_back(DeviceSong{std::move(song), false, QStringLiteral("s%1").arg(scan.found++)});
        ++added;
    }
    if (added > 0)
        emit songsChanged();
    // Hands on the same generation, so this chain stops by itself once a newer scan has begun.
    QTimer::singleShot(0, this, [this, generation] { scanSlice(generation); });
}

void MusicDeviceController::endScan()
{
    // Dropped before the signal, so listeners find the scan already over.
    m_scan.reset();
    emit scanningChanged();
}

QList<Song> MusicDeviceController::selectedSongs() const
{
    QList<Song> selected;
    for (const DeviceSong &s : m_songs)
        if (s.selected)
            selected << s.song;
    return selected;
}

int MusicDeviceController::selectedCount() const
{
    int n = 0;
    for (const DeviceSong &s : m_songs)
        n += s.selected ? 1 : 0;
    return n;
}

// Keeps selection mode in step with the marks: selecting a song turns it on, and clearing the last
// mark turns it off. An index outside the list changes nothing.
void MusicDeviceController::setSelected(int index, bool selected)
{
    if (index < 0 || index >= int(m_songs.size()))
        return;
    m_songs[std::size_t(index)].selected = selected;
    if (selected)
        m_selectionMode = true;
    else if (selectedCount() == 0)
        m_selectionMode = false;
    emit selectionChanged();
}

// Lists each artist once, in the order of the songs, with the first song found standing for the
// artist. Names must match exactly, so "Abba" and "ABBA" are two artists; songs without an artist
// are left out.
std::vector<DeviceArtist> MusicDeviceController::artists() const
{
    std::vector<DeviceArtist> list;
    QStringList seen;
    for (const DeviceSong &s : m_songs) {
        if (s.song.artist.isEmpty() || seen.contains(s.song.artist))
            continue;
        seen << s.song.artist;
        list.push_back(DeviceArtist{s.song.artist, s.song});
    }
    return list;
}

void MusicDeviceController::onSongPressed(int index)
{
    if (index < 0 || index >= int(m_songs.size()))
        return;
    // In selection mode a tap flips the mark and plays nothing.
    if (m_selectionMode) {
        setSelected(index, !m_songs[std::size_t(index)].selected);
        return;
    }
    QList<Song> queue;
    // The queue runs from the pressed song to the end: index 3 of five songs gives the fourth and
    // the fifth.
    for (std::size_t i = std::size_t(index); i < m_songs.size(); ++i)
        queue << m_songs[i].song;
    play(queue);
}

void MusicDeviceController::onSongLongPressed(int index)
{
    // Sets the mark and does not flip it, so a second long press leaves the song selected.
    setSelected(index, true);
}

void MusicDeviceController::selectAll()
{
    for (DeviceSong &s : m_songs)
        s.selected = true;
    m_selectionMode = true;
    emit selectionChanged();
}

void MusicDeviceController::clearSelection()
{
    for (DeviceSong &s : m_songs)
        s.selected = false;
    m_selectionMode = false;
    emit selectionChanged();
}

void MusicDeviceController::playSelected()
{
    // The selection is kept, so the same songs can still be uploaded afterwards.
    play(selectedSongs());
}

void MusicDeviceController::play(const QList<Song> &queue)
{
    if (queue.isEmpty())
        return;
    // An empty request returns above and leaves the previous queue in place.
    m_playingQueue = queue;
    const std::shared_ptr<MusicPlayer> zone = m_player.lock();
    if (!zone) {
        qWarning().noquote() << "local music: no zone to play in";
        return;
    }
    // The first song is passed both as the one to start with and as part of the queue.
    MusicManager::playAudio(*zone, queue.first(), queue);
}

// ----- Upload queue -----

int MusicDeviceController::enqueueSelected(const QString &folder)
{
    // Moves the selection into the upload queue in list order and returns how many songs went in,
    // whatever becomes of their uploads.
    int queued = 0;
    for (DeviceSong &s : m_songs) {
        if (!s.selected)
            continue;
        s.selected = false;
        QString target = folder;
        // uploadFirst() appends the bare file name, so the slash is needed: "1:/rock" and "a.mp3"
        // give "1:/rock/a.mp3".
        if (!target.endsWith(QLatin1Char('/')))
            target += QLatin1Char('/');
        // The song is copied, so a new scan that clears m_songs does not touch the queue. The
        // percentage stays at -1 until progress is reported.
        m_queue.push_back(UploadQueueSong{m_nextId++, target, s.song, -1});
        ++queued;
    }
    m_selectionMode = false;
    emit selectionChanged();
    if (queued > 0) {
        emit uploadChanged();
        // While uploads run, the new entries just wait; transferEnded() gets to them in turn.
        if (!m_uploading)
            startUploading();
    }
    return queued;
}

void MusicDeviceController::enqueue(const QString &folder, const Song &song)
{
    QString target = folder;
    if (!target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');
    m_queue.push_back(UploadQueueSong{m_nextId++, target, song, -1});
    emit uploadChanged();
    if (!m_uploading)
        startUploading();
}

// Drops one entry, waiting or being sent. A transfer under way is not cancelled: it runs on, and
// its end finds no entry and starts the next one. Gives false for an unknown id.
bool MusicDeviceController::removeEntry(int id)
{
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
        if (it->id == id) {
            m_queue.erase(it);
            emit uploadEnded(id, UploadEnd::stopped);
            emit uploadChanged();
            // Without a transfer under way nothing would start the next one.
            if (m_uploading && !m_transfer)
                uploadFirst();
            return true;
        }
    return false;
}

void MusicDeviceController::stopAll()
{
    if (m_transfer) {
        // Taken out and disconnected before cancelling, so the cancel cannot come back through
        // transferEnded() and start the next upload.
        const std::shared_ptr<FTP> running = std::move(m_transfer);
        disconnect(running.get(), nullptr, this, nullptr);
        if (running->device)
            if (AccountServices *services = running->device->services()) {
                // Each cancel has its own try, so one that throws does not keep the others from
                // being sent.
                for (const auto &entry : services->transfers().of(std::uint32_t(running->key), running->device->uid))
                    try {
                        entry->cancel();
                    } catch (const std::exception &e) {
                        qWarning().noquote() << "local music: cancel not sent:" << e.what();
                    }
                services->transfers().remove(running->key, running->device->uid);
            }
        // Keeps the handle alive after this method; the next retired transfer takes its place.
        m_retired = running;
        m_transferId = 0;
    }
    std::vector<UploadQueueSong> dropped;
    // The queue is emptied and m_uploading cleared before the signals, so a listener that queues a
    // song from inside one starts a fresh run, and its song is not dropped with the old ones.
    dropped.swap(m_queue);
    m_uploading = false;
    for (const UploadQueueSong &entry : dropped)
        emit uploadEnded(entry.id, UploadEnd::stopped);
    emit uploadChanged();
}

void MusicDeviceController::startUploading()
{
    // Stays true between two transfers as well, which keeps enqueue() from starting a second one
    // beside the first.
    m_uploading = true;
    emit uploadChanged();
    uploadFirst();
}

// Starts the transfer for the first entry that can be sent. An entry that fails a check is closed
// by finishEntry(), which removes it, so the loop moves on. Call it just when no transfer is
// running.
void MusicDeviceController::uploadFirst()
{
    while (!m_queue.empty()) {
        UploadQueueSong &entry = m_queue.front();
        // Copied because finishEntry() erases the entry and leaves the reference dangling.
        const int id = entry.id;
        const QString name = QFileInfo(entry.song.path).fileName();
        const std::shared_ptr<MusicPlayer> zone = m_player.lock();
        const std::shared_ptr<KnxDevice> board = zone ? zone->getDevice() : nullptr;
        AccountServices *services = board ? board->services() : nullptr;
        if (!services) {
            finishEntry(id, UploadEnd::failed, m_account.text("localUploadNoBoard").arg(name));
            continue;
        }
        // Checked before the path is put together: a local file may be called "a:b.mp3" on some
        // systems, but the board would read the colon as a drive mark.
        if (const BoardFileNameProblem problem = boardFileNameProblem(name); problem != BoardFileNameProblem::none) {
            finishEntry(id, UploadEnd::badName,
                        m_account.text("localUploadBadName").arg(name, m_account.text(boardFileNameProblemKey(problem))));
            continue;
        }
        QFile file(entry.song.path);
        if (!file.open(QIODevice::ReadOnly)) {
            finishEntry(id, UploadEnd::unreadable, m_account.text("localUploadUnreadable").arg(name));
            continue;
        }
        // The whole file is held in memory, as send() takes its bytes in one piece.
        const QByteArray bytes = file.readAll();
        file.close();
        const QString target = entry.path + name;
        // Another transfer to the same path on this board is still open; the entry ends here and
        // is not tried again.
        if (services->transfers().pending(target, *board)) {
            finishEntry(id, UploadEnd::targetBusy, m_account.text("localUploadBusy").arg(name));
            continue;
        }
        auto transfer = std::make_shared<FTP>(board);
        // The handlers carry the id and not the entry, since entries can move or vanish while the
        // transfer runs.
        connect(transfer.get(), &FTP::sent, this, [this, id](int r) { transferEnded(id, r); });
        connect(transfer.get(), &FTP::progressChanged, this, [this, id](int percent) {
            // Progress for an entry that was removed matches nothing, and a repeated percentage
            // emits no signal.
            for (UploadQueueSong &e : m_queue)
                if (e.id == id && e.percent != percent) {
                    e.percent = percent;
                    emit uploadChanged();
                }
        });
        if (!transfer->send(false, target, bytes, false, false)) {
            // The entry is closed right below, so a late signal of this handle must not close it a
            // second time.
            disconnect(transfer.get(), nullptr, this, nullptr);
            finishEntry(id, UploadEnd::failed, m_account.text("localUploadFailed").arg(name));
            continue;
        }
        m_transfer = std::move(transfer);
        m_transferId = id;
        // Kept apart from the queue because the entry may have been removed by the time the result
        // message needs the name.
        m_transferName = name;
        return;
    }
    // Reached with an empty queue; a started transfer returns above and leaves m_uploading true.
    m_uploading = false;
    emit uploadChanged();
}

void MusicDeviceController::transferEnded(int id, int result)
{
    // The handle is still emitting: it goes later, not from inside its signal.
    m_retired = std::move(m_transfer);
    m_transferId = 0;
    // A copy, because m_transferName is overwritten as soon as another transfer starts.
    const QString name = m_transferName;
    if (result == 0)
        finishEntry(id, UploadEnd::done, {});
    else if (result == 1)
        finishEntry(id, UploadEnd::refused, m_account.text("localUploadExists").arg(name));
    else
        finishEntry(id, UploadEnd::failed, m_account.text("localUploadFailed").arg(name));
    // A listener to the signals above may have called stopAll(), and then nothing further may
    // start.
    if (m_uploading)
        uploadFirst();
}

// Closes an entry: removes it, shows the message if there is one, then emits. The entry is gone
// before the signals, so listeners see the queue without it.
void MusicDeviceController::finishEntry(int id, UploadEnd end, const QString &message)
{
    bool found = false;
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
        if (it->id == id) {
            m_queue.erase(it);
            found = true;
            break;
        }
    if (!message.isEmpty()) {
        qWarning().noquote() << "local music:" << message;
        m_account.snackbar().show(QString(), message);
    }
    // An entry already taken out by removeEntry() was announced there as stopped, so its end is
    // not announced twice; a failure message is still shown.
    if (found) {
        emit uploadEnded(id, end);
        emit uploadChanged();
    }
}
