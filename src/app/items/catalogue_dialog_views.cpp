/*
 * Loads and plays the songs of one album, artist or playlist record. setRecord() must come before
 * start(), because the song query is built from the record's id. Each request carries the
 * generation of m_pages at the time, and a reply from an earlier generation is ignored. Page 1
 * passes through afterFirstPage(), where the artist also fetches albums, and finishLoading() then
 * opens the way for fetchMore(). Rows and loaded songs keep the same order, so a row's index finds
 * its song.
 */
#include "items/catalogue_dialog_views.h"

#include "items/session_building.h"
#include "toolkit/view_session.h"

#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/items/music_player/music_player.h"
#include "models/user.h"
#include "services/auth.h"
#include "classes/snackbar.h"
#include "services/session.h"

#include <QUrl>

namespace catalogue_dialogs {

// Works by the stored type, so a boolean, a null or a missing key gives none instead of being
// converted to 0 or 1.
std::optional<int> numberOf(const QVariantMap &record, const QString &key)
{
    const auto it = record.constFind(key);
    if (it == record.constEnd())
        return std::nullopt;
    const QVariant &v = *it;
    bool ok = false;
    int n = 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        n = v.toInt(&ok);
        break;
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Only whole numbers pass: 12.0 becomes 12 and compares equal, while 12.5 is cut to 12,
        // differs and gives none.
        ok = d == double(int(d));
        n = int(d);
        break;
    }
    case QMetaType::QString:
        // The whole text must be a number: "12" gives 12, "12a" gives none.
        n = v.toString().toInt(&ok);
        break;
    default:
        break;
    }
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString pictureOf(const QString &base, const QString &folder, const QString &cover)
{
    if (cover.isEmpty())
        return {};
    if (cover.startsWith(QLatin1String("https://")) || cover.startsWith(QLatin1String("http://"))) {
        // Already an address (a record the client made): kept only when it
        // is a valid one under the file base, never another host or folder.
        const QUrl url(cover, QUrl::StrictMode);
        // An empty base is ruled out by itself, since every text starts with the empty one. Dot
        // segments are refused because they pass the prefix test and still climb out: the base
        // followed by "a/../../b" names a file outside it.
        const bool under = !base.isEmpty() && cover.startsWith(base) && !cover.contains(QLatin1String("/../"))
                           && !cover.contains(QLatin1String("/./"));
        return url.isValid() && under ? cover : QString();
    }
    return catalogue::fileUrl(base, {folder, cover});
}

// Some keys do not match the field names: "id" carries the uuid while "index" carries the number
// in song.id, and "title" is the English name while "fa_title" is song.name.
QVariantMap songRecord(const Song &song)
{
    return {{QStringLiteral("id"), song.uuid},
            {QStringLiteral("index"), song.id},
            {QStringLiteral("title"), song.enName},
            {QStringLiteral("fa_title"), song.name},
            {QStringLiteral("artist_name"), song.artist},
            {QStringLiteral("artist_id"), song.artistId},
            {QStringLiteral("file_size"), song.size},
            {QStringLiteral("image_size"), song.imageSize},
            {QStringLiteral("is_liked_by_user"), song.likedByUser ? 1 : 0},
            {QStringLiteral("path"), song.path},
            {QStringLiteral("cover"), song.cover},
            {QStringLiteral("special_cover"), song.specialCover}};
}

QVariantMap albumRecord(const Album &album)
{
    return {{QStringLiteral("id"), album.id},
            {QStringLiteral("name"), album.name},
            {QStringLiteral("fa_name"), album.faName},
            {QStringLiteral("cover"), album.cover},
            {QStringLiteral("artist_name"), album.artistName},
            {QStringLiteral("artist_id"), album.artistId}};
}

} // namespace catalogue_dialogs

