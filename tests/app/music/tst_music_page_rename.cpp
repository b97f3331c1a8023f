// The music page's rename against the cloud emulator: the zone's "id", the
// new "name" and its "building_id" go to the server, and the zone takes the
// name only when the reply's "msg" is "ok". Also the storages the page offers
// by the zone board's link, with their titles.

#include "models/building.h"
#include "models/items/music_player/music_player.h"
#include "models/knx_device.h"
#include "items/music_page_views.h"
#include "support/cloud_session.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QString kRenamePath = QStringLiteral("/api/building/items/update");
} // namespace

// Both tests share one signed-in emulator session, made before the first row and dropped after the
// last. Each row builds its own page and reads the zone anew.
class TestMusicPageRename : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_cloud = std::make_unique<CloudSession>();
        // QVERIFY2 returns on failure, so signing in is tried only once the emulator is up, and a
        // failed start reports the emulator's own error text.
        QVERIFY2(m_cloud->start(), qPrintable(m_cloud->emulator.errorString()));
        QVERIFY(m_cloud->signIn());
    }
    void cleanupTestCase() { m_cloud.reset(); }

    void rename_data()
    {
        QTest::addColumn<QString>("reply"); // "" the emulator's own answer
        QTest::addColumn<bool>("renamed");
        QTest::newRow("ok") << QString() << true;
        QTest::newRow("not ok") << QStringLiteral("error") << false;
    }
    void rename()
    {
        QFETCH(QString, reply);
        QFETCH(bool, renamed);
        const std::shared_ptr<Building> home = CloudSession::building(1);
        QVERIFY(home);
        // The cast gives null for a missing item as well as for one that is not a music player, so
        // the check below covers both.
        const auto zone = std::dynamic_pointer_cast<MusicPlayer>(home->findItem(112));
        QVERIFY(zone);
        const QString before = zone->name();
        // The suffix keeps the wanted name different from the current one, so an accepted rename
        // can be told from a refused one.
        const QString wanted = before + QStringLiteral(" 2");
        // The override has to be in place before the page sends its call. It answers with status
        // 200, so the refusal lies in "msg" alone and not in a failed request.
        if (!reply.isEmpty())
            QVERIFY(m_cloud->emulator.override(kRenamePath, 200, Json{{"msg", reply.toStdString()}}));

        MusicPage page(m_cloud->session());
        page.setBuildingId(1);
        page.setItemId(112);
        // No QML engine creates this page, so the test makes the completion call itself, after
        // both ids are set.
        page.componentComplete();
        QCOMPARE(page.playerName(), before);
        // The spy is connected before the call, so a reply cannot slip past it.
        QSignalSpy finished(&page, &MusicPage::renameFinished);
        page.rename(wanted);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), renamed);
        QCOMPARE(zone->name(), renamed ? wanted : before);
        QCOMPARE(page.playerName(), zone->name());

        // Checked in both rows: a refused rename was still sent with the full set of parameters.
        const std::optional<Json> request = m_cloud->lastRequest(kRenamePath);
        QVERIFY(request);
        QCOMPARE(CloudEmulatorProcess::requestParameter(*request, "id"), QStringLiteral("112"));
        QCOMPARE(CloudEmulatorProcess::requestParameter(*request, "name"), wanted);
        QCOMPARE(CloudEmulatorProcess::requestParameter(*request, "building_id"), QStringLiteral("1"));
    }

    void storages_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<QStringList>("titles"); // text keys
        QTest::newRow("broker only") << false << QStringList{"musicStorageServer", "musicStorageSd"};
        QTest::newRow("local network") << true
                                       << QStringList{"musicStorageServer", "musicStorageLocal", "musicStorageSd"};
    }
    void storages()
    {
        QFETCH(bool, local);
        QFETCH(QStringList, titles);
        const std::shared_ptr<Building> home = CloudSession::building(1);
        QVERIFY(home);
        const auto zone = std::dynamic_pointer_cast<MusicPlayer>(home->findItem(144));
        QVERIFY(zone && zone->getDevice());
        // The server link is up in both rows; only the local network differs.
        zone->getDevice()->setServerConnected(true);
        zone->getDevice()->setNetworkConnected(local);

        MusicPage page(m_cloud->session());
        page.setBuildingId(1);
        page.setItemId(144);
        page.componentComplete();
        KeyedListModel *rows = page.storageChoices();
        // The keys become the session's texts, so the comparison holds in whatever language the
        // session uses.
        for (QString &t : titles)
            t = m_cloud->session().text(t.toLatin1().constData());
        QStringList shown;
        for (int i = 0; i < rows->count(); ++i)
            shown << rows->data(rows->index(i), KeyedListModel::roleOf(0)).toString();
        QCOMPARE(shown, titles);
        // Local storage can be chosen just when the local network is connected, so the row's flag
        // is also the expected result.
        QCOMPARE(page.chooseStorage(int(UsingStorage::local)), local);
        QVERIFY(page.chooseStorage(int(UsingStorage::sd)));
        // The tabs follow the chosen storage: none for the SD card, five after switching to the
        // server.
        QVERIFY(page.tabIcons().isEmpty());
        QVERIFY(page.chooseStorage(int(UsingStorage::server)));
        QCOMPARE(page.tabIcons().size(), 5);
    }

private:
    std::unique_ptr<CloudSession> m_cloud;
};

QTEST_MAIN(TestMusicPageRename)
#include "tst_music_page_rename.moc"
