// The queue that copies songs of this computer to a zone's SD card, against
// the board emulator on loopback: the songs go one after the other to
// "<folder>/<file name>" without CRC or cipher and without replacing, their
// progress is shown and the queue ends with the last one; a refused, a
// failed, a busy and an unreadable entry each end as failed with a message
// and the queue goes on; "Stop all" drops the waiting entries and cancels the
// running transfer. Pressing a song streams it and the ones after it.

#include "core/models/communications/link_fixture.h"

#include "classes/snackbar.h"
#include "classes/storage_manager.h"
#include "models/ftp/ftp.h"
#include "models/items/music_player/controllers/music_device_controller.h"
#include "services/session.h"
#include "support/mp3_fixtures.h"
#include "support/test_session.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace link_fixture;

namespace {
// Stands in for the folder picker that the controller takes by reference. Its open() does nothing,
// so no dialog can hold up a run; the folder to scan comes from the "deviceFolders" setting that
// init() writes.
class NoPicker : public FolderPicker
{
public:
    void open() override {}
};

using End = MusicDeviceController::UploadEnd;
} // namespace

class TestMusicUploads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void songsGoOneAfterTheOther();
    void refusedFailedBusyAndUnreadableEntries();
    void stopAllCancelsTheRunningTransfer();
    void removingAWaitingEntry();
    void pressingTheSecondOfThreeStreamsTwoAndThree();

