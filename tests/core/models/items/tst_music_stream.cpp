// Songs of this computer streamed to a music zone of the board emulator on
// loopback: the client offers the file under a key, the board fetches it
// window by window and plays it, and when it ends the board asks for the next
// one, which the client offers in turn. The machine is kept awake meanwhile.

#include "core/models/communications/link_fixture.h"

#include "classes/wake_lock.h"
#include "models/ftp/ftp_data.h"
#include "models/items/music_player/music_player.h"
#include "services/session.h"
#include "support/test_session.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace link_fixture;

namespace music_stream_test {
class CountingWakeLock final : public WakeLock
{
public:
    int inhibits = 0;
    int uninhibits = 0;

protected:
    void inhibit() override { ++inhibits; }
    void uninhibit() override { ++uninhibits; }
};

QByteArray songBytes(int size, int seed)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 13 + seed) % 251);
    return data;
}
} // namespace music_stream_test
using namespace music_stream_test;

class TestMusicStream : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void streamedSongsAreFetchedAndFollowed();

private:
    bool waitMoving(const std::function<bool()> &done, int timeoutMs)
    {
        return QTest::qWaitFor([&] {
            link->time->advance(Communication::kFramePacingMs);
            return done();
        }, timeoutMs);
    }

    BoardEmulatorProcess emulator;
    std::optional<LinkSession> link;
};

void TestMusicStream::initTestCase()
{
    Json building = emulatedBuilding();
    building["boards"][0]["items"].push_back(
        Json{{"id", 301}, {"kind", "music_player"}, {"options", Json{{"port", 1}, {"songSeconds", 1}}}});
    QVERIFY2(emulator.start(building, {}, kMainHost), qPrintable(emulator.errorString()));
}

void TestMusicStream::cleanupTestCase() { QVERIFY(emulator.stop()); }

void TestMusicStream::streamedSongsAreFetchedAndFollowed()
{
    link.emplace();
    auto lock = std::make_unique<CountingWakeLock>();
    CountingWakeLock &wake = *lock;
    currentSession().setWakeLock(std::move(lock));
    configureLoopback(emulator.port());
    Home h;
    QVERIFY(signInToEmulator(h, emulator));

    Item plain;
    plain.id = 301;
    plain.building_id = h.building->id;
    plain.device_id = h.main->id;
    plain.on = 1;
    auto player = std::make_shared<MusicPlayer>(&plain, 7u);
    h.building->items.push_back(player);
    player->setBuilding(h.building);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The second song spans many of the board's windows, each read from the
    // file when the board asks for it.
    const std::vector<QByteArray> contents{songBytes(2500, 1), songBytes(61 * 1024 + 7, 2)};
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.filePath(QStringLiteral("song%1.mp3").arg(i));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents[std::size_t(i)]);
        f.close();
        PlayingSong p;
        p.song = Song::localFile(path);
        p.song.index = i;
        player->nowPlayingList.push_back(p);
    }

    // The board holds the song's very bytes.
    auto fetched = [&](std::size_t from, const QByteArray &song) {
        const std::string digest =
            QCryptographicHash::hash(song, QCryptographicHash::Sha256).toHex().toStdString();
        return emulator.waitForLog([&](const Json &l) {
            return l.value("event", "") == "music" && l.value("action", "") == "fetched"
                && l.value("size", qint64(-1)) == song.size() && l.value("sha256", "") == digest;
        }, 1, from).has_value();
    };
    const std::size_t mark = emulator.log().size();
    QVERIFY(player->playLocalSong(player->nowPlayingList[0].song));
    QVERIFY(waitMoving([&] { return fetched(mark, contents[0]); }, 10000));
    QVERIFY(wake.inhibits == 1);
    QVERIFY(player->isPlaying);
    QCOMPARE(player->source, 2);

    // The song lasts a second on the board; then it asks for the next one.
    QVERIFY(waitMoving([&] { return fetched(mark, contents[1]); }, 10000));
    QCOMPARE(player->currentLocalSong->path, player->nowPlayingList[1].song.path);
    // One stream is offered at a time.
    int streams = 0;
    for (const auto &t : currentSession().transfers().entries())
        streams += t->isMusic ? 1 : 0;
    QCOMPARE(streams, 1);

    currentSession().links().stopListening();
    signOut();
    player.reset();
    link.reset();
}

QTEST_GUILESS_MAIN(TestMusicStream)
#include "tst_music_stream.moc"
