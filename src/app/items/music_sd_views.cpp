/*
 * Shows one folder of a music player's SD card as rows, and hands presses, selections and file
 * actions to the session's single MusicSdController. Setting either id runs attach(), which points
 * that controller at the player and subscribes to both. Their changes then run update(), which
 * rebuilds the rows and emits changed(). Another view can move the shared controller to a
 * different player, so getters and actions reach it through controller(), which gives null in that
 * case: the getters then answer false or 0 and the actions do nothing. Keys that come back from
 * the view are turned into songs again by entryOf().
 */
#include "items/music_sd_views.h"

#include "models/building.h"
#include "models/items/music_player/controllers/music_device_controller.h"
#include "models/items/music_player/controllers/music_sd_controller.h"
#include "models/items/music_player/controllers/music_storage.h"
#include "models/items/music_player/music_player.h"
#include "items/session_building.h"
#include "toolkit/view_session.h"
#include "services/session.h"

namespace {

QString kindOf(SongFileType t)
{
    switch (t) {
    case SongFileType::folder_sd:
        return QStringLiteral("folder");
    case SongFileType::wav_pcm:
    case SongFileType::wav_pcm_sd:
    case SongFileType::wav_stream:
        return QStringLiteral("wav");
    // mp3, mp3_sd and the types not listed above count as songs.
    default:
        return QStringLiteral("song");
    }
}

QString pictureOf(SongFileType t)
{
    switch (t) {
    case SongFileType::folder_sd:
        return QStringLiteral("Folder");
    case SongFileType::mp3_sd:
    case SongFileType::mp3:
        return QStringLiteral("Music");
    // WAV files take the plain file picture, although kindOf() gives them a kind of their own.
    default:
        return QStringLiteral("File");
    }
}

} // namespace

MusicSdBrowser::MusicSdBrowser(QObject *parent) : MusicSdBrowser(viewSession(), parent) {}

MusicSdBrowser::MusicSdBrowser(Session &session, QObject *parent)
    : KeyedListModel({"name", "kind", "picture", "selected"}, parent), m_session(session)
{
}

MusicSdBrowser::~MusicSdBrowser() = default;

void MusicSdBrowser::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    attach();
}

void MusicSdBrowser::setItemId(int id)
{
    if (id == m_itemId)
        return;
    m_itemId = id;
    attach();
}

std::shared_ptr<MusicPlayer> MusicSdBrowser::player() const
{
    const std::shared_ptr<Building> b = sessionBuilding(m_session, m_buildingId);
    return b ? std::dynamic_pointer_cast<MusicPlayer>(b->findItem(m_itemId)) : nullptr;
}

// Null before the first attach() with a player, once the controller is destroyed (m_controller is
// a QPointer), and while it serves another player than this view.
MusicSdController *MusicSdBrowser::controller() const
{
    // Another view may have pointed the controller at another player since.
    if (m_controller && m_controller->player() == player())
        return m_controller;
    return nullptr;
}

void MusicSdBrowser::attach()
{
    QObject::disconnect(m_playerConnection);
    const std::shared_ptr<MusicPlayer> p = player();
    if (p) {
        MusicStorage &storage = m_session.musicStorage();
        // Has to be read before sd(p), because that call makes the controller if there is none
        // yet, and the difference could no longer be told.
        const bool fresh = !storage.madeSd();
        MusicSdController &c = storage.sd(p);
        // The storage can hand back the same controller for the next player. Connecting to it
        // again would run update() twice for each change.
        if (m_controller != &c) {
            m_controller = &c;
            connect(&c, &MusicSdController::changed, this, &MusicSdBrowser::update);
            // The path is what update() keys the row by, so a menu can pass it back to
            // renameFolder() or deleteFolder().
            connect(&c, &MusicSdController::folderMenuWanted, this,
                    [this](const Song &folder) { emit folderMenuWanted(folder.path, folder.name); });
        }
        // A card never listed has nothing to show: ask for the folder it is on.
        if (!fresh && !p->sdListing)
            c.refreshPage();
        // The folder, the song name and the listing are read from the player, so its state changes
        // need a connection of their own beside the controller's.
        m_playerConnection = connect(p.get(), &Item::stateChanged, this, &MusicSdBrowser::update);
    }
    // Made anew on each attach: the device controller may have come into being since the last one,
    // and the old connection must not add to the new.
    QObject::disconnect(m_deviceConnection);
    // changed() is enough here, without new rows: a selection among this computer's songs affects
    // canPaste() but no entry of the card.
    if (MusicDeviceController *d = device())
        m_deviceConnection = connect(d, &MusicDeviceController::selectionChanged, this, &MusicSdBrowser::changed);
    // Runs without a player too, so that the rows of the previous one do not stay.
    update();
}

