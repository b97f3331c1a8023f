/*
 * Feeds the QML views of a music catalogue: paged lists of songs, artists and playlists, card
 * sizes worked out from the window's width, and the follow call. A fetch runs from fetchMore()
 * through the kind's request() to MusicManager, whose callback gives taken() a generation number;
 * taken() then rebuilds the rows or drops an overtaken reply. The paging state belongs to the
 * derived list and is shared with the base by reference. An agreed follow change goes out through
 * one process-wide signal object, and the artist and playlist lists update their stored records
 * from it.
 */
#include "items/catalogue_views.h"
#include "items/session_building.h"
#include "toolkit/view_session.h"

#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"
#include "models/items/music_player/music_player.h"
#include "services/session.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

// A reply row for QML: the same object, as QML's own values.
QVariant rowVariant(const Json &row)
{
    if (!row.is_object())
        return {};
    // The two JSON libraries share no types, so the row crosses as text: dumped by one, parsed by
    // Qt.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json::dump(row)));
    return doc.isObject() ? QVariant(doc.object().toVariantMap()) : QVariant();
}

constexpr qreal kWideWindow = 768;

} // namespace

// ----- MusicSort -----

QString MusicSort::titleKey(int sort)
{
    switch (toCore(sort)) {
    case MusicSortType::top: return QStringLiteral("catalogueSortTop");
    case MusicSortType::newest: return QStringLiteral("catalogueSortNewest");
    case MusicSortType::popular: return QStringLiteral("catalogueSortPopular");
    case MusicSortType::mine: return QStringLiteral("catalogueSortMine");
    case MusicSortType::userStyle: return QStringLiteral("catalogueSortUserStyle");
    case MusicSortType::exclusive: return QStringLiteral("catalogueSortExclusive");
    }
    return {};
}

// The cast relies on Value and MusicSortType listing the orders in the same sequence. A number
// from outside the range, such as -1 or 9, becomes top, so a bad value from QML never reaches the
// switch or a query.
MusicSortType MusicSort::toCore(int sort)
{
    return sort >= Top && sort <= Exclusive ? MusicSortType(sort) : MusicSortType::top;
}

// ----- MusicSortChoices -----

MusicSortChoices::MusicSortChoices(QObject *parent) : MusicSortChoices(viewSession(), parent) {}

MusicSortChoices::MusicSortChoices(Session &session, QObject *parent)
    : KeyedListModel({"label"}, parent), m_session(session)
{
    refill();
}

void MusicSortChoices::setWithUserStyle(bool on)
{
    if (on == m_userStyle)
        return;
    m_userStyle = on;
    refill();
    emit changed();
}

// Titles are looked up here, once per refill. The key is the order's number as text, so Newest has
// key "1", and a view turns the key back into a sort value.
void MusicSortChoices::refill()
{
    Rows rows;
    QList<int> sorts{MusicSort::Top, MusicSort::Newest, MusicSort::Popular};
    if (m_userStyle)
        sorts.append(MusicSort::UserStyle);
    for (int s : sorts)
        rows.append({QString::number(s), {m_session.text(MusicSort::titleKey(s).toLatin1().constData())}});
    setRows(std::move(rows));
}

// ----- MusicCardSizes -----

qreal MusicCardSizes::firstWidth(qreal window, qreal available)
{
    if (window <= 100)
        return std::max<qreal>(0, available);
    return window >= kWideWindow ? 150 : 100;
}

// With a 320 card, a window of 800 gives 400 and one of 500 gives 320. A 300 card stays 300 in
// both. A window of exactly 320 is not wider than the card, so it takes the available width, never
// below 0.
qreal MusicCardSizes::secondWidthFor(qreal window, qreal cardWidth, qreal available)
{
    if (window > cardWidth)
        return cardWidth == 320 && window >= kWideWindow ? 400 : cardWidth;
    return std::max<qreal>(0, available);
}

qreal MusicCardSizes::secondHeightFor(qreal cardHeight) { return std::min<qreal>(cardHeight, 300); }

