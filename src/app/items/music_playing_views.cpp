/*
 * Turns the state of one music player into values that a play bar and its dialog can bind to, and
 * passes their button presses on to a MusicPlayingController. The player is not kept here:
 * player() looks it up again in the session's building, and the getters fall back to empty, 0 or
 * false when the ids name no player. A new id goes through rebind(), which moves both the state
 * subscription and the controller to the new player. After that, a change of either one ends in
 * changed(), which has the bindings read again. Details of a catalogue song come from the record
 * the controller looked up, and hasSong() guards them.
 */
#include "items/music_playing_views.h"

#include "classes/music_manager/music_manager.h"
#include "models/building.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/items/music_player/controllers/music_playing_controller.h"
#include "models/items/music_player/music_player.h"
#include "models/user.h"
#include "items/session_building.h"
#include "toolkit/tag_pictures.h"
#include "toolkit/view_session.h"
#include "services/auth.h"
#include "services/session.h"

#include <algorithm>

// QML passes a parent at most, so this constructor fills in the session that viewSession()
// returns.
MusicPlaying::MusicPlaying(QObject *parent) : MusicPlaying(viewSession(), parent) {}

MusicPlaying::MusicPlaying(Session &session, QObject *parent)
    : QObject(parent), m_session(session), m_controller(std::make_unique<MusicPlayingController>(session)),
      m_categories({"name"})
{
    // The categories are rebuilt before changed() goes out, so a handler that reads them finds the
    // rows of the record it is being told about.
    connect(m_controller.get(), &MusicPlayingController::changed, this, [this] {
        refreshCategories();
        emit changed();
    });
}

MusicPlaying::~MusicPlaying()
{
    // The poll ends with the view, whatever the dialog said last.
    if (m_controller)
        m_controller->setOpen(false);
}

void MusicPlaying::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    rebind();
}

// Setting both ids one after the other binds twice. In between, the pair may name no player, which
// rebind() takes as an ordinary case.
void MusicPlaying::setItemId(int id)
{
    if (id == m_itemId)
        return;
    m_itemId = id;
    rebind();
}

void MusicPlaying::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    m_controller->setOpen(open);
    if (open)
        m_controller->lookUpSong(); // the dialog shows the record of what plays now
    emit openChanged();
}

void MusicPlaying::rebind()
{
    // The previous player can live on in its building, so its signal has to be cut here. Otherwise
    // its state changes would still emit changed() for a zone that is no longer shown.
    QObject::disconnect(m_updates);
    const std::shared_ptr<MusicPlayer> p = player();
    // A null player is handed over as well, so that the controller is not left with the previous
    // zone.
    m_controller->setPlayer(p);
    if (p) {
        m_updates = connect(p.get(), &Item::stateChanged, this, &MusicPlaying::changed);
        if (p->source == AudioSource::Catalogue)
            m_controller->lookUpSong();
    }
    refreshCategories();
    emit playerChanged();
    emit changed();
}

std::shared_ptr<Building> MusicPlaying::building() const { return sessionBuilding(m_session, m_buildingId); }

std::shared_ptr<MusicPlayer> MusicPlaying::player() const
{
    const std::shared_ptr<Building> b = building();
    // The cast gives null for an item of another kind, so an id that names something else reads
    // like an id that names nothing.
    return b ? std::dynamic_pointer_cast<MusicPlayer>(b->findItem(m_itemId)) : nullptr;
}

QString MusicPlaying::playerName() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return p ? p->name() : QString();
}

QString MusicPlaying::songName() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p)
        return QString();
    // A catalogue song reported by its id only takes the name of its record.
    if (p->songName.isEmpty() && online() && m_controller->song())
        return m_controller->song()->name;
    return p->songName;
}

int MusicPlaying::source() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return p ? p->source : 0;
}

bool MusicPlaying::playing() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return p && p->isPlaying;
}

int MusicPlaying::progress() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    // The slider runs from 0 to 1000: a reported 1040 shows as 1000 and a -1 as 0.
    return p ? std::clamp(p->progress, 0, 1000) : 0;
}