void MusicSdBrowser::update()
{
    Rows rows;
    if (MusicSdController *c = controller())
        for (const Song &s : c->entries())
            rows.append({s.path, {s.name, kindOf(s.fileType), pictureOf(s.fileType), c->isSelected(s)}});
    makeKeysUnique(rows);
    setRows(std::move(rows));
    emit changed();
}

QString MusicSdBrowser::folder() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    // Without a player the card's root is given rather than an empty path.
    return p ? p->sdFolder : MusicSdController::root();
}

bool MusicSdBrowser::backVisible() const
{
    const MusicSdController *c = controller();
    return c && c->backButtonEnable();
}

bool MusicSdBrowser::selectionMode() const
{
    const MusicSdController *c = controller();
    return c && c->selectionMode();
}

int MusicSdBrowser::selectedCount() const
{
    const MusicSdController *c = controller();
    return c ? c->selectedCount() : 0;
}

bool MusicSdBrowser::canCut() const
{
    const MusicSdController *c = controller();
    return c && c->canCut();
}

bool MusicSdBrowser::canSelectAll() const
{
    const MusicSdController *c = controller();
    return c && c->canSelectAll();
}

bool MusicSdBrowser::canPaste() const
{
    const MusicSdController *c = controller();
    return c && c->canPaste(localSelected());
}

bool MusicSdBrowser::canMakeFolder() const
{
    const MusicSdController *c = controller();
    return c && c->canMakeFolder();
}

bool MusicSdBrowser::canDelete() const
{
    const MusicSdController *c = controller();
    return c && c->canDelete();
}

QString MusicSdBrowser::songName() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return p ? p->songName : QString();
}

// Searches the entries the controller has now, so a press on a row that has since left the listing
// finds nothing and is dropped. `out` is written only when the result is true. A true result also
// means that controller() is not null, which is why callers use it without another test.
bool MusicSdBrowser::entryOf(const QString &key, Song &out) const
{
    const MusicSdController *c = controller();
    if (!c)
        return false;
    for (const Song &s : c->entries())
        if (s.path == key) {
            // A copy, so the song stays valid while the controller acts on it, even if it replaces
            // its entries meanwhile.
            out = s;
            return true;
        }
    return false;
}

MusicDeviceController *MusicSdBrowser::device() const
{
    // Only once a view of this computer's music made it: asking here must not
    // start a search.
    return m_session.musicStorage().madeDevice();
}

bool MusicSdBrowser::localSelected() const
{
    const MusicDeviceController *d = device();
    return d && d->selectedCount() > 0;
}

void MusicSdBrowser::press(const QString &key)
{
    Song s;
    if (entryOf(key, s))
        controller()->onPressed(s);
}

void MusicSdBrowser::longPress(const QString &key)
{
    Song s;
    if (entryOf(key, s))
        controller()->onLongPressed(s);
}

void MusicSdBrowser::back()
{
    if (MusicSdController *c = controller())
        c->returnBackPressed();
}

void MusicSdBrowser::refresh()
{
    if (MusicSdController *c = controller())
        c->refreshPage();
}

void MusicSdBrowser::cut()
{
    if (MusicSdController *c = controller())
        c->cut();
}

void MusicSdBrowser::selectAll()
{
    if (MusicSdController *c = controller())
        c->selectAll();
}

void MusicSdBrowser::paste()
{
    // device() is null until a view of this computer's music has made it, and the controller is
    // then called with that null pointer.
    if (MusicSdController *c = controller())
        c->paste(device());
}

void MusicSdBrowser::clearSelection()
{
    if (MusicSdController *c = controller())
        c->clearSelection();
}

QString MusicSdBrowser::renameFolder(const QString &key, const QString &name)
{
    Song s;
    if (!entryOf(key, s))
        return {};
    return controller()->renameFolder(s, name);
}

QString MusicSdBrowser::makeFolder(const QString &name)
{
    MusicSdController *c = controller();
    return c ? c->makeFolder(name) : QString();
}

void MusicSdBrowser::deleteFolder(const QString &key)
{
    Song s;
    if (entryOf(key, s))
        controller()->deleteFolder(s);
}

void MusicSdBrowser::deleteSelected()
{
    if (MusicSdController *c = controller())
        c->deleteSelected();
}
