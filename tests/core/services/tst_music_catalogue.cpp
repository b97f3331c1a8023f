// The online music catalogue: the addresses of its files (each name encoded
// on its own, no way out of its folder), its records as the server sends
// them, and against the cloud emulator the exact query of each list, paging
// to its end, the end on a reply that is not "ok", a failed call that keeps
// the page, the favourites list and adding to and taking from a playlist.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/music_manager/music_manager.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/items/music_player/controllers/music_playing_controller.h"
#include "support/cloud_session.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// Ends with "/", so an expected address is this text plus the encoded tail.
const QString kBase = QStringLiteral("https://files.example/musicFiles/");

// Text that does not parse gives a default Json and no error, so a slip in a literal shows up
// later as a failed check on the record.
Json mcJson(const char *text) { return json::parse(std::string(text)).value_or(Json()); }

// Turns a callback-style list call into a blocking one by running the event loop until the
// callback fires or 10 seconds pass. The two outcomes differ: nullopt means the callback did not
// come, an empty list means it came without records.
template <class T>
std::optional<QList<T>> mcWait(const std::function<void(MusicManager::PageDone<T>)> &call)
{
    std::optional<QList<T>> got;
    call([&](const QList<T> &records) { got = records; });
    (void)QTest::qWaitFor([&] { return got.has_value(); }, 10000);
    return got;
}

} // namespace