qreal MusicCardSizes::thirdWidth(qreal window, qreal available)
{
    if (window >= kWideWindow)
        return 400;
    if (window > 320)
        return 320;
    return std::max<qreal>(0, available);
}

qreal MusicCardSizes::columnWidth(qreal window) { return std::clamp<qreal>(window, 0, 1300); }

// Fewer columns get more rows: 6 rows up to two columns, 3 up to four, 2 up to six, then 1, so the
// rows come out full. A window of 800 has floor(800 / 163) = 4 columns and shows 12 songs; 400 has
// floor(400 / 113) = 3 and shows 9; 1300 or more has 7 and shows 7.
int MusicCardSizes::newSongCount(qreal window)
{
    const qreal step = window >= kWideWindow ? 163 : 113;
    const int columns = int(std::floor(columnWidth(window) / step));
    if (columns <= 0)
        return 0;
    if (columns <= 2)
        return columns * 6;
    if (columns <= 4)
        return columns * 3;
    if (columns <= 6)
        return columns * 2;
    return columns;
}

// ----- CatalogueList -----

CatalogueList::CatalogueList(Session &session, CataloguePageRun &run, QObject *parent)
    : KeyedListModel({"recordId", "title", "subTitle", "cover", "specialCover"}, parent), m_session(session),
      m_run(run), m_retry(session.clock())
{
    // Passing this as the context ends the connection with the list. The lambda makes a virtual
    // call, so the news reaches the override of the kind.
    connect(&CatalogueFollowNews::instance(), &CatalogueFollowNews::changed, this,
            [this](int kind, int recordId, bool following) { followChanged(kind, recordId, following); });
}

CatalogueList::~CatalogueList() = default;

void CatalogueList::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    emit zoneChanged();
}

void CatalogueList::setItemId(int id)
{
    if (id == m_itemId)
        return;
    m_itemId = id;
    emit zoneChanged();
}

void CatalogueList::setSort(int sort)
{
    if (sort == m_sort)
        return;
    m_sort = sort;
    // restart() emits stateChanged itself, so the signal is sent here only when the list has not
    // started.
    if (m_run.started())
        restart();
    else
        emit stateChanged();
}

void CatalogueList::setOnlySpecials(bool on)
{
    if (on == m_onlySpecials)
        return;
    // Rows already received stay; the new value is read when the next page is requested.
    m_onlySpecials = on;
    emit stateChanged();
}

void CatalogueList::setLimitation(int n)
{
    // Zero and negative sizes are ignored and the previous one is kept.
    if (n == m_limitation || n <= 0)
        return;
    m_limitation = n;
    emit stateChanged();
}

QString CatalogueList::sortTitle() const
{
    return m_session.text(MusicSort::titleKey(m_sort).toLatin1().constData());
}

void CatalogueList::start()
{
    if (!m_run.started())
        restart();
}

void CatalogueList::restart()
{
    // Retry state of the old list goes first, so that the new page 1 starts with a clean count and
    // no pause left over from before.
    m_retry.reset();
    m_run.restart(); // a page still under way for the old list is dropped
    clear();
    emit stateChanged();
    fetchMore();
}

void CatalogueList::fetchMore()
{
    if (!m_run.mayAsk())
        return;
    m_retry.cancel(); // asked now: a pause still waiting has nothing left to do
    // The flag is false for page 1 and true for later ones. The run must be marked before
    // request(), which takes its ticket from it, and before the signal, so views read the new
    // loading state.
    m_run.ask(m_run.nextPage() > 1);
    emit stateChanged();
    request();
}

bool CatalogueList::taken(int generation)
{
    // A reply from before a restart ends here: no rows, no signals, and the retry of the current
    // list is left alone.
    if (!m_run.take(generation))
        return false;
    // A failed call leaves the holder as it was: still at page 1 and not
    // finished, the first page did not come.
    if (!m_run.finished() && m_run.nextPage() == 1)
        m_retry.failed([this] { fetchMore(); });
    else
        m_retry.reset();
    // The rows are rebuilt from all records, not appended, and are in place before the signals, so
    // a handler already sees the new page.
    setRows(allRows());
    emit stateChanged();
    emit pageTaken();
    return true;
}

