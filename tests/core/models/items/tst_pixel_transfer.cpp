// Light programs over the board's file channel, against the board emulator on
// loopback: a program saved with a chunk dropped on purpose arrives byte for
// byte and the strip's list is asked again; read back with a frame dropped it
// is the same program; the board lists, plays and deletes programs; a failed
// or abandoned upload is reported as failed (the caller keeps its program);
// a second save of the same file while one is pending starts nothing.
// The client's time is the test session's clock, moved by the test.

#include "core/models/communications/link_fixture.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/ftp/ftp.h"
#include "models/ftp/ftp_data.h"
#include "models/items/pixel/pixel.h"
#include "services/session.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include "support/test_session.h"

using namespace link_fixture;

namespace {

// The number is also spelled out as "Pixel_57" in the seeded file's path and in the stored file's
// path checked after a save, so those strings have to change with it.
constexpr int kStrip = 57;

// One device of 60 pixels. Its id 1, device id 11 and pixel count are the values sample() puts in
// its row, so the programs fit the strip.
Json stripOptions()
{
    return *json::parse(std::string(
        R"({"type":"rgb","devices":[{"id":1,"device_id":11,"pixel_start":0,"pixel_count":60,"is_backward":0}]})"));
}

// Builds a program whose length grows with the step count. Each step gets its own offset and
// colour, so swapped or repeated steps would show in a comparison: step 2 has offset 20 and colour
// 0xFF004DEA. With at most 40 steps the product stays below 24 bits and leaves the top byte at FF.
PixelProgram sample(const QString &id, const QString &name, int steps)
{
    PixelProgram p(kStrip, name, id);
    p.repeat = true;
    p.rc = 3;
    PixelRow row;
    row.id = 1;
    row.deviceId = 11;
    row.pixelCount = 60;
    for (int i = 0; i < steps; ++i) {
        PixelRowProgram s = PixelRowProgram::forRow(row, false);
        s.offset = i * 10;
        s.onColor = 0xFF000000u | quint32(i * 9973);
        p.rows.push_back(s);
    }
    return p;
}

} // namespace

class TestPixelTransfer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void saveWithADroppedChunkThenLoadWithADroppedFrame();
    void listPlayDelete();
    void failedSaves_data();
    void failedSaves();
    void secondSaveWhilePending();

private:
    // Valid only between init() and cleanup(), which create and release the strip around each
    // test.
    Pixel &strip() { return *m_strip; }
    // Waits for `done` while the session's clock moves on a millisecond at
    // each look (the paced frames leave; a transfer's one-second steps stay
    // far away).
    bool waitMoving(const std::function<bool()> &done, int timeoutMs)
    {
        // Two clocks run here: Qt counts timeoutMs in real time and handles events between looks,
        // while the session's clock moves only inside this predicate.
        return QTest::qWaitFor([&] {
            link->time->advance(Communication::kFramePacingMs);
            return done();
        }, timeoutMs);
    }

    // One emulator serves all the tests, so files saved by one test are still there for the next;
    // that is why the tests use different program ids.
    BoardEmulatorProcess emulator;
    // Optional so that init() can build a fresh session for each test and cleanup() can end it.
    std::optional<LinkSession> link;
    Home h;
    std::shared_ptr<Pixel> m_strip;
};

void TestPixelTransfer::initTestCase()
{
    const Json files{{"/0:/Pixel_57/10", sample("10", "Morning", 2).fileBytes().toStdString()}};
    Json building = emulatedBuilding(files);
    // The strip starts with st 0, which makes the later wait for st == 1 proof that playing
    // changed it.
    building["boards"][0]["items"].push_back(Json{{"id", kStrip}, {"kind", "pixel"}, {"state", Json{{"st", 0}}}});
    const QStringList args{QStringLiteral("--ftp-retry-ms"), QStringLiteral("100")};
    // The emulator keeps its files under workDir(), where a test can open a saved program straight
    // from disk.
    QVERIFY2(emulator.start(building, args + QStringList{QStringLiteral("--files-dir"), emulator.workDir()},
                            kMainHost),
             qPrintable(emulator.errorString()));
}