// One emulator and one signed-in session serve all the tests, so requests and overrides outlast a
// single test. Checks therefore read the last request of a path, or compare a count taken before
// and after a step.
class TestMusicCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_cloud = std::make_unique<CloudSession>();
        // The emulator has to run before anyone can sign in to it. A failure here makes Qt Test
        // skip the test functions, so they can use m_cloud without checking it.
        QVERIFY2(m_cloud->start(), qPrintable(m_cloud->emulator.errorString()));
        QVERIFY(m_cloud->signIn());
    }
    void cleanupTestCase() { m_cloud.reset(); }

    void fileUrl_data()
    {
        // Each row gives the names below the base, one list item per level. An empty url column
        // means the names must be refused.
        QTest::addColumn<QStringList>("segments");
        QTest::addColumn<QString>("url");
        QTest::newRow("space") << QStringList{"Aria Blue", "cover.png"} << kBase + "Aria%20Blue/cover.png";
        // A slash inside one name becomes %2F, so "Night/Day" stays a single folder and does not
        // turn into two levels.
        QTest::newRow("slash inside a name") << QStringList{"Night/Day", "a.mp3"} << kBase + "Night%2FDay/a.mp3";
        // Left raw, "?" or "#" would end the path early and "%c" would read as a broken escape.
        QTest::newRow("query, fragment, percent")
            << QStringList{"x", "a?b#c%d.png"} << kBase + "x/a%3Fb%23c%25d.png";
        // Names are encoded as UTF-8 bytes: four letters of two bytes each give eight escapes.
        QTest::newRow("non-ASCII") << QStringList{"لیلا", "c.png"} << kBase + "%D9%84%DB%8C%D9%84%D8%A7/c.png";
        QTest::newRow("step up") << QStringList{"..", "x.png"} << QString();
        // Encoding the slash is not enough to let this through: a name is also refused when a part
        // of it is "..", unlike "Night/Day" above.
        QTest::newRow("step up inside") << QStringList{"../state", "x.png"} << QString();
        // The literal holds one backslash, and a step up written with it is refused like one
        // written with "/".
        QTest::newRow("step up by backslash") << QStringList{"a", "..\\x.png"} << QString();
        QTest::newRow("in place") << QStringList{"a", "."} << QString();
        // An empty name would leave the address ending in "/", which points at a folder and not at
        // a file.
        QTest::newRow("empty") << QStringList{"a", ""} << QString();
    }
    void fileUrl()
    {
        QFETCH(QStringList, segments);
        QFETCH(QString, url);
        // QCOMPARE treats a null and an empty QString as equal, so the refused rows accept either.
        QCOMPARE(catalogue::fileUrl(kBase, segments), url);
    }

    // A server path after the artist's folder: its own folders keep their "/".
    void serverPathUrl_data()
    {
        // The artist is one name and is encoded whole, while the path is split at "/" and each
        // part is encoded and checked on its own.
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "Aria" << "c.mp3" << kBase + "Aria/c.mp3";
        QTest::newRow("nested") << "Aria" << "a/b/c.mp3" << kBase + "Aria/a/b/c.mp3";
        QTest::newRow("spaces") << "Aria Blue" << "Live 1/my song.mp3" << kBase + "Aria%20Blue/Live%201/my%20song.mp3";
        QTest::newRow("Persian") << "لیلا" << "آلبوم/ترانه.mp3"
                                 << kBase + "%D9%84%DB%8C%D9%84%D8%A7/%D8%A2%D9%84%D8%A8%D9%88%D9%85/"
                                            "%D8%AA%D8%B1%D8%A7%D9%86%D9%87.mp3";
        // The server's path is taken as plain text, not as already encoded. The "%" becomes %25,
        // so decoding "a%252Fb.mp3" gives back the name "a%2Fb.mp3" and no extra folder appears.
        QTest::newRow("%2F in a name") << "Aria" << "a%2Fb.mp3" << kBase + "Aria/a%252Fb.mp3";
        // The same character is treated in two ways here: encoded in the artist, kept as a
        // separator in the path.
        QTest::newRow("slash in the artist") << "Night/Day" << "a/b.mp3" << kBase + "Night%2FDay/a/b.mp3";
        QTest::newRow("step up") << "Aria" << "../x.mp3" << QString();
        // A check of the first part alone would miss this one: from Aria/a the two steps up lead
        // to the base itself, outside the artist's folder.
        QTest::newRow("step up deeper") << "Aria" << "a/../../x.mp3" << QString();
        QTest::newRow("in place") << "Aria" << "a/./x.mp3" << QString();
        // Splitting gives "a", "" and "x.mp3"; the empty part in the middle is what gets the path
        // refused.
        QTest::newRow("empty folder") << "Aria" << "a//x.mp3" << QString();
        QTest::newRow("backslash") << "Aria" << "a\\x.mp3" << QString();
        // The leading "/" makes the first part empty, so the path is refused and not read as
        // relative to the artist.
        QTest::newRow("root") << "Aria" << "/etc/x.mp3" << QString();
        QTest::newRow("other address") << "Aria" << "https://elsewhere.example/x.mp3" << QString();
        // A full address is accepted when it begins with the base. What follows the base is still
        // encoded, and the artist is left out: the result lies under Other, not under Aria.
        QTest::newRow("inside the base") << "Aria" << kBase + "Other/x y.mp3" << kBase + "Other/x%20y.mp3";
        QTest::newRow("empty") << "Aria" << "" << QString();
    }
    void serverPathUrl()
    {
        QFETCH(QString, artist);
        QFETCH(QString, path);
        QFETCH(QString, url);
        QCOMPARE(catalogue::fileUrl(kBase, {artist}, path), url);
    }

    // The song's address, which COMM_AUDIO_PLAY hands the board as its "path".
    void songPathIsThePlayedPath()
    {
        const Json row = mcJson(R"({"id":"u","index":3,"title":"T","artist_name":"Aria Blue","artist_id":1,)"
                                R"("file_size":1,"image_size":0,"is_liked_by_user":0,"path":"Live/my song.mp3",)"
                                R"("cover":"c.jpg","special_cover":""})");
        // songFrom gives an optional, empty when the record is refused, so it is verified before
        // it is read.
        const std::optional<Song> song = catalogue::songFrom(row, kBase);
        QVERIFY(song);
        QCOMPARE(song->path, kBase + "Aria%20Blue/Live/my%20song.mp3");
    }

    // The base: the setting, else the main server's folder; always with "/".
    void fileBase()
    {
        // musicFileBase is not set yet, so the first comparison takes the fallback built from the
        // main server.
        AppConfig c;
        c.mainServer = QStringLiteral("https://127.0.0.1:9");
        QCOMPARE(music_catalogue::fileBase(c), QStringLiteral("https://127.0.0.1:9/musicFiles/"));
        // The main server is still set, which shows that the setting wins. It has no final "/",
        // and "/m" must come out as "/m/" because file names are appended straight after it.
        c.musicFileBase = QStringLiteral("https://files.example/m");
        QCOMPARE(music_catalogue::fileBase(c), QStringLiteral("https://files.example/m/"));
    }

    void records()
    {
        // The empty fa_title matters: name then falls back to title, so name and enName are both
        // "Rain".
        const Json song = mcJson(R"({"id":"u-1","index":4,"title":"Rain","fa_title":"","artist_name":"Aria Blue",
            "artist_id":2,"file_size":100,"image_size":0,"is_liked_by_user":1,"path":"s 4.mp3","cover":"c.png",
            "special_cover":"","categories":[{"id":1,"name":"Pop","fa_name":"پاپ"}]})");
        const std::optional<Song> s = catalogue::songFrom(song, kBase);
        QVERIFY(s);
        // The two keys are easy to mix up: the record's "id" becomes uuid, and the number in
        // "index" becomes id.
        QCOMPARE(s->uuid, QStringLiteral("u-1"));
        QCOMPARE(s->id, 4);
        QCOMPARE(s->name, QStringLiteral("Rain"));
        QCOMPARE(s->enName, QStringLiteral("Rain"));
        QVERIFY(s->likedByUser);
        QCOMPARE(s->path, kBase + "Aria%20Blue/s%204.mp3");
        // An empty special_cover stays empty; joined to the base it would give the address of a
        // folder.
        QCOMPARE(s->specialCover, QString());
        QCOMPARE(s->fileType, SongFileType::mp3_server);
        // The category's id arrives as the number 1 and is written back as the text "1".
        QCOMPARE(QString::fromStdString(json::dump(s->categories.at(0).toJson())),
                 QStringLiteral(R"({"id":"1","name":"Pop","fa_name":"پاپ"})"));
        // Works on a copy, because the record without fa_title is needed again below. A filled
        // fa_title takes over name, while enName keeps the title.
        Json persian = song;
        persian["fa_title"] = "باران";
        QCOMPARE(catalogue::songFrom(persian, kBase)->name, QStringLiteral("باران"));
        QCOMPARE(catalogue::songFrom(persian, kBase)->enName, QStringLiteral("Rain"));
        // The index is required: without it the whole record is refused, not given a default id.
        Json noIndex = song;
        noIndex.erase("index");
        QVERIFY(!catalogue::songFrom(noIndex, kBase));

        // Numbers sent as text are accepted, and "2" in in_playlist reads as true. The empty
        // special_cover falls back to the default picture, unlike a song's, which stays empty.
        const std::optional<Playlist> p = catalogue::playlistFrom(mcJson(R"({"id":3,"special_cover":"",
            "public":1,"followed_by_user":1,"in_playlist":"2","likes":"5"})"), kBase);
        QVERIFY(p);
        QCOMPARE(p->cover, kBase + "playlists/default.jpg");
        QVERIFY(p->isPublic && p->followed && p->inPlaylist);
        // Text that is not a number in a numeric field refuses the whole record.
        QVERIFY(!catalogue::playlistFrom(mcJson(R"({"id":3,"special_cover":"","likes":"many"})"), kBase));
        const std::optional<Artist> a = catalogue::artistFrom(
            mcJson(R"({"id":1,"name":"Sea Sky","fa_name":"دریا","cover":"c.png","special_cover":"s.png"})"), kBase);
        QVERIFY(a);
        // The two pictures come from different folders: the cover from the one named after the
        // artist's "name", not fa_name, and the special cover from the shared "specials".
        QCOMPARE(a->cover, kBase + "Sea%20Sky/c.png");
        QCOMPARE(a->specialCover, kBase + "specials/s.png");
        // The record has no key for following, which reads as not followed.
        QVERIFY(!a->followed);
    }

    // What each list sends, in order, as the server receives it.
    void queries_data()
    {
        QTest::addColumn<QString>("path");
        // Each row carries its own call, which must run the given function once the reply is in;
        // that is how queries() knows the request has been made.
        QTest::addColumn<std::function<void(MusicManager &, std::function<void()>)>>("call");
        QTest::addColumn<QString>("query");
        using Call = std::function<void(MusicManager &, std::function<void()>)>;
        const QString songs = QStringLiteral("/api/musicManager/songs/getSongs");
        const QString lists = QStringLiteral("/api/musicManager/playlists/getPlaylists");
        QTest::newRow("songs, paged")
            << songs
            << Call([](MusicManager &m, std::function<void()> done) {
                   // Static, so that the model still exists when the reply arrives after this
                   // lambda has returned. The reset puts it back to page 1, which the expected
                   // query relies on.
                   static PaginateModel<Song> model;
                   model.reset();
                   SongQuery q;
                   q.sort = MusicSortType::newest;
                   q.onlyNewMusics = true;
                   m.getSongs(q, &model, [done](const QList<Song> &) { done(); });
               })
            << "type=newest&only_specials=0&only_favorites=0&only_new_musics=1&page=1&limitation=24";
        QTest::newRow("songs of a playlist, first list only")
            << songs
            << Call([](MusicManager &m, std::function<void()> done) {
                   // Three owners are set at once to show which one counts: only playlist_id=2 is
                   // sent, and the artist and album are dropped. With no model there is no "page"
                   // either. Here id 0 is sent, and the space in the name becomes "+".
                   SongQuery q;
                   q.playlistId = 2;
                   q.artistId = 3;
                   q.albumId = 4;
                   q.id = 0;
                   q.name = QStringLiteral("a b");
                   m.getSongs(q, nullptr, [done](const QList<Song> &s) {
                       // A failed QVERIFY returns from this lambda before done(), so the wait in
                       // queries() then fails as well.
                       QVERIFY(s.isEmpty() || s.first().listType == SongListType::playlist);
                       done();
                   });
               })
            << "type=top&only_specials=0&only_favorites=0&only_new_musics=0&limitation=24&id=0&name=a+b&playlist_id=2";
        QTest::newRow("songs of an album")
            << songs
            << Call([](MusicManager &m, std::function<void()> done) {
                   SongQuery q;
                   q.albumId = 4;
                   q.onlySpecials = true;
                   m.getSongs(q, nullptr, [done](const QList<Song> &) { done(); });
               })
            << "type=top&only_specials=1&only_favorites=0&only_new_musics=0&limitation=24&album_id=4";
        QTest::newRow("playlists with favourites")
            << lists
            << Call([](MusicManager &m, std::function<void()> done) {
                   static PaginateModel<Playlist> model;
                   model.reset();
                   PlaylistQuery q;
                   q.sort = MusicSortType::mine;
                   q.withFavorites = true;
                   // The song is named here by text, while addRemoveFromPlaylist below takes a
                   // number.
                   q.songId = QStringLiteral("song-0003");
                   m.getPlayLists(q, &model, [done](const QList<Playlist> &) { done(); });
               })
            << "type=mine&only_specials=0&with_favorites=1&song_id=song-0003&page=1&limitation=24";
        QTest::newRow("albums of an artist")
            << QStringLiteral("/api/musicManager/albums/getAlbums")
            << Call([](MusicManager &m, std::function<void()> done) {
                   static PaginateModel<Album> model;
                   model.reset();
                   AlbumQuery q;
                   q.artistId = 2;
                   m.getAlbums(q, &model, [done](const QList<Album> &) { done(); });
               })
            << "type=top&artist_id=2&page=1&limitation=24";
        QTest::newRow("artists, id 0 not sent")
            << QStringLiteral("/api/musicManager/artists/getArtists")
            << Call([](MusicManager &m, std::function<void()> done) {
                   static PaginateModel<Artist> model;
                   model.reset();
                   ArtistQuery q;
                   q.sort = MusicSortType::popular;
                   // Id 0 counts as "no artist" and is left out, whereas a song query sends it.
                   // The limitation of 10 replaces the usual 24.
                   q.id = 0;
                   q.limitation = 10;
                   q.name = QStringLiteral("Ari");
                   m.getArtists(q, &model, [done](const QList<Artist> &) { done(); });
               })
            << "type=popular&only_specials=0&page=1&limitation=10&name=Ari";
    }
    void queries()
    {
        QFETCH(QString, path);
        QFETCH(std::function<void(MusicManager &, std::function<void()>)>, call);
        QFETCH(QString, query);
        MusicManager m(m_cloud->session(), nullptr);
        bool done = false;
        call(m, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
        // Read after the callback, when the request is surely in the emulator's log. The last
        // entry is this row's own, even where several rows share a path.
        const std::optional<Json> line = m_cloud->lastRequest(path);
        QVERIFY(line);
        // Compared as raw text, so a changed order of keys or another encoding of a value fails
        // too.
        QCOMPARE(QString::fromStdString(line->value("rawQuery", std::string())), query);
        // The call is a POST although its parameters travel in the query, and it carries the
        // signed-in user's token.
        QCOMPARE((*line)["method"], Json("POST"));
        QCOMPARE((*line)["bearer"], Json(true));
    }

    // 48 songs: two full pages, then an empty one ends the list; a finished
    // list asks nothing more.
    void pagingToTheEnd()
    {
        MusicManager m(m_cloud->session(), nullptr);
        PaginateModel<Song> model;
        const QString path = QStringLiteral("/api/musicManager/songs/getSongs");
        // The model's page is the next one to ask for: 1 becomes 2, then 3. The empty third page
        // sets finished and leaves page at 3.
        for (int expected : {24, 24, 0}) {
            const auto page = mcWait<Song>([&](auto done) { m.getSongs(SongQuery(), &model, done); });
            QVERIFY(page);
            QCOMPARE(page->size(), expected);
        }
        QVERIFY(model.finished);
        QCOMPARE(model.page, 3);
        QCOMPARE(model.models.size(), 48);
        // A query without a playlist marks its songs as plain ones; the playlist row above expects
        // the other type.
        QCOMPARE(model.models.first().listType, SongListType::song);
        QVERIFY(model.models.first().cover.startsWith(m_cloud->emulator.mainUrl().toString()));
        // Counted before the extra call, so an equal count afterwards proves that nothing was
        // sent. The callback must still come, with an empty list, or the wait would end in
        // nullopt.
        const int asked = m_cloud->requestCount(path);
        const auto none = mcWait<Song>([&](auto done) { m.getSongs(SongQuery(), &model, done); });
        QVERIFY(none && none->isEmpty());
        QCOMPARE(m_cloud->requestCount(path), asked);
    }

    // Not "ok": an empty page that ends the list. No reply or no JSON: the
    // list stays as it was and asks for the same page again.
    void endsAndFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("finished");
        // The one row that ends the list: a well-formed reply whose "msg" is not "ok". In the
        // others the reply cannot be used, and the list must stay open for another try.
        QTest::newRow("not ok") << 200 << R"({"msg":"error"})" << true;
        QTest::newRow("ok without data") << 200 << R"({"msg":"ok","content":{}})" << false;
        QTest::newRow("not an object") << 200 << R"([1,2])" << false;
        QTest::newRow("server error") << 500 << R"({"errors":{"x":["y"]}})" << false;
    }
    void endsAndFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, finished);
        const QString path = QStringLiteral("/api/musicManager/albums/getAlbums");
        MusicManager m(m_cloud->session(), nullptr);
        PaginateModel<Album> model;
        // Loads a real first page before anything goes wrong, so there is something to lose. It
        // brings 16 albums of the 24 asked for, and a short page like this does not end the list.
        QVERIFY(mcWait<Album>([&](auto done) { m.getAlbums(AlbumQuery(), &model, done); }));
        QCOMPARE(model.page, 2);
        QVERIFY(m_cloud->emulator.override(path, status, mcJson(body.toUtf8().constData())));
        const auto page = mcWait<Album>([&](auto done) { m.getAlbums(AlbumQuery(), &model, done); });
        // A failure still runs the callback, with an empty list, so a caller waiting for it is not
        // left hanging.
        QVERIFY(page && page->isEmpty());
        QCOMPARE(model.finished, finished);
        // The page does not move in either case; only finished tells an ended list from one that
        // can ask for page 2 again.
        QCOMPARE(model.page, 2);
        QCOMPARE(model.models.size(), 16);
        // The emulator is shared, so a leftover override would answer the next test's calls.
        QVERIFY(m_cloud->emulator.clearOverrides());
    }

    // The favourites list (id 0) comes first only when the server says the
    // user has favourites; adding and taking a song follow `inPlaylist`.
    void favouritesAndPlaylists()
    {
        MusicManager m(m_cloud->session(), nullptr);
        PlaylistQuery q;
        q.withFavorites = true;
        auto lists = mcWait<Playlist>([&](auto done) { m.getPlayLists(q, nullptr, done); });
        QVERIFY(lists && !lists->isEmpty());
        // Asking for favourites is not enough: id 0 belongs to the favourites list, and the
        // emulator's own reply does not put it first.
        QVERIFY(lists->first().id != 0);

        // One record from the server must become two lists: the added favourites with id 0, then
        // the list with id 5.
        QVERIFY(m_cloud->emulator.override(QStringLiteral("/api/musicManager/playlists/getPlaylists"), 200,
                                           mcJson(R"({"msg":"ok","hasFavorite":true,"content":{"data":[
                                               {"id":5,"special_cover":""}]}})")));
        lists = mcWait<Playlist>([&](auto done) { m.getPlayLists(q, nullptr, done); });
        QVERIFY(lists);
        QCOMPARE(lists->size(), 2);
        QCOMPARE(lists->first().id, 0);
        // The server sends no record for this list; its name comes from the session's texts and
        // its picture from a fixed file.
        QCOMPARE(lists->first().name, m_cloud->session().text("musicFavouritesList"));
        QVERIFY(lists->first().cover.endsWith(QStringLiteral("/musicFiles/playlists/favorite.jpg")));
        // A hasFavorite that is not a boolean spoils the whole reply. An "ok" with empty data
        // would otherwise end the list, so the unfinished model below shows that the reply counted
        // as failed.
        QVERIFY(m_cloud->emulator.override(QStringLiteral("/api/musicManager/playlists/getPlaylists"), 200,
                                           mcJson(R"({"msg":"ok","hasFavorite":"yes","content":{"data":[]}})")));
        PaginateModel<Playlist> model;
        lists = mcWait<Playlist>([&](auto done) { m.getPlayLists(q, &model, done); });
        QVERIFY(lists && lists->isEmpty());
        QVERIFY(!model.finished);

        Playlist own;
        own.id = 77;
        // inPlaylist is the state before the change, so it picks the direction: false adds the
        // song, true takes it out. The result is nullopt when no answer came, which keeps a
        // refusal apart from silence.
        const auto change = [&](bool inPlaylist) {
            own.inPlaylist = inPlaylist;
            std::optional<bool> ok;
            m.addRemoveFromPlaylist(own, 3, [&](bool agreed) { ok = agreed; });
            (void)QTest::qWaitFor([&] { return ok.has_value(); }, 10000);
            return ok;
        };
        QCOMPARE(change(false), std::optional<bool>(false)); // not the user's list
        const std::optional<Json> add = m_cloud->lastRequest(QStringLiteral("/api/musicManager/playlists/addToPlaylist"));
        QVERIFY(add);
        QCOMPARE(QString::fromStdString(add->value("rawQuery", std::string())),
                 QStringLiteral("playlist_id=77&song_id=3"));
        QCOMPARE(change(true), std::optional<bool>(false));
        QVERIFY(m_cloud->lastRequest(QStringLiteral("/api/musicManager/playlists/removeFromPlaylist")));
    }

    // The zone moved on to another online song while the first was looked
    // up: the first record is never shown and the new song's is.
    void staleLookupDropped()
    {
        const std::shared_ptr<Building> home = CloudSession::building(1);
        QVERIFY(home);
        auto player = std::dynamic_pointer_cast<MusicPlayer>(home->findItem(112));
        QVERIFY(player);
        // Swallows the commands for the boards, as this test is about the lookup alone.
        m_cloud->session().links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
        MusicPlayingController playing(m_cloud->session());
        playing.setPlayer(player);
        // Collects the id at every change, because the final song alone would not reveal that song
        // 4 had been shown for a moment.
        QList<int> shown;
        connect(&playing, &MusicPlayingController::changed, this, [&] {
            if (playing.song())
                shown << playing.song()->id;
        });
        player->source = 5;
        player->onlineSongId = 4;
        playing.lookUpSong();
        // No events are processed between the two lookups, so the first reply cannot be handled
        // before the player has moved on to song 9.
        QVERIFY(playing.fetchingSong());
        player->onlineSongId = 9;
        playing.lookUpSong(); // the board's report of the new song meanwhile
        // Both conditions are needed: the song must be there, and no lookup may still be running.
        QVERIFY(QTest::qWaitFor([&] { return !playing.fetchingSong() && playing.song(); }, 10000));
        QCOMPARE(playing.song()->id, 9);
        QVERIFY(!shown.contains(4));
        QCOMPARE(m_cloud->requestCount(QStringLiteral("/api/musicManager/songs/getSongs")) > 0, true);

        // The like follows the reply's "liked".
        QVERIFY(!playing.song()->likedByUser);
        playing.like();
        // The call is marked as running from the moment it is made until its reply is handled.
        QVERIFY(playing.liking());
        QVERIFY(QTest::qWaitFor([&] { return !playing.liking(); }, 10000));
        QVERIFY(playing.song()->likedByUser);
        const std::optional<Json> liked = m_cloud->lastRequest(QStringLiteral("/api/musicManager/songs/likeSong"));
        QVERIFY(liked);
        // The like is sent with the song's number, not its uuid.
        QCOMPARE(QString::fromStdString(liked->value("rawQuery", std::string())), QStringLiteral("id=9"));
        // Removes the sink again, since the session outlives this test.
        m_cloud->session().links().setSink({});
    }

private:
    std::unique_ptr<CloudSession> m_cloud;
};

QTEST_MAIN(TestMusicCatalogue)
#include "tst_music_catalogue.moc"
