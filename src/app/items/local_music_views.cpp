/*
 * Shows the device's music library to QML and hands the user's actions to the music controller.
 * Actions go to the controller, its signals come back, and the matching refresh method rebuilds a
 * keyed list model from the controller's current state. The building and item ids choose the zone,
 * which rebind looks up and gives to the controller as its player. The folder picker belongs to
 * the session's music storage, so a view marks its own request before it reacts to the picker.
 */
#include "items/local_music_views.h"
#include "items/session_building.h"
#include "toolkit/tag_pictures.h"
#include "toolkit/view_session.h"

#include "models/building.h"
#include "models/items/music_player/music_player.h"
#include "services/session.h"

#include <QQmlEngine>

LocalMusic::LocalMusic(QObject *parent) : LocalMusic(viewSession(), parent) {}

// The role names given to each model fix the order of the values in its rows; a role added here
// needs its value at the same place in the refresh method.
LocalMusic::LocalMusic(Session &session, QObject *parent)
    : QObject(parent), m_session(session), m_storage(session.musicStorage()), m_songs({"name", "artist", "selected", "path", "picture"}),
      m_artists({"name", "songName", "picture"}), m_folders({"index", "path"}), m_uploads({"id", "name", "percent", "target"})
{
    MusicDeviceController &c = controller();
    connect(&c, &MusicDeviceController::songsChanged, this, [this] {
        refreshSongs();
        emit changed();
    });
    // The selected flag is a column of the song rows, so a change of selection rebuilds them too.
    connect(&c, &MusicDeviceController::selectionChanged, this, [this] {
        refreshSongs();
        emit changed();
    });
    // The pictures are dropped only while a scan is running, so the signal at its end keeps those
    // decoded meanwhile.
    connect(&c, &MusicDeviceController::scanningChanged, this, [this] {
        // A new scan reads the files again: their pictures may have changed.
        if (controller().scanning())
            m_pictures.clear();
        emit changed();
    });
    connect(&c, &MusicDeviceController::foldersChanged, this, &LocalMusic::refreshFolders);
    connect(&c, &MusicDeviceController::uploadChanged, this, [this] {
        refreshUploads();
        emit changed();
    });
    connect(&m_storage.picker(), &ViewFolderPicker::wanted, this, [this] {
        // Only the view that asked shows the dialog.
        if (m_asking)
            emit folderWanted();
    });
    // The signals report later changes only; what the controller already holds has to be fetched
    // once here.
    refreshSongs();
    refreshFolders();
    refreshUploads();
}

LocalMusic::~LocalMusic() = default;

void LocalMusic::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    // The two ids arrive one by one, so this lookup can run with the other id still old. If the
    // pair names no music player, the controller keeps the player it had.
    m_buildingId = id;
    rebind();
}

void LocalMusic::setItemId(int id)
{
    if (id == m_itemId)
        return;
    m_itemId = id;
    rebind();
}

void LocalMusic::rebind()
{
    // The pictures of the songs' tags may have been named before the view's
    // engine was known (the constructor lists the songs already found).
    tag_pictures::installProvider(qmlEngine(this));
    const std::shared_ptr<Building> b = sessionBuilding(m_session, m_buildingId);
    // Null when the building is not found, when it has no such item, or when the item is not a
    // music player.
    const auto zone = b ? std::dynamic_pointer_cast<MusicPlayer>(b->findItem(m_itemId)) : nullptr;
    // Another zone: the songs stay, uploads and plays go to the new one.
    if (zone && zone != controller().player())
        controller().setPlayer(zone);
    // Sent even when no zone was found or the player stayed the same, since an id has changed.
    emit zoneChanged();
}

bool LocalMusic::scanning() const { return controller().scanning(); }
bool LocalMusic::selectionMode() const { return controller().selectionMode(); }
int LocalMusic::selectedCount() const { return controller().selectedCount(); }
bool LocalMusic::uploading() const { return controller().uploading(); }

