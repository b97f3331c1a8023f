// The catalogue's lists for the views against the cloud emulator: what the
// home tab's four lists send, paging to the end, a page of the old order
// dropped after a sort change, a failed first page asked again after its
// pause, one follow call for two quick taps and its state in the lists, the
// records handed to dialogs, the cover cache over encoded addresses with a
// missing cover failing; and the card and column sizes by window width.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "items/catalogue_views.h"
#include "toolkit/network_image_loader.h"
#include "support/cloud_session.h"
#include "support/fake_clock.h"
#include "support/test_session.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString kSongs = QStringLiteral("/api/musicManager/songs/getSongs");
const QString kPlaylists = QStringLiteral("/api/musicManager/playlists/getPlaylists");
const QString kArtists = QStringLiteral("/api/musicManager/artists/getArtists");

bool waitPage(CatalogueList &list)
{
    return QTest::qWaitFor([&] { return !list.loading() && !list.loadingMore(); }, 10000);
}

QStringList keysOf(const KeyedListModel &m)
{
    QStringList out;
    for (int i = 0; i < m.count(); ++i)
        out << m.keyAt(i);
    return out;
}

} // namespace

class TestCatalogueViews : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_cloud = std::make_unique<CloudSession>();
        QVERIFY2(m_cloud->start(), qPrintable(m_cloud->emulator.errorString()));
        QVERIFY(m_cloud->signIn());
    }
    void cleanupTestCase() { m_cloud.reset(); }

    void newSongCount_data()
    {
        QTest::addColumn<qreal>("window");
        QTest::addColumn<int>("count");
        QTest::newRow("700: 6 narrow columns") << qreal(700) << 12;
        QTest::newRow("1000: 6 wide columns") << qreal(1000) << 12;
        QTest::newRow("1400: capped at 1300, 7 columns") << qreal(1400) << 7;
        QTest::newRow("one column") << qreal(113) << 6;
        QTest::newRow("narrower than a card") << qreal(112) << 0;
        QTest::newRow("three columns") << qreal(339) << 9;
        QTest::newRow("five columns") << qreal(565) << 10;
    }
    void newSongCount()
    {
        QFETCH(qreal, window);
        QFETCH(int, count);
        QCOMPARE(MusicCardSizes::newSongCount(window), count);
    }

    void cardSizes()
    {
        QCOMPARE(MusicCardSizes::firstWidth(800, 700), qreal(150));
        QCOMPARE(MusicCardSizes::firstWidth(767, 700), qreal(100));
        QCOMPARE(MusicCardSizes::firstWidth(90, 80), qreal(80));
        QCOMPARE(MusicCardSizes::secondWidthFor(800, 320, 790), qreal(400));
        QCOMPARE(MusicCardSizes::secondWidthFor(800, 500, 790), qreal(500));
        QCOMPARE(MusicCardSizes::secondWidthFor(300, 320, 290), qreal(290));
        QCOMPARE(MusicCardSizes::secondWidthFor(300, 500, 290), qreal(290));
        QCOMPARE(MusicCardSizes::secondHeightFor(500), qreal(300));
        QCOMPARE(MusicCardSizes::thirdWidth(768, 700), qreal(400));
        QCOMPARE(MusicCardSizes::thirdWidth(500, 490), qreal(320));
        QCOMPARE(MusicCardSizes::thirdWidth(320, 310), qreal(310));
    }

    // The home tab's four lists, each as the server receives it.
    void homeRequests_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("new songs") << 0 << kSongs
                                   << "type=newest&only_specials=0&only_favorites=0&only_new_musics=1&page=1&limitation=24";
        QTest::newRow("exclusive playlists") << 1 << kPlaylists
                                             << "type=exclusive&only_specials=0&with_favorites=0&page=1&limitation=6";
        QTest::newRow("top artists") << 2 << kArtists << "type=top&only_specials=0&page=1&limitation=12";
        QTest::newRow("special songs") << 3 << kSongs
                                       << "type=top&only_specials=1&only_favorites=0&only_new_musics=0&page=1&limitation=24";
    }
    void homeRequests()
    {
        QFETCH(int, list);
        QFETCH(QString, path);
        QFETCH(QString, query);
        std::unique_ptr<CatalogueList> l;
        if (list == 0) {
            auto s = std::make_unique<CatalogueSongs>(m_cloud->session());
            s->setSort(MusicSort::Newest);
            s->setOnlyNewMusics(true);
            l = std::move(s);
        } else if (list == 1) {
            l = std::make_unique<CataloguePlaylists>(m_cloud->session());
            l->setSort(MusicSort::Exclusive);
            l->setLimitation(6);
        } else if (list == 2) {
            l = std::make_unique<CatalogueArtists>(m_cloud->session());
            l->setSort(MusicSort::Top);
            l->setLimitation(12);
        } else {
            l = std::make_unique<CatalogueSongs>(m_cloud->session());
            l->setSort(MusicSort::Top);
            l->setOnlySpecials(true);
        }
        const int before = m_cloud->requestCount(path);
        l->start();
        QVERIFY(l->loading());
        QVERIFY(waitPage(*l));
        QCOMPARE(m_cloud->requestCount(path), before + 1);
        const std::optional<Json> line = m_cloud->lastRequest(path);
        QVERIFY(line);
        QCOMPARE(QString::fromStdString(line->value("rawQuery", std::string())), query);
        QVERIFY(l->count() > 0);
        // Starting again asks nothing: the tab keeps what it has.
        l->start();
        QCOMPARE(m_cloud->requestCount(path), before + 1);
    }

    // 48 songs in the top order: two pages, then an empty page ends the
    // list and nothing more is asked.
    void pagingToTheEnd()
    {
        CatalogueSongs songs(m_cloud->session());
        songs.setSort(MusicSort::Top);
        songs.start();
        QVERIFY(waitPage(songs));
        QCOMPARE(songs.count(), 24);
        songs.fetchMore();
        QVERIFY(songs.loadingMore());
        QVERIFY(waitPage(songs));
        QCOMPARE(songs.count(), 48);
        QVERIFY(m_cloud->lastRequest(kSongs)->value("rawQuery", std::string()).find("&page=2&")
                != std::string::npos);
        QVERIFY(!songs.finished());
        songs.fetchMore();
        QVERIFY(waitPage(songs));
        QVERIFY(songs.finished());
        QCOMPARE(songs.count(), 48);
        const int asked = m_cloud->requestCount(kSongs);
        songs.fetchMore();
        QVERIFY(!songs.loadingMore());
        QCOMPARE(m_cloud->requestCount(kSongs), asked);
        // The song list plays in server order: the first card is the first record.
        QCOMPARE(songs.songs().first().id, songs.value(0, "recordId").toInt());
    }

    // A sort picked while page 1 of the old order is under way: the list
    // holds only the new order's page, whenever the old one comes.
    void latePageDropped()
    {
        CatalogueSongs reference(m_cloud->session());
        reference.setSort(MusicSort::Popular);
        reference.setOnlyNewMusics(true);
        reference.start();
        QVERIFY(waitPage(reference));
        const QStringList popular = keysOf(reference);
        QVERIFY(!popular.isEmpty());

        CatalogueSongs songs(m_cloud->session());
        songs.setOnlyNewMusics(true);
        songs.setSort(MusicSort::Newest);
        QSignalSpy taken(&songs, &CatalogueList::pageTaken);
        const int before = m_cloud->requestCount(kSongs);
        songs.start();
        songs.setSort(MusicSort::Popular);
        QCOMPARE(songs.count(), 0);
        // Both calls are answered (the old one is only dropped).
        QVERIFY(QTest::qWaitFor([&] { return m_cloud->requestCount(kSongs) == before + 2 && !songs.loading(); },
                                10000));
        QTest::qWait(300);
        QCOMPARE(taken.count(), 1);
        QCOMPARE(keysOf(songs), popular);
        QCOMPARE(songs.nextPage(), 2);
        QCOMPARE(QString::fromStdString(m_cloud->lastRequest(kSongs)->value("rawQuery", std::string())),
                 QStringLiteral("type=popular&only_specials=0&only_favorites=0&only_new_musics=1&page=1&limitation=24"));
    }

    // The artists' sort change restarts at page 1 too.
    void artistsSortRestarts()
    {
        CatalogueArtists artists(m_cloud->session());
        artists.setSort(MusicSort::Top);
        artists.start();
        QVERIFY(waitPage(artists));
        QVERIFY(artists.count() > 0);
        artists.setSort(MusicSort::Newest);
        QCOMPARE(artists.count(), 0);
        QVERIFY(waitPage(artists));
        QCOMPARE(QString::fromStdString(m_cloud->lastRequest(kArtists)->value("rawQuery", std::string())),
                 QStringLiteral("type=newest&only_specials=0&page=1&limitation=24"));
        // The record as the catalogue sent it, for the artist dialog.
        const QVariantMap record = artists.record(artists.keyAt(0)).toMap();
        QCOMPARE(record.value("id").toInt(), artists.value(0, "recordId").toInt());
        QCOMPARE(record.value("name").toString(), artists.value(0, "title").toString());
        QVERIFY(record.contains("cover"));
        QVERIFY(!artists.record(QStringLiteral("no such")).isValid());
    }

    // Two quick taps on Follow: one call; the reply's state is shown.
    void oneFollowForTwoTaps_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("artist") << int(CatalogueFollow::ArtistKind)
                                << QStringLiteral("/api/musicManager/artists/artistFollowChanged");
        QTest::newRow("playlist") << int(CatalogueFollow::PlaylistKind)
                                  << QStringLiteral("/api/musicManager/playlists/followChanged");
    }
    void oneFollowForTwoTaps()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        CatalogueFollow follow(m_cloud->session());
        follow.setKind(CatalogueFollow::Kind(kind));
        follow.setRecordId(2);
        QVERIFY(!follow.guest());
        const int before = m_cloud->requestCount(path);
        QSignalSpy done(&follow, &CatalogueFollow::done);
        follow.toggle();
        QVERIFY(follow.busy());
        follow.toggle();
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().first().toBool(), true);
        QVERIFY(!follow.busy());
        QVERIFY(follow.following());
        QTest::qWait(200);
        QCOMPARE(done.count(), 1);
        QCOMPARE(m_cloud->requestCount(path), before + 1);
        QCOMPARE(QString::fromStdString(m_cloud->lastRequest(path)->value("rawQuery", std::string())),
                 QStringLiteral("id=2"));
        // Again: unfollowed.
        follow.toggle();
        QVERIFY(done.wait(10000));
        QVERIFY(!follow.following());
    }

    // Following agreed by the server reaches every list holding the record:
    // a dialog opened again from the same card reads the new state.
    void followReachesTheLists()
    {
        CatalogueArtists artists(m_cloud->session());
        artists.setSort(MusicSort::Top);
        artists.start();
        QVERIFY(waitPage(artists));
        QVERIFY(artists.count() > 0);
        const QString key = artists.keyAt(0);
        const bool before = artists.record(key).toMap().contains(QStringLiteral("followed_by_user"));
        CatalogueFollow follow(m_cloud->session());
        follow.setKind(CatalogueFollow::ArtistKind);
        follow.setRecordId(artists.value(0, "recordId").toInt());
        follow.setFollowing(before);
        QSignalSpy done(&follow, &CatalogueFollow::done);
        QVERIFY(follow.toggle());
        QVERIFY(done.wait(10000));
        QCOMPARE(follow.following(), !before);
        QCOMPARE(artists.record(key).toMap().contains(QStringLiteral("followed_by_user")), !before);
        // A playlist's follow leaves the artists alone.
        CatalogueFollowNews::instance().changed(CatalogueFollow::PlaylistKind, follow.recordId(), before);
        QCOMPARE(artists.record(key).toMap().contains(QStringLiteral("followed_by_user")), !before);
        QVERIFY(follow.toggle());
        QVERIFY(done.wait(10000));
        QCOMPARE(artists.record(key).toMap().contains(QStringLiteral("followed_by_user")), before);
    }

    // A first page that did not come is asked again after a pause, which
    // doubles while the calls keep failing; the page that came ends it.
    // Time is the session's, moved by the test.
    void failedFirstPageAskedAgain()
    {
        TestSession held(std::make_unique<FakeClock>());
        CloudSession cloud;
        QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
        QVERIFY(cloud.signIn());
        auto &clock = dynamic_cast<FakeClock &>(cloud.session().clock());
        QVERIFY(cloud.emulator.control(Json{{"cmd", "override"}, {"path", kArtists.toStdString()}, {"status", 502},
                                            {"text", "Bad Gateway"}, {"times", 2}}));
        CatalogueArtists artists(cloud.session());
        artists.setSort(MusicSort::Top);
        artists.start();
        QVERIFY(waitPage(artists));
        QCOMPARE(artists.count(), 0);
        QVERIFY(!artists.finished());
        for (const int pause : {FirstPageRetry::kFirstDelayMs, 2 * FirstPageRetry::kFirstDelayMs}) {
            clock.advance(pause - 1);
            QVERIFY(!artists.loading());
            clock.advance(1);
            QVERIFY(artists.loading());
            QVERIFY(waitPage(artists));
        }
        QVERIFY(artists.count() > 0);
        QCOMPARE(cloud.requestCount(kArtists), 3);
        clock.advance(FirstPageRetry::kMaxDelayMs);
        QVERIFY(!artists.loading() && !artists.loadingMore());
    }

    // Covers through the cache: a name with a space travels as "%20" and
    // loads; a missing cover fails, so the card shows its fallback.
    void coversThroughTheCache()
    {
        CatalogueArtists artists(m_cloud->session());
        artists.setSort(MusicSort::Top);
        artists.start();
        QVERIFY(waitPage(artists));
        QString present;
        QString missing;
        for (int i = 0; i < artists.count(); ++i) {
            const QString cover = artists.value(i, "cover").toString();
            if (cover.endsWith(QLatin1String("-missing.png")))
                missing = cover;
            else if (cover.contains(QLatin1String("%20")))
                present = cover;
        }
        QVERIFY(!present.isEmpty());
        QVERIFY(!missing.isEmpty());
        QVERIFY(present.startsWith(m_cloud->emulator.mainUrl().toString() + "/musicFiles/"));
        QVERIFY(!present.contains(QLatin1Char(' ')));

        NetworkImageLoader::clearMemory();
        NetworkImageLoader ok;
        ok.setUrl(present);
        QVERIFY(QTest::qWaitFor([&] { return ok.status() != NetworkImageLoader::Loading; }, 10000));
        QCOMPARE(ok.status(), NetworkImageLoader::Ready);

        NetworkImageLoader gone;
        gone.setUrl(missing);
        QVERIFY(QTest::qWaitFor([&] { return gone.status() != NetworkImageLoader::Loading; }, 10000));
        QCOMPARE(gone.status(), NetworkImageLoader::Error);
    }

private:
    std::unique_ptr<CloudSession> m_cloud;
};

QTEST_MAIN(TestCatalogueViews)
#include "tst_catalogue_views.moc"
