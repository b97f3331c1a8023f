// The catalogue's search tab, playlists tab and playlist dialogs against the
// cloud emulator, which records every query string: search paging to the
// end, a change of kind emptying all four lists, a late page of an older
// search dropped, the favourites list asked on the first page only, the
// user's own playlists paged and reloaded from page 1, who gets edit and
// delete, deletion, what a save sends and a failed save reported as such,
// and adding a song to a playlist and taking it out again.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "items/catalogue_search_views.h"
#include "support/cloud_session.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int kWaitMs = 10000;
const QString kSongs = QStringLiteral("/api/musicManager/songs/getSongs");
const QString kArtists = QStringLiteral("/api/musicManager/artists/getArtists");
const QString kAlbums = QStringLiteral("/api/musicManager/albums/getAlbums");
const QString kLists = QStringLiteral("/api/musicManager/playlists/getPlaylists");
const QString kCreate = QStringLiteral("/api/musicManager/playlists/createPlaylist");
const QString kDelete = QStringLiteral("/api/musicManager/playlists/deletePlaylist");

} // namespace

class TestCatalogueSearchViews : public QObject
{
    Q_OBJECT

    QString lastQuery(const QString &path)
    {
        const std::optional<Json> line = m_cloud->lastRequest(path);
        return line ? QString::fromStdString(line->value("rawQuery", std::string())) : QString();
    }

    bool searchDone(CatalogueSearch &s)
    {
        return QTest::qWaitFor([&] { return !s.searching() && !s.loadingMore(); }, kWaitMs);
    }

    // Saves a playlist; the server's word, or none when nothing came.
    std::optional<bool> save(PlaylistEditor &editor)
    {
        std::optional<bool> answer;
        QMetaObject::Connection c = connect(&editor, &PlaylistEditor::done, this, [&](bool ok) { answer = ok; });
        editor.save();
        (void)QTest::qWaitFor([&] { return answer.has_value(); }, kWaitMs);
        disconnect(c);
        return answer;
    }

