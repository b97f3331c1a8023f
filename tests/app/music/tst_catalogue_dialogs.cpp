// The catalogue's album, artist and playlist dialogs against the cloud
// emulator (whose log keeps every query as sent): the exact song query of
// each, paging to the end, the artist's albums, taking a song out of one's
// own playlist (page 1 read anew, also when the server refuses), follows
// sent once per tap with the state the reply gives; and against the board
// emulator, the play command a tapped song sends.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/snackbar.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/items/music_player/music_player.h"
#include "models/communications/communication_manager.h"
#include "models/communications/local_udp.h"
#include "models/user.h"
#include "items/catalogue_dialog_views.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "support/emulated_home.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Each path is used both to look up requests in the emulator's log and, for some, as the target of
// override(), so it must match the path the app calls letter for letter.
const QString kSongs = QStringLiteral("/api/musicManager/songs/getSongs");
const QString kAlbums = QStringLiteral("/api/musicManager/albums/getAlbums");
const QString kRemove = QStringLiteral("/api/musicManager/playlists/removeFromPlaylist");
const QString kArtistFollow = QStringLiteral("/api/musicManager/artists/artistFollowChanged");
const QString kPlaylistFollow = QStringLiteral("/api/musicManager/playlists/followChanged");

// Turns JSON text into the record map a dialog takes. Only integers and strings are copied; a
// bool, a fraction, null or a nested value is left out silently, and text that is not a JSON
// object gives an empty map. {"id":3,"name":"Album 3"} becomes id as the int 3 and name as a
// QString.
QVariantMap cdRecord(const char *text)
{
    const std::optional<Json> j = json::parse(std::string(text));
    QVariantMap out;
    if (j && j->is_object())
        for (auto it = j->begin(); it != j->end(); ++it) {
            if (it->is_number_integer())
                out.insert(QString::fromStdString(it.key()), it->get<int>());
            else if (it->is_string())
                out.insert(QString::fromStdString(it.key()), QString::fromStdString(it->get<std::string>()));
        }
    return out;
}

// Gives the raw query of the last request logged for a path, with its escapes and parameter order
// as sent. With no such request it gives an empty string, so a comparison fails instead of reading
// a missing value. Wait for the reply before calling it, or an older request may be read.
QString cdQuery(CloudSession &cloud, const QString &path)
{
    const std::optional<Json> line = cloud.lastRequest(path);
    return line ? QString::fromStdString(line->value("rawQuery", std::string())) : QString();
}

} // namespace