QVariant CatalogueList::record(const QString &key) const
{
    // The row's index is used directly as the record's index, so allRows() must give one row per
    // record, in the records' order.
    const int index = indexOf(key);
    return index < 0 ? QVariant() : rowVariant(m_run.recordRow(index));
}

// ----- CatalogueSongs -----

CatalogueSongs::CatalogueSongs(QObject *parent) : CatalogueSongs(viewSession(), parent) {}

CatalogueSongs::CatalogueSongs(Session &session, QObject *parent) : CatalogueList(session, m_pages, parent) {}

CatalogueSongs::~CatalogueSongs() = default;

void CatalogueSongs::setOnlyNewMusics(bool on)
{
    if (on == m_onlyNew)
        return;
    m_onlyNew = on;
    emit stateChanged();
}

void CatalogueSongs::addPage(const QList<Song> &songs)
{
    // The holder is filled first because taken() builds the rows from it. The current generation
    // is passed, so the page counts as belonging to the present list.
    m_pages.holder().addMoreModels(songs);
    taken(m_pages.generation());
}

void CatalogueSongs::request()
{
    SongQuery q;
    q.sort = MusicSort::toCore(sort());
    q.onlyNewMusics = m_onlyNew;
    q.onlySpecials = onlySpecials();
    // The callback captures the ticket by value, which keeps the holder alive until the reply even
    // if the list restarts. Its own list argument is ignored, as the rows are read from the pages.
    const CataloguePages<Song>::Ticket t = m_pages.ticket();
    MusicManager(m_session, this).getSongs(q, t.holder.get(), [this, t](const QList<Song> &) { taken(t.generation); });
}

CatalogueList::Rows CatalogueSongs::allRows() const
{
    return m_pages.rows([](const Song &s) -> Row {
        // The key comes first, then the values in the order of the roles given to the base
        // constructor.
        return {QString::number(s.id), {s.id, s.name, s.artist, s.cover, s.specialCover}};
    });
}

bool CatalogueSongs::play(const QString &key)
{
    const int index = indexOf(key);
    const QList<Song> &songs = m_pages.records();
    if (index < 0 || index >= songs.size())
        return false;
    const std::shared_ptr<Building> building = sessionBuilding(m_session, buildingId());
    // The cast gives null when the item is missing or is not a music player, and play() then
    // answers false.
    const std::shared_ptr<MusicPlayer> player =
        building ? std::dynamic_pointer_cast<MusicPlayer>(building->findItem(itemId())) : nullptr;
    if (!player)
        return false;
    MusicManager::playAudio(*player, songs.at(index), songs);
    return true;
}

// ----- CatalogueArtists -----

CatalogueArtists::CatalogueArtists(QObject *parent) : CatalogueArtists(viewSession(), parent) {}

CatalogueArtists::CatalogueArtists(Session &session, QObject *parent) : CatalogueList(session, m_pages, parent) {}

CatalogueArtists::~CatalogueArtists() = default;

void CatalogueArtists::request()
{
    ArtistQuery q;
    q.sort = MusicSort::toCore(sort());
    q.limitation = limitation();
    q.onlySpecials = onlySpecials();
    const CataloguePages<Artist>::Ticket t = m_pages.ticket();
    MusicManager(m_session, this).getArtists(q, t.holder.get(), [this, t](const QList<Artist> &) {
        taken(t.generation);
    });
}

void CatalogueArtists::followChanged(int kind, int recordId, bool following)
{
    // Artist and playlist ids may coincide, so the kind is checked before the id. The rows need no
    // rebuild: following is not one of their roles.
    if (kind == CatalogueFollow::ArtistKind)
        catalogue_follow::mark(m_pages.holder().models, recordId, following);
}

CatalogueList::Rows CatalogueArtists::allRows() const
{
    return m_pages.rows([](const Artist &a) -> Row {
        // The second name, faName, fills the subTitle role.
        return {QString::number(a.id), {a.id, a.name, a.faName, a.cover, a.specialCover}};
    });
}

