// File transfers against the board emulator on loopback: an upload and a
// download complete byte for byte although frames are dropped on purpose, a
// transfer the board never answers is abandoned on the 20th watchdog tick with
// a cancel to the board and a failure to the caller, and the board's refusals
// reach the caller. The client's time is the test session's clock, moved by
// the test: a millisecond at a time while it waits for the board (the
// paced frames leave), or a whole step at once.

#include "core/models/communications/link_fixture.h"

#include "models/ftp/ftp.h"
#include "models/ftp/ftp_data.h"
#include "services/session.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include "support/test_session.h"

using namespace link_fixture;

namespace {

QByteArray pattern(int size, int seed)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char(1 + (i * 7 + seed) % 250); // no zero byte inside
    return data;
}

const QByteArray kBtConfig = pattern(1500, 3);

} // namespace

class TestFtpTransfer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void uploadOf2050BytesWithADroppedChunk();
    void downloadOf1500BytesWithADroppedFrame();
    void samePathTwiceWhileOneIsPending();
    void boardThatNeverAnswersIsAbandoned();
    void boardRefusals_data();
    void boardRefusals();

private:
    std::shared_ptr<FtpData> pending() const
    {
        return currentSession().transfers().entries().empty() ? nullptr : currentSession().transfers().entries().front();
    }
    // Waits for `done` while the session's clock moves on a millisecond at
    // each look (the paced frames leave), far too slowly to reach a transfer's one-second steps.
    bool waitMoving(const std::function<bool()> &done, int timeoutMs)
    {
        return QTest::qWaitFor([&] {
            link->time->advance(Communication::kFramePacingMs);
            return done();
        }, timeoutMs);
    }

    BoardEmulatorProcess emulator;
    std::optional<LinkSession> link;
    Home h;
};

void TestFtpTransfer::initTestCase()
{
    const Json files{{"/0:/bt_config.txt", Json{{"base64", kBtConfig.toBase64().toStdString()}}},
                     {"/0:/Scenes/old", "{}"}};
    const QStringList args{QStringLiteral("--ftp-retry-ms"), QStringLiteral("100")};
    QVERIFY2(emulator.start(emulatedBuilding(files),
                            args + QStringList{QStringLiteral("--files-dir"), emulator.workDir()},
                            kMainHost),
             qPrintable(emulator.errorString()));
}

void TestFtpTransfer::init()
{
    link.emplace();
    configureLoopback(emulator.port());
    QVERIFY(signInToEmulator(h, emulator));
}

void TestFtpTransfer::cleanup()
{
    currentSession().links().stopListening();
    signOut();
    link.reset();
}

void TestFtpTransfer::cleanupTestCase() { QVERIFY(emulator.stop()); }

void TestFtpTransfer::uploadOf2050BytesWithADroppedChunk()
{
    const QByteArray file = pattern(2050, 11);
    QVERIFY(emulator.control(Json{{"cmd", "drop"},
                                  {"rule", Json{{"dir", "in"}, {"type", "COMM_FTP_FILE_DATA"},
                                                {"kind", 1}, {"offset", 1024}}}}));
    const std::size_t mark = emulator.log().size();
    std::vector<int> done, progress;
    auto ftp = std::make_shared<FTP>(h.main);
    QObject::connect(ftp.get(), &FTP::sent, [&](int r) { done.push_back(r); });
    QObject::connect(ftp.get(), &FTP::progressChanged, [&](int p) { progress.push_back(p); });
    QVERIFY(ftp->send(true, QStringLiteral("/0:/Scenes/big"), file, true, true));
    QVERIFY(waitMoving([&] { return !done.empty(); }, 10000));
    QCOMPARE(done, std::vector<int>{0});
    QVERIFY(currentSession().transfers().entries().empty());

    // The board stored the file and the closing zero, and asked again for
    // the lost chunk.
    QFile stored(QDir(emulator.workDir()).filePath(kMainUid + QStringLiteral("/0:/Scenes/big")));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), file + QByteArray(1, '\0'));
    QVERIFY(emulator.waitForLog([](const Json &l) {
        return l.value("event", "") == "transfer" && l.value("action", "") == "retry";
    }, 1000, mark));
    // Chunks were enciphered and carried their checksum.
    for (const Json &f : framesOf(emulator, "in", "COMM_FTP_FILE_DATA", mark)) {
        QCOMPARE(f.value("encrypted", false), true);
        QCOMPARE(f["data"].value("crcOk", false), true);
    }
    QVERIFY(!progress.empty());
}

