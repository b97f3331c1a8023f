/*
 * Drives two music zones of one board with the board's reports and with songs started on this
 * computer, then checks the zones' state, the commands they send and the holds on the wake lock.
 * Reports go in through report(), which hands onUpdateItem a JSON body and a small frame naming
 * the command; commands come out through the session's sink into m_sent. Timeouts are tested by
 * advancing a fake clock instead of waiting. The choice of the next song is tested apart from the
 * zones, as a function given a list and a seeded random generator, so its results can be repeated.
 */
#include "classes/music_manager/music_manager.h"
#include "classes/wake_lock.h"
#include "models/account_services.h"
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/communications/received_command.h"
#include "models/ftp/ftp_data.h"
#include "models/items/music_player/music_player.h"
#include "models/knx_device.h"
#include "support/fake_clock.h"
#include "support/kind_fixture.h"
#include "support/test_session.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace music_player_test {
// Records what the session asks of the desktop's wake lock.
class RecordingWakeLock final : public WakeLock
{
public:
    // Kept in call order, so a test can check both how often the lock was taken and that each
    // release came after its hold.
    QStringList calls;

protected:
    // Just the name is noted and no desktop service is asked; held() is still answered by the base
    // class.
    void inhibit() override { calls << QStringLiteral("inhibit"); }
    void uninhibit() override { calls << QStringLiteral("uninhibit"); }
};

// One outgoing command as type and JSON. The sink is also told the board and the forced link, but
// these tests do not keep them.
struct Sent
{
    CommandTypes type;
    Json body;
};

// The frame a board report arrives in: only the group and command bytes matter here.
ReceivedCommand received(CommandTypes type)
{
    // at() throws for a type that is not in this table, so a test that reports a new command must
    // add its byte here first.
    static const std::map<CommandTypes, int> codes = {
        {CommandTypes::COMM_AUDIO_PLAY, 1},     {CommandTypes::COMM_AUDIO_PAUSE, 2},
        {CommandTypes::COMM_AUDIO_RESUME, 3},   {CommandTypes::COMM_AUDIO_PROGRESS, 5},
        {CommandTypes::COMM_AUDIO_GET_INFO, 7}, {CommandTypes::COMM_AUDIO_NEXT, 8},
        {CommandTypes::COMM_AUDIO_PLAY_MODE, 9}, {CommandTypes::COMM_AUDIO_DOWNLOAD_PROGRESS, 18},
    };
    QByteArray frame(3, '\0');
    // Byte 1 is the group, 4 for every command in the table, and byte 2 the command itself:
    // COMM_AUDIO_NEXT gives the bytes 0, 4, 8.
    frame[1] = char(4);
    frame[2] = char(codes.at(type));
    return ReceivedCommand(frame);
}

// Dereferences the parse result without a check, so the text must be valid JSON; it is meant for
// literals in the tests.
Json parsed(const char *text) { return *json::parse(std::string(text)); }

// A fragment, not a whole object: the body around it must end in a comma before it and add the
// closing brace. Its master volume of 40 differs from the 31 a new zone has, so a test can tell
// whether the block was applied.
const char *kVolume = R"("volume":{"input":1,"master":40,"bass":7,"treble":9,"ch1":90,"ch2":80,"ch3":70,"ch4":60})";
} // namespace music_player_test
using namespace music_player_test;

class TestMusicPlayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after each test function and each data row, so no
    // row sees the state another row left.
    void init();
    void cleanup();
    void portRouting_data();
    void portRouting();
    void reports_data();
    void reports();
    void onlineSongIdOfReports_data();
    void onlineSongIdOfReports();
    void progressWithNewIdAsksOnce();
    void downloadProgressSignal();
    void nextSongRules_data();
    void nextSongRules();
    void shufflePassesWithoutRepeats();
    void playSongOffersOnlyTheFile();
    void wakeLockFollowsProgress();
    void playReportWithAnotherKeyRestartsNothing();
    void nextReportStreamsTheNextSong();
    void playAudioOfABoardSong_data();
    void playAudioOfABoardSong();
    void playAudioOfLocalSongs();

