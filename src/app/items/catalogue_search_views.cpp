/*
 * Turns catalogue replies into keyed card lists for the search tab, the playlists tab and a song's
 * playlist dialog, and sends the requests that save, delete or fill playlists. A list restarts its
 * page holder, asks for a page with the generation of that moment, and rebuilds its rows only if
 * the reply still carries the current generation. Rows are built in the order of the records
 * behind them, so a card's key leads to its row index and from there to the record. State is
 * changed before a signal goes out, because the views read it back through the properties when
 * they hear the signal.
 */
#include "items/catalogue_search_views.h"
#include "items/catalogue_views.h"
#include "toolkit/view_session.h"

#include "models/account_services.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/items/music_player/music_player.h"
#include "models/user.h"
#include "services/session.h"

#include <QVariantList>

namespace {

// These numbers are the public `kind` values that setKind() and count() take. setKind() checks its
// range from Songs to Playlists, so those two must stay the first and last.
enum Kind { Songs, Artists, Albums, Playlists };

// A list's rows: recordId, title, subtitle, cover, round, own, inPlaylist.
const QList<QByteArray> kCardRoles{"recordId", "title", "subtitle", "cover", "round", "own", "inPlaylist"};

// The values must stand in the order of kCardRoles, since a row carries no role names of its own.
// The key is the id in decimal, so id 42 gives "42" until makeKeysUnique() has to tell two equal
// keys apart.
KeyedListModel::Row cardRow(int id, const QString &title, const QString &subtitle, const QString &cover,
                            bool round = false, bool own = false, bool inPlaylist = false)
{
    return {QString::number(id), {id, title, subtitle, cover, round, own, inPlaylist}};
}

// The rows of a holder in its order; keys made unique the same way every
// time, so a row's index is its record's index.
template <class T, class Make>
KeyedListModel::Rows cardRows(const QList<T> &records, Make make)
{
    KeyedListModel::Rows rows;
    rows.reserve(records.size());
    for (const T &r : records)
        rows.append(make(r));
    KeyedListModel::makeKeysUnique(rows);
    return rows;
}

KeyedListModel::Row songRow(const Song &s) { return cardRow(s.id, s.name, s.artist, s.cover); }
KeyedListModel::Row artistRow(const Artist &a) { return cardRow(a.id, a.name, a.faName, a.cover, true); }
KeyedListModel::Row albumRow(const Album &a) { return cardRow(a.id, a.name, a.faName, a.cover); }

// A zero playlist id or a zero owner is never the user's own. Without the owner check, a list with
// no owner would match a userId of 0.
bool ownPlaylist(const Playlist &p, int userId) { return p.id != 0 && p.userId != 0 && p.userId == userId; }

// A reply that decodes as a JSON object, or none (no usable reply).
std::optional<Json> replyObject(const QString &text)
{
    // Empty text is not parsed at all. An array, a number or a bare string parses but is refused
    // too, so callers may look up keys in the result without checking its type.
    const std::optional<Json> parsed = text.isEmpty() ? std::nullopt : json::parse(text);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return parsed;
}

// Expects an object, as replyObject() gives. The type of "msg" is checked before its value is
// read, so a missing "msg" or one that is a number counts as not ok.
bool replyOk(const Json &reply)
{
    const auto msg = reply.find("msg");
    return msg != reply.end() && msg->is_string() && msg->get<std::string>() == "ok";
}

// Finds the record through its row index, so `rows` must have been built from these same `records`
// in the same order. A key that is not shown, or an index past the records, gives an empty map.
template <class T>
QVariantMap recordAt(const KeyedListModel &rows, const QList<T> &records, const QString &key,
                     QVariantMap (*write)(const T &))
{
    const int row = rows.indexOf(key);
    if (row < 0 || row >= records.size())
        return {};
    return write(records.at(row));
}

} // namespace

// ----- records as JSON -----