namespace {

// Text only: a number or a null under the key gives an empty string, not its printed form.
QString textOf(const QVariantMap &record, const QString &key)
{
    const QVariant v = record.value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

// "followed_by_user" present and not null, as a page gives it; a record the
// client wrote may say "followed".
bool followedIn(const QVariantMap &record)
{
    // The page's own key is asked first, and a null there counts as absent, so the second key
    // decides. With "followed_by_user" null and "followed" 1 the answer is true.
    for (const QString &key : {QStringLiteral("followed_by_user"), QStringLiteral("followed")}) {
        const auto it = record.constFind(key);
        if (it == record.constEnd() || it->isNull())
            continue;
        if (it->typeId() == QMetaType::Bool)
            return it->toBool();
        // For "followed_by_user" being present is enough, whatever the value, unless it is a
        // boolean; "followed" must be a number above 0.
        return key == QLatin1String("followed_by_user") || it->toInt() > 0;
    }
    return false;
}

} // namespace

// ----- CatalogueDialogBase -----

CatalogueDialogBase::CatalogueDialogBase(Session &session, QObject *parent)
    : QObject(parent), m_session(session), m_songs({"songId", "name", "subtitle", "cover"})
{
}

CatalogueDialogBase::~CatalogueDialogBase() = default;

void CatalogueDialogBase::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    // The signal also makes views reread playerName, which is looked up from both ids. The songs
    // depend on the record alone, so a change of zone does not reload them.
    emit changed();
}

void CatalogueDialogBase::setItemId(int id)
{
    if (id == m_itemId)
        return;
    m_itemId = id;
    emit changed();
}

void CatalogueDialogBase::setRecord(const QVariantMap &record)
{
    m_record = record;
    // The id is stored before readRecord(), because readFollowing() passes it on to the follow
    // object. A record without a usable id gets 0, which a playlist takes for the favourites list.
    // Songs already loaded stay until start() is called.
    m_recordId = catalogue_dialogs::numberOf(record, QStringLiteral("id")).value_or(0);
    readRecord(record, fileBase());
    emit recordChanged();
}

// Emits nothing itself; setRecord() signals once the whole record has been read.
void CatalogueDialogBase::setTitles(const QString &title, const QString &subtitle, const QString &cover)
{
    m_title = title;
    m_subtitle = subtitle;
    m_cover = cover;
}

MusicManager CatalogueDialogBase::manager() { return MusicManager(m_session, this); }

QString CatalogueDialogBase::fileBase() { return music_catalogue::fileBase(m_session.settings()); }

std::shared_ptr<MusicPlayer> CatalogueDialogBase::player() const
{
    const std::shared_ptr<Building> b = sessionBuilding(m_session, m_buildingId);
    // Null as well when the item exists but is not a music player, since the cast then fails.
    return b ? std::dynamic_pointer_cast<MusicPlayer>(b->findItem(m_itemId)) : nullptr;
}

QString CatalogueDialogBase::playerName() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    return p ? p->name() : QString();
}

bool CatalogueDialogBase::mayFollow() const { return !CatalogueFollow::guestIn(m_session); }

bool CatalogueDialogBase::finished() const { return m_pages.finished(); }

QList<Song> CatalogueDialogBase::loadedSongs() const { return m_pages.records(); }

void CatalogueDialogBase::clearForReload()
{
    m_pages.restart();
    // Clearing this keeps fetchMore() from asking for a second page until the new first one is in.
    m_loaded = false;
    m_songs.clear();
    emit changed();
}

void CatalogueDialogBase::start()
{
    clearForReload();
    loadPage(true);
}

void CatalogueDialogBase::fetchMore()
{
    if (!m_loaded || !m_pages.mayAsk())
        return;
    loadPage(false);
}

void CatalogueDialogBase::loadPage(bool first)
{
    const CataloguePages<Song>::Ticket t = m_pages.askPage(!first);
    // For page 1 clearForReload() has already signalled; a further page needs its own signal so
    // that loadingMore is reread.
    if (!first)
        emit changed();
    // getSongs() gets only a raw pointer to the holder, so the ticket copied into the callback is
    // what keeps it alive until the reply.
    manager().getSongs(songQuery(), t.holder.get(), [this, t, first](const QList<Song> &) {
        // A page asked for before a restart is refused here, so it cannot add songs to the newer
        // list.
        if (!m_pages.take(t.generation))
            return;
        refreshRows();
        // No changed() at this point: afterFirstPage() ends in finishLoading(), which signals when
        // the dialog is ready to show.
        if (first) {
            afterFirstPage(t.generation);
            return;
        }
        emit changed();
    });
}

