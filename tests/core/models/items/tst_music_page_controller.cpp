// The music page's zone and storage: which zone it opens on, what it asks
// the boards when it opens or changes zone, which storages it offers by the
// board's link, and which commands its bar shows.

#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/items/music_player/controllers/music_player_page_controller.h"
#include "models/items/music_player/music_player_tap.h"
#include "models/items/music_player/region_music.h"
#include "models/knx_device.h"
#include "services/session.h"
#include "support/kind_fixture.h"
#include "support/test_session.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(MusicPageCommand)

namespace music_page_test {
struct PageSent
{
    CommandTypes type;
    Json body;
    std::optional<ConnectionMode> forced;
    int boardId = 0;
};
} // namespace music_page_test
using music_page_test::PageSent;

class TestMusicPageController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_session = std::make_unique<TestSession>();
        m_fixture = std::make_unique<KindFixture>();
        m_fixture->building->device_id = m_fixture->board->id;
        m_sent.clear();
        m_session->links().setSink([this](const Command &c, KnxDevice *board, std::optional<ConnectionMode> forced) {
            m_sent.push_back({c.commandType(), c.toJson(), forced, board ? board->id : 0});
        });
        m_first = std::dynamic_pointer_cast<MusicPlayer>(m_fixture->addItem(ItemTypes::MUSIC_PLAYER, 40, 1));
        m_second = std::dynamic_pointer_cast<MusicPlayer>(m_fixture->addItem(ItemTypes::MUSIC_PLAYER, 41, 2));
        QVERIFY(m_first && m_second);
    }
    void cleanup()
    {
        m_fixture.reset();
        m_session.reset();
    }

    // Opening: the zone tapped, else the one shown last, else the first.
    // Each opening asks the main board for its network devices over the
    // local link and the zone what it plays.
    void openingPicksTheZoneAndAsks()
    {
        MusicPlayerPageController page;
        QSignalSpy changed(&page, &MusicPlayerPageController::changed);
        QVERIFY(page.updatePlayerAndBuilding(m_fixture->building));
        QCOMPARE(page.player(), m_first);
        QCOMPARE(m_fixture->building->musicPlayer, std::static_pointer_cast<Item>(m_first));
        QCOMPARE(m_sent.size(), std::size_t(2));
        QCOMPARE(m_sent[0].type, CommandTypes::COMM_SYS_NET_DEVICES);
        QCOMPARE(m_sent[0].forced, std::optional<ConnectionMode>(ConnectionMode::Local));
        QCOMPARE(m_sent[0].boardId, m_fixture->board->id);
        QCOMPARE(m_sent[1].type, CommandTypes::COMM_AUDIO_GET_INFO);
        QCOMPARE(m_sent[1].body.at("port").get<int>(), 1);
        QCOMPARE(changed.size(), 1);

        m_sent.clear();
        QVERIFY(page.updatePlayerAndBuilding(m_fixture->building, m_second));
        QCOMPARE(page.player(), m_second);
        QCOMPARE(m_sent.back().body.at("port").get<int>(), 2);
        // From the menu afterwards: the same zone.
        MusicPlayerPageController again;
        QVERIFY(again.updatePlayerAndBuilding(m_fixture->building));
        QCOMPARE(again.player(), m_second);

        // Changing the zone asks only the zone.
        m_sent.clear();
        QVERIFY(again.changePlayer(m_first));
        QCOMPARE(m_sent.size(), std::size_t(1));
        QCOMPARE(m_sent[0].type, CommandTypes::COMM_AUDIO_GET_INFO);
        QCOMPARE(m_fixture->building->musicPlayer, std::static_pointer_cast<Item>(m_first));
    }

    void buildingWithoutPlayers()
    {
        auto empty = std::make_shared<Building>(QStringLiteral("Empty"), 99);
        MusicPlayerPageController page;
        QVERIFY(!page.updatePlayerAndBuilding(empty));
        QVERIFY(!page.player());
        QVERIFY(m_sent.empty());
    }

    // "My Storage" only while the zone's board is on the local network; a
    // storage not offered is not taken.
    void storagesFollowTheLink()
    {
        MusicPlayerPageController page;
        QVERIFY(page.updatePlayerAndBuilding(m_fixture->building));
        m_fixture->board->setServerConnected(true);
        QCOMPARE(page.offeredStorages(), (QList<UsingStorage>{UsingStorage::server, UsingStorage::sd}));
        QVERIFY(!page.changeStorage(UsingStorage::local));
        QCOMPARE(m_first->storage, UsingStorage::server);
        QVERIFY(page.changeStorage(UsingStorage::sd));
        QCOMPARE(MusicPlayerPageController::tabCount(m_first->storage), 0);
        m_fixture->board->setNetworkConnected(true);
        QCOMPARE(page.offeredStorages(),
                 (QList<UsingStorage>{UsingStorage::server, UsingStorage::local, UsingStorage::sd}));
        QVERIFY(page.changeStorage(UsingStorage::local));
        QCOMPARE(MusicPlayerPageController::tabCount(UsingStorage::local), 4);
        // Each zone keeps its own storage.
        QVERIFY(page.changePlayer(m_second));
        QCOMPARE(m_second->storage, UsingStorage::server);
        QCOMPARE(m_first->storage, UsingStorage::local);
    }

    void bar_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("isAdmin");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QList<MusicPageCommand>>("commands");
        using C = MusicPageCommand;
        QTest::newRow("500 px, admin") << 500.0 << true << false
                                       << QList<C>{C::bluetooth, C::help, C::volume, C::rename};
        QTest::newRow("501 px, admin") << 501.0 << true << true
                                       << QList<C>{C::bluetooth, C::help, C::volume, C::rename};
        QTest::newRow("500 px, member") << 500.0 << false << false << QList<C>{C::help, C::volume, C::rename};
        QTest::newRow("501 px, member") << 501.0 << false << true << QList<C>{C::help, C::volume, C::rename};
    }
    void bar()
    {
        QFETCH(qreal, width);
        QFETCH(bool, isAdmin);
        QFETCH(bool, wide);
        QFETCH(QList<MusicPageCommand>, commands);
        QCOMPARE(MusicPlayerPageController::wideBar(width), wide);
        QCOMPARE(MusicPlayerPageController::commands(isAdmin), commands);
    }

    // A tile's tap: refused on a wall panel without its administrator's
    // account; the scene's step of the zone while one is recorded (its own
    // step, else a new one from the zone), the zone kept for the page otherwise.
    void tileTap()
    {
        using A = music_player_tap::Action;
        m_fixture->building->musicPlayer = m_first;
        QCOMPARE(music_player_tap::tap(*m_second, true), A::refused);
        QCOMPARE(m_fixture->building->musicPlayer, std::static_pointer_cast<Item>(m_first));

        m_fixture->building->scenarioMode = true;
        QCOMPARE(music_player_tap::tap(*m_second, false), A::sceneStep);
        QCOMPARE(m_fixture->building->musicPlayer, std::static_pointer_cast<Item>(m_first));
        m_second->playMode = PlayModeType::shuffle;
        m_second->sdFolder = QStringLiteral("/1:/Jazz");
        ScenarioMusic fresh = music_player_tap::sceneStep(*m_second);
        QCOMPARE(fresh.id, 41);
        QCOMPARE(fresh.port, 2);
        QCOMPARE(fresh.playState, 2);
        QCOMPARE(fresh.playMode, 0);
        QCOMPARE(fresh.shuffle, 1);
        QCOMPARE(fresh.dir, QStringLiteral("/1:/Jazz"));
        ScenarioMusic kept = fresh;
        kept.playState = 0;
        m_fixture->building->currentScenario.syncMusic(kept);
        QCOMPARE(music_player_tap::sceneStep(*m_second).playState, 0);

        m_fixture->building->scenarioMode = false;
        QCOMPARE(music_player_tap::tap(*m_second, false), A::page);
        QCOMPARE(m_fixture->building->musicPlayer, std::static_pointer_cast<Item>(m_second));
        QVERIFY(m_sent.empty());
    }

    // The region's volume zone serves it with a speaker; its input zone
    // stands in it. Choosing an input sends the whole sound block.
    void regionMusic()
    {
        auto speakers = std::dynamic_pointer_cast<MusicPlayer>(
            m_fixture->addItem(ItemTypes::MUSIC_PLAYER, 42, 3, Json{{"spk2_volume", 80}, {"spk2_region_id", 7}},
                               QStringLiteral("Hall"), 9));
        QVERIFY(speakers);
        QCOMPARE(region_music::volumeZone(*m_fixture->building, 7), speakers);
        QCOMPARE(region_music::volumeZone(*m_fixture->building, 8), nullptr);
        QCOMPARE(region_music::inputZone(*m_fixture->building, 9), speakers);
        QCOMPARE(region_music::inputZone(*m_fixture->building, 1), m_first);
        QCOMPARE(region_music::inputZone(*m_fixture->building, 7), nullptr);

        QVERIFY(!region_music::chooseInput(*m_first, 9));
        QVERIFY(m_sent.empty());
        QVERIFY(region_music::chooseInput(*m_first, 2));
        QCOMPARE(m_first->volume.input, 2);
        QCOMPARE(m_sent.size(), std::size_t(1));
        QCOMPARE(m_sent[0].type, CommandTypes::COMM_AUDIO_SET_OPTIONS);
        QCOMPARE(m_sent[0].body.at("port").get<int>(), 1);
    }

private:
    std::unique_ptr<TestSession> m_session;
    std::unique_ptr<KindFixture> m_fixture;
    std::vector<PageSent> m_sent;
    std::shared_ptr<MusicPlayer> m_first;
    std::shared_ptr<MusicPlayer> m_second;
};

QTEST_GUILESS_MAIN(TestMusicPageController)
#include "tst_music_page_controller.moc"