void LocalMusic::refreshSongs()
{
    KeyedListModel::Rows rows;
    for (const DeviceSong &s : controller().songs())
        rows.append({s.key, {s.song.name, s.song.artist, s.selected, s.song.path, pictureOf(s.song)}});
    m_songs.setRows(std::move(rows));
    // Artists are keyed by name and borrow the song name and picture of their first song.
    KeyedListModel::Rows artists;
    for (const DeviceArtist &a : controller().artists())
        artists.append({a.name, {a.name, a.firstSong.name, pictureOf(a.firstSong)}});
    m_artists.setRows(std::move(artists));
}

// Cached by file path. Whatever address comes back is stored, an empty one included, so no song is
// tried again before the next scan clears the cache.
QString LocalMusic::pictureOf(const Song &song)
{
    // The list is rebuilt as the scan grows: each song's picture is decoded once.
    const auto known = m_pictures.constFind(song.path);
    if (known != m_pictures.cend())
        return *known;
    const QString address = tag_pictures::address(song.attachedPicture, this);
    m_pictures.insert(song.path, address);
    return address;
}

void LocalMusic::refreshFolders()
{
    KeyedListModel::Rows rows;
    const QStringList &folders = controller().folders();
    // A folder's key is its position, the same number removeFolder passes on. When the middle one
    // of three goes, the last moves from key "2" to "1".
    for (int i = 0; i < folders.size(); ++i)
        rows.append({QString::number(i), {i, folders[i]}});
    m_folders.setRows(std::move(rows));
}

void LocalMusic::refreshUploads()
{
    KeyedListModel::Rows rows;
    // Keyed by the entry's own id, so a row keeps its identity while its percentage grows or
    // entries before it leave. removeUpload takes this id, not a row position.
    for (const UploadQueueSong &e : controller().uploadQueue())
        rows.append({QString::number(e.id), {e.id, e.song.name, e.percent, e.path}});
    m_uploads.setRows(std::move(rows));
}

// The song rows keep the controller's order, so a row index can be passed on unchanged.
void LocalMusic::press(int index) { controller().onSongPressed(index); }
void LocalMusic::longPress(int index) { controller().onSongLongPressed(index); }
void LocalMusic::selectAll() { controller().selectAll(); }
void LocalMusic::clearSelection() { controller().clearSelection(); }
void LocalMusic::playSelected() { controller().playSelected(); }

// Sends no song itself: it switches the zone to its card storage. Without a player or a selected
// song it returns false and changes nothing.
bool LocalMusic::upload()
{
    const std::shared_ptr<MusicPlayer> zone = controller().player();
    if (!zone || controller().selectedCount() == 0)
        return false;
    // Set before the update below, so the redrawn views already read the new storage.
    zone->storage = UsingStorage::sd;
    // An update without a command only redraws the zone's views: the page
    // shows the card.
    zone->onUpdateItem(Json::object());
    return true;
}

void LocalMusic::addFolder()
{
    // The flag holds only during the call, so the picker's wanted signal must arrive before
    // addFolder returns. Other views on the same picker see their own flag unset and stay quiet.
    m_asking = true;
    controller().addFolder();
    m_asking = false;
}

void LocalMusic::defaultFolders() { controller().defaultFolders(); }
void LocalMusic::removeFolder(int index) { controller().deleteFolder(index); }

void LocalMusic::folderChosen(const QUrl &folder)
{
    // Only folders of this computer can be searched.
    if (!folder.isLocalFile()) {
        // Answered as a cancel rather than ignored, so that the picker's request still gets an
        // end.
        emit m_storage.picker().cancelled();
        return;
    }
    emit m_storage.picker().picked(folder.toLocalFile());
}

void LocalMusic::folderCancelled() { emit m_storage.picker().cancelled(); }
bool LocalMusic::removeUpload(int id) { return controller().removeEntry(id); }
void LocalMusic::stopAll() { controller().stopAll(); }