// ----- CataloguePlaylists -----

CataloguePlaylists::CataloguePlaylists(QObject *parent) : CataloguePlaylists(viewSession(), parent) {}

CataloguePlaylists::CataloguePlaylists(Session &session, QObject *parent)
    : CatalogueList(session, m_pages, parent)
{
}

CataloguePlaylists::~CataloguePlaylists() = default;

void CataloguePlaylists::request()
{
    PlaylistQuery q;
    q.sort = MusicSort::toCore(sort());
    q.limitation = limitation();
    q.onlySpecials = onlySpecials();
    const CataloguePages<Playlist>::Ticket t = m_pages.ticket();
    MusicManager(m_session, this).getPlayLists(q, t.holder.get(), [this, t](const QList<Playlist> &) {
        taken(t.generation);
    });
}

void CataloguePlaylists::followChanged(int kind, int recordId, bool following)
{
    if (kind == CatalogueFollow::PlaylistKind)
        catalogue_follow::mark(m_pages.holder().models, recordId, following);
}

CatalogueList::Rows CataloguePlaylists::allRows() const
{
    return m_pages.rows([](const Playlist &p) -> Row {
        // The user's name fills the subTitle role.
        return {QString::number(p.id), {p.id, p.name, p.userName, p.cover, p.specialCover}};
    });
}

// ----- CatalogueFollow -----

CatalogueFollow::CatalogueFollow(QObject *parent) : CatalogueFollow(viewSession(), parent) {}

CatalogueFollow::CatalogueFollow(Session &session, QObject *parent) : QObject(parent), m_session(session) {}

void CatalogueFollow::setKind(Kind k)
{
    if (k == m_kind)
        return;
    m_kind = k;
    emit changed();
}

void CatalogueFollow::setRecordId(int id)
{
    if (id == m_id)
        return;
    m_id = id;
    emit changed();
}

void CatalogueFollow::setFollowing(bool on)
{
    if (on == m_following)
        return;
    m_following = on;
    emit changed();
}

bool CatalogueFollow::guest() const { return guestIn(m_session); }

bool CatalogueFollow::guestIn(Session &session)
{
    // Either mark makes a guest: the session's guest link, or the role the
    // account was given.
    const std::shared_ptr<User> &user = session.auth().user();
    // The null test comes first because the other two read through the pointer.
    return !user || user->guest || user->isGuest();
}

bool CatalogueFollow::toggle()
{
    if (m_busy || guest())
        return false;
    m_busy = true;
    emit changed();
    const Urls url = m_kind == PlaylistKind ? Urls::playlistFollowChanged : Urls::artistFollowChanged;
    // Only the id is sent, as text ("3" for 3), without the wanted state; the new state is learned
    // from the reply.
    auto api = ApiManager::create(m_session, this, url, true, Json{{"id", std::to_string(m_id)}});
    api->connect([this](const QString &text) {
        // Cleared before the signals below, so a handler of changed or done may call toggle()
        // again.
        m_busy = false;
        const std::optional<Json> reply = text.isEmpty() ? std::nullopt : json::parse(text);
        bool ok = false;
        if (reply && reply->is_object()) {
            const auto msg = reply->find("msg");
            ok = msg != reply->end() && msg->is_string() && msg->get<std::string>() == "ok";
            if (ok) {
                const auto state = reply->find("following");
                // An "ok" reply whose "following" is missing or not a boolean counts as not
                // following: {"msg":"ok"} gives false.
                m_following = state != reply->end() && state->is_boolean() && state->get<bool>();
                emit CatalogueFollowNews::instance().changed(m_kind, m_id, m_following);
            }
        }
        emit changed();
        emit done(ok);
    });
    // True means the call was sent; whether the server agreed comes later with done().
    return true;
}

// ----- CatalogueFollowNews -----

CatalogueFollowNews &CatalogueFollowNews::instance()
{
    // Made on first use and shared by all lists and follow objects, so senders and receivers need
    // not know each other.
    static CatalogueFollowNews news;
    return news;
}