int MusicPlaying::playMode() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return p ? int(p->playMode) : 0;
}

QString MusicPlaying::playModePictureOf(int mode)
{
    switch (mode) {
    case int(PlayModeType::repeat_one): return QStringLiteral("RepeatOne");
    case int(PlayModeType::list): return QStringLiteral("RightArrow");
    case int(PlayModeType::shuffle): return QStringLiteral("Shuffle");
    // Repeat-all ends up here, and so does a number outside the known modes.
    default: return QStringLiteral("Repeat");
    }
}

QString MusicPlaying::playModePicture() const { return playModePictureOf(playMode()); }

int MusicPlaying::volumePosition() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return p ? VolumeLevels::masterSliderPosition(p->volume.master) : 0;
}

QString MusicPlaying::coverUrl() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return p && p->source == AudioSource::Catalogue ? p->coverUrl : QString();
}

QString MusicPlaying::coverPicture() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (p && p->source == AudioSource::Bluetooth)
        return QStringLiteral("Bluetooth");
    if (p && p->source == AudioSource::LocalStream)
        return QStringLiteral("DeviceMusic");
    return QStringLiteral("MusicDisc");
}

QString MusicPlaying::tagPicture() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    // A local stream whose song is not set has no tag to read, so the pointer is tested before the
    // picture is taken from it.
    if (!p || p->source != AudioSource::LocalStream || !p->currentLocalSong)
        return {};
    return tag_pictures::address(p->currentLocalSong->attachedPicture, this);
}

bool MusicPlaying::transportShown() const
{
    const int s = source();
    return s != AudioSource::Bluetooth && s != AudioSource::WavStream;
}

bool MusicPlaying::following() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    // A syncedItem of -1 means that the zone follows no other.
    return p && p->syncedItem != -1;
}

QString MusicPlaying::followedName() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    const std::shared_ptr<Building> b = building();
    if (!p || !b || p->syncedItem == -1)
        return {};
    // Entries are tested for null before their id is read. A syncedItem that matches none of the
    // players falls through to the empty name.
    for (const std::shared_ptr<Item> &other : b->getMusicPlayers())
        if (other && other->id == p->syncedItem)
            return other->name();
    return {};
}

bool MusicPlaying::syncOffered() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return p && !p->syncSupportItems.empty();
}

bool MusicPlaying::recordingScene() const
{
    const std::shared_ptr<Building> b = building();
    return b && b->scenarioMode;
}

bool MusicPlaying::online() const { return source() == AudioSource::Catalogue; }

// The record is an optional, so it must not be dereferenced before this test. The source is part
// of it: a record the controller still holds does not count once the zone plays something other
// than the catalogue.
bool MusicPlaying::hasSong() const { return online() && m_controller->song().has_value(); }

QString MusicPlaying::artist() const { return hasSong() ? m_controller->song()->artist : QString(); }

bool MusicPlaying::liked() const { return hasSong() && m_controller->song()->likedByUser; }

bool MusicPlaying::liking() const { return m_controller->liking(); }

bool MusicPlaying::canLike() const
{
    const std::shared_ptr<User> &user = m_session.auth().user();
    // A session without a user is treated like a guest.
    return hasSong() && user && !user->guest;
}

int MusicPlaying::downloadProgress() const { return m_controller->downloadProgress(); }

bool MusicPlaying::canDownload() const
{
    const int d = m_controller->downloadProgress();
    // -1 and 100 leave the button usable, while 0 to 99 count as a download under way.
    return hasSong() && (d < 0 || d > 99);
}