private:
    // The frame lives only for the length of this call; the player is given a pointer to it beside
    // the body.
    void report(MusicPlayer &player, CommandTypes type, const Json &body) const
    {
        const ReceivedCommand c = received(type);
        player.onUpdateItem(body, &c);
    }
    QString writeSong(const QString &name, const QByteArray &bytes);
    std::vector<Sent> sentOf(CommandTypes type) const;

    // The clock and the lock belong to the session. These plain pointers are good only until
    // cleanup() resets it, and init() sets them again.
    FakeClock *m_clock = nullptr;
    RecordingWakeLock *m_lock = nullptr;
    std::unique_ptr<TestSession> m_session;
    std::unique_ptr<KindFixture> m_fixture;
    // Filled by the sink in the order of sending. Tests clear it after their preparation, so that
    // later checks see just the commands of the step under test.
    std::vector<Sent> m_sent;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Borrowed from the fixture: m_one is the zone on port 1, m_two the one on port 2.
    MusicPlayer *m_one = nullptr;
    MusicPlayer *m_two = nullptr;
};

void TestMusicPlayer::init()
{
    auto clock = std::make_unique<FakeClock>();
    // The address must be taken before the move, which leaves the local pointer null. The same
    // holds for the wake lock below.
    m_clock = clock.get();
    m_session = std::make_unique<TestSession>(std::move(clock));
    auto lock = std::make_unique<RecordingWakeLock>();
    m_lock = lock.get();
    m_session->setWakeLock(std::move(lock));
    // Built after the session, because the zones work through its links, transfers, clock and wake
    // lock.
    m_fixture = std::make_unique<KindFixture>();
    m_sent.clear();
    m_session->links().setSink([this](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
        m_sent.push_back({c.commandType(), c.toJson()});
    });
    m_one = &m_fixture->add<MusicPlayer>(ItemTypes::MUSIC_PLAYER, 40, 1);
    m_two = &m_fixture->add<MusicPlayer>(ItemTypes::MUSIC_PLAYER, 41, 2);
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestMusicPlayer::cleanup()
{
    // The reverse of the order in init(): the zones go before the session they send through, and
    // the folder with the song files goes last, when no stream can still be reading from it.
    m_fixture.reset();
    m_session.reset();
    m_dir.reset();
}

QString TestMusicPlayer::writeSong(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    // QVERIFY cannot be used here, as it returns without a value on failure and this function
    // returns a path; a fixture that cannot be written ends the run instead.
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write a song fixture");
    f.write(bytes);
    return path;
}

// Picks one type in sending order, so a test can count plays whatever else was sent. The result is
// a copy and stays usable after m_sent is cleared.
std::vector<Sent> TestMusicPlayer::sentOf(CommandTypes type) const
{
    std::vector<Sent> out;
    for (const Sent &s : m_sent)
        if (s.type == type)
            out.push_back(s);
    return out;
}

void TestMusicPlayer::portRouting_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("onePlays");
    QTest::addColumn<bool>("twoPlays");
    QTest::newRow("no port: port 1 only") << R"({"source":1,"name":"a"})" << true << false;
    QTest::newRow("port 0 counts as 1") << R"({"port":0,"source":1,"name":"a"})" << true << false;
    QTest::newRow("port 2") << R"({"port":2,"source":1,"name":"a"})" << false << true;
    QTest::newRow("port 3: nobody") << R"({"port":3,"source":1,"name":"a"})" << false << false;
}

// Both zones get the same body, as each must decide from the port alone whether the report is
// meant for it. A missing port and port 0 both mean the zone on port 1.
void TestMusicPlayer::portRouting()
{
    QFETCH(QString, body);
    QFETCH(bool, onePlays);
    QFETCH(bool, twoPlays);
    QSignalSpy oneChanged(m_one, &Item::stateChanged);
    QSignalSpy twoChanged(m_two, &Item::stateChanged);
    const Json b = *json::parse(body.toStdString());
    report(*m_one, CommandTypes::COMM_AUDIO_PLAY, b);
    report(*m_two, CommandTypes::COMM_AUDIO_PLAY, b);
    QCOMPARE(m_one->isPlaying, onePlays);
    QCOMPARE(m_two->isPlaying, twoPlays);
    // A report for another port must not even announce a change, and one for the zone itself
    // announces exactly one.
    QCOMPARE(oneChanged.count(), onePlays ? 1 : 0);
    QCOMPARE(twoChanged.count(), twoPlays ? 1 : 0);
}