private:
    // Each poll moves the link's own clock on by one frame pacing interval before it looks at the
    // condition, so paced frames go out while the event loop runs. The time-out is in real
    // milliseconds, and false means the condition never held within it.
    bool waitMoving(const std::function<bool()> &done, int timeoutMs)
    {
        return QTest::qWaitFor([&] {
            link->time->advance(Communication::kFramePacingMs);
            return done();
        }, timeoutMs);
    }
    // Reads a board file straight from the emulator's working directory, under the main board's
    // uid. A file that does not exist and an empty one both give an empty array, which is how the
    // tests check that nothing was written.
    QByteArray stored(const QString &boardPath) const
    {
        QFile f(QDir(emulator.workDir()).filePath(kMainUid + boardPath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Selects the songs with these names.
    void select(const QStringList &wanted)
    {
        // Every row is set, to true or to false, so an earlier selection never leaks into this
        // one. A wanted name that is not listed is passed over silently; the count returned by
        // enqueueSelected() reveals it.
        for (int i = 0; i < int(controller->songs().size()); ++i)
            controller->setSelected(i, wanted.contains(controller->songs()[std::size_t(i)].song.name));
    }

    BoardEmulatorProcess emulator;
    std::optional<LinkSession> link;
    Home h;
    std::shared_ptr<MusicPlayer> player;
    // Declared before the controller, which is built with a reference to it: members are destroyed
    // in reverse order, so the picker outlives its user.
    NoPicker picker;
    std::unique_ptr<MusicDeviceController> controller;
    // Entry id and outcome of each ended upload, in the order the signals came. init() empties it
    // for every test.
    std::vector<std::pair<int, End>> ends;
    QTemporaryDir dir;
};

void TestMusicUploads::initTestCase()
{
    QVERIFY(dir.isValid());
    // Several windows each, so that progress is reported on the way.
    QVERIFY(writeMp3(dir.filePath("songs/a.mp3"), "", "", 40));
    QVERIFY(writeMp3(dir.filePath("songs/b.mp3"), "", "", 50));
    QVERIFY(writeMp3(dir.filePath("songs/c.mp3"), "", "", 30));
    QVERIFY(writeMp3(dir.filePath("songs/dup.mp3"), "", "", 2));

    // The card already holds a file named like the local dup.mp3 but with other content, so a
    // wrong overwrite would show in the bytes.
    const Json files{{"/1:/Music/dup.mp3", "already here"}};
    Json building = emulatedBuilding(files);
    // Uploads into this folder are failed by the board itself, which gives the test of failing
    // entries its End::failed case.
    building["boards"][0]["fullFolders"] = Json::array({"/1:/Full"});
    building["boards"][0]["items"].push_back(
        Json{{"id", 301}, {"kind", "music_player"}, {"options", Json{{"port", 1}, {"songSeconds", 30}}}});
    // The files directory is the emulator's working directory, because stored() looks for the
    // written files there.
    QVERIFY2(emulator.start(building, {QStringLiteral("--files-dir"), emulator.workDir()}, kMainHost),
             qPrintable(emulator.errorString()));
}

// Builds a fresh session, player and controller for each test, while the emulator and its card
// live on through all of them. The tests therefore upload to different folders and read the log
// only from their own mark.
void TestMusicUploads::init()
{
    link.emplace();
    configureLoopback(emulator.port());
    QVERIFY(signInToEmulator(h, emulator));

    Item plain;
    // The same id as the music player added to the emulated board, so that telegrams and reports
    // meet the same item.
    plain.id = 301;
    plain.building_id = h.building->id;
    plain.device_id = h.main->id;
    plain.on = 1;
    player = std::make_shared<MusicPlayer>(&plain, 7u);
    h.building->items.push_back(player);
    player->setBuilding(h.building);

    currentSession().store().writeString(QStringLiteral("deviceFolders"),
                                         QStringLiteral("[\"%1\"]").arg(dir.filePath("songs")));
    controller = std::make_unique<MusicDeviceController>(currentSession(), picker, QStringList{});
    controller->updatePlayer(player);
    controller->onLoaded();
    // Scanning ends asynchronously, and the songs are complete only then. Four are expected each
    // time, so a test that removes a song file has to put it back.
    QVERIFY(QTest::qWaitFor([&] { return !controller->scanning(); }, 5000));
    QCOMPARE(int(controller->songs().size()), 4);
    ends.clear();
    connect(controller.get(), &MusicDeviceController::uploadEnded, this,
            [this](int id, End end) { ends.emplace_back(id, end); });
    currentSession().snackbar().clearShown();
}

void TestMusicUploads::cleanup()
{
    // Taken down in the reverse order of init(): the controller goes while its player and the
    // session are still there, and the link goes last.
    controller.reset();
    currentSession().links().stopListening();
    signOut();
    player.reset();
    link.reset();
}

void TestMusicUploads::cleanupTestCase() { QVERIFY(emulator.stop()); }

void TestMusicUploads::songsGoOneAfterTheOther()
{
    const std::size_t mark = emulator.log().size();
    // Collects the percentage of the front entry, the one being sent, at each change of the queue.
    // The end of the test looks for both -1 and a value above 0 in it.
    std::vector<int> percents;
    connect(controller.get(), &MusicDeviceController::uploadChanged, this, [&] {
        if (!controller->uploadQueue().empty())
            percents.push_back(controller->uploadQueue().front().percent);
    });
    select({"a.mp3", "b.mp3", "c.mp3"});
    // Queuing returns the number of songs taken and ends the selection. The first transfer starts
    // at once, so the queue counts as uploading before any time has passed.
    QCOMPARE(controller->enqueueSelected(QStringLiteral("/1:/Music/Up")), 3);
    QCOMPARE(controller->selectedCount(), 0);
    QVERIFY(!controller->selectionMode());
    QVERIFY(controller->uploading());
    QCOMPARE(int(controller->uploadQueue().size()), 3);
    // The folder was given without a closing slash and the entry holds it with one; the file name
    // is simply appended to it later.
    QCOMPARE(controller->uploadQueue().front().path, QStringLiteral("/1:/Music/Up/"));
    // One transfer at a time.
    QCOMPARE(int(currentSession().transfers().entries().size()), 1);

    QVERIFY(waitMoving([&] { return !controller->uploading(); }, 20000));
    QVERIFY(controller->uploadQueue().empty());
    QCOMPARE(int(ends.size()), 3);
    for (const auto &e : ends)
        QCOMPARE(e.second, End::done);
    for (const char *name : {"a.mp3", "b.mp3", "c.mp3"}) {
        QFile local(dir.filePath(QStringLiteral("songs/") + name));
        QVERIFY(local.open(QIODevice::ReadOnly));
        // The board's copy is the local file followed by one zero byte, so the comparison adds
        // that byte.
        QCOMPARE(stored(QStringLiteral("/1:/Music/Up/") + name), local.readAll() + QByteArray(1, '\0'));
    }
    // Started in order, without replace, without CRC; chunks in clear.
    const auto starts = framesOf(emulator, "in", "COMM_FTP_START", mark);
    QCOMPARE(int(starts.size()), 3);
    QStringList paths;
    for (const Json &f : starts) {
        paths << json::toQString(f["body"].value("path", ""));
        // The fallback is true, the opposite of what is expected, so a frame that lacks the key
        // fails as well. The same goes for "crc" and "encrypted".
        QCOMPARE(f["body"].value("replace", true), false);
        QCOMPARE(f["body"].value("crc", true), false);
    }
    QCOMPARE(paths, (QStringList{"/1:/Music/Up/a.mp3", "/1:/Music/Up/b.mp3", "/1:/Music/Up/c.mp3"}));
    for (const Json &f : framesOf(emulator, "in", "COMM_FTP_FILE_DATA", mark))
        QCOMPARE(f.value("encrypted", true), false);
    QVERIFY(std::find(percents.begin(), percents.end(), -1) != percents.end());
    QVERIFY(std::find_if(percents.begin(), percents.end(), [](int p) { return p > 0; }) != percents.end());
    QVERIFY(currentSession().snackbar().shown().isEmpty());
}

void TestMusicUploads::refusedFailedBusyAndUnreadableEntries()
{
    // A transfer of b's target is already pending with the board.
    auto other = std::make_shared<FTP>(h.main);
    // (its start is lost, so it stays pending)
    QVERIFY(emulator.control(Json{{"cmd", "drop"}, {"rule", Json{{"dir", "in"}, {"type", "COMM_FTP_START"}}}}));
    QVERIFY(other->send(false, QStringLiteral("/1:/Music/b.mp3"), "x", false, false));

    // c's file is gone by the time its turn comes.
    const QString cPath = dir.filePath("songs/c.mp3");
    // The content is kept in memory because the file is removed below and must be written back for
    // the tests that follow.
    const QByteArray cBytes = [&] { QFile f(cPath); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    const QList<Song> songs = [&] { QList<Song> l; for (const auto &s : controller->songs()) l << s.song; return l; }();
    auto song = [&](const char *name) {
        for (const Song &s : songs)
            if (s.name == QLatin1String(name))
                return s;
        return Song();
    };
    controller->enqueue(QStringLiteral("/1:/Music"), song("dup.mp3"));   // on the card already
    controller->enqueue(QStringLiteral("/1:/Full/"), song("a.mp3"));     // the board fails it
    controller->enqueue(QStringLiteral("/1:/Music"), song("b.mp3"));     // busy
    QVERIFY(QFile::remove(cPath));
    controller->enqueue(QStringLiteral("/1:/Music"), song("c.mp3"));     // unreadable
    controller->enqueue(QStringLiteral("/1:/Music/Ok"), song("a.mp3"));  // goes through

    QVERIFY(waitMoving([&] { return !controller->uploading(); }, 20000));
    // Written back before the comparisons, since a failed QCOMPARE leaves the function at once and
    // the next init() would then find three songs instead of four.
    QVERIFY(writeBytes(cPath, cBytes));
    std::vector<End> got;
    for (const auto &e : ends)
        got.push_back(e.second);
    // The outcomes come in the order of queuing: four entries that fail in different ways and a
    // fifth that still goes through, so no failure stops the queue.
    QCOMPARE(got, (std::vector<End>{End::refused, End::failed, End::targetBusy, End::unreadable, End::done}));
    QCOMPARE(stored("/1:/Music/dup.mp3"), QByteArray("already here"));
    QVERIFY(!stored("/1:/Music/Ok/a.mp3").isEmpty());
    // The person heard of each of the four, naming the file.
    const auto shown = currentSession().snackbar().shown();
    // Five entries ended but only four messages are shown, as a finished upload stays silent.
    QCOMPARE(shown.size(), 4);
    QVERIFY(shown[0].message.contains("dup.mp3"));
    QVERIFY(shown[1].message.contains("a.mp3"));
    QVERIFY(shown[2].message.contains("b.mp3"));
    QVERIFY(shown[3].message.contains("c.mp3"));
    // Held until here, so that the pending transfer to b.mp3 exists for as long as the queue runs.
    other.reset();
}

void TestMusicUploads::stopAllCancelsTheRunningTransfer()
{
    // The board never answers the first start: the transfer stays under way.
    QVERIFY(emulator.control(Json{{"cmd", "drop"}, {"rule", Json{{"dir", "in"}, {"type", "COMM_FTP_START"}}}}));
    const std::size_t mark = emulator.log().size();
    select({"a.mp3", "b.mp3", "c.mp3"});
    QCOMPARE(controller->enqueueSelected(QStringLiteral("/1:/Music/Stop")), 3);
    // Waits until the emulator has logged the dropped start. Only then is a transfer really under
    // way on the board's side, and stopAll() has something to cancel there.
    QVERIFY(emulator.waitForLog([](const Json &l) { return l.value("dropped", false); }, 5000, mark));
    QCOMPARE(int(currentSession().transfers().entries().size()), 1);
    // Read before stopAll(), which empties the list of transfers; the cancel frame must name this
    // key.
    const int key = currentSession().transfers().entries().front()->key;

    controller->stopAll();
    QVERIFY(!controller->uploading());
    QVERIFY(controller->uploadQueue().empty());
    QVERIFY(currentSession().transfers().entries().empty());
    QCOMPARE(int(ends.size()), 3); // the waiting ones and the running one
    for (const auto &e : ends)
        QCOMPARE(e.second, End::stopped);
    const auto cancel = emulator.waitForFrame("in", "COMM_FTP_CANCEL", 5000, mark);
    QVERIFY(cancel);
    QCOMPARE(cancel->at("body").value("key", -1), key);
    // Nothing more starts, even when time passes.
    link->time->advance(FtpData::kIdleTickLimit * FtpData::kWatchdogIntervalMs);
    // The condition can never hold, so this just lets the event loop and the link's clock run for
    // 300 ms, and the expected result is false.
    QVERIFY(waitMoving([] { return false; }, 300) == false);
    // The dropped frame is still logged as an incoming one, hence 1 and not 0. The songs b and c
    // must not have added a start.
    QCOMPARE(int(framesOf(emulator, "in", "COMM_FTP_START", mark).size()), 1);
    QVERIFY(currentSession().snackbar().shown().isEmpty());
}

void TestMusicUploads::removingAWaitingEntry()
{
    select({"a.mp3", "b.mp3", "c.mp3"});
    QCOMPARE(controller->enqueueSelected(QStringLiteral("/1:/Music/Some")), 3);
    // The entry at index 0 is already being sent; index 1 is the first one still waiting, b.mp3.
    const int second = controller->uploadQueue()[1].id;
    QVERIFY(controller->removeEntry(second));
    QCOMPARE(int(controller->uploadQueue().size()), 2);
    QVERIFY(waitMoving([&] { return !controller->uploading(); }, 20000));
    QVERIFY(!stored("/1:/Music/Some/a.mp3").isEmpty());
    QVERIFY(stored("/1:/Music/Some/b.mp3").isEmpty());
    QVERIFY(!stored("/1:/Music/Some/c.mp3").isEmpty());
}

void TestMusicUploads::pressingTheSecondOfThreeStreamsTwoAndThree()
{
    const std::size_t mark = emulator.log().size();
    // The list is in the order a, b, c, dup, so index 1 is b. Pressing it queues indexes 1 to 3,
    // three songs, and leaves out a.
    QCOMPARE(controller->songs()[1].song.name, QStringLiteral("b.mp3"));
    controller->onSongPressed(1);
    QCOMPARE(controller->playingQueue().size(), 3); // b, c, dup
    QCOMPARE(controller->playingQueue().first().name, QStringLiteral("b.mp3"));
    QCOMPARE(int(player->nowPlayingList.size()), 3);
    QVERIFY(player->currentLocalSong);
    QCOMPARE(player->currentLocalSong->name, QStringLiteral("b.mp3"));
    const auto play = emulator.waitForFrame("in", "COMM_AUDIO_PLAY", 5000, mark);
    QVERIFY(play);
    QCOMPARE(play->at("body").value("source", 0), 2);
    QFile b(dir.filePath("songs/b.mp3"));
    QCOMPARE(play->at("body").value("size", qint64(0)), b.size());
    // The inner wait lasts only 1 ms because waitMoving() repeats it and moves the clock in
    // between; a long wait inside would stall the very frames it waits for.
    QVERIFY(waitMoving([&] {
        return emulator.waitForLog([&](const Json &l) {
            return l.value("event", "") == "music" && l.value("action", "") == "fetched"
                && l.value("size", qint64(-1)) == b.size();
        }, 1, mark).has_value();
    }, 10000));
}

QTEST_GUILESS_MAIN(TestMusicUploads)
#include "tst_music_uploads.moc"