namespace catalogue_views {

// The keys differ from the field names: "id" holds the text uuid and "index" the numeric id, while
// "title" holds the English name. songKey() depends on exactly this split when it reads the record
// back.
QVariantMap songJson(const Song &s)
{
    QVariantList categories;
    for (const MusicCategory &c : s.categories)
        categories.append(QVariantMap{{"id", c.id}, {"name", c.name}, {"fa_name", c.faName}});
    return {{"id", s.uuid},
            {"index", s.id},
            {"name", s.name},
            {"title", s.enName},
            {"artist_name", s.artist},
            {"artist_id", s.artistId},
            {"file_size", s.size},
            {"image_size", s.imageSize},
            {"is_liked_by_user", s.likedByUser ? 1 : 0},
            {"path", s.path},
            {"cover", s.cover},
            {"special_cover", s.specialCover},
            {"categories", categories}};
}

QVariantMap playlistJson(const Playlist &p)
{
    QVariantMap m{{"id", p.id},
                  {"name", p.name},
                  {"cover", p.cover},
                  {"special_cover", p.specialCover},
                  {"user_id", p.userId},
                  {"user_name", p.userName},
                  {"public", p.isPublic ? 1 : 0},
                  {"in_playlist", p.inPlaylist ? QStringLiteral("1") : QStringLiteral("0")}};
    // The key is left out rather than written as 0 when the playlist is not followed, the same
    // form catalogue_follow::mark() gives the reply row.
    if (p.followed)
        m.insert(QStringLiteral("followed_by_user"), 1);
    return m;
}

QVariantMap albumJson(const Album &a)
{
    return {{"id", a.id},          {"name", a.name},          {"fa_name", a.faName},
            {"cover", a.cover},    {"artist_name", a.artistName}, {"artist_id", a.artistId}};
}

QVariantMap artistJson(const Artist &a)
{
    QVariantMap m{{"id", a.id},       {"name", a.name},
                  {"fa_name", a.faName}, {"cover", a.cover},
                  {"special_cover", a.specialCover}};
    if (a.followed)
        m.insert(QStringLiteral("followed_by_user"), 1);
    return m;
}

// Tells the two record forms apart by the type of each value, not only by its key. Both {"id":
// "ab12", "index": 57} and {"uuid": "ab12", "id": 57} give uuid "ab12" and id 57.
SongKey songKey(const QVariantMap &record)
{
    SongKey k;
    const QVariant id = record.value(QStringLiteral("id"));
    const QVariant uuid = record.value(QStringLiteral("uuid"));
    const QVariant index = record.value(QStringLiteral("index"));
    const auto isText = [](const QVariant &v) { return v.typeId() == QMetaType::QString; };
    if (isText(uuid))
        k.uuid = uuid.toString();
    else if (isText(id))
        k.uuid = id.toString();
    // `ok` stays false when neither branch finds a number, and toInt() clears it when a conversion
    // fails and returns 0. Both cases end as -1, so that a failed read does not pass for song 0;
    // SongPlaylists::toggle() refuses negative ids.
    bool ok = false;
    if (index.isValid() && !isText(index))
        k.id = index.toInt(&ok);
    else if (id.isValid() && !isText(id))
        k.id = id.toInt(&ok);
    if (!ok)
        k.id = -1;
    k.name = record.value(QStringLiteral("name")).toString();
    if (k.name.isEmpty())
        k.name = record.value(QStringLiteral("title")).toString();
    return k;
}

} // namespace catalogue_views

// ----- CatalogueViewBase -----

CatalogueViewBase::CatalogueViewBase(AccountServices &account, QObject *parent) : QObject(parent), m_account(account)
{
}

void CatalogueViewBase::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    emit zoneChanged();
}

void CatalogueViewBase::setItemId(int id)
{
    if (id == m_itemId)
        return;
    m_itemId = id;
    emit zoneChanged();
}

// Looks the player up afresh on each call, so a change of zone or account needs no update here.
// The result is null when nobody is signed in, when no building has the id, or when the item found
// is not a MusicPlayer. The first building with the id decides.
std::shared_ptr<MusicPlayer> CatalogueViewBase::player() const
{
    const std::shared_ptr<User> &user = m_account.signedInAccount();
    if (!user)
        return nullptr;
    for (const std::shared_ptr<Building> &b : user->buildings)
        if (b && b->id == m_buildingId)
            return std::dynamic_pointer_cast<MusicPlayer>(b->findItem(m_itemId));
    return nullptr;
}

// ----- CatalogueSearch -----

struct CatalogueSearch::Pages
{
    CataloguePages<Song> songs;
    CataloguePages<Artist> artists;
    CataloguePages<Album> albums;
    CataloguePages<Playlist> playlists;