// A new zone is stopped, has no song name, is in repeat_all, has master volume 31 and song id 0.
// Rows that expect these values for something their body does not mention show that the report
// left it alone.
void TestMusicPlayer::reports_data()
{
    // Enum values pass through the table as int, which spares them a metatype declaration;
    // reports() casts them back.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QString>("songName");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("master");
    QTest::addColumn<int>("songId");
    const int none = -1;
    using C = CommandTypes;
    // playState 2 means playing and playMode 2 means list. With no name in the body, the song is
    // named after the last part of the path, "x.mp3".
    QTest::newRow("info") << int(C::COMM_AUDIO_GET_INFO)
                          << QString(R"({"id":5,"playState":2,"playMode":2,"shuffle":0,"source":1,"path":"/1:/M/x.mp3",)")
            + kVolume + "}"
                          << true << "x.mp3" << int(PlayModeType::list) << 40 << 5;
    // An info report without the volume block still sets the id and the mode, but its name is not
    // taken.
    QTest::newRow("info without volume keeps name")
        << int(C::COMM_AUDIO_GET_INFO) << R"({"id":6,"playState":1,"playMode":1,"name":"ignored"})" << false << ""
        << int(PlayModeType::repeat_one) << 31 << 6;
    // The shuffle flag wins over the mode number: playMode 2 alone would give list, as in the
    // first row.
    QTest::newRow("info shuffle flag") << int(C::COMM_AUDIO_GET_INFO)
                                       << QString(R"({"playState":2,"playMode":2,"shuffle":1,)") + kVolume + "}"
                                       << true << "" << int(PlayModeType::shuffle) << 40 << 0;
    QTest::newRow("play name from slash path") << int(C::COMM_AUDIO_PLAY) << R"({"name":"","path":"/1:/Music/a.mp3"})"
                                               << true << "a.mp3" << int(PlayModeType::repeat_all) << 31 << 0;
    // The doubled backslashes are JSON escapes, so the path read is C:\Music\b.wav. The name is
    // cut at a backslash as well as at a slash.
    QTest::newRow("play name from backslash path") << int(C::COMM_AUDIO_PLAY) << R"({"path":"C:\\Music\\b.wav"})"
                                                   << true << "b.wav" << int(PlayModeType::repeat_all) << 31 << 0;
    QTest::newRow("play with %20 name") << int(C::COMM_AUDIO_PLAY) << R"({"name":"my%20song","playMode":2})" << true
                                        << "my song" << int(PlayModeType::list) << 31 << 0;
    QTest::newRow("pause") << int(C::COMM_AUDIO_PAUSE) << "{}" << false << "" << int(PlayModeType::repeat_all) << 31
                           << 0;
    // "r" is the board's answer: anything but success leaves the zone stopped, here 1, while 0 in
    // the next row starts it.
    QTest::newRow("resume refused") << int(C::COMM_AUDIO_RESUME) << R"({"r":1})" << false << ""
                                    << int(PlayModeType::repeat_all) << 31 << 0;
    QTest::newRow("resume done") << int(C::COMM_AUDIO_RESUME) << R"({"r":0})" << true << ""
                                 << int(PlayModeType::repeat_all) << 31 << 0;
    QTest::newRow("play mode shuffle") << int(C::COMM_AUDIO_PLAY_MODE) << R"({"playMode":0,"shuffle":1})" << false
                                       << "" << int(PlayModeType::shuffle) << 31 << 0;
    // Mode 9 stands for no known mode, and the zone ends in repeat_all rather than holding an
    // invalid value.
    QTest::newRow("play mode unknown") << int(C::COMM_AUDIO_PLAY_MODE) << R"({"playMode":9,"shuffle":0})" << false
                                       << "" << int(PlayModeType::repeat_all) << 31 << 0;
    (void)none;
}

void TestMusicPlayer::reports()
{
    QFETCH(int, type);
    QFETCH(QString, body);
    QFETCH(bool, playing);
    QFETCH(QString, songName);
    QFETCH(int, mode);
    QFETCH(int, master);
    QFETCH(int, songId);
    report(*m_one, CommandTypes(type), *json::parse(body.toStdString()));
    QCOMPARE(m_one->isPlaying, playing);
    QCOMPARE(m_one->songName, songName);
    QCOMPARE(int(m_one->playMode), mode);
    QCOMPARE(m_one->volume.master, master);
    QCOMPARE(m_one->songId, songId);
}