void TestFtpTransfer::downloadOf1500BytesWithADroppedFrame()
{
    QVERIFY(emulator.control(Json{{"cmd", "drop"},
                                  {"rule", Json{{"dir", "out"}, {"type", "COMM_FTP_FILE_DATA"},
                                                {"kind", 0}, {"offset", 1024}}}}));
    const std::size_t mark = emulator.log().size();
    std::vector<QByteArray> got;
    std::vector<int> failed;
    auto ftp = std::make_shared<FTP>(h.main);
    QObject::connect(ftp.get(), &FTP::received, [&](const QByteArray &b) { got.push_back(b); });
    QObject::connect(ftp.get(), &FTP::failed, [&](int r) { failed.push_back(r); });
    QVERIFY(ftp->receive(QStringLiteral("/0:/bt_config.txt")));

    // The second frame is lost: the first is taken and the transfer waits.
    QVERIFY(emulator.waitForLog([](const Json &l) { return l.value("dropped", false); }, 5000, mark));
    QVERIFY(waitMoving([&] { return pending() && pending()->offset == 1024; }, 5000));
    QVERIFY(pending()->requestTimerActive());
    QVERIFY(got.empty());

    link->time->advance(FtpData::kRequestIntervalMs); // the re-request
    QVERIFY(waitMoving([&] { return !got.empty(); }, 5000));
    QCOMPARE(got[0], kBtConfig);
    QVERIFY(failed.empty());
    QVERIFY(currentSession().transfers().entries().empty());
    // The board hears the end of the read.
    const auto doneFrame = emulator.waitForFrame("in", "COMM_FTP_DONE", 5000, mark);
    QVERIFY(doneFrame);
    QCOMPARE(doneFrame->at("body").value("key", -1), 0);
}

void TestFtpTransfer::samePathTwiceWhileOneIsPending()
{
    std::vector<int> first, second;
    auto a = std::make_shared<FTP>(h.main);
    auto b = std::make_shared<FTP>(h.main);
    QObject::connect(a.get(), &FTP::sent, [&](int r) { first.push_back(r); });
    QObject::connect(b.get(), &FTP::sent, [&](int r) { second.push_back(r); });
    QVERIFY(a->send(true, QStringLiteral("/0:/Scenes/7"), "{\"a\":1}", true, true));
    QVERIFY(!b->send(true, QStringLiteral("/0:/Scenes/7"), "{\"a\":2}", true, true));
    QVERIFY(waitMoving([&] { return !first.empty(); }, 5000));
    QCOMPARE(first, std::vector<int>{0});
    QVERIFY(second.empty());
    QVERIFY(emulator.waitForLog([](const Json &l) {
        return l.value("action", "") == "stored" && l.value("text", "") == "{\"a\":1}";
    }));
}

void TestFtpTransfer::boardThatNeverAnswersIsAbandoned()
{
    QVERIFY(emulator.control(Json{{"cmd", "drop"},
                                  {"rule", Json{{"dir", "in"}, {"type", "COMM_FTP_START"}}}}));
    const std::size_t mark = emulator.log().size();
    std::vector<int> done;
    auto ftp = std::make_shared<FTP>(h.main);
    QObject::connect(ftp.get(), &FTP::sent, [&](int r) { done.push_back(r); });
    QVERIFY(ftp->send(true, QStringLiteral("/0:/Scenes/lost"), "x", true, true));
    QVERIFY(emulator.waitForLog([](const Json &l) { return l.value("dropped", false); }, 5000, mark));
    QVERIFY(pending());
    link->time->advance(FtpData::kIdleTickLimit * FtpData::kWatchdogIntervalMs);
    QCOMPARE(done, std::vector<int>{FTP::kAbandoned});
    QVERIFY(currentSession().transfers().entries().empty());
    const auto cancel = emulator.waitForFrame("in", "COMM_FTP_CANCEL", 5000, mark);
    QVERIFY(cancel);
    QCOMPARE(cancel->at("body").value("tag", -1), 0);
    QCOMPARE(cancel->at("body").value("key", -1), ftp->key);
}

void TestFtpTransfer::boardRefusals_data()
{
    QTest::addColumn<bool>("sending");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("reported");
    QTest::newRow("read of a missing file") << false << "/0:/missing" << 1;
    QTest::newRow("write over a file without replace") << true << "/0:/Scenes/old" << 1;
    QTest::newRow("write to a bad path") << true << "/0:/../x" << 4;
}

void TestFtpTransfer::boardRefusals()
{
    QFETCH(bool, sending);
    QFETCH(QString, path);
    QFETCH(int, reported);
    std::vector<int> ended;
    auto ftp = std::make_shared<FTP>(h.main);
    bool gotFile = false;
    QObject::connect(ftp.get(), &FTP::sent, [&](int r) { ended.push_back(r); });
    QObject::connect(ftp.get(), &FTP::failed, [&](int r) { ended.push_back(r); });
    QObject::connect(ftp.get(), &FTP::received, [&] { gotFile = true; });
    if (sending)
        QVERIFY(ftp->send(false, path, "new", true, true));
    else
        QVERIFY(ftp->receive(path));
    QVERIFY(waitMoving([&] { return !ended.empty(); }, 5000));
    QVERIFY(!gotFile); // nothing to receive
    QCOMPARE(ended, std::vector<int>{reported});
    QVERIFY(currentSession().transfers().entries().empty());
}

QTEST_MAIN(TestFtpTransfer)
#include "tst_ftp_transfer.moc"