    // A kind outside the enum falls back to songs, so the reference returned is always valid.
    CataloguePageRun &of(int kind)
    {
        switch (kind) {
        case Artists: return artists;
        case Albums: return albums;
        case Playlists: return playlists;
        default: return songs;
        }
    }
    const CataloguePageRun &of(int kind) const { return const_cast<Pages *>(this)->of(kind); }

    // Fresh holders: pages still under way go to the old ones.
    void restart()
    {
        // All four restart, not just the kind shown, so a late reply of any kind fails its
        // generation check in take().
        songs.restart();
        artists.restart();
        albums.restart();
        playlists.restart();
    }
};

CatalogueSearch::CatalogueSearch(QObject *parent) : CatalogueSearch(viewSession(), parent) {}

CatalogueSearch::CatalogueSearch(AccountServices &account, QObject *parent)
    : CatalogueViewBase(account, parent), m_pages(std::make_unique<Pages>()), m_results(kCardRoles)
{
    // The record is marked in place and the rows are left alone, because no card role shows the
    // followed state; the next record(key) reads it. Any kind other than ArtistKind is taken as a
    // playlist.
    connect(&CatalogueFollowNews::instance(), &CatalogueFollowNews::changed, this,
            [this](int kind, int recordId, bool following) {
                if (kind == CatalogueFollow::ArtistKind)
                    catalogue_follow::mark(m_pages->artists.holder().models, recordId, following);
                else
                    catalogue_follow::mark(m_pages->playlists.holder().models, recordId, following);
            });
}

// Defaulted here and not in the header, because the unique_ptr needs the complete Pages type to
// delete it.
CatalogueSearch::~CatalogueSearch() = default;

// Changes only the text typed. Pages of the search shown go on with m_query, which newSearch()
// alone replaces.
void CatalogueSearch::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit changed();
}

bool CatalogueSearch::searching() const { return m_pages->of(m_kind).loading(); }
bool CatalogueSearch::loadingMore() const { return m_pages->of(m_kind).loadingMore(); }
bool CatalogueSearch::finished() const { return m_pages->of(m_kind).finished(); }

int CatalogueSearch::count(int kind) const
{
    switch (kind) {
    case Songs: return int(m_pages->songs.records().size());
    case Artists: return int(m_pages->artists.records().size());
    case Albums: return int(m_pages->albums.records().size());
    case Playlists: return int(m_pages->playlists.records().size());
    default: return 0;
    }
}

void CatalogueSearch::search(const QString &text)
{
    setText(text);
    newSearch();
}

void CatalogueSearch::newSearch()
{
    m_searched = false;
    // Text of blanks only becomes empty here, and fetch() then answers without a request.
    m_query = m_text.trimmed();
    // The order matters: the restart gives empty holders, refreshRows() then clears the cards from
    // them, and fetch() asks for page 1 into the new holder and emits changed().
    m_pages->restart();
    refreshRows();
    fetch(false);
}

void CatalogueSearch::setKind(int kind)
{
    if (kind < Songs || kind > Playlists || kind == m_kind)
        return;
    m_kind = kind;
    // Set before newSearch() because fetch() emits changed() in each of its paths, and the views
    // should already see the switch then. The reply that is accepted clears it.
    m_switching = true;
    newSearch();
}

void CatalogueSearch::loadMore()
{
    // m_searched is false until the first page has been answered, so no later page can be asked
    // for ahead of it.
    if (!m_searched || m_query.isEmpty() || !m_pages->of(m_kind).mayAsk())
        return;
    fetch(true);
}