// The online song id is touched only by reports of source 5. An info report that lacks the id
// clears it, while a play report announces a change only when the id differs.
void TestMusicPlayer::onlineSongIdOfReports_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("before"); // the id a former report left
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("lookUps"); // onlineSongChanged emitted
    using C = CommandTypes;
    // The text put in for %1 must end in a comma, because the volume block follows it directly.
    const QString info = QStringLiteral(R"({"playState":2,"playMode":1,%1)") + kVolume + "}";
    QTest::newRow("info with id") << int(C::COMM_AUDIO_GET_INFO) << 0
                                  << info.arg(R"("source":5,"onlineSongId":9,)") << 9 << 1;
    QTest::newRow("info without id") << int(C::COMM_AUDIO_GET_INFO) << 4 << info.arg(R"("source":5,)") << 0 << 1;
    // Id 0 and a missing id come to the same: the old 4 is cleared to 0, and the change is still
    // announced once so that listeners learn of it.
    QTest::newRow("info with id 0") << int(C::COMM_AUDIO_GET_INFO) << 4
                                    << info.arg(R"("source":5,"onlineSongId":0,)") << 0 << 1;
    QTest::newRow("info replaces a stale id") << int(C::COMM_AUDIO_GET_INFO) << 4
                                              << info.arg(R"("source":5,"onlineSongId":12,)") << 12 << 1;
    // With source 1 the 12 in the body is ignored: the 4 stays and no look-up is asked for.
    QTest::newRow("info of an SD song keeps it") << int(C::COMM_AUDIO_GET_INFO) << 4
                                                 << info.arg(R"("source":1,"onlineSongId":12,)") << 4 << 0;
    QTest::newRow("play with a new id") << int(C::COMM_AUDIO_PLAY) << 4 << R"({"source":5,"onlineSongId":12})" << 12
                                        << 1;
    QTest::newRow("play with the same id") << int(C::COMM_AUDIO_PLAY) << 12 << R"({"source":5,"onlineSongId":12})"
                                           << 12 << 0;
    QTest::newRow("play of an SD song keeps it") << int(C::COMM_AUDIO_PLAY) << 4
                                                 << R"({"source":1,"onlineSongId":12})" << 4 << 0;
}

void TestMusicPlayer::onlineSongIdOfReports()
{
    QFETCH(int, type);
    QFETCH(int, before);
    QFETCH(QString, body);
    QFETCH(int, after);
    QFETCH(int, lookUps);
    // Set as a plain field before the spy exists, so the spy counts nothing but the report that
    // follows.
    m_one->onlineSongId = before;
    QSignalSpy changed(m_one, &MusicPlayer::onlineSongChanged);
    report(*m_one, CommandTypes(type), *json::parse(body.toStdString()));
    QCOMPARE(m_one->onlineSongId, after);
    QCOMPARE(changed.count(), lookUps);
}

void TestMusicPlayer::progressWithNewIdAsksOnce()
{
    // Makes 7 the zone's known song id. Without this the first progress report below would already
    // carry a strange id and ask for info.
    report(*m_two, CommandTypes::COMM_AUDIO_GET_INFO,
           *json::parse(std::string(R"({"port":2,"id":7,"playState":2,)") + kVolume + "}"));
    m_sent.clear();
    report(*m_two, CommandTypes::COMM_AUDIO_PROGRESS, parsed(R"({"port":2,"id":7,"position":300,"source":1})"));
    QCOMPARE(m_two->progress, 300);
    QVERIFY(m_sent.empty());
    // A position of 1200 is out of range and is dropped, neither stored nor clamped: the progress
    // stays at 300.
    report(*m_two, CommandTypes::COMM_AUDIO_PROGRESS, parsed(R"({"port":2,"id":7,"position":1200,"source":1})"));
    QCOMPARE(m_two->progress, 300);
    // Id 8 is not the known 7, so the zone asks the board what it plays, once and for its own
    // port.
    report(*m_two, CommandTypes::COMM_AUDIO_PROGRESS, parsed(R"({"port":2,"id":8,"position":5,"source":1})"));
    QCOMPARE(m_sent.size(), std::size_t(1));
    QCOMPARE(m_sent[0].type, CommandTypes::COMM_AUDIO_GET_INFO);
    QCOMPARE(m_sent[0].body.at("port").get<int>(), 2);
    // Source 1 is played by the board from its SD card, so its progress does not keep this
    // computer awake.
    QCOMPARE(m_two->keepAwakeCount, 0);
}