void TestPixelTransfer::init()
{
    link.emplace();
    // The tests compare snackbar messages with English text, so the language must be fixed.
    link->session->setLanguage(Language::en);
    configureLoopback(emulator.port());
    QVERIFY(signInToEmulator(h, emulator));
    Item plain;
    plain.id = kStrip;
    plain.building_id = h.building->id;
    plain.device_id = 11;
    plain.options = stripOptions();
    m_strip = std::make_shared<Pixel>(&plain);
    m_strip->setKind(ItemTypes::Pixel); // as the kind table's factory does
    h.building->items.push_back(m_strip);
    m_strip->setBuilding(h.building);
    // Messages left from signing in would upset the tests that wait for a first message or count
    // exactly one.
    currentSession().snackbar().clearShown();
}

void TestPixelTransfer::cleanup()
{
    m_strip.reset();
    currentSession().links().stopListening();
    signOut();
    // Goes last, because the steps above still work on the current session.
    link.reset();
}

void TestPixelTransfer::cleanupTestCase()
{
    QVERIFY(emulator.stop());
}

void TestPixelTransfer::saveWithADroppedChunkThenLoadWithADroppedFrame()
{
    const PixelProgram program = sample(QStringLiteral("35"), QStringLiteral("Evening"), 40);
    // The program must run past 2048 bytes so that the piece at offset 1024, dropped in both
    // directions, lies inside the file and not at its end.
    QVERIFY(program.fileBytes().size() > 2 * 1024);
    QVERIFY(emulator.control(Json{{"cmd", "drop"},
                                  {"rule", Json{{"dir", "in"}, {"type", "COMM_FTP_FILE_DATA"},
                                                {"kind", 1}, {"offset", 1024}}}}));
    std::vector<int> saved;
    QVERIFY(strip().saveProgram(program, [&](int r) { saved.push_back(r); }));
    QVERIFY(waitMoving([&] { return !saved.empty(); }, 10000));
    // Comparing the whole list checks both the result, 0 for success, and that the callback ran
    // just once.
    QCOMPARE(saved, std::vector<int>{0});
    QCOMPARE(currentSession().snackbar().shown().last().message, QStringLiteral("Program Evening saved successfully"));
    QFile stored(QDir(emulator.workDir()).filePath(kMainUid + QStringLiteral("/0:/Pixel_57/35")));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // The stored file holds one zero byte more than fileBytes().
    QCOMPARE(stored.readAll(), program.fileBytes() + QByteArray(1, '\0'));
    // The list is asked again and comes back with the new program.
    QVERIFY(waitMoving([&] { return strip().program(QStringLiteral("35")) != nullptr; }, 5000));

    // Removes the upload rule, so only the rule for outgoing frames acts on the read.
    QVERIFY(emulator.control(Json{{"cmd", "clearDrops"}}));
    QVERIFY(emulator.control(Json{{"cmd", "drop"},
                                  {"rule", Json{{"dir", "out"}, {"type", "COMM_FTP_FILE_DATA"},
                                                {"kind", 0}, {"offset", 1024}}}}));
    std::optional<PixelProgram> loaded;
    QVERIFY(strip().loadProgram(QStringLiteral("35"), [&](const PixelProgram &p) { loaded = p; }));
    // Offset 1024 means the first part has arrived and the transfer now stands at the dropped
    // frame. The clock may jump only after that.
    QVERIFY(waitMoving([&] {
        return !currentSession().transfers().entries().empty() && currentSession().transfers().entries().front()->offset == 1024;
    }, 10000));
    link->time->advance(FtpData::kRequestIntervalMs); // the re-request
    QVERIFY(waitMoving([&] { return loaded.has_value(); }, 10000));
    QCOMPARE(loaded->fileBytes(), program.fileBytes());
}