void CatalogueSearch::fetch(bool more)
{
    const int kind = m_kind;
    // The kind is captured because m_kind may have changed when the reply comes. Once take()
    // accepts, no restart has happened since the request, and as setKind() always restarts, m_kind
    // is still this kind and refreshRows() shows the right list.
    const auto finish = [this, kind](int generation) {
        if (!m_pages->of(kind).take(generation))
            return; // a page of a search since replaced
        m_searched = true;
        m_switching = false;
        refreshRows();
        emit changed();
    };
    // No request leaves, so the search ends within this call. take() accepts the current
    // generation even though nothing was asked. The views get two signals: the first with
    // `searched` still false, the second with it true and no results.
    if (m_query.isEmpty()) {
        emit changed();
        finish(m_pages->of(kind).generation());
        return;
    }
    MusicManager catalogue(m_account, this);
    switch (kind) {
    case Songs: {
        SongQuery q;
        q.sort = MusicSortType::newest;
        q.name = m_query;
        // askPage() marks the list busy before the request leaves. The callback holds a copy of
        // the ticket, which keeps the holder alive even if a restart drops it meanwhile. The list
        // passed to the callback is ignored, as the rows come from the holder.
        const auto t = m_pages->songs.askPage(more);
        catalogue.getSongs(q, t.holder.get(), [t, finish](const QList<Song> &) { finish(t.generation); });
        break;
    }
    case Artists: {
        ArtistQuery q;
        q.sort = MusicSortType::top;
        q.id = 0;
        q.name = m_query;
        const auto t = m_pages->artists.askPage(more);
        catalogue.getArtists(q, t.holder.get(), [t, finish](const QList<Artist> &) { finish(t.generation); });
        break;
    }
    case Albums: {
        AlbumQuery q;
        q.name = m_query;
        const auto t = m_pages->albums.askPage(more);
        catalogue.getAlbums(q, t.holder.get(), [t, finish](const QList<Album> &) { finish(t.generation); });
        break;
    }
    default: {
        PlaylistQuery q;
        q.sort = MusicSortType::top;
        q.name = m_query;
        const auto t = m_pages->playlists.askPage(more);
        catalogue.getPlayLists(q, t.holder.get(), [t, finish](const QList<Playlist> &) { finish(t.generation); });
        break;
    }
    }
    // Sent after askPage(), so that `searching` or `loadingMore` is seen to change.
    emit changed();
}

// Builds the rows of every page loaded so far, not just the new one. Playlists found by a search
// are not marked `own`, unlike those in PlaylistsTabModel.
void CatalogueSearch::refreshRows()
{
    switch (m_kind) {
    case Artists: m_results.setRows(m_pages->artists.rows(artistRow)); break;
    case Albums: m_results.setRows(m_pages->albums.rows(albumRow)); break;
    case Playlists:
        m_results.setRows(
            m_pages->playlists.rows([](const Playlist &p) { return cardRow(p.id, p.name, p.userName, p.cover); }));
        break;
    default: m_results.setRows(m_pages->songs.rows(songRow)); break;
    }
}

// m_results holds the cards of m_kind, so the key has to be looked up in that kind's records.
QVariantMap CatalogueSearch::record(const QString &key) const
{
    switch (m_kind) {
    case Artists: return recordAt(m_results, m_pages->artists.records(), key, &catalogue_views::artistJson);
    case Albums: return recordAt(m_results, m_pages->albums.records(), key, &catalogue_views::albumJson);
    case Playlists: return recordAt(m_results, m_pages->playlists.records(), key, &catalogue_views::playlistJson);
    default: return recordAt(m_results, m_pages->songs.records(), key, &catalogue_views::songJson);
    }
}

// True means the song was handed to the zone's player along with every song loaded so far. False
// means another kind is shown, the key is unknown or the zone has no player.
bool CatalogueSearch::play(const QString &key)
{
    if (m_kind != Songs)
        return false;
    const int row = m_results.indexOf(key);
    const QList<Song> &songs = m_pages->songs.records();
    const std::shared_ptr<MusicPlayer> zone = player();
    if (row < 0 || row >= songs.size() || !zone)
        return false;
    MusicManager::playAudio(*zone, songs.at(row), songs);
    return true;
}

// ----- PlaylistsTabModel -----

PlaylistsTabModel::PlaylistsTabModel(QObject *parent) : PlaylistsTabModel(viewSession(), parent) {}

PlaylistsTabModel::PlaylistsTabModel(AccountServices &account, QObject *parent)
    : CatalogueViewBase(account, parent), m_retry(account.clock()), m_lists(kCardRoles)
{
    connect(&CatalogueFollowNews::instance(), &CatalogueFollowNews::changed, this,
            [this](int kind, int recordId, bool following) {
                if (kind == CatalogueFollow::PlaylistKind)
                    catalogue_follow::mark(m_pages.holder().models, recordId, following);
            });
}

PlaylistsTabModel::~PlaylistsTabModel() = default;

void PlaylistsTabModel::start()
{
    // The first restart() sets started() for good, so this also does nothing after a setMine() or
    // reload() that came first.
    if (m_pages.started())
        return;
    reload();
}

void PlaylistsTabModel::setMine(bool mine)
{
    // Must be set before reload(), since fetch() picks the sort order from it.
    m_mine = mine;
    reload();
}

