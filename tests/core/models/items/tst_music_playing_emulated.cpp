// The now-playing commands against the board emulator over loopback UDP: the
// progress request goes out once a (fake) second only while the dialog is
// open and the zone plays, and the board's answer is applied; the play-mode
// button and the seek slider send what the table says and the zone follows
// the board's report; the volume slider at its top sends master 63.

#include "models/building.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/items/music_player/controllers/music_playing_controller.h"
#include "models/items/music_player/music_player.h"
#include "support/emulated_home.h"
#include "support/fake_clock.h"
#include "support/test_session.h"

#include <QTest>

namespace {

constexpr int kBuilding = 18;
constexpr int kBoard = 24;
// The port is repeated in startHome(), for the emulator's item and for the app's, and in the
// expected bodies; all of them must agree.
constexpr int kZone = 61; // port 2

// A missing key or a value that is not a string gives an empty string, so log lines of another
// shape simply fail to match in framesIn().
QString text(const Json &j, const char *key)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The file's bytes travel inside JSON, hence base64. The bytes end at the first zero byte, as in
// any C string.
Json song(const char *bytes) { return Json{{"base64", QByteArray(bytes).toBase64().toStdString()}}; }

} // namespace

// Two clocks run here. The poll follows the session's fake clock and moves only with advance(),
// while frames to and from the emulator take real time. A test therefore advances the fake clock
// first and then waits in real time, either for a frame to show up in the emulator's log or for a
// short while to see that none does.
class TestMusicPlayingEmulated : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pollOnlyWhileOpenAndPlaying();
    void sends_data();
    void sends();
    void volumeTopSendsMaster63();

private:
    bool startHome();
    std::vector<Json> framesIn(const QString &type);
    bool waitFrames(const QString &type, std::size_t count);

    // Owned by the session; valid from init() until cleanup() resets m_session.
    FakeClock *m_clock = nullptr;
    std::unique_ptr<TestSession> m_session;
    std::unique_ptr<EmulatedHome> m_home;
    std::shared_ptr<MusicPlayer> m_zone;
    std::unique_ptr<MusicPlayingController> m_playing;
};

void TestMusicPlayingEmulated::init()
{
    auto clock = std::make_unique<FakeClock>();
    // Taken before the move below leaves the local pointer empty.
    m_clock = clock.get();
    m_session = std::make_unique<TestSession>(std::move(clock));
    m_home = std::make_unique<EmulatedHome>(kBuilding, kBoard);
    // On failure init() returns here with no controller made, and Qt Test skips the test function.
    QVERIFY2(startHome(), qPrintable(m_home->error()));
    m_playing = std::make_unique<MusicPlayingController>(*m_session);
    m_playing->setPlayer(m_zone);
}

void TestMusicPlayingEmulated::cleanup()
{
    // Reverse order of creation: the controller refers to the session and holds the zone, so it
    // goes before both.
    m_playing.reset();
    m_zone.reset();
    m_home.reset();
    m_session.reset();
}

// Starts the emulator with the zone, adds the same zone to the app's building under the same id
// and port, then links the two. Each step needs the one before it. False means one of them failed,
// and init() then prints the home's error.
bool TestMusicPlayingEmulated::startHome()
{
    // The song length of 600 seconds keeps the playing position close to 0 for the whole test.
    const Json items = Json::array(
        {Json{{"id", kZone}, {"kind", "music_player"}, {"options", Json{{"port", 2}, {"songSeconds", 600}}}}});
    const Json files{{"/1:/Music/a.mp3", song("AAAA")}, {"/1:/Music/b.mp3", song("BBBB")}};
    if (!m_home->start(items, files))
        return false;
    m_home->addItem(ItemTypes::MUSIC_PLAYER, kZone, 2, std::nullopt, QStringLiteral("Hall"));
    m_zone = std::dynamic_pointer_cast<MusicPlayer>(m_home->building()->findItem(kZone));
    return m_zone && m_home->link();
}

// Reads the whole log anew on each call and returns the bodies of matching frames that reached the
// emulator, oldest first, so front() is the first one sent in this test.
std::vector<Json> TestMusicPlayingEmulated::framesIn(const QString &type)
{
    std::vector<Json> out;
    for (const Json &line : m_home->log())
        if (text(line, "event") == QLatin1String("frame") && text(line, "dir") == QLatin1String("in")
            && text(line, "type") == type && line.contains("body"))
            out.push_back(line.at("body"));
    return out;
}

// Waits for at least count frames, so it cannot show that there were too many; where the exact
// number matters the caller compares the size afterwards.
bool TestMusicPlayingEmulated::waitFrames(const QString &type, std::size_t count)
{
    return QTest::qWaitFor([&] { return framesIn(type).size() >= count; }, 10000);
}

