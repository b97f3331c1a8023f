// The play bar's and the now-playing dialog's commands, and the progress
// poll, which asks once a second only while the dialog is open and the zone
// plays (time is the session's fake clock).

#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/items/music_player/controllers/music_playing_controller.h"
#include "services/session.h"
#include "support/fake_clock.h"
#include "support/kind_fixture.h"
#include "support/test_session.h"

#include <QTest>

#include <memory>

namespace music_playing_test {
// One command as the sink saw it. The body is kept as JSON by value, because the sink is only lent
// a reference to the command.
struct PlayingSent
{
    CommandTypes type;
    Json body;
};
} // namespace music_playing_test
using music_playing_test::PlayingSent;

// The session's links hand commands to a sink that appends them to m_sent, so a test drives the
// controller and then reads m_sent by index, in the order of sending. The sink answers nothing:
// the zone's fields change only where a test or the controller itself writes them.
class TestMusicPlayingController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        auto clock = std::make_unique<FakeClock>();
        // The pointer is taken before the clock moves into the session, which owns it from then
        // on; it is good until cleanup() resets the session.
        m_clock = clock.get();
        m_session = std::make_unique<TestSession>(std::move(clock));
        m_fixture = std::make_unique<KindFixture>();
        m_sent.clear();
        m_session->links().setSink([this](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
            m_sent.push_back({c.commandType(), c.toJson()});
        });
        // Id 40 and port 2 are the values looked for in the recorded bodies.
        m_player = std::dynamic_pointer_cast<MusicPlayer>(m_fixture->addItem(ItemTypes::MUSIC_PLAYER, 40, 2));
        QVERIFY(m_player);
        m_controller = std::make_unique<MusicPlayingController>(*m_session);
        m_controller->setPlayer(m_player);
    }
    void cleanup()
    {
        // The controller goes first because it was built on a reference to the session.
        m_controller.reset();
        m_fixture.reset();
        m_session.reset();
    }

    void pollOnlyWhileOpenAndPlaying()
    {
        m_player->source = 5;
        m_controller->setOpen(true);
        m_clock->advance(3000);
        QVERIFY(m_sent.empty()); // open, but the zone is paused
        m_player->isPlaying = true;
        // The three seconds spent paused leave nothing to catch up on: one more second gives
        // exactly one request.
        m_clock->advance(1000);
        QCOMPARE(m_sent.size(), std::size_t(1));
        QCOMPARE(m_sent[0].type, CommandTypes::COMM_AUDIO_PROGRESS);
        QCOMPARE(m_sent[0].body.at("id").get<int>(), 40);
        QCOMPARE(m_sent[0].body.at("port").get<int>(), 2);
        QCOMPARE(m_sent[0].body.at("source").get<int>(), 5);
        QCOMPARE(m_sent[0].body.at("position").get<int>(), 1);
        QCOMPARE(m_sent[0].body.at("path").get<std::string>(), std::string());
        // Two more seconds add two requests, 1 + 2 = 3.
        m_clock->advance(2000);
        QCOMPARE(m_sent.size(), std::size_t(3));
        m_controller->setOpen(false);
        m_clock->advance(5000);
        QCOMPARE(m_sent.size(), std::size_t(3));
        // Opened again (twice): one poll, not two.
        m_controller->setOpen(true);
        // A second open must not start a second timer, or the next second would bring the count to
        // 5 instead of 4.
        m_controller->setOpen(true);
        m_clock->advance(1000);
        QCOMPARE(m_sent.size(), std::size_t(4));
    }

    void playModeButton_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("playMode");
        QTest::addColumn<int>("shuffle");
        QTest::newRow("repeat all -> repeat one") << int(PlayModeType::repeat_all) << 1 << 0;
        QTest::newRow("repeat one -> list") << int(PlayModeType::repeat_one) << 2 << 0;
        // Shuffle has no playMode number of its own in the command: it goes out as playMode 0 with
        // shuffle 1, and the shuffle flag alone tells it from repeat all, which is 0 and 0.
        QTest::newRow("list -> shuffle") << int(PlayModeType::list) << 0 << 1;
        QTest::newRow("shuffle -> repeat all") << int(PlayModeType::shuffle) << 0 << 0;
    }
    void playModeButton()
    {
        QFETCH(int, current);
        QFETCH(int, playMode);
        QFETCH(int, shuffle);
        m_player->playMode = PlayModeType(current);
        m_controller->cyclePlayMode();
        QCOMPARE(m_sent.size(), std::size_t(1));
        QCOMPARE(m_sent[0].type, CommandTypes::COMM_AUDIO_PLAY_MODE);
        QCOMPARE(m_sent[0].body.at("playMode").get<int>(), playMode);
        QCOMPARE(m_sent[0].body.at("shuffle").get<int>(), shuffle);
        QCOMPARE(m_sent[0].body.at("port").get<int>(), 2);
        QCOMPARE(m_player->playMode, PlayModeType(current)); // until the board reports
    }

    void transportSeekAndVolume()
    {
        // Positions are clamped to 0..1000 before sending: 1200 goes out as 1000, -5 as 0, and 420
        // unchanged.
        m_controller->seek(1200);
        m_controller->seek(-5);
        m_controller->seek(420);
        // The slider's 60 becomes master 63, and the zone's own volume takes the new value at
        // once, without waiting for a report as the play mode does.
        m_controller->setVolume(60);
        m_player->isPlaying = true;
        // The same button sends a pause or a resume depending on isPlaying when it is pressed, so
        // the flag is set by hand before each call.
        m_controller->playPause();
        m_player->isPlaying = false;
        m_controller->playPause();
        m_controller->previous();
        m_controller->next();
        // Three seeks, one volume, pause, resume, previous and next make eight; the indexes below
        // rely on that order.
        QCOMPARE(m_sent.size(), std::size_t(8));
        QCOMPARE(m_sent[0].body.at("position").get<int>(), 1000);
        QCOMPARE(m_sent[1].body.at("position").get<int>(), 0);
        QCOMPARE(m_sent[2].body.at("position").get<int>(), 420);
        QCOMPARE(m_sent[3].type, CommandTypes::COMM_AUDIO_SET_OPTIONS);
        QCOMPARE(m_sent[3].body.at("master").get<int>(), 63);
        QCOMPARE(m_player->volume.master, 63);
        QCOMPARE(m_sent[4].type, CommandTypes::COMM_AUDIO_PAUSE);
        QCOMPARE(m_sent[5].type, CommandTypes::COMM_AUDIO_RESUME);
        QCOMPARE(m_sent[5].body.at("id").get<int>(), 0);
        QCOMPARE(m_sent[6].type, CommandTypes::COMM_AUDIO_NEXT);
        // Previous and next share one command type; next is 0 for back and 1 for forward.
        QCOMPARE(m_sent[6].body.at("next").get<int>(), 0);
        QCOMPARE(m_sent[7].body.at("next").get<int>(), 1);
    }

    // No catalogue song: no record and nothing asked.
    void noRecordForOtherSources()
    {
        m_player->source = 1;
        m_controller->lookUpSong();
        QVERIFY(!m_controller->song());
        QVERIFY(!m_controller->fetchingSong());
        // -1 stands for no download under way, which keeps it apart from a download at 0.
        QCOMPARE(m_controller->downloadProgress(), -1);
    }

private:
    FakeClock *m_clock = nullptr;
    std::unique_ptr<TestSession> m_session;
    std::unique_ptr<KindFixture> m_fixture;
    std::vector<PlayingSent> m_sent;
    std::shared_ptr<MusicPlayer> m_player;
    std::unique_ptr<MusicPlayingController> m_controller;
};

QTEST_GUILESS_MAIN(TestMusicPlayingController)
#include "tst_music_playing_controller.moc"