void TestMusicPlayer::downloadProgressSignal()
{
    QSignalSpy spy(m_one, &MusicPlayer::downloadProgress);
    report(*m_one, CommandTypes::COMM_AUDIO_DOWNLOAD_PROGRESS, parsed(R"({"id":77,"progress":40})"));
    // A report without a progress value emits nothing, which is why a single signal is counted.
    report(*m_one, CommandTypes::COMM_AUDIO_DOWNLOAD_PROGRESS, parsed(R"({"id":77})"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 77);
    QCOMPARE(spy.at(0).at(1).toInt(), 40);
}

namespace {
std::vector<PlayingSong> songList(int count)
{
    std::vector<PlayingSong> list;
    for (int i = 0; i < count; ++i) {
        PlayingSong p;
        // These files need not exist, as the chooser looks for the current song by its path in the
        // list. The index equals the position, so a test can read from the chosen song where it
        // stood.
        p.song = Song::localFile(QStringLiteral("/music/%1.mp3").arg(i));
        p.song.index = i;
        list.push_back(p);
    }
    return list;
}
} // namespace

void TestMusicPlayer::nextSongRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("expected"); // -1: none
    using M = PlayModeType;
    QTest::newRow("repeat_all next") << int(M::repeat_all) << 1 << true << 2;
    QTest::newRow("repeat_all wraps forward") << int(M::repeat_all) << 2 << true << 0;
    QTest::newRow("repeat_all wraps back") << int(M::repeat_all) << 0 << false << 2;
    QTest::newRow("list previous") << int(M::list) << 2 << false << 1;
    // Only the wrap separates the two modes here: from song 2 of three, repeat_all goes on to 0,
    // while list yields no song.
    QTest::newRow("list stops after the last") << int(M::list) << 2 << true << -1;
    QTest::newRow("list stops before the first") << int(M::list) << 0 << false << -1;
    QTest::newRow("repeat_one") << int(M::repeat_one) << 1 << true << 1;
    // "/music/9.mp3" is not among songs 0 to 2. Even repeat_all then chooses nothing instead of
    // starting over.
    QTest::newRow("not in the list") << int(M::repeat_all) << 9 << true << -1;
}

void TestMusicPlayer::nextSongRules()
{
    QFETCH(int, mode);
    QFETCH(int, current);
    QFETCH(bool, next);
    QFETCH(int, expected);
    std::vector<PlayingSong> list = songList(3);
    QRandomGenerator random(1);
    const std::optional<Song> chosen = chooseNextLocalSong(
        list, QStringLiteral("/music/%1.mp3").arg(current), PlayModeType(mode), next, random);
    QCOMPARE(chosen.has_value(), expected >= 0);
    if (chosen)
        QCOMPARE(chosen->index, expected);
}

void TestMusicPlayer::shufflePassesWithoutRepeats()
{
    // Fixed seeds give several different orders, and a failure can be run again with the same one.
    for (quint32 seed : {1u, 2u, 3u, 42u, 1000u}) {
        // One list serves all the calls for a seed. What the current pass has played is carried in
        // it, so a fresh list for each call would lose the pass.
        std::vector<PlayingSong> list = songList(3);
        QRandomGenerator random(seed);
        QString current = QStringLiteral("/music/0.mp3");
        // The first pass began with song 0: the next two are 1 and 2 in some order.
        QStringList firstPass;
        // Two calls and not three: song 0 counts as played in this pass although no call returned
        // it.
        for (int i = 0; i < 2; ++i) {
            current = chooseNextLocalSong(list, current, PlayModeType::shuffle, true, random)->path;
            firstPass << current;
        }
        firstPass.sort();
        QCOMPARE(firstPass, QStringList({QStringLiteral("/music/1.mp3"), QStringLiteral("/music/2.mp3")}));
        // Later passes each play all three once, never the same song twice in a row.
        for (int pass = 0; pass < 5; ++pass) {
            QStringList played;
            for (int i = 0; i < 3; ++i) {
                const QString nextPath = chooseNextLocalSong(list, current, PlayModeType::shuffle, true, random)->path;
                // current carries over from one pass to the next, so this also covers the seam: if
                // a pass ends on 2, the next must begin with 0 or 1.
                QVERIFY2(nextPath != current, "the same song twice in a row");
                current = nextPath;
                played << current;
            }
            played.removeDuplicates();
            QCOMPARE(played.size(), 3);
        }
    }
    // The same seed gives the same order.
    auto order = [](quint32 seed) {
        // With five songs, the eight choices are the four left of the first pass and four of the
        // second, so the comparison also covers the start of a new pass.
        std::vector<PlayingSong> list = songList(5);
        QRandomGenerator random(seed);
        QString current = QStringLiteral("/music/0.mp3");
        QStringList out;
        for (int i = 0; i < 8; ++i)
            out << (current = chooseNextLocalSong(list, current, PlayModeType::shuffle, true, random)->path);
        return out;
    };
    QCOMPARE(order(7), order(7));
}