void TestMusicPlayingEmulated::pollOnlyWhileOpenAndPlaying()
{
    m_playing->setOpen(true);
    m_clock->advance(3000);
    // The fake seconds pass at once, but a frame sent by mistake would need real time to arrive,
    // so the check for none waits first.
    QTest::qWait(200);
    QCOMPARE(framesIn(QStringLiteral("COMM_AUDIO_PROGRESS")).size(), std::size_t(0)); // open, not playing

    // The zone starts; its own report says so.
    COMM_AUDIO_PLAY play(2);
    play.source = 1;
    play.path = QStringLiteral("/1:/Music/a.mp3");
    play.dir = QStringLiteral("/1:/Music");
    m_zone->sendCommand(play);
    // The zone must be seen to play before the clock moves, otherwise the second would pass
    // without a request.
    QVERIFY(QTest::qWaitFor([&] { return m_zone->isPlaying; }, 10000));
    m_clock->advance(1000);
    QVERIFY(waitFrames(QStringLiteral("COMM_AUDIO_PROGRESS"), 1));
    const Json asked = framesIn(QStringLiteral("COMM_AUDIO_PROGRESS")).front();
    QCOMPARE(asked.at("id").get<int>(), kZone);
    QCOMPARE(asked.at("port").get<int>(), 2);
    QCOMPARE(asked.at("source").get<int>(), 1);
    QCOMPARE(asked.at("position").get<int>(), 1);
    // A value far from the song's start, so the wait below ends only once something has
    // overwritten it.
    m_zone->progress = 999;
    // The board's answer is applied (the song is 10 minutes long: near 0).
    QVERIFY(QTest::qWaitFor([&] { return m_zone->progress < 10; }, 10000));
    // One request is already in the log; two more seconds make three.
    m_clock->advance(2000);
    QVERIFY(waitFrames(QStringLiteral("COMM_AUDIO_PROGRESS"), 3));

    // Closed: no more.
    m_playing->setOpen(false);
    m_clock->advance(5000);
    QTest::qWait(300);
    QCOMPARE(framesIn(QStringLiteral("COMM_AUDIO_PROGRESS")).size(), std::size_t(3));
}

// Each row gives an action, the mode set beforehand, the frame to wait for and the keys its body
// must hold. The body is a subset: keys it does not name are not checked.
void TestMusicPlayingEmulated::sends_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("mode");     // the zone's mode before
    QTest::addColumn<QString>("type"); // the frame sent
    QTest::addColumn<QString>("body"); // what it must hold
    QTest::addColumn<int>("after");    // the zone's mode once the board reported (-1: unchanged)
    QTest::newRow("repeat all -> repeat one") << "mode" << 0 << "COMM_AUDIO_PLAY_MODE"
                                              << R"({"playMode":1,"shuffle":0,"port":2})" << 1;
    QTest::newRow("repeat one -> list") << "mode" << 1 << "COMM_AUDIO_PLAY_MODE"
                                        << R"({"playMode":2,"shuffle":0,"port":2})" << 2;
    // The frame carries playMode 0 with shuffle 1, yet the zone ends in mode 3: the board's report
    // turns the pair back into a single mode.
    QTest::newRow("list -> shuffle") << "mode" << 2 << "COMM_AUDIO_PLAY_MODE"
                                     << R"({"playMode":0,"shuffle":1,"port":2})" << 3;
    QTest::newRow("shuffle -> repeat all") << "mode" << 3 << "COMM_AUDIO_PLAY_MODE"
                                           << R"({"playMode":0,"shuffle":0,"port":2})" << 0;
    QTest::newRow("seek to the start") << "seek 0" << 0 << "COMM_AUDIO_SEEK" << R"({"position":0,"port":2})" << -1;
    QTest::newRow("seek half way") << "seek 500" << 0 << "COMM_AUDIO_SEEK" << R"({"position":500,"port":2})" << -1;
    QTest::newRow("seek to the end") << "seek 1000" << 0 << "COMM_AUDIO_SEEK" << R"({"position":1000,"port":2})"
                                     << -1;
    QTest::newRow("previous") << "previous" << 0 << "COMM_AUDIO_NEXT" << R"({"next":0,"port":2})" << -1;
    QTest::newRow("next") << "next" << 0 << "COMM_AUDIO_NEXT" << R"({"next":1,"port":2})" << -1;
}

void TestMusicPlayingEmulated::sends()
{
    QFETCH(QString, action);
    QFETCH(int, mode);
    QFETCH(QString, type);
    QFETCH(QString, body);
    QFETCH(int, after);
    // Set on the app's zone only; the board is not told. cyclePlayMode() works out the next mode
    // from this value.
    m_zone->playMode = PlayModeType(mode);
    // The number of a seek action starts after the five characters of "seek ", so "seek 500" seeks
    // to 500. The last branch takes "next".
    if (action == QLatin1String("mode"))
        m_playing->cyclePlayMode();
    else if (action.startsWith(QLatin1String("seek ")))
        m_playing->seek(action.mid(5).toInt());
    else if (action == QLatin1String("previous"))
        m_playing->previous();
    else
        m_playing->next();
    QVERIFY2(waitFrames(type, 1), qPrintable(m_home->logText()));
    const Json sent = framesIn(type).front();
    const Json expected = *json::parse(body.toStdString());
    // A key missing from the sent body reads as a null value, which equals none of the expected
    // numbers, so an absent key fails like a wrong one.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(sent.value(it.key(), Json()) == it.value(), qPrintable(QString::fromStdString(json::dump(sent))));
    // In the mode rows the value waited for differs from the one set above, and the button leaves
    // the zone's mode alone, so only the board's report can end this wait.
    if (after >= 0)
        QVERIFY(QTest::qWaitFor([&] { return int(m_zone->playMode) == after; }, 10000));
}

void TestMusicPlayingEmulated::volumeTopSendsMaster63()
{
    m_playing->setVolume(60);
    QCOMPARE(m_zone->volume.master, 63);
    QVERIFY(waitFrames(QStringLiteral("COMM_AUDIO_SET_OPTIONS"), 1));
    const Json sent = framesIn(QStringLiteral("COMM_AUDIO_SET_OPTIONS")).front();
    QCOMPARE(sent.at("master").get<int>(), 63);
    QCOMPARE(sent.at("port").get<int>(), 2);
    // The two conversions do not mirror each other at the top: slider 60 gives master 63, while
    // master 63 puts the slider at 59.
    QCOMPARE(VolumeLevels::masterSliderPosition(m_zone->volume.master), 59);
}

QTEST_MAIN(TestMusicPlayingEmulated)
#include "tst_music_playing_emulated.moc"