QVariantMap MusicPlaying::record() const
{
    if (!hasSong())
        return {};
    const Song &s = *m_controller->song();
    QVariantList categories;
    for (const MusicCategory &c : s.categories)
        categories.append(QVariantMap{{QStringLiteral("id"), c.id},
                                      {QStringLiteral("name"), c.name},
                                      {QStringLiteral("fa_name"), c.faName}});
    // The keys do not follow the field names: "id" takes the uuid and "index" the numeric id,
    // "title" takes enName and "fa_title" takes name. The like goes out as 1 or 0, not as a bool.
    return {{QStringLiteral("id"), s.uuid},
            {QStringLiteral("index"), s.id},
            {QStringLiteral("title"), s.enName},
            {QStringLiteral("fa_title"), s.name},
            {QStringLiteral("artist_name"), s.artist},
            {QStringLiteral("artist_id"), s.artistId},
            {QStringLiteral("is_liked_by_user"), s.likedByUser ? 1 : 0},
            {QStringLiteral("cover"), s.cover},
            {QStringLiteral("categories"), categories}};
}

QVariantMap MusicPlaying::artistRecord() const
{
    if (!hasSong() || m_controller->song()->artistId <= 0)
        return {};
    const Song &s = *m_controller->song();
    return {{QStringLiteral("id"), s.artistId}, {QStringLiteral("name"), s.artist}};
}

void MusicPlaying::refreshCategories()
{
    KeyedListModel::Rows rows;
    // Without a song the rows stay empty, which clears the categories of the song before.
    if (hasSong())
        for (const MusicCategory &c : m_controller->song()->categories)
            rows.append({QString::number(c.id), {c.faName}});
    // Rows are keyed by category id, so a record that lists one id twice would otherwise give two
    // rows the same key.
    KeyedListModel::makeKeysUnique(rows);
    m_categories.setRows(std::move(rows));
}

void MusicPlaying::previous()
{
    if (!following())
        m_controller->previous();
}

void MusicPlaying::next()
{
    if (!following())
        m_controller->next();
}

void MusicPlaying::playPause()
{
    if (!following())
        m_controller->playPause();
}

void MusicPlaying::cyclePlayMode()
{
    if (!following())
        m_controller->cyclePlayMode();
}

void MusicPlaying::drag(int position)
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p || following())
        return;
    // The position is written into the player object itself, so whoever reads that player sees it.
    // Nothing is sent to the board at this point.
    p->progress = std::clamp(position, 0, 1000);
    emit changed();
}

void MusicPlaying::seek(int position)
{
    if (following())
        return;
    // The shown progress is set before the controller is asked, so the slider stays where it was
    // let go.
    drag(position);
    m_controller->seek(position);
}

// Not tested against following(), unlike the transport calls, so the volume of a zone that follows
// another can still be changed.
void MusicPlaying::setVolume(int position) { m_controller->setVolume(position); }

void MusicPlaying::like()
{
    if (canLike())
        m_controller->like();
}

// True means the command was handed to the player, not that the board has the song. canDownload()
// includes hasSong(), which is what makes the dereference of the record valid.
bool MusicPlaying::download()
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p || !canDownload())
        return false;
    const Song &s = *m_controller->song();
    p->sendCommand(COMM_AUDIO_DOWNLOAD(s.id, s.path, COMM_AUDIO_DOWNLOAD::songName(s.artist, s.enName), p->port()));
    return true;
}

void MusicPlaying::findArtist()
{
    // The flag keeps a second press from starting another query while one is under way.
    if (m_loadingArtist || !hasSong() || m_controller->song()->artistId <= 0)
        return;
    ArtistQuery q;
    q.id = m_controller->song()->artistId;
    m_loadingArtist = true;
    emit changed();
    // The manager is a temporary that ends with this statement. The callback holds nothing of it
    // and uses only this object and the list it is given.
    MusicManager(m_session, this).getArtists(q, nullptr, [this](const QList<Artist> &artists) {
        // Cleared before the list is looked at, so that the loading state also ends when no artist
        // was found.
        m_loadingArtist = false;
        emit changed();
        if (artists.isEmpty())
            return;
        const Artist &a = artists.first();
        emit artistFound({{QStringLiteral("id"), a.id},
                          {QStringLiteral("name"), a.name},
                          {QStringLiteral("fa_name"), a.faName},
                          {QStringLiteral("cover"), a.cover},
                          {QStringLiteral("special_cover"), a.specialCover},
                          {QStringLiteral("followed_by_user"), a.followed}});
    });
}