void CatalogueDialogBase::finishLoading(int generation)
{
    if (!current(generation))
        return;
    m_loaded = true;
    emit changed();
}

void CatalogueDialogBase::refreshRows()
{
    // Rebuilt from all the records each time, not appended, so that row n stays record n; play()
    // and songRecord() count on it.
    m_songs.setRows(m_pages.rows([](const Song &s) -> KeyedListModel::Row {
        return {QString::number(s.id), {s.id, s.name, s.artist, s.cover}};
    }));
}

bool CatalogueDialogBase::play(const QString &key)
{
    // The key is looked up and not read as a number, because a song repeated across pages has a
    // renamed key.
    const int row = m_songs.indexOf(key);
    const QList<Song> &songs = m_pages.records();
    const std::shared_ptr<MusicPlayer> p = player();
    if (row < 0 || row >= songs.size() || !p)
        return false;
    MusicManager::playAudio(*p, songs.at(row), songs);
    return true;
}

QVariantMap CatalogueDialogBase::songRecord(const QString &key) const
{
    const int row = m_songs.indexOf(key);
    const QList<Song> &songs = m_pages.records();
    if (row < 0 || row >= songs.size())
        return {};
    return catalogue_dialogs::songRecord(songs.at(row));
}

// ----- CatalogueFollowedDialog -----

CatalogueFollowedDialog::CatalogueFollowedDialog(Session &session, CatalogueFollow::Kind kind, QObject *parent)
    : CatalogueDialogBase(session, parent), m_follow(session)
{
    // Set before the connection, so choosing the kind raises no followChanged().
    m_follow.setKind(kind);
    connect(&m_follow, &CatalogueFollow::changed, this, &CatalogueFollowedDialog::followChanged);
}

void CatalogueFollowedDialog::readFollowing(const QVariantMap &record)
{
    m_follow.setRecordId(recordId());
    m_follow.setFollowing(followedIn(record));
    // Emitted whatever the setters signal, so views reread the state after each record.
    emit followChanged();
}

// A record that cannot be followed stops the expression early, and toggle() is not called.
bool CatalogueFollowedDialog::toggleFollow() { return followable() && m_follow.toggle(); }

// ----- CatalogueAlbum -----

CatalogueAlbum::CatalogueAlbum(QObject *parent) : CatalogueAlbum(viewSession(), parent) {}
CatalogueAlbum::CatalogueAlbum(Session &session, QObject *parent) : CatalogueDialogBase(session, parent) {}

SongQuery CatalogueAlbum::songQuery() const
{
    SongQuery q;
    q.sort = MusicSortType::newest;
    q.albumId = recordId();
    return q;
}

void CatalogueAlbum::readRecord(const QVariantMap &record, const QString &base)
{
    // An album's picture lies in a folder named after its artist, so the artist's name is read
    // just for the path.
    setTitles(textOf(record, QStringLiteral("name")), QString(),
              catalogue_dialogs::pictureOf(base, textOf(record, QStringLiteral("artist_name")),
                                           textOf(record, QStringLiteral("cover"))));
}

// ----- CatalogueArtist -----

CatalogueArtist::CatalogueArtist(QObject *parent) : CatalogueArtist(viewSession(), parent) {}
CatalogueArtist::CatalogueArtist(Session &session, QObject *parent)
    : CatalogueFollowedDialog(session, CatalogueFollow::ArtistKind, parent),
      m_albums({"albumId", "name", "faName", "cover"})
{
}

SongQuery CatalogueArtist::songQuery() const
{
    SongQuery q;
    q.sort = MusicSortType::newest;
    q.artistId = recordId();
    return q;
}

void CatalogueArtist::readRecord(const QVariantMap &record, const QString &base)
{
    const QString name = textOf(record, QStringLiteral("name"));
    setTitles(name, textOf(record, QStringLiteral("fa_name")),
              catalogue_dialogs::pictureOf(base, name, textOf(record, QStringLiteral("cover"))));
    readFollowing(record);
}