void TestMusicPlayer::playSongOffersOnlyTheFile()
{
    const QByteArray bytes(5000, 'm');
    Song song = Song::localFile(writeSong(QStringLiteral("a.mp3"), bytes));
    QVERIFY(m_two->playLocalSong(song));
    const std::vector<Sent> plays = sentOf(CommandTypes::COMM_AUDIO_PLAY);
    QCOMPARE(plays.size(), std::size_t(1));
    const Json &b = plays[0].body;
    QCOMPARE(b.at("port").get<int>(), 2);
    QCOMPARE(b.at("source").get<int>(), 2);
    QCOMPARE(b.at("size").get<qint64>(), qint64(5000));
    // The key ties the play command to the offered bytes: the board's fetch is matched by this key
    // together with the board's uid, as in the look-up below.
    const int key = b.at("key").get<int>();
    QVERIFY(key >= 1000 && key <= 9998);
    QCOMPARE(m_two->streamKey, key);
    QVERIFY(m_two->currentLocalSong);
    QCOMPARE(m_two->currentLocalSong->path, song.path);
    const auto entries = m_session->transfers().of(std::uint32_t(key), m_fixture->board->uid);
    QCOMPARE(entries.size(), std::size_t(1));
    QVERIFY(entries[0]->isMusic);
    QVERIFY(!entries[0]->crc);
    QVERIFY(!entries[0]->encryption);
    // The song stays in its file, read as the board asks for it.
    QVERIFY(entries[0]->data.isEmpty());
    QCOMPARE(entries[0]->length(), qint64(bytes.size()));
    QCOMPARE(entries[0]->slice(0, entries[0]->length()), bytes);
    // A slice that runs past the end is cut short: from 4990 only 10 of the 1024 bytes asked for
    // are left in a file of 5000.
    QCOMPARE(entries[0]->slice(4990, 1024), bytes.right(10));
    QVERIFY(entries[0]->path.isEmpty());

    // A second song replaces the first stream: only its bytes stay offered.
    Song other = Song::localFile(writeSong(QStringLiteral("b.mp3"), QByteArray(10, 'b')));
    QVERIFY(m_two->playLocalSong(other));
    // The old key finds nothing any more, so a zone never has two of its songs on offer at once.
    QVERIFY(m_session->transfers().of(std::uint32_t(key), m_fixture->board->uid).empty());
    QCOMPARE(m_session->transfers().entries().size(), std::size_t(1));

    // A file that cannot be read offers nothing.
    m_sent.clear();
    QVERIFY(!m_two->playLocalSong(Song::localFile(m_dir->filePath(QStringLiteral("gone.mp3")))));
    QVERIFY(m_sent.empty());
}

