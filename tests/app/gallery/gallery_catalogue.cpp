#include "gallery/gallery_catalogue.h"

#include "classes/music_manager/music_manager.h"
#include "constants/app_config.h"
#include "models/api/api_manager.h"
#include "models/api/urls.h"
#include "models/user.h"
#include "items/catalogue_search_views.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/cloud_session.h"

#include <QMetaProperty>
#include <QObject>
#include <QQuickItem>
#include <QSet>
#include <QTest>

namespace {

constexpr int kCallMs = 10000;

// The account's own lists: a public one that holds the first songs (and is
// the one the playlist dialogs show), a private one that holds none.
struct OwnList
{
    const char *name;
    bool isPublic;
    std::vector<int> songs;
};
const OwnList kOwnLists[] = {{"Road trip", true, {1, 3, 5, 6, 8, 10}}, {"Evening", false, {}}};
// Liked songs (the playlists tab then offers the favourites list too) and a
// followed artist (the one the artist dialog shows).
const std::pair<Urls, int> kMarks[] = {{Urls::likeSong, 2}, {Urls::likeSong, 6}, {Urls::artistFollowChanged, 2}};

// True when `name` is a readable boolean property of `object` holding `value`.
bool flag(const QObject *object, const char *name, bool value)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0 || meta->property(index).metaType().id() != QMetaType::Bool)
        return false;
    return meta->property(index).read(object).toBool() == value;
}

// True when `object` has a "status" property of an enumeration whose value
// is called "Loading" (a picture fetched from the network, say).
bool statusLoading(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty("status");
    if (index < 0 || !meta->property(index).isEnumType())
        return false;
    const QMetaProperty status = meta->property(index);
    const char *key = status.enumerator().valueToKey(status.read(object).toInt());
    return key && qstrcmp(key, "Loading") == 0;
}

// The object, its children, and every item drawn under it with their
// children: a delegate a view made belongs to no object of the tree it is
// drawn in.
QSet<const QObject *> sceneObjects(QObject *root)
{
    QSet<const QObject *> seen;
    QList<QObject *> queue{root};
    while (!queue.isEmpty()) {
        QObject *object = queue.takeFirst();
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        queue += object->children();
        if (auto *item = qobject_cast<QQuickItem *>(object))
            for (QQuickItem *child : item->childItems())
                queue.append(child);
    }
    return seen;
}

} // namespace

GalleryCatalogue::GalleryCatalogue(Session &session)
    : m_session(session), m_awayMain(session.settings().mainServer), m_awaySecond(session.settings().secondServer)
{
}

GalleryCatalogue::~GalleryCatalogue() = default;

bool GalleryCatalogue::start(const std::shared_ptr<User> &user, QString *why)
{
    m_cloud = std::make_unique<CloudSession>(m_session);
    if (!m_cloud->start()) {
        *why = QStringLiteral("the cloud emulator did not start: ") + m_cloud->emulator.errorString();
        return false;
    }
    if (!m_cloud->signIn() || !m_session.auth().user()) {
        *why = QStringLiteral("no sign-in to the cloud emulator");
        return false;
    }
    const QString token = m_session.auth().user()->token;

    // One call at a time, each waited for (bounded): the emulator numbers the
    // lists in the order they are made.
    const auto waited = [this, why](const char *what, bool answered) {
        if (answered)
            return true;
        const std::vector<Json> log = m_cloud->emulator.requestLog();
        *why = QStringLiteral("the catalogue refused %1 (%2)")
                   .arg(QLatin1String(what),
                        log.empty() ? QStringLiteral("nothing asked") : QString::fromStdString(log.back().dump()));
        return false;
    };
    for (const OwnList &list : kOwnLists) {
        PlaylistEditor editor(m_session);
        editor.setName(QString::fromUtf8(list.name));
        editor.setPublic(list.isPublic);
        bool answered = false;
        bool ok = false;
        QObject::connect(&editor, &PlaylistEditor::done, [&](bool good) {
            answered = true;
            ok = good;
        });
        editor.save();
        if (!waited("a new playlist", QTest::qWaitFor([&] { return answered; }, kCallMs) && ok))
            return false;
        int id = 0;
        PlaylistQuery mine;
        mine.sort = MusicSortType::mine;
        mine.name = QString::fromUtf8(list.name);
        answered = false;
        MusicManager(m_session, &editor).getPlayLists(mine, nullptr, [&](const QList<Playlist> &found) {
            answered = true;
            id = found.isEmpty() ? 0 : found.first().id;
        });
        if (!waited("the new playlist's id", QTest::qWaitFor([&] { return answered; }, kCallMs) && id > 0))
            return false;
        for (const int song : list.songs) {
            Playlist playlist;
            playlist.id = id;
            answered = false;
            MusicManager(m_session, &editor).addRemoveFromPlaylist(playlist, song, [&](bool good) {
                answered = true;
                ok = good;
            });
            if (!waited("a song added to a playlist", QTest::qWaitFor([&] { return answered; }, kCallMs) && ok))
                return false;
        }
    }
    for (const auto &[url, id] : kMarks) {
        QObject context;
        bool answered = false;
        bool ok = false;
        ApiManager::create(m_session, &context, url, true, Json{{"id", std::to_string(id)}})
            ->connect([&](const QString &text) {
                answered = true;
                ok = !text.isEmpty();
            });
        if (!waited("a like or a follow", QTest::qWaitFor([&] { return answered; }, kCallMs) && ok))
            return false;
    }

    // The gallery's own reading of the same account, with the token, is the
    // session's user again; the catalogue stays out of reach until asked for.
    user->token = token;
    m_session.auth().setUser(user);
    pointAway();
    m_started = true;
    return true;
}

void GalleryCatalogue::pointAtCatalogue()
{
    if (!m_cloud)
        return;
    m_session.settings().mainServer = m_cloud->emulator.mainUrl().toString();
    m_session.settings().secondServer = m_cloud->emulator.secondUrl().toString();
}

void GalleryCatalogue::pointAway()
{
    m_session.settings().mainServer = m_awayMain;
    m_session.settings().secondServer = m_awaySecond;
}

std::optional<Song> GalleryCatalogue::song(int index)
{
    if (!m_started)
        return std::nullopt;
    pointAtCatalogue();
    QObject context;
    SongQuery q;
    q.id = index;
    bool answered = false;
    std::optional<Song> found;
    MusicManager(m_session, &context).getSongs(q, nullptr, [&](const QList<Song> &songs) {
        answered = true;
        if (!songs.isEmpty())
            found = songs.first();
    });
    (void)QTest::qWaitFor([&] { return answered; }, kCallMs);
    pointAway();
    return found;
}

bool GalleryCatalogue::waiting(QObject *root, QString *what)
{
    if (!root)
        return false;
    // What the catalogue's view models say while a call is under way: a list's
    // first or next page, a search, a dialog's songs, a playlist tab's page,
    // the now-playing song's record; and a cover still on its way.
    static const char *const underWay[] = {"loading", "loadingMore", "searching", "switching", "busy", "loadingArtist"};
    for (const QObject *object : sceneObjects(root)) {
        const char *still = nullptr;
        for (const char *name : underWay)
            if (flag(object, name, true))
                still = name;
        if (!still && flag(object, "loaded", false))
            still = "not loaded";
        if (!still && flag(object, "online", true) && flag(object, "hasSong", false))
            still = "no song record";
        if (!still && statusLoading(object))
            still = "a picture loading";
        if (still) {
            *what = QStringLiteral("%1 (%2)").arg(QString::fromLatin1(object->metaObject()->className()),
                                                  QLatin1String(still));
            return true;
        }
    }
    return false;
}