void CatalogueArtist::afterFirstPage(int generation)
{
    // Only the first page of albums: the dialog pages its songs, not these.
    AlbumQuery q;
    q.artistId = recordId();
    // The callback shares ownership of the page, as getAlbums() is handed only the raw pointer,
    // and reads the albums from it.
    const std::shared_ptr<PaginateModel<Album>> page = std::make_shared<PaginateModel<Album>>();
    manager().getAlbums(q, page.get(), [this, generation, page](const QList<Album> &) {
        if (!current(generation))
            return;
        // The page and its rows are replaced together, so albumRecord() can use a row's index to
        // find the album.
        m_albumPage = page;
        KeyedListModel::Rows rows;
        for (const Album &a : page->models)
            rows.append({QString::number(a.id), {a.id, a.name, a.faName, a.cover}});
        KeyedListModel::makeKeysUnique(rows);
        m_albums.setRows(std::move(rows));
        // The songs are already in their list by now, but `loaded` turns true only here, once the
        // albums have come too.
        finishLoading(generation);
    });
}

QVariantMap CatalogueArtist::albumRecord(const QString &key) const
{
    const int row = m_albums.indexOf(key);
    if (!m_albumPage || row < 0 || row >= m_albumPage->models.size())
        return {};
    return catalogue_dialogs::albumRecord(m_albumPage->models.at(row));
}

// ----- CataloguePlaylist -----

CataloguePlaylist::CataloguePlaylist(QObject *parent) : CataloguePlaylist(viewSession(), parent) {}
CataloguePlaylist::CataloguePlaylist(Session &session, QObject *parent)
    : CatalogueFollowedDialog(session, CatalogueFollow::PlaylistKind, parent)
{
}

// A record without an owner has user id 0 and belongs to nobody, so that case is settled before
// the account is looked at.
bool CataloguePlaylist::own() const
{
    if (m_userId == 0)
        return false;
    const std::shared_ptr<User> &user = session().auth().user();
    return user && user->id == m_userId;
}

SongQuery CataloguePlaylist::songQuery() const
{
    SongQuery q;
    q.sort = MusicSortType::newest;
    // Favourites have no playlist id to filter by; the query asks for the liked songs instead.
    if (favourites())
        q.onlyFavorites = true;
    else
        q.playlistId = recordId();
    return q;
}

void CataloguePlaylist::readRecord(const QVariantMap &record, const QString &base)
{
    m_name = textOf(record, QStringLiteral("name"));
    m_userId = catalogue_dialogs::numberOf(record, QStringLiteral("user_id")).value_or(0);
    QString cover = textOf(record, QStringLiteral("cover"));
    // A cover that is missing or null gets the stock picture, but one present as empty text stays
    // empty and shows none.
    if (!record.contains(QStringLiteral("cover")) || record.value(QStringLiteral("cover")).isNull())
        cover = QStringLiteral("default.jpg");
    setTitles(m_name, QString(), catalogue_dialogs::pictureOf(base, QStringLiteral("playlists"), cover));
    readFollowing(record);
}

bool CataloguePlaylist::removeSong(const QString &key)
{
    if (!own())
        return false;
    const int row = songs()->indexOf(key);
    // The key and the loaded songs must be read before clearForReload() below, which empties both
    // lists.
    const QList<Song> loaded = loadedSongs();
    if (row < 0 || row >= loaded.size())
        return false;
    Playlist list;
    list.id = recordId();
    list.name = m_name;
    list.userId = m_userId;
    list.inPlaylist = true; // the request takes the song out
    const int songId = loaded.at(row).id;
    // The list empties at once; page 1 is asked for once the server has
    // answered, so it never shows the song on its way out.
    clearForReload();
    // Taken after the clearing, which starts a new generation. If the dialog is started again
    // before the reply, the numbers differ and the callback does not load page 1 a second time.
    const int generation = this->generation();
    manager().addRemoveFromPlaylist(list, songId, [this, generation](bool ok) {
        if (!ok) {
            session().snackbar().show(QString(), session().text("catalogueRemoveFailed"));
            emit removeFailed();
        }
        // Page 1 anew either way: left empty, the list would say the
        // playlist had lost every song.
        if (current(generation))
            start();
    });
    // True means only that the request went out; a refusal is reported later through
    // removeFailed().
    return true;
}