void PlaylistsTabModel::reload()
{
    // Drops a retry still waiting and puts the pause back to its first length, so the old list's
    // retry cannot fire into the new one.
    m_retry.reset();
    m_pages.restart();
    refreshRows();
    fetch(false);
}

void PlaylistsTabModel::loadMore()
{
    // Refused during a deletion, because a successful one reloads the list from page 1 anyway.
    if (m_deleting || !m_pages.mayAsk())
        return;
    fetch(m_pages.nextPage() > 1); // a first page that failed is asked again as one
}

void PlaylistsTabModel::fetch(bool more)
{
    // Ends a waiting retry, so that a loadMore() during the pause does not lead to a second
    // request later. Unlike reset() it keeps the length of the next pause, which lets the pauses
    // grow over several failures.
    m_retry.cancel();
    const CataloguePages<Playlist>::Ticket t = m_pages.askPage(more);
    emit changed();
    PlaylistQuery q;
    q.sort = m_mine ? MusicSortType::mine : MusicSortType::top;
    // Only the first page may begin with the favourites list.
    q.withFavorites = t.holder->page == 1;
    // First pages that fail in a row are asked for again after 2000, 4000, 8000, 16000 and then
    // 32000 ms each time. A later page that fails has nextPage() above 1, so it gets no retry of
    // its own and waits for the next loadMore().
    MusicManager(m_account, this).getPlayLists(q, t.holder.get(), [this, t](const QList<Playlist> &) {
        if (!m_pages.take(t.generation))
            return;
        // Still at page 1 and not finished: the call failed (see FirstPageRetry).
        if (!m_pages.finished() && m_pages.nextPage() == 1)
            m_retry.failed([this] {
                // Checked again because the state may have changed during the pause.
                if (!m_deleting && m_pages.mayAsk())
                    fetch(false);
            });
        else
            m_retry.reset();
        refreshRows();
        emit changed();
    });
}

void PlaylistsTabModel::refreshRows()
{
    // Read at each refresh, so `own` follows the account signed in at that moment.
    const int me = m_account.signedInId();
    m_lists.setRows(m_pages.rows([me](const Playlist &p) {
        return cardRow(p.id, p.name, p.userName, p.cover, false, ownPlaylist(p, me));
    }));
}

void PlaylistsTabModel::remove(int playlistId)
{
    // Makes busy() true and holds back loadMore() until the reply comes.
    m_deleting = true;
    emit changed();
    auto api = ApiManager::create(m_account, this, Urls::deletePlaylist, true,
                                  Json{{"id", std::to_string(playlistId)}});
    api->connect([this](const QString &text) {
        const std::optional<Json> reply = replyObject(text);
        const bool ok = reply && replyOk(*reply);
        // Cleared before any signal so that the views no longer read busy() as a deletion.
        // reload() emits changed() itself, hence the signal only in the other branch. removed()
        // comes last, when the list has already started over.
        m_deleting = false;
        if (ok)
            reload();
        else
            emit changed();
        emit removed(ok);
    });
}

QVariantMap PlaylistsTabModel::record(const QString &key) const
{
    return recordAt(m_lists, m_pages.records(), key, &catalogue_views::playlistJson);
}

// ----- PlaylistEditor -----

PlaylistEditor::PlaylistEditor(QObject *parent) : PlaylistEditor(viewSession(), parent) {}

PlaylistEditor::PlaylistEditor(AccountServices &account, QObject *parent) : QObject(parent), m_account(account) {}

void PlaylistEditor::setRecord(const QVariantMap &record)
{
    m_record = record;
    m_id.reset();
    bool ok = false;
    const int id = record.value(QStringLiteral("id")).toInt(&ok);
    // Only a positive numeric id means an existing playlist. {"id": 12, "name": "Road", "public":
    // 1} edits playlist 12, while an empty record starts a new private one without a name.
    if (ok && id > 0) {
        m_id = id;
        m_name = record.value(QStringLiteral("name")).toString();
        const QVariant isPublic = record.value(QStringLiteral("public"));
        // Accepts 1, "1", true and "true" as public; a missing value, 0, "0" and "false" are
        // private.
        m_public = isPublic.toInt() == 1 || isPublic.toBool();
    } else {
        m_name.clear();
        m_public = false;
    }
    m_failed = false;
    emit changed();
}

void PlaylistEditor::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit changed();
}

void PlaylistEditor::setPublic(bool on)
{
    if (on == m_public)
        return;
    m_public = on;
    emit changed();
}