void TestPixelTransfer::listPlayDelete()
{
    strip().getPixelPrograms();
    // The seeded file is known to the strip only once the board's list has come back.
    QVERIFY(waitMoving([&] { return strip().program(QStringLiteral("10")) != nullptr; }, 5000));
    QCOMPARE(strip().program(QStringLiteral("10"))->name, QStringLiteral("Morning"));
    strip().playProgram(QStringLiteral("10"));
    QVERIFY(waitMoving([&] { return !currentSession().snackbar().shown().isEmpty(); }, 5000));
    QCOMPARE(currentSession().snackbar().shown().last().message, QStringLiteral("Program Morning run Successfully"));
    QVERIFY(waitMoving([&] { return strip().st == 1; }, 5000));

    QVERIFY(strip().saveProgram(sample(QStringLiteral("77"), QStringLiteral("Gone"), 1)));
    QVERIFY(waitMoving([&] { return strip().program(QStringLiteral("77")) != nullptr; }, 5000));
    strip().deleteProgram(QStringLiteral("77"));
    QVERIFY(waitMoving([&] { return strip().program(QStringLiteral("77")) == nullptr; }, 5000));
    // Deleting 77 must leave the other program in the list.
    QVERIFY(strip().program(QStringLiteral("10")) != nullptr);
}

void TestPixelTransfer::failedSaves_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("dropStart");
    QTest::addColumn<int>("result");
    QTest::newRow("the board refuses the path") << "../x" << false << 4;
    // Here no answer comes at all, so the result is the client's own kAbandoned and not a code
    // from the board.
    QTest::newRow("the board never answers") << "36" << true << int(FTP::kAbandoned);
}

void TestPixelTransfer::failedSaves()
{
    QFETCH(QString, id);
    QFETCH(bool, dropStart);
    QFETCH(int, result);
    if (dropStart)
        QVERIFY(emulator.control(Json{{"cmd", "drop"},
                                      {"rule", Json{{"dir", "in"}, {"type", "COMM_FTP_START"}}}}));
    std::vector<int> saved;
    // True means only that the upload has started; a save that fails later still returns true and
    // reports through the callback.
    QVERIFY(strip().saveProgram(sample(id, QStringLiteral("Broken"), 3), [&](int r) { saved.push_back(r); }));
    if (dropStart) {
        QVERIFY(waitMoving([&] { return !currentSession().transfers().entries().empty(); }, 5000));
        // Jumps the whole idle limit at once, ticks times interval, which single steps would take
        // too long to reach. The wait above makes sure the transfer already exists when time
        // jumps.
        link->time->advance(FtpData::kIdleTickLimit * FtpData::kWatchdogIntervalMs);
    }
    QVERIFY(waitMoving([&] { return !saved.empty(); }, 5000));
    QCOMPARE(saved, std::vector<int>{result});
    // A failure is said as one, never as "saved".
    QCOMPARE(currentSession().snackbar().shown().size(), 1);
    QCOMPARE(currentSession().snackbar().shown().last().title, QStringLiteral("Warning"));
    QCOMPARE(currentSession().snackbar().shown().last().message, QStringLiteral("Program Broken was not saved; try again"));
}

void TestPixelTransfer::secondSaveWhilePending()
{
    std::vector<int> first, second;
    const PixelProgram p = sample(QStringLiteral("40"), QStringLiteral("Twice"), 2);
    QVERIFY(strip().saveProgram(p, [&](int r) { first.push_back(r); }));
    // Must follow the first call directly: a wait in between could let the first save finish, and
    // this one would then be accepted.
    QVERIFY(!strip().saveProgram(p, [&](int r) { second.push_back(r); }));
    QVERIFY(waitMoving([&] { return !first.empty(); }, 5000));
    QCOMPARE(first, std::vector<int>{0});
    // Checked after the first save has ended, so a late call of the refused save's callback would
    // have had time to show.
    QVERIFY(second.empty());
}

QTEST_MAIN(TestPixelTransfer)
#include "tst_pixel_transfer.moc"