void TestMusicPlayer::wakeLockFollowsProgress()
{
    Song song = Song::localFile(writeSong(QStringLiteral("a.mp3"), QByteArray(2000, 'a')));
    QVERIFY(m_one->playLocalSong(song));
    const int key = m_one->streamKey;
    QVERIFY(m_lock->calls.isEmpty()); // offered is not yet playing
    Json play = Json::object();
    play["source"] = 2;
    play["path"] = song.path.toStdString();
    // The report must repeat the key of the zone's own stream to start the hold; buff and tag are
    // then copied to the transfer entry.
    play["key"] = key;
    play["buff"] = 6;
    play["tag"] = 321;
    report(*m_one, CommandTypes::COMM_AUDIO_PLAY, play);
    QCOMPARE(m_lock->calls, QStringList{QStringLiteral("inhibit")});
    QVERIFY(m_one->keepingAwake());
    const auto entries = m_session->transfers().of(std::uint32_t(key), m_fixture->board->uid);
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries[0]->buff, 6);
    QCOMPARE(entries[0]->tag, 321u);

    // A second play report of the same stream holds nothing twice.
    report(*m_one, CommandTypes::COMM_AUDIO_PLAY, play);
    QCOMPARE(m_lock->calls.size(), 1);

    // Counted from the play report, progress comes at 5 s, the lock is still held at 15 s and is
    // let go by 16 s. Had the progress report not started the wait anew, the hold would have ended
    // by 11 s.
    m_clock->advance(5000);
    report(*m_one, CommandTypes::COMM_AUDIO_PROGRESS, parsed(R"({"source":2,"position":10,"id":0})"));
    m_clock->advance(10000); // ten seconds after the last progress report
    QVERIFY(m_lock->held());
    m_clock->advance(1000);
    QCOMPARE(m_lock->calls, QStringList({QStringLiteral("inhibit"), QStringLiteral("uninhibit")}));
    QVERIFY(!m_one->keepingAwake());
    // Once the hold ends, the zone has nothing left waiting on the clock.
    QCOMPARE(m_clock->countOf(m_one), 0);

    // The next stream is kept awake for its fetch too, before any progress.
    report(*m_one, CommandTypes::COMM_AUDIO_PLAY, play);
    m_clock->advance(10000);
    QVERIFY(m_lock->held());
    m_clock->advance(1000);
    QVERIFY(!m_lock->held());
    // Two full rounds of inhibit and uninhibit: the second play report took the lock again after
    // it had been released.
    QCOMPARE(m_lock->calls.size(), 4);
}

void TestMusicPlayer::playReportWithAnotherKeyRestartsNothing()
{
    Song song = Song::localFile(writeSong(QStringLiteral("a.mp3"), QByteArray(100, 'a')));
    QVERIFY(m_one->playLocalSong(song));
    Json play = Json::object();
    play["source"] = 2;
    play["path"] = song.path.toStdString();
    // Gives a key that differs from the zone's but stays within 1000 to 9998: 9998 steps down to
    // 9997, any other goes up by one.
    play["key"] = m_one->streamKey == 9998 ? 9997 : m_one->streamKey + 1;
    play["buff"] = 6;
    play["tag"] = 5;
    report(*m_one, CommandTypes::COMM_AUDIO_PLAY, play);
    QVERIFY(m_lock->calls.isEmpty());
    // The entry keeps its first tag of 0 and does not take the 5 from the report, since the key
    // belongs to another stream.
    QCOMPARE(m_session->transfers().entries().front()->tag, 0u);
    QVERIFY(m_one->isPlaying); // the report itself is still applied
}

void TestMusicPlayer::nextReportStreamsTheNextSong()
{
    for (int i = 0; i < 3; ++i) {
        PlayingSong p;
        p.song = Song::localFile(writeSong(QStringLiteral("%1.mp3").arg(i), QByteArray(50 + i, 'x')));
        p.song.index = i;
        m_one->nowPlayingList.push_back(p);
    }
    // Starting from the last song makes the report's "next" wrap round to song 0, as a new zone is
    // in repeat_all.
    QVERIFY(m_one->playLocalSong(m_one->nowPlayingList[2].song));
    m_sent.clear();
    QSignalSpy started(m_one, &MusicPlayer::localSongStarted);
    // "next" is the direction: 1 goes forward, 0 goes back. The board only reports the wish; the
    // zone chooses the song from its now-playing list and sends a new play command.
    report(*m_one, CommandTypes::COMM_AUDIO_NEXT, parsed(R"({"next":1,"port":1})"));
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), m_one->nowPlayingList[0].song.path);
    const std::vector<Sent> plays = sentOf(CommandTypes::COMM_AUDIO_PLAY);
    QCOMPARE(plays.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(plays[0].body.at("path").get<std::string>()), m_one->nowPlayingList[0].song.path);
    QCOMPARE(m_one->currentLocalSong->path, m_one->nowPlayingList[0].song.path);

    // In list mode, previous from the first song streams nothing.
    m_one->playMode = PlayModeType::list;
    m_sent.clear();
    report(*m_one, CommandTypes::COMM_AUDIO_NEXT, parsed(R"({"next":0,"port":1})"));
    QVERIFY(m_sent.empty());
}