bool PlaylistEditor::save()
{
    // A second call while a save runs returns false without done(), because the running save will
    // emit its own. An empty name does emit done(false), so a view waiting for an answer gets one.
    if (m_saving)
        return false;
    if (m_name.trimmed().isEmpty()) {
        emit done(false);
        return false;
    }
    Json params = Json::object();
    // The name is trimmed only in the request: "  Road " is sent as "Road" while m_name keeps the
    // blanks.
    params["name"] = m_name.trimmed().toStdString();
    params["public"] = m_public ? "1" : "0";
    if (m_id)
        params["id"] = std::to_string(*m_id);
    m_saving = true;
    m_failed = false;
    emit changed();
    auto api = ApiManager::create(m_account, this, Urls::createPlaylist, true, std::move(params));
    api->connect([this](const QString &text) {
        const std::optional<Json> reply = replyObject(text);
        // The server answers a save with the playlist it kept.
        const bool ok = reply && reply->contains("name");
        // The flags are set before both signals, so a handler of done() reads the final state and
        // may call save() again at once.
        m_saving = false;
        m_failed = !ok;
        emit changed();
        emit done(ok);
    });
    return true;
}

// ----- SongPlaylists -----

SongPlaylists::SongPlaylists(QObject *parent) : SongPlaylists(viewSession(), parent) {}

SongPlaylists::SongPlaylists(AccountServices &account, QObject *parent)
    : QObject(parent), m_account(account), m_lists(kCardRoles)
{
}

// Only stores the song; the caller has to call load() to fetch the playlists for it.
void SongPlaylists::setRecord(const QVariantMap &record)
{
    m_record = record;
    m_song = catalogue_views::songKey(record);
    emit changed();
}

void SongPlaylists::load()
{
    // Numbers each load so that only the newest reply is shown: if load 2 starts before load 1 has
    // answered, reply 1 is dropped. It is raised before the check for an empty uuid, so an older
    // reply cannot refill the lists cleared there.
    const int generation = ++m_generation;
    // The cards stay visible while the reply is on its way, but toggle() refuses to act on them
    // until m_loaded is true again.
    m_loaded = false;
    emit changed();
    if (m_song.uuid.isEmpty()) {
        m_playlists.clear();
        m_lists.clear();
        m_loaded = true;
        emit changed();
        return;
    }
    PlaylistQuery q;
    q.sort = MusicSortType::mine;
    q.songId = m_song.uuid;
    MusicManager(m_account, this).getPlayLists(q, nullptr, [this, generation](const QList<Playlist> &lists) {
        if (generation == m_generation)
            showLists(lists);
    });
}

void SongPlaylists::showLists(const QList<Playlist> &lists)
{
    m_playlists.clear();
    // Entries with id 0 are left out before the rows are built, not while building them, so that a
    // row's index still fits m_playlists in toggle().
    for (const Playlist &p : lists)
        if (p.id != 0)
            m_playlists.append(p);
    m_lists.setRows(cardRows(m_playlists, [](const Playlist &p) {
        return cardRow(p.id, p.name, p.userName, p.cover, false, true, p.inPlaylist);
    }));
    m_loaded = true;
    emit changed();
}

// One change at a time, and only on lists that are loaded. The playlists are asked for by the
// song's uuid but changed by its number, so a record without a usable number can be shown yet not
// toggled.
bool SongPlaylists::toggle(const QString &key)
{
    const int row = m_lists.indexOf(key);
    if (m_changing || !m_loaded || row < 0 || row >= m_playlists.size() || m_song.id < 0)
        return false;
    // The reference is used only to build the request. The callback does not capture it, since
    // load() ends in showLists(), which replaces the records.
    const Playlist &p = m_playlists.at(row);
    m_changing = true;
    auto api = ApiManager::create(m_account, this, p.inPlaylist ? Urls::removeFromPlaylist : Urls::addToPlaylist,
                                  true,
                                  Json{{"playlist_id", std::to_string(p.id)}, {"song_id", std::to_string(m_song.id)}});
    api->connect([this](const QString &text) {
        // Released whatever the reply, so a failed call does not block later toggles. Any JSON
        // object leads to a reload, even one that reports a refusal, because the fresh lists show
        // what the server really holds.
        m_changing = false;
        // Without a usable answer the marks shown are still the last known.
        if (replyObject(text))
            load();
    });
    return true;
}