    bool listDone(PlaylistsTabModel &p)
    {
        return QTest::qWaitFor([&] { return !p.busy() && !p.loadingMore(); }, kWaitMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_cloud = std::make_unique<CloudSession>();
        QVERIFY2(m_cloud->start(), qPrintable(m_cloud->emulator.errorString()));
        QVERIFY(m_cloud->signIn());
        QVERIFY(m_cloud->session().signedInId() != 0);
    }
    void cleanupTestCase() { m_cloud.reset(); }
    void cleanup() { QVERIFY(m_cloud->emulator.clearOverrides()); }

    // 48 songs match: two pages of 24, then an empty page ends the list and
    // scrolling further asks nothing.
    void searchPaging()
    {
        CatalogueSearch s(m_cloud->session());
        s.search(QStringLiteral("Song"));
        QVERIFY(s.searching());
        QVERIFY(!s.searched());
        QVERIFY(searchDone(s));
        QVERIFY(s.searched());
        QCOMPARE(s.results()->count(), 24);
        QCOMPARE(lastQuery(kSongs), QStringLiteral("type=newest&only_specials=0&only_favorites=0&only_new_musics=0"
                                                   "&page=1&limitation=24&name=Song"));
        s.loadMore();
        QVERIFY(s.loadingMore());
        QVERIFY(searchDone(s));
        QVERIFY(lastQuery(kSongs).contains(QStringLiteral("&page=2&")));
        QCOMPARE(s.results()->count(), 48);
        s.loadMore();
        QVERIFY(searchDone(s));
        QVERIFY(lastQuery(kSongs).contains(QStringLiteral("&page=3&")));
        QVERIFY(s.finished());
        QCOMPARE(s.results()->count(), 48);
        const int asked = m_cloud->requestCount(kSongs);
        s.loadMore();
        QVERIFY(!s.loadingMore());
        QTest::qWait(50);
        QCOMPARE(m_cloud->requestCount(kSongs), asked);

        // The record behind a card, as the dialogs take it.
        const QVariantMap song = s.record(s.results()->keyAt(0));
        QCOMPARE(song.value("id").typeId(), int(QMetaType::QString));
        QVERIFY(song.value("id").toString().startsWith(QStringLiteral("song-")));
        QCOMPARE(song.value("index").toInt(), s.results()->value(0, QStringLiteral("recordId")).toInt());
    }

    // A song card plays the song in the zone with the songs shown around it;
    // other kinds play nothing.
    void tapPlays()
    {
        QStringList sent;
        m_cloud->session().links().setSink([&](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
            sent << QString::fromStdString(json::dump(c.toJson()));
        });
        CatalogueSearch s(m_cloud->session());
        s.setBuildingId(1);
        s.setItemId(112);
        s.search(QStringLiteral("Song"));
        QVERIFY(searchDone(s));
        QVERIFY(s.play(s.results()->keyAt(2)));
        m_cloud->session().links().setSink({});
        QCOMPARE(sent.size(), 1);
        const Json play = json::parse(sent.first().toStdString()).value_or(Json());
        QVERIFY2(play.contains("listArray") && play["listArray"].is_array(), qPrintable(sent.first()));
        QVERIFY(!play["listArray"].empty());
        s.setKind(1);
        QVERIFY(searchDone(s));
        QVERIFY(!s.play(s.results()->keyAt(0)));
    }

    void emptyTextAsksNothing()
    {
        CatalogueSearch s(m_cloud->session());
        const int asked = m_cloud->requestCount(kSongs);
        s.search(QStringLiteral("   "));
        QVERIFY(searchDone(s));
        QVERIFY(s.searched());
        QCOMPARE(s.results()->count(), 0);
        s.loadMore();
        QTest::qWait(50);
        QCOMPARE(m_cloud->requestCount(kSongs), asked);
    }

    // Another kind: all four lists empty at once, the same text searched in
    // the new kind only, the kind choice hidden (switching) until it ends.
    void kindChangeResets_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("artists") << 1 << kArtists << "type=top&only_specials=0&page=1&limitation=24&name=a";
        QTest::newRow("albums") << 2 << kAlbums << "type=top&page=1&limitation=24&name=a";
        QTest::newRow("playlists") << 3 << kLists << "type=top&only_specials=0&with_favorites=0&page=1&limitation=24&name=a";
    }
    void kindChangeResets()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QString, query);
        CatalogueSearch s(m_cloud->session());
        s.search(QStringLiteral("a"));
        QVERIFY(searchDone(s));
        QVERIFY(s.count(0) > 0);
        const int songsAsked = m_cloud->requestCount(kSongs);
        s.setKind(kind);
        QVERIFY(s.switching());
        QVERIFY(s.searching());
        for (int k = 0; k < 4; ++k)
            QCOMPARE(s.count(k), 0);
        QCOMPARE(s.results()->count(), 0);
        QVERIFY(searchDone(s));
        QVERIFY(!s.switching());
        QCOMPARE(s.kind(), kind);
        QCOMPARE(lastQuery(path), query);
        QVERIFY(s.count(kind) > 0);
        QCOMPARE(s.results()->count(), s.count(kind));
        QCOMPARE(s.count(0), 0);
        QCOMPARE(m_cloud->requestCount(kSongs), songsAsked);
        QVERIFY(!s.record(s.results()->keyAt(0)).value("name").toString().isEmpty());
        // The kind shown again: nothing happens.
        const int asked = m_cloud->requestCount(path);
        s.setKind(kind);
        QVERIFY(!s.searching());
        QTest::qWait(50);
        QCOMPARE(m_cloud->requestCount(path), asked);
    }

    // The songs page of a search replaced before it came never shows.
    void latePageDropped()
    {
        CatalogueSearch s(m_cloud->session());
        const int asked = m_cloud->requestCount(kSongs);
        s.search(QStringLiteral("a"));
        s.setKind(2);
        QVERIFY(searchDone(s));
        QVERIFY(QTest::qWaitFor([&] { return m_cloud->requestCount(kSongs) > asked; }, kWaitMs));
        QTest::qWait(100); // the songs reply has had its time
        QCOMPARE(s.count(0), 0);
        QVERIFY(s.count(2) > 0);
        QCOMPARE(s.results()->count(), s.count(2));
        QVERIFY(s.results()->value(0, QStringLiteral("title")).toString().startsWith(QStringLiteral("Album")));
    }

    // Save: "name", "public" and, editing, "id"; the answer is the server's.
    void editor()
    {
        PlaylistEditor fresh(m_cloud->session());
        QVERIFY(!fresh.editing());
        fresh.setName(QStringLiteral("Road mix"));
        fresh.setPublic(true);
        QCOMPARE(save(fresh), std::optional<bool>(true));
        QCOMPARE(lastQuery(kCreate), QStringLiteral("name=Road+mix&public=1"));

        // Find it among the user's own and edit it.
        PlaylistsTabModel mine(m_cloud->session());
        mine.setMine(true);
        QVERIFY(listDone(mine));
        QVERIFY(mine.lists()->count() >= 1);
        const QVariantMap record = mine.record(mine.lists()->keyAt(mine.lists()->count() - 1));
        QCOMPARE(record.value("name").toString(), QStringLiteral("Road mix"));
        QCOMPARE(record.value("public").toInt(), 1);
        PlaylistEditor edit(m_cloud->session());
        edit.setRecord(record);
        QVERIFY(edit.editing());
        QCOMPARE(edit.name(), QStringLiteral("Road mix"));
        QVERIFY(edit.isPublic());
        edit.setName(QStringLiteral("Road mix 2"));
        edit.setPublic(false);
        QCOMPARE(save(edit), std::optional<bool>(true));
        QCOMPARE(lastQuery(kCreate),
                 QStringLiteral("name=Road+mix+2&public=0&id=%1").arg(record.value("id").toInt()));
        QVERIFY(!edit.failed());

        // An empty name sends nothing and answers false.
        const int asked = m_cloud->requestCount(kCreate);
        edit.setName(QStringLiteral("  "));
        QCOMPARE(save(edit), std::optional<bool>(false));
        QCOMPARE(m_cloud->requestCount(kCreate), asked);
    }

    // A refused save, or a reply that does not name the playlist, is a failure.
    void failedSave_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("refused") << 403 << R"({"errors":{"id":["This is not your playlist."]}})";
        QTest::newRow("server error") << 500 << R"({"errors":{"x":["y"]}})";
        QTest::newRow("no name in the reply") << 200 << R"({"msg":"error"})";
    }
    void failedSave()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QVERIFY(m_cloud->emulator.override(kCreate, status, json::parse(body.toStdString()).value_or(Json())));
        PlaylistEditor e(m_cloud->session());
        e.setName(QStringLiteral("Nope"));
        QCOMPARE(save(e), std::optional<bool>(false));
        QVERIFY(e.failed());
        QVERIFY(!e.saving());
    }

    // "Best": the favourites list is asked for on page 1 only; the list ends
    // on an empty page.
    void bestPaging()
    {
        PlaylistsTabModel p(m_cloud->session());
        p.start();
        QVERIFY(p.busy());
        QVERIFY(listDone(p));
        QCOMPARE(lastQuery(kLists), QStringLiteral("type=top&only_specials=0&with_favorites=1&page=1&limitation=24"));
        QVERIFY(p.lists()->count() >= 10);
        p.loadMore();
        QVERIFY(p.loadingMore());
        QVERIFY(!p.busy());
        QVERIFY(listDone(p));
        QCOMPARE(lastQuery(kLists), QStringLiteral("type=top&only_specials=0&with_favorites=0&page=2&limitation=24"));
        QVERIFY(p.finished());
        const int asked = m_cloud->requestCount(kLists);
        p.loadMore();
        QTest::qWait(50);
        QCOMPARE(m_cloud->requestCount(kLists), asked);
    }

    // "My Lists" pages with "mine" and reloads from page 1 after a save.
    void minePagingAndReload()
    {
        for (int i = 0; i < 25; ++i) {
            PlaylistEditor e(m_cloud->session());
            e.setName(QStringLiteral("List %1").arg(i));
            QCOMPARE(save(e), std::optional<bool>(true));
        }
        PlaylistsTabModel p(m_cloud->session());
        p.setMine(true);
        QVERIFY(listDone(p));
        QCOMPARE(lastQuery(kLists), QStringLiteral("type=mine&only_specials=0&with_favorites=1&page=1&limitation=24"));
        QCOMPARE(p.lists()->count(), 24);
        for (int row = 0; row < p.lists()->count(); ++row)
            QVERIFY(p.lists()->value(row, QStringLiteral("own")).toBool());
        p.loadMore();
        QVERIFY(listDone(p));
        QCOMPARE(lastQuery(kLists), QStringLiteral("type=mine&only_specials=0&with_favorites=0&page=2&limitation=24"));
        QVERIFY(p.lists()->count() > 24);
        p.reload();
        QCOMPARE(p.lists()->count(), 0);
        QVERIFY(listDone(p));
        QCOMPARE(lastQuery(kLists), QStringLiteral("type=mine&only_specials=0&with_favorites=1&page=1&limitation=24"));
        QCOMPARE(p.lists()->count(), 24);
    }

    // Edit and delete only on the user's own lists: never on the favourites
    // list (id 0) nor on another user's.
    void ownButtons()
    {
        const int me = m_cloud->session().signedInId();
        const Json reply{{"msg", "ok"},
                         {"hasFavorite", true},
                         {"content",
                          {{"data", Json::array({Json{{"id", 5}, {"special_cover", ""}, {"user_id", me + 1}},
                                                 Json{{"id", 7}, {"special_cover", ""}, {"user_id", me}},
                                                 Json{{"id", 8}, {"special_cover", ""}}})}}}};
        QVERIFY(m_cloud->emulator.override(kLists, 200, reply));
        PlaylistsTabModel p(m_cloud->session());
        p.start();
        QVERIFY(listDone(p));
        QCOMPARE(p.lists()->count(), 4);
        QCOMPARE(p.lists()->keyAt(0), QStringLiteral("0"));
        const QList<bool> own{false, false, true, false};
        for (int row = 0; row < 4; ++row)
            QCOMPARE(p.lists()->value(row, QStringLiteral("own")).toBool(), own.at(row));
    }

    // A deletion the server agrees to reloads from page 1; one it refuses
    // changes nothing.
    void deletion()
    {
        PlaylistsTabModel p(m_cloud->session());
        p.setMine(true);
        QVERIFY(listDone(p));
        const int id = p.lists()->value(0, QStringLiteral("recordId")).toInt();
        QSignalSpy removed(&p, &PlaylistsTabModel::removed);
        const int listsAsked = m_cloud->requestCount(kLists);
        p.remove(id);
        QVERIFY(p.busy());
        QVERIFY(removed.wait(kWaitMs));
        QCOMPARE(removed.takeFirst().at(0).toBool(), true);
        QCOMPARE(lastQuery(kDelete), QStringLiteral("id=%1").arg(id));
        QVERIFY(listDone(p));
        QCOMPARE(m_cloud->requestCount(kLists), listsAsked + 1);
        QCOMPARE(lastQuery(kLists), QStringLiteral("type=mine&only_specials=0&with_favorites=1&page=1&limitation=24"));
        QCOMPARE(p.lists()->indexOf(QString::number(id)), -1);

        const int rows = p.lists()->count();
        p.remove(1); // a public list of the catalogue's
        QVERIFY(removed.wait(kWaitMs));
        QCOMPARE(removed.takeFirst().at(0).toBool(), false);
        QVERIFY(!p.busy());
        QCOMPARE(m_cloud->requestCount(kLists), listsAsked + 1);
        QCOMPARE(p.lists()->count(), rows);
    }

    // The song's marks follow the server: added, then taken out again.
    void songToPlaylists()
    {
        PlaylistEditor e(m_cloud->session());
        e.setName(QStringLiteral("Zz target"));
        QCOMPARE(save(e), std::optional<bool>(true));

        CatalogueSearch s(m_cloud->session());
        s.search(QStringLiteral("Song 3"));
        QVERIFY(searchDone(s));
        const int row = [&] {
            for (int r = 0; r < s.results()->count(); ++r)
                if (s.results()->value(r, QStringLiteral("recordId")).toInt() == 3)
                    return r;
            return -1;
        }();
        QVERIFY(row >= 0);
        SongPlaylists d(m_cloud->session());
        d.setRecord(s.record(s.results()->keyAt(row)));
        d.load();
        QVERIFY(QTest::qWaitFor([&] { return d.loaded(); }, kWaitMs));
        QCOMPARE(lastQuery(kLists),
                 QStringLiteral("type=mine&only_specials=0&with_favorites=0&song_id=song-0003&limitation=24"));
        QCOMPARE(d.lists()->count(), 24); // one page only
        // The newest list is on the second page of "mine"; take the first.
        const QString key = d.lists()->keyAt(0);
        const int playlist = d.lists()->value(0, QStringLiteral("recordId")).toInt();
        QVERIFY(!d.lists()->value(0, QStringLiteral("inPlaylist")).toBool());
        QVERIFY(d.toggle(key));
        QVERIFY(QTest::qWaitFor([&] { return !d.loaded(); }, kWaitMs));
        QVERIFY(QTest::qWaitFor([&] { return d.loaded(); }, kWaitMs));
        QCOMPARE(lastQuery(QStringLiteral("/api/musicManager/playlists/addToPlaylist")),
                 QStringLiteral("playlist_id=%1&song_id=3").arg(playlist));
        QVERIFY(d.lists()->value(d.lists()->indexOf(key), QStringLiteral("inPlaylist")).toBool());
        QVERIFY(d.toggle(key));
        QVERIFY(QTest::qWaitFor([&] { return !d.loaded(); }, kWaitMs));
        QVERIFY(QTest::qWaitFor([&] { return d.loaded(); }, kWaitMs));
        QCOMPARE(lastQuery(QStringLiteral("/api/musicManager/playlists/removeFromPlaylist")),
                 QStringLiteral("playlist_id=%1&song_id=3").arg(playlist));
        QVERIFY(!d.lists()->value(d.lists()->indexOf(key), QStringLiteral("inPlaylist")).toBool());

        // No usable reply: the marks stay and nothing is asked again.
        QVERIFY(m_cloud->emulator.override(QStringLiteral("/api/musicManager/playlists/addToPlaylist"), 500,
                                           Json{{"errors", {{"x", Json::array({"y"})}}}}));
        const int asked = m_cloud->requestCount(kLists);
        QVERIFY(d.toggle(key));
        QTest::qWait(300);
        QVERIFY(d.loaded());
        QCOMPARE(m_cloud->requestCount(kLists), asked);
    }

private:
    std::unique_ptr<CloudSession> m_cloud;
};

QTEST_MAIN(TestCatalogueSearchViews)
#include "tst_catalogue_search_views.moc"