// The cases share one signed-in cloud session and one 30-song playlist, both made by
// initTestCase(). The emulator's log keeps growing from case to case, so requests are counted
// against a number read just before the action. Requests are asynchronous: a case starts one, runs
// the event loop with qWaitFor until the dialog's state changes, and only then reads the log. A
// case that changes the account or the playlist has to put it back.
class TestCatalogueDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A failed check here makes Qt Test skip all the cases, which could not run without the
    // sign-in and the playlist.
    void initTestCase()
    {
        m_cloud = std::make_unique<CloudSession>();
        QVERIFY2(m_cloud->start(), qPrintable(m_cloud->emulator.errorString()));
        QVERIFY(m_cloud->signIn());
        // A playlist of the user's own, 30 songs long: two pages.
        const std::optional<Json> made = call(Urls::createPlaylist, Json{{"name", "Mine"}, {"public", "1"}});
        // The reply is tested before its id is read, since call() gives nothing on a timeout.
        QVERIFY(made && made->contains("id"));
        m_ownList = made->value("id", 0);
        // Thirty songs at 24 a page make a full page and a short one of 6, the numbers the paging
        // and removal cases count on.
        for (int song = 1; song <= 30; ++song)
            QVERIFY(call(Urls::addToPlaylist, Json{{"playlist_id", std::to_string(m_ownList)},
                                                   {"song_id", std::to_string(song)}}));
    }
    void cleanupTestCase() { m_cloud.reset(); }

    // Each dialog asks for its own songs, newest first, by the first of
    // playlist, artist and album only; the favourites list by the likes.
    void songQuery_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("rows");
        // The queries are compared as whole strings, so the order of the parameters counts as well
        // as their values. The rows append the one filter that belongs to the dialog.
        const QString head =
            QStringLiteral("type=newest&only_specials=0&only_favorites=0&only_new_musics=0&page=1&limitation=24");
        // The record also carries artist_id 2, yet the query may end in album_id=3 only; this row
        // fails if both filters are sent.
        QTest::newRow("album") << "album"
                               << cdRecord(R"({"id":3,"name":"Album 3","fa_name":"آلبوم 3","cover":"album-3.png",
                                               "artist_name":"Cyrus Vale","artist_id":2})")
                               << head + "&album_id=3" << 3;
        QTest::newRow("artist") << "artist"
                                << cdRecord(R"({"id":2,"name":"Cyrus Vale","fa_name":"کوروش واله",
                                                "cover":"cover.png","special_cover":""})")
                                << head + "&artist_id=2" << 6;
        QTest::newRow("playlist") << "playlist"
                                  << cdRecord(R"({"id":4,"name":"Playlist 4","cover":"playlist-4.png",
                                                  "special_cover":"","user_id":0,"user_name":"Quorvel","public":1})")
                                  << head + "&playlist_id=4" << 12;
        // The favourites use the playlist dialog with id 0. That turns only_favorites to 1 and
        // leaves playlist_id out. No case likes a song, so the list is empty, and loaded() must
        // still turn true for an empty page.
        QTest::newRow("favourites")
            << "playlist" << cdRecord(R"({"id":0,"name":"My Favorites","cover":"favorite.jpg","special_cover":""})")
            << QStringLiteral(
                   "type=newest&only_specials=0&only_favorites=1&only_new_musics=0&page=1&limitation=24")
            << 0;
    }
    void songQuery()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, record);
        QFETCH(QString, query);
        QFETCH(int, rows);
        std::unique_ptr<CatalogueDialogBase> view = make(kind);
        view->setRecord(record);
        view->start();
        // loaded() turns true with the reply, so by then the request is in the log and the rows
        // are in the model.
        QVERIFY(QTest::qWaitFor([&] { return view->loaded(); }, 10000));
        QCOMPARE(cdQuery(*m_cloud, kSongs), query);
        QCOMPARE(view->songs()->count(), rows);
        QVERIFY(!view->title().isEmpty());
    }

    // A picture is a file under the music file base, whatever the record says.
    void pictures_data()
    {
        QTest::addColumn<QString>("cover");
        // An empty url means that the cover is rejected and no picture is shown for it.
        QTest::addColumn<QString>("url");
        const QString base = QStringLiteral("https://files.example/musicFiles/");
        // A bare file name goes into the artist's folder and is percent-encoded: "a b.png" with
        // the folder "Aria" ends in "Aria/a%20b.png".
        QTest::newRow("file") << "a b.png" << base + "Aria/a%20b.png";
        QTest::newRow("address under the base") << base + "Aria/c.png" << base + "Aria/c.png";
        QTest::newRow("another host") << "https://elsewhere.example/c.png" << QString();
        // The host is right but the folder is not, so comparing hosts alone would not be enough.
        QTest::newRow("another folder of the host") << "https://files.example/private/c.png" << QString();
        // This text does begin with the base, so a plain prefix check would let it through; the
        // ".." then leads out of musicFiles into private.
        QTest::newRow("stepping out") << base + "../private/c.png" << QString();
        QTest::newRow("name stepping out") << "../c.png" << QString();
        QTest::newRow("none") << "" << QString();
    }
    void pictures()
    {
        QFETCH(QString, cover);
        QFETCH(QString, url);
        // The base and the folder are passed in, so these rows need neither a session nor a
        // request.
        QCOMPARE(catalogue_dialogs::pictureOf(QStringLiteral("https://files.example/musicFiles/"),
                                              QStringLiteral("Aria"), cover),
                 url);
    }

    // The artist's albums: page 1 once, never more as its songs page on.
    void artistAlbums()
    {
        CatalogueArtist artist(m_cloud->session());
        artist.setRecord(cdRecord(R"({"id":2,"name":"Cyrus Vale","fa_name":"کوروش واله","cover":"cover.png",
                                      "special_cover":""})"));
        QCOMPARE(artist.subtitle(), QStringLiteral("کوروش واله"));
        // The folder is the artist's name, encoded, and the file comes from the record. Only the
        // ending is compared, because the part before it depends on the session's file base.
        QVERIFY(artist.cover().endsWith(QStringLiteral("/musicFiles/Cyrus%20Vale/cover.png")));
        // Other cases also open this artist, so the albums requests are counted from here.
        const int before = m_cloud->requestCount(kAlbums);
        artist.start();
        QVERIFY(QTest::qWaitFor([&] { return artist.loaded(); }, 10000));
        QCOMPARE(cdQuery(*m_cloud, kAlbums), QStringLiteral("type=top&artist_id=2&page=1&limitation=24"));
        QCOMPARE(artist.albums()->count(), 2);
        // The record is built from a row of the albums list and has to be complete enough to open
        // an album dialog by itself.
        const QVariantMap album = artist.albumRecord(artist.albums()->keyAt(1));
        QCOMPARE(album.value("artist_id").toInt(), 2);
        QVERIFY(!album.value("name").toString().isEmpty());
        // The album dialog opened from it shows the same picture.
        CatalogueAlbum opened(m_cloud->session());
        // The cover in this record is already a full address. The album dialog must keep it as it
        // is, not put it into a folder a second time.
        opened.setRecord(album);
        QCOMPARE(opened.recordId(), album.value("id").toInt());
        QVERIFY(opened.cover().startsWith(QStringLiteral("https://")));
        QCOMPARE(opened.cover(), album.value("cover").toString());
        // This artist has 6 songs, so page 2 brings none and finished() turns true. The albums
        // count must not move while the songs page on.
        artist.fetchMore();
        QVERIFY(QTest::qWaitFor([&] { return artist.finished(); }, 10000));
        QCOMPARE(m_cloud->requestCount(kAlbums), before + 1);
    }

    // 24 a page; the next page at the end; an empty page ends the list and
    // nothing more is asked.
    void pagingToTheEnd()
    {
        CataloguePlaylist list(m_cloud->session());
        list.setRecord(ownRecord());
        list.fetchMore(); // nothing before page 1
        list.start();
        QVERIFY(QTest::qWaitFor([&] { return list.loaded(); }, 10000));
        QCOMPARE(list.songs()->count(), 24);
        list.fetchMore();
        // No event loop runs between the two calls, so the first is still under way and the second
        // has to be dropped.
        list.fetchMore(); // one page at a time
        QVERIFY(list.loadingMore());
        QVERIFY(QTest::qWaitFor([&] { return !list.loadingMore(); }, 10000));
        // The ampersands on both sides keep page=2 from also matching page=20.
        QVERIFY(cdQuery(*m_cloud, kSongs).contains(QStringLiteral("&page=2&")));
        QCOMPARE(list.songs()->count(), 30);
        // 24 and 6 make 30. A short page does not count as the end; only the empty page 3 sets
        // finished().
        QVERIFY(!list.finished());
        list.fetchMore();
        QVERIFY(QTest::qWaitFor([&] { return !list.loadingMore(); }, 10000));
        QVERIFY(list.finished());
        QCOMPARE(list.songs()->count(), 30);
        const int asked = m_cloud->requestCount(kSongs);
        list.fetchMore();
        QVERIFY(!list.loadingMore());
        // A request sent by mistake would need the event loop to reach the emulator, so it gets a
        // moment before the count is compared.
        QTest::qWait(50);
        QCOMPARE(m_cloud->requestCount(kSongs), asked);
    }

    // The owner takes a song out: the list empties, the server is told the
    // song's number, and page 1 is read anew without it.
    void removalReloadsPageOne()
    {
        CataloguePlaylist list(m_cloud->session());
        list.setRecord(ownRecord());
        // ownRecord() carries the signed-in user's id, and that makes the list the user's own.
        QVERIFY(list.own());
        list.start();
        QVERIFY(QTest::qWaitFor([&] { return list.loaded(); }, 10000));
        // The key and the song's number are read first, because removeSong() empties the model at
        // once. The key names the row in the model, the number is what the server is told.
        const QString key = list.songs()->keyAt(0);
        const int songId = list.songs()->value(0, QStringLiteral("songId")).toInt();
        const int asked = m_cloud->requestCount(kSongs);
        QVERIFY(list.removeSong(key));
        // loaded() has to be false as soon as removeSong() returns; otherwise the wait below would
        // end at once on the old state.
        QVERIFY(!list.loaded());
        QCOMPARE(list.songs()->count(), 0);
        QVERIFY(QTest::qWaitFor([&] { return list.loaded(); }, 10000));
        QCOMPARE(cdQuery(*m_cloud, kRemove),
                 QStringLiteral("playlist_id=%1&song_id=%2").arg(m_ownList).arg(songId));
        QCOMPARE(m_cloud->requestCount(kSongs), asked + 1);
        QVERIFY(cdQuery(*m_cloud, kSongs).contains(QStringLiteral("&page=1&")));
        // 29 songs are left, so page 1 is full again with 24 and the count alone would not show
        // the removal. The missing key does.
        QCOMPARE(list.songs()->count(), 24);
        QCOMPARE(list.songs()->indexOf(key), -1);
        // Put back for the other cases.
        QVERIFY(call(Urls::addToPlaylist,
                     Json{{"playlist_id", std::to_string(m_ownList)}, {"song_id", std::to_string(songId)}}));
    }

    // A refused removal says so and still shows the list as it is.
    void refusedRemovalReloadsToo()
    {
        CataloguePlaylist list(m_cloud->session());
        list.setRecord(ownRecord());
        list.start();
        QVERIFY(QTest::qWaitFor([&] { return list.loaded(); }, 10000));
        QSignalSpy failed(&list, &CataloguePlaylist::removeFailed);
        // The refusal is in the body, under status 200, so the dialog has to read the reply and
        // cannot go by the status alone.
        QVERIFY(m_cloud->emulator.override(kRemove, 200, Json{{"msg", "error"}}));
        // Messages from earlier cases are cleared so that the size of 1 below counts this refusal
        // only.
        m_cloud->session().snackbar().clearShown();
        // True means only that the removal was sent; the refusal comes later through removeFailed.
        QVERIFY(list.removeSong(list.songs()->keyAt(0)));
        QVERIFY(QTest::qWaitFor([&] { return list.loaded(); }, 10000));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(m_cloud->session().snackbar().shown().size(), 1);
        QCOMPARE(list.songs()->count(), 24);
    }

    // Another user's list and the favourites are not the user's to change.
    void onlyTheOwnerRemoves()
    {
        CataloguePlaylist list(m_cloud->session());
        list.setRecord(cdRecord(R"({"id":4,"name":"Playlist 4","cover":"playlist-4.png","special_cover":"",
                                    "user_id":0,"user_name":"Quorvel","public":1})"));
        QVERIFY(!list.own());
        list.start();
        QVERIFY(QTest::qWaitFor([&] { return list.loaded(); }, 10000));
        const int removals = m_cloud->requestCount(kRemove);
        // The call is turned down before anything is sent. Unlike an accepted removal it must not
        // empty the list either, which the last check of loaded() confirms.
        QVERIFY(!list.removeSong(list.songs()->keyAt(0)));
        QTest::qWait(50);
        QCOMPARE(m_cloud->requestCount(kRemove), removals);
        QVERIFY(list.loaded());
    }

    // Two quick taps send one request; the state is the reply's.
    void followOncePerTap_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("path");
        QTest::newRow("artist") << "artist"
                                << cdRecord(R"({"id":5,"name":"Night/Day Trio","fa_name":"x","cover":"cover.png",
                                                "special_cover":""})")
                                << kArtistFollow;
        QTest::newRow("playlist") << "playlist"
                                  << cdRecord(R"({"id":6,"name":"Playlist 6","cover":"playlist-6.png",
                                                  "special_cover":"","user_id":0})")
                                  << kPlaylistFollow;
    }
    void followOncePerTap()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, record);
        QFETCH(QString, path);
        std::unique_ptr<CatalogueDialogBase> view = make(kind);
        view->setRecord(record);
        // The follow calls are reached through the concrete type. The casts hold because make()
        // builds a CatalogueArtist for "artist" and a CataloguePlaylist for the other kind used
        // here.
        auto toggle = [&] {
            return kind == QLatin1String("artist") ? static_cast<CatalogueArtist &>(*view).toggleFollow()
                                                   : static_cast<CataloguePlaylist &>(*view).toggleFollow();
        };
        auto state = [&] {
            return kind == QLatin1String("artist") ? static_cast<CatalogueArtist &>(*view).following()
                                                   : static_cast<CataloguePlaylist &>(*view).following();
        };
        auto busy = [&] {
            return kind == QLatin1String("artist") ? static_cast<CatalogueArtist &>(*view).followBusy()
                                                   : static_cast<CataloguePlaylist &>(*view).followBusy();
        };
        const int before = m_cloud->requestCount(path);
        // start() is not called in this case, so the state checked here comes from the taps and
        // their replies alone.
        QVERIFY(!state());
        QVERIFY(toggle());
        // The first tap's reply cannot arrive before the event loop runs, so this tap meets a busy
        // dialog and returns false.
        QVERIFY(!toggle());
        QVERIFY(busy());
        QVERIFY(QTest::qWaitFor([&] { return !busy(); }, 10000));
        QCOMPARE(m_cloud->requestCount(path), before + 1);
        QCOMPARE(cdQuery(*m_cloud, path), QStringLiteral("id=%1").arg(record.value("id").toInt()));
        QVERIFY(state());
        // A refusal keeps the state.
        QVERIFY(m_cloud->emulator.override(path, 200, Json{{"msg", "error"}}));
        QVERIFY(toggle());
        QVERIFY(QTest::qWaitFor([&] { return !busy(); }, 10000));
        // The refused tap would have ended the follow, so the state stays true.
        QVERIFY(state());
        // This tap needs the emulator's normal reply again, so the override above must cover one
        // request only. The follow now ends.
        QVERIFY(toggle());
        QVERIFY(QTest::qWaitFor([&] { return !busy(); }, 10000));
        QVERIFY(!state());
        // Three requests: the first tap, the refused one and the last one. The tap made while busy
        // is not among them.
        QCOMPARE(m_cloud->requestCount(path), before + 3);
    }

    // The tabs' follow button and the dialogs' send through one follow:
    // two quick taps send one call from either place, and an account that
    // is a guest by either mark (its role, or a guest link) sends none.
    void followFromEveryPlace_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("path");
        // The number of requests expected, 1 or 0. The case also reads it as the expected answer
        // of the first tap and the expected state after it.
        QTest::addColumn<int>("sent");
        const QList<std::pair<QString, QString>> places{{"tab artist", kArtistFollow},
                                                        {"tab playlist", kPlaylistFollow},
                                                        {"artist", kArtistFollow},
                                                        {"playlist", kPlaylistFollow}};
        // Four places with three accounts each give 12 rows, named like "tab artist, guest link".
        for (const auto &[place, path] : places) {
            QTest::addRow("%s, member", qPrintable(place)) << place << "member" << path << 1;
            QTest::addRow("%s, guest role", qPrintable(place)) << place << "guest role" << path << 0;
            QTest::addRow("%s, guest link", qPrintable(place)) << place << "guest link" << path << 0;
        }
    }
    void followFromEveryPlace()
    {
        QFETCH(QString, place);
        QFETCH(QString, account);
        QFETCH(QString, path);
        QFETCH(int, sent);
        // The dialog's record below holds the same id as a literal; the two must agree for the
        // query check to hold.
        constexpr int id = 2;
        User &user = *m_cloud->session().auth().user();
        const QString role = user.role;
        const bool link = user.guest;
        // A failed check returns from the function at once. The guard puts both marks back on
        // every way out, so that no later row runs as a guest by accident. The old values have to
        // be copied before either mark is changed.
        const auto restore = qScopeGuard([&] {
            user.role = role;
            user.guest = link;
        });
        if (account == QLatin1String("guest role"))
            user.role = QStringLiteral("guest");
        if (account == QLatin1String("guest link"))
            user.guest = true;

        // One of the two places, behind the same three calls.
        std::unique_ptr<CatalogueFollow> tab;
        // Only one of the two pointers is filled. Both are declared before the functions that use
        // them, so they outlive those calls.
        std::unique_ptr<CatalogueDialogBase> dialog;
        std::function<bool()> tap;
        std::function<bool()> busy;
        std::function<bool()> following;
        // The space belongs to the prefix: it tells "tab artist" from the dialog kind "artist",
        // which make() takes as it is.
        if (place.startsWith(QLatin1String("tab "))) {
            tab = std::make_unique<CatalogueFollow>(m_cloud->session());
            tab->setKind(place.endsWith(QLatin1String("artist")) ? CatalogueFollow::ArtistKind
                                                                 : CatalogueFollow::PlaylistKind);
            tab->setRecordId(id);
            tap = [&] { return tab->toggle(); };
            busy = [&] { return tab->busy(); };
            following = [&] { return tab->following(); };
        } else {
            dialog = make(place);
            dialog->setRecord(cdRecord(R"({"id":2,"name":"Two","fa_name":"x","cover":"c.png","user_id":0})"));
            // The cast needs a dialog that can be followed; the table names only artist and
            // playlist here.
            auto &followed = static_cast<CatalogueFollowedDialog &>(*dialog);
            // The lambdas refer to the dialog object itself, which lives on in the outer pointer,
            // so they stay valid after this block ends.
            tap = [&followed] { return followed.toggleFollow(); };
            busy = [&followed] { return followed.followBusy(); };
            following = [&followed] { return followed.following(); };
        }
        const int before = m_cloud->requestCount(path);
        QCOMPARE(tap(), sent == 1);
        // The second tap fails for every account: for a member because the first is still under
        // way, for a guest because a guest may not follow.
        QVERIFY(!tap());
        QCOMPARE(busy(), sent == 1);
        QVERIFY(QTest::qWaitFor([&] { return !busy(); }, 10000));
        // For a guest busy() is false from the start and the wait above ends at once, so a wrongly
        // sent request gets its time here.
        QTest::qWait(50);
        QCOMPARE(m_cloud->requestCount(path), before + sent);
        QCOMPARE(following(), sent == 1);
        if (sent == 1) {
            QCOMPARE(cdQuery(*m_cloud, path), QStringLiteral("id=%1").arg(id));
            // Back as it was, for the rows after this one.
            QVERIFY(tap());
            // The unfollow has to finish before the row ends, or the next row with this path would
            // start from a followed record.
            QVERIFY(QTest::qWaitFor([&] { return !busy(); }, 10000));
            QVERIFY(!following());
        }
    }

    void guestCannotFollow()
    {
        User &user = *m_cloud->session().auth().user();
        const QString role = user.role;
        user.role = QStringLiteral("guest");
        CatalogueArtist artist(m_cloud->session());
        artist.setRecord(cdRecord(R"({"id":5,"name":"Night/Day Trio","fa_name":"x","cover":"c.png"})"));
        const int before = m_cloud->requestCount(kArtistFollow);
        // The guest is turned down on the spot: false is returned and the dialog does not become
        // busy, as no reply is awaited.
        QVERIFY(!artist.toggleFollow());
        QVERIFY(!artist.followBusy());
        user.role = role;
        QTest::qWait(50);
        QCOMPARE(m_cloud->requestCount(kArtistFollow), before);
    }

    // Id 0 marks the favourites, and toggleFollow() refuses them although the account itself may
    // follow other lists.
    void favouritesCannotBeFollowed()
    {
        CataloguePlaylist list(m_cloud->session());
        list.setRecord(cdRecord(R"({"id":0,"name":"My Favorites","cover":"favorite.jpg"})"));
        QVERIFY(list.favourites());
        QVERIFY(!list.toggleFollow());
    }

    // A tapped song plays the list loaded so far in the zone: one
    // COMM_AUDIO_PLAY with every song's number, from the catalogue.
    void tappedSongPlaysTheList()
    {
        EmulatedHome home(77, 78);
        // The zone is set up twice with the same id and port: here on the emulated board, which
        // answers, and below in the app's building, which the dialog looks it up in.
        QVERIFY2(home.start(Json::array({Json{{"id", 151}, {"kind", "music_player"}, {"options", Json{{"port", 1}}}}})),
                 qPrintable(home.error()));
        home.addItem(ItemTypes::MUSIC_PLAYER, 151, 1, std::nullopt, QStringLiteral("Zone"));
        Session &session = m_cloud->session();
        // The emulated home joins the signed-in account, whose session sends.
        session.auth().user()->buildings.push_back(home.building());
        home.building()->setAccount(session.auth().user());
        // An empty sink means no function captures the commands, so the play command goes out over
        // UDP to the emulated board.
        session.links().setSink({});
        session.links().localUDP().stopListening();
        session.links().localUDP().startListening();
        // Without a bound socket the case would only fail later, in a 10 second wait; this names
        // the cause at once.
        QVERIFY(session.links().localUDP().isBound());

        CatalogueAlbum album(session);
        album.setBuildingId(77);
        album.setItemId(151);
        // The name comes from the zone found by building and item id, so this shows that the
        // dialog can reach the building added above.
        QCOMPARE(album.playerName(), QStringLiteral("Zone"));
        album.setRecord(cdRecord(R"({"id":3,"name":"Album 3","cover":"album-3.png","artist_name":"Cyrus Vale",
                                     "artist_id":2})"));
        album.start();
        QVERIFY(QTest::qWaitFor([&] { return album.loaded(); }, 10000));
        QCOMPARE(album.songs()->count(), 3);
        QVERIFY(!album.play(QStringLiteral("no such row")));
        // The last of three rows is tapped, so the id in the command can be told from the first
        // song of the list.
        QVERIFY(album.play(album.songs()->keyAt(2)));
        std::optional<Json> body;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         // Only frames that came in to the board and carry a body count. The log
                         // is read anew on each turn of the wait.
                         for (const Json &line : home.log())
                             if (line.value("event", "") == "frame" && line.value("dir", "") == "in"
                                 && line.value("type", "") == "COMM_AUDIO_PLAY" && line.contains("body"))
                                 body = line["body"];
                         return body.has_value();
                     },
                     10000),
                 qPrintable(home.logText()));
        // The expected list is taken from the rows in the order shown, and comparing arrays checks
        // that order too.
        Json ids = Json::array();
        for (int row = 0; row < 3; ++row)
            ids.push_back(album.songs()->value(row, QStringLiteral("songId")).toInt());
        // Reading with a default makes a missing field fail the comparison instead of throwing.
        QCOMPARE(body->value("listArray", Json()), ids);
        QCOMPARE(body->value("source", 0), 5);
        QCOMPARE(body->value("id", 0), ids[2].get<int>());
        // The board's answer reaches the zone: it plays that catalogue song.
        const auto zone = std::dynamic_pointer_cast<MusicPlayer>(home.building()->findItem(151));
        QVERIFY(zone);
        // Both must hold together: playing alone could be some other source.
        QVERIFY(QTest::qWaitFor([&] { return zone->isPlaying && zone->source == 5; }, 10000));
        QCOMPARE(zone->onlineSongId, ids[2].get<int>());
        // The account outlives this case, while the emulated home ends with it, so the building is
        // taken out of the account again.
        auto &buildings = session.auth().user()->buildings;
        buildings.erase(std::remove(buildings.begin(), buildings.end(), home.building()), buildings.end());
    }