// A song the board fetches: one play command with the list around it, the
// mode as the board takes it (shuffle as mode 0 with the flag), and the zone
// no longer streams from this computer.
void TestMusicPlayer::playAudioOfABoardSong_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<int>("shuffle");
    QTest::addColumn<int>("playMode");
    QTest::addColumn<int>("source");
    using T = SongFileType;
    QTest::newRow("catalogue, shuffle") << int(PlayModeType::shuffle) << int(T::mp3_server) << 1 << 0 << 5;
    QTest::newRow("catalogue, repeat one") << int(PlayModeType::repeat_one) << int(T::mp3_server) << 0 << 1 << 5;
    QTest::newRow("SD card, list") << int(PlayModeType::list) << int(T::mp3_sd) << 0 << 2 << 1;
}

void TestMusicPlayer::playAudioOfABoardSong()
{
    QFETCH(int, mode);
    QFETCH(int, fileType);
    QFETCH(int, shuffle);
    QFETCH(int, playMode);
    QFETCH(int, source);
    m_two->playMode = PlayModeType(mode);
    // Set by hand, with no stream behind it, so that the last check can show that playing a board
    // song clears it.
    m_two->currentLocalSong = Song::localFile(QStringLiteral("/tmp/x.mp3"));
    QList<Song> list;
    for (int i = 0; i < 3; ++i) {
        Song s;
        s.id = 10 + i;
        s.index = i;
        s.name = QStringLiteral("S%1").arg(i);
        s.path = QStringLiteral("/1:/Music/s%1.mp3").arg(i);
        s.fileType = SongFileType(fileType);
        list.append(s);
    }
    // The command is returned only when the board fetches the song itself; for a local song or a
    // folder the result is empty.
    const std::optional<COMM_AUDIO_PLAY> play = MusicManager::playAudio(*m_two, list[1], list);
    QVERIFY(play);
    const std::vector<Sent> plays = sentOf(CommandTypes::COMM_AUDIO_PLAY);
    QCOMPARE(plays.size(), std::size_t(1));
    const Json &b = plays[0].body;
    QCOMPARE(b.at("port").get<int>(), 2);
    QCOMPARE(b.at("shuffle").get<int>(), shuffle);
    QCOMPARE(b.at("playMode").get<int>(), playMode);
    QCOMPARE(b.at("source").get<int>(), source);
    QCOMPARE(b.at("index").get<int>(), 1);
    QCOMPARE(b.at("length").get<int>(), 3);
    // The list goes out as song ids in list order, here 10 to 12, with the pressed song given by
    // its index 1.
    QCOMPARE(QString::fromStdString(json::dump(b.at("listArray"))), QStringLiteral("[10,11,12]"));
    QVERIFY(!m_two->currentLocalSong);
}

// Songs of this computer: the list becomes the zone's now-playing list,
// numbered from 0, and the chosen one streams; a folder does nothing.
void TestMusicPlayer::playAudioOfLocalSongs()
{
    QList<Song> list;
    for (const char *name : {"a.mp3", "b.mp3", "c.mp3"}) {
        Song s = Song::localFile(writeSong(QString::fromLatin1(name), QByteArray(100, 'x')));
        s.index = 7; // whatever the list it came from said
        list.append(s);
    }
    // An empty result is no failure here: the song is streamed by the zone, which sends the play
    // command itself, as the count below shows.
    QVERIFY(!MusicManager::playAudio(*m_one, list[1], list));
    QCOMPARE(m_one->nowPlayingList.size(), std::size_t(3));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(m_one->nowPlayingList[std::size_t(i)].song.index, i);
        // The marks for shuffle start clear for the whole list, the song now streaming included.
        QVERIFY(!m_one->nowPlayingList[std::size_t(i)].played);
    }
    QVERIFY(m_one->currentLocalSong);
    QCOMPARE(m_one->currentLocalSong->path, list[1].path);
    QCOMPARE(m_one->currentLocalSong->index, 1);
    QCOMPARE(sentOf(CommandTypes::COMM_AUDIO_PLAY).size(), std::size_t(1));

    m_sent.clear();
    Song folder;
    folder.fileType = SongFileType::folder_sd;
    QVERIFY(!MusicManager::playAudio(*m_one, folder, {folder}));
    QVERIFY(m_sent.empty());
}

// Runs the tests with an event loop but without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestMusicPlayer)
#include "tst_music_player.moc"