private:
    // Builds the dialog for a kind on the shared session. Any kind other than album or artist
    // gives the playlist dialog, which also serves the favourites.
    std::unique_ptr<CatalogueDialogBase> make(const QString &kind)
    {
        Session &s = m_cloud->session();
        if (kind == QLatin1String("album"))
            return std::make_unique<CatalogueAlbum>(s);
        if (kind == QLatin1String("artist"))
            return std::make_unique<CatalogueArtist>(s);
        return std::make_unique<CataloguePlaylist>(s);
    }

    // The record of the playlist made in initTestCase(), valid only after it has run. The user id
    // is read from the session, so own() holds for whichever account is signed in.
    QVariantMap ownRecord() const
    {
        return {{"id", m_ownList},
                {"name", "Mine"},
                {"cover", "default.jpg"},
                {"special_cover", ""},
                {"user_id", m_cloud->session().auth().user()->id},
                {"public", 1}};
    }

    // Sends one request and runs the event loop until its text arrives, at most 10 seconds. Gives
    // nothing on a timeout or when the text does not parse. A value only means that JSON came
    // back, so a caller that needs a field must check for it.
    std::optional<Json> call(Urls url, const Json &params)
    {
        std::optional<QString> text;
        // The request object is held in this scope for the whole wait.
        auto api = ApiManager::create(m_cloud->session(), nullptr, url, true, params);
        api->connect([&](const QString &t) { text = t; });
        if (!QTest::qWaitFor([&] { return text.has_value(); }, 10000))
            return std::nullopt;
        return json::parse(*text);
    }

    std::unique_ptr<CloudSession> m_cloud;
    // Stays 0 until the playlist is made. As 0 is the id of the favourites, the setup insists on
    // an id in the reply.
    int m_ownList = 0;
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below it.
QTEST_MAIN(TestCatalogueDialogs)
#include "tst_catalogue_dialogs.moc"
