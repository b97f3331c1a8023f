// File transfers without a network: the transfer handles and their pending
// entries, driven by hand through the data path of a stand-in transport. The
// control commands (start, cancel) are taken where the communication manager
// would send them; the watchdog and re-request steps wait on the test
// session's clock until the test moves it.

#include "core/models/communications/link_fixture.h"

#include "classes/cipher.h"
#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/ftp/ftp.h"
#include "models/ftp/ftp_data.h"
#include "services/session.h"

#include <QTest>
#include <QtEndian>

#include <optional>
#include <set>
#include "support/test_session.h"

using namespace link_fixture;

namespace {

struct Sent
{
    CommandTypes type;
    Json body;
    QString board;
};

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

// A file-data frame as the main board sends it: enciphered under its key
// (a plain one counts only for a transfer that is not enciphered).
QByteArray boardFrame(int kind, quint32 tag, quint32 key, quint32 offset, const QByteArray &data = {})
{
    QByteArray plain(1, char(kind));
    plain += le32(tag) + le32(key) + le32(offset) + data;
    return QByteArray("\x01\x03\x02", 3) + Cipher(keyOf(kMainUid)).encrypt(plain);
}

QString startAnswer(int key, int tag, int buff, int size, int rw, bool crc = true, int r = 0)
{
    return text(Json{{"buff", buff}, {"size", size}, {"tag", tag}, {"rw", rw}, {"key", key},
                     {"replace", true}, {"path", "/0:/x"}, {"crc", crc}, {"r", r}, {"tick", 0},
                     {"user", 0}});
}

ReceivedCommand received(CommandTypes type) { return ReceivedCommand(frame(type)); }

// What a transfer's listeners hear, kept in order.
void keep(FTP &ftp, std::vector<int> *sent, std::vector<QByteArray> *files = nullptr,
          std::vector<int> *failed = nullptr)
{
    if (sent)
        QObject::connect(&ftp, &FTP::sent, [sent](int r) { sent->push_back(r); });
    if (files)
        QObject::connect(&ftp, &FTP::received, [files](const QByteArray &b) { files->push_back(b); });
    if (failed)
        QObject::connect(&ftp, &FTP::failed, [failed](int r) { failed->push_back(r); });
}

// What happens to the pacing of file-data frames, on a clock the test moves.
struct PacingScript
{
    struct Burst
    {
        qint64 at;  // µs: when the frames are queued
        int frames; // all of one window (the bursts' windows are 1, 2, ...)
        quint64 stream = 0; // the upload the window belongs to (0: none)
    };
    std::vector<Burst> bursts;
    std::vector<qint64> late; // µs by which each wake-up comes after the delay asked; missing: 0
    std::set<int> failing;    // sends (counted from 0) that fail
};

// Records each send with the test's clock; chosen sends fail.
// The pacing's time in a script: microseconds the test sets, and the wake-ups
// the pacing asks for, handed to the script.
struct ScriptTime final : Clock
{
    qint64 now = 0; // microseconds
    std::function<void(int delayMs, Task wake)> asked;
    qint64 nowMs() const override { return now / 1000; }
    qint64 monotonicMs() const override { return now / 1000; }
    qint64 monotonicUs() const override { return now; }
    void after(int delayMs, const QObject *, Task task) override { asked(delayMs, std::move(task)); }
};

class PacingTransport : public FakeTransport
{
public:
    using Communication::sendPaced;
    explicit PacingTransport(ScriptTime &time) : FakeTransport(time), m_clock(time.now) {}
    bool sendDirectly(const QByteArray &bytes, KnxDevice &board) override
    {
        const int index = int(at.size());
        at.push_back(m_clock);
        FakeTransport::sendDirectly(bytes, board);
        return failing.count(index) == 0;
    }
    QList<qint64> at;
    std::set<int> failing;

private:
    const qint64 &m_clock;
};

} // namespace

Q_DECLARE_METATYPE(PacingScript)

class TestFtp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void sendAnnouncesOneByteMore();
    void firstWindowIsPacedOnTheEventLoop();
    void pacingFollowsDeadlines_data();
    void pacingFollowsDeadlines();
    void boardRequestWritesTheWindowAskedFor();
    void progressIsReportedOnChange();
    void doneEndsOnlyTheTransferItNames();
    void failureContract_data();
    void failureContract();
    void download1500BytesEndsOnTheSecondFrame();
    void receivedBytesEndAtTheFirstZero_data();
    void receivedBytesEndAtTheFirstZero();
    void outOfOrderFrameWaitsForTheReRequest();
    void repeatedStartAnswerKeepsTheReceivedBytes();
    void refusedStartAnswerChangesNothing();
    void watchdogAbandonsAndReports_data();
    void watchdogAbandonsAndReports();
    void songStreamIsNeverAbandoned();
    void accountChangeDropsAllButSongStreams();
    void samePathTwiceIsRefused();
    void keysAreUniquePerBoard();
    void doneCallbackMayStartTheSamePathAgain();
    void everyLivingListenerHearsTheEndOnce();
    void boardOfNoAccountIsRefused();
    void aSessionGoingTakesItsTransfers();

private:
    std::shared_ptr<FTP> upload(const QByteArray &data, std::vector<int> *done,
                                std::vector<int> *progress = nullptr, bool encryption = false);

    std::optional<LinkSession> link; // its clock holds the transfers' steps
    SystemClock realTime;            // the stand-in transport paces on the event loop
    Home h;
    std::unique_ptr<FakeTransport> transport;
    std::vector<Sent> sent; // what the communication manager was given
};

void TestFtp::init()
{
    link.emplace();
    h = signIn();
    transport = std::make_unique<FakeTransport>(realTime);
    sent.clear();
    currentSession().links().setSink(
        [this](const Command &c, KnxDevice *d, std::optional<ConnectionMode>) {
            sent.push_back({c.commandType(), c.toJson(), d ? d->uid : QString()});
        });
}

void TestFtp::cleanup()
{
    currentSession().links().setSink({});
    signOut();
    transport.reset();
    link.reset();
}

std::shared_ptr<FTP> TestFtp::upload(const QByteArray &data, std::vector<int> *done,
                                     std::vector<int> *progress, bool encryption)
{
    auto ftp = std::make_shared<FTP>(h.main);
    keep(*ftp, done);
    if (progress)
        QObject::connect(ftp.get(), &FTP::progressChanged, [progress](int p) { progress->push_back(p); });
    const bool started = ftp->send(true, QStringLiteral("/0:/Scenes/1"), data, true, encryption);
    return started ? ftp : nullptr;
}

void TestFtp::sendAnnouncesOneByteMore()
{
    std::vector<int> done;
    auto ftp = upload(QByteArray("0123456789"), &done);
    QVERIFY(ftp);
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(sent[0].type, CommandTypes::COMM_FTP_START);
    const Json &start = sent[0].body;
    QCOMPARE(start["size"].get<int>(), 11);
    QCOMPARE(start["rw"].get<int>(), 1);
    QCOMPARE(start["key"].get<int>(), ftp->key);
    QVERIFY(ftp->key >= 1000 && ftp->key <= 9998);
    QCOMPARE(QString::fromStdString(start["path"].get<std::string>()), QStringLiteral("/0:/Scenes/1"));
    QCOMPARE(currentSession().transfers().entries().size(), size_t(1));
    QCOMPARE(currentSession().transfers().entries()[0]->data, QByteArray("0123456789\0", 11));
    QVERIFY(currentSession().transfers().entries()[0]->watchdogActive());
    // Its watchdog waits on the session's clock.
    QCOMPARE(link->time->count(FtpData::kWatchdogIntervalMs), 1);
}

void TestFtp::firstWindowIsPacedOnTheEventLoop()
{
    std::vector<int> done;
    QByteArray data(2050, 'a');
    auto ftp = upload(data, &done);
    transport->startFtp(startAnswer(ftp->key, 5, 8, 2051, 1), *h.main);
    // One frame at once, the others 1 ms apart on the event loop.
    QCOMPARE(transport->direct.size(), size_t(1));
    QVERIFY(QTest::qWaitFor([&] { return transport->direct.size() == 3; }, 2000));
    QCOMPARE(transport->direct[0].bytes.size(), 16 + 1024 + 4);
    QCOMPARE(transport->direct[1].bytes.size(), 16 + 1024 + 4);
    QCOMPARE(transport->direct[2].bytes.size(), 24); // 3 bytes (2 + the zero) padded to 4, CRC
    const auto chunk = Communication::readDataFrame(transport->direct[2].bytes, QString());
    QCOMPARE(chunk.kind, 1);
    QCOMPARE(chunk.tag, 5u);
    QCOMPARE(chunk.key, 4u);     // n
    QCOMPARE(chunk.offset, 2048u);
    QCOMPARE(currentSession().transfers().entries()[0]->tag, 5u);
    QCOMPARE(currentSession().transfers().entries()[0]->buff, 8);
}

void TestFtp::pacingFollowsDeadlines_data()
{
    QTest::addColumn<PacingScript>("script");
    QTest::addColumn<QList<qint64>>("sentAt");   // µs, every send tried
    QTest::addColumn<QStringList>("frames");      // which frames, in that order
    QTest::addColumn<QList<int>>("delays");      // ms: the wake-ups the pacer asked for

    QTest::newRow("on time: 1 ms apart")
        << PacingScript{{{0, 4}}, {}, {}} << QList<qint64>{0, 1000, 2000, 3000}
        << QStringList{"a0", "a1", "a2", "a3"} << QList<int>{1, 1, 1};
    // Wake-ups 0.6 ms late: the third frame leaves 1.2 ms after its deadline,
    // the fourth at once after it (its deadline has passed), the fifth on its
    // own deadline's next millisecond. A pause restarted after each frame
    // would end at 6.4 ms.
    QTest::newRow("late wake-ups are made up, not carried")
        << PacingScript{{{0, 5}}, {600, 600}, {}} << QList<qint64>{0, 1600, 3200, 3200, 4200}
        << QStringList{"a0", "a1", "a2", "a3", "a4"} << QList<int>{1, 1, 0, 1};
    // Deadlines are the burst's start plus n ms, not the last send plus 1 ms:
    // a wake-up 1.5 ms late costs the frames after it nothing.
    QTest::newRow("a wake-up later than an interval is made up")
        << PacingScript{{{0, 5}}, {1500}, {}} << QList<qint64>{0, 2500, 2500, 3500, 4500}
        << QStringList{"a0", "a1", "a2", "a3", "a4"} << QList<int>{1, 0, 1, 1};
    // Nine milliseconds without a turn of the loop: the late frame and four
    // more leave at once, the rest on deadlines 1 ms apart from there.
    QTest::newRow("a long stall is made up by four frames at most")
        << PacingScript{{{0, 8}}, {9000}, {}} << QList<qint64>{0, 10000, 10000, 10000, 10000, 10000, 11000, 12000}
        << QStringList{"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7"} << QList<int>{1, 0, 0, 0, 0, 1, 1};
    QTest::newRow("idle, then a burst inside the interval waits for it")
        << PacingScript{{{0, 2}, {1400, 2}}, {}, {}} << QList<qint64>{0, 1000, 2400, 3400}
        << QStringList{"a0", "a1", "b0", "b1"} << QList<int>{1, 1, 1};
    QTest::newRow("idle time earns no credit")
        << PacingScript{{{0, 2}, {9000, 3}}, {}, {}} << QList<qint64>{0, 1000, 9000, 10000, 11000}
        << QStringList{"a0", "a1", "b0", "b1", "b2"} << QList<int>{1, 1, 1};
    // The board asks for the next window 2 ms after the last chunk left:
    // the upload's deadlines go on, and the late frames leave at once.
    QTest::newRow("the next window of one upload makes up the board's turnaround")
        << PacingScript{{{0, 2, 7}, {4000, 3, 7}}, {}, {}} << QList<qint64>{0, 1000, 4000, 4000, 4000}
        << QStringList{"a0", "a1", "b0", "b1", "b2"} << QList<int>{1};
    // A long wait is made up by four frames at most, as a stall is.
    QTest::newRow("a long turnaround is made up by four frames at most")
        << PacingScript{{{0, 2, 7}, {9000, 5, 7}}, {}, {}} << QList<qint64>{0, 1000, 9000, 9000, 9000, 9000, 10000}
        << QStringList{"a0", "a1", "b0", "b1", "b2", "b3", "b4"} << QList<int>{1, 1};
    QTest::newRow("a window of another upload earns no credit")
        << PacingScript{{{0, 2, 7}, {4000, 3, 8}}, {}, {}} << QList<qint64>{0, 1000, 4000, 5000, 6000}
        << QStringList{"a0", "a1", "b0", "b1", "b2"} << QList<int>{1, 1, 1};
    QTest::newRow("a failed chunk ends its window")
        << PacingScript{{{0, 3}, {0, 2}}, {}, {1}} << QList<qint64>{0, 1000, 2000, 3000}
        << QStringList{"a0", "a1", "b0", "b1"} << QList<int>{1, 1, 1};
}

void TestFtp::pacingFollowsDeadlines()
{
    QFETCH(PacingScript, script);
    QFETCH(QList<qint64>, sentAt);
    QFETCH(QStringList, frames);
    QFETCH(QList<int>, delays);

    ScriptTime time;
    qint64 &now = time.now;
    PacingTransport pacing(time);
    pacing.failing = script.failing;
    QList<int> asked;
    std::optional<std::pair<qint64, std::function<void()>>> wake;
    time.asked = [&](int delayMs, std::function<void()> w) {
        QVERIFY(!wake); // one wake-up at a time
        const std::size_t i = std::size_t(asked.size());
        const qint64 late = i < script.late.size() ? script.late[i] : 0;
        asked.push_back(delayMs);
        wake.emplace(now + qint64(delayMs) * 1000 + late, std::move(w));
    };
    // Queued frames and wake-ups in time order (frames first at the same moment).
    std::size_t b = 0;
    for (int step = 0; step < 100 && (b < script.bursts.size() || wake); ++step) {
        if (b < script.bursts.size() && (!wake || script.bursts[b].at <= wake->first)) {
            now = script.bursts[b].at;
            const QString name(QChar(u'a' + int(b)));
            for (int i = 0; i < script.bursts[b].frames; ++i)
                pacing.sendPaced((name + QString::number(i)).toUtf8(), h.main, b + 1,
                                 script.bursts[b].stream);
            ++b;
        } else {
            now = wake->first;
            auto w = std::move(wake->second);
            wake.reset();
            w();
        }
    }
    QVERIFY(!wake);
    QCOMPARE(pacing.pacedFramesWaiting(), 0);
    QStringList tried;
    for (const auto &d : pacing.direct)
        tried << QString::fromUtf8(d.bytes);
    QCOMPARE(tried, frames);
    QCOMPARE(pacing.at, sentAt);
    QCOMPARE(asked, delays);
}

void TestFtp::boardRequestWritesTheWindowAskedFor()
{
    std::vector<int> done;
    auto ftp = upload(QByteArray(10000, 'b'), &done, nullptr, true);
    transport->startFtp(startAnswer(ftp->key, 9, 3, 10001, 1), *h.main);
    QVERIFY(QTest::qWaitFor([&] { return transport->direct.size() == 3 && transport->pacedFramesWaiting() == 0; }, 2000));
    QVERIFY(transport->direct[0].bytes.at(0) == 1); // enciphered on the local network
    for (int i = 0; i < 3; ++i) {
        const auto f = Communication::readDataFrame(transport->direct[i].bytes,
                                                    h.main->generateEncryptionKey());
        QCOMPARE(f.offset, quint32(1024 * i));
    }
    transport->direct.clear();
    transport->readFtpData(boardFrame(1, 9, quint32(ftp->key), 9216), h.main);
    QVERIFY(QTest::qWaitFor([&] { return transport->pacedFramesWaiting() == 0; }, 2000));
    QCOMPARE(transport->direct.size(), size_t(1)); // only 785 bytes are left from 9216
    // A request naming another key is not for this transfer.
    transport->readFtpData(boardFrame(1, 9, quint32(ftp->key) + 1, 0), h.main);
    QCOMPARE(transport->direct.size(), size_t(1));
}

void TestFtp::progressIsReportedOnChange()
{
    std::vector<int> done, progress;
    auto ftp = upload(QByteArray(4095, 'c'), &done, &progress);
    transport->startFtp(startAnswer(ftp->key, 2, 1, 4096, 1), *h.main);
    auto &entry = *currentSession().transfers().entries()[0];
    for (quint32 offset : {1024u, 1024u, 2048u, 3072u}) {
        entry.idleTicks = 5;
        transport->readFtpData(boardFrame(1, 2, quint32(ftp->key), offset), h.main);
        QCOMPARE(entry.idleTicks, 0); // every frame of the transfer is progress
    }
    QCOMPARE(progress, (std::vector<int>{25, 50, 75}));
}

void TestFtp::doneEndsOnlyTheTransferItNames()
{
    std::vector<int> doneA, doneB;
    auto a = upload("first", &doneA);
    auto b = std::make_shared<FTP>(h.main);
    keep(*b, &doneB);
    QVERIFY(b->send(true, QStringLiteral("/0:/Scenes/2"), "second", true, true));
    const Json done{{"tag", 1}, {"key", b->key}, {"r", 0}, {"tick", 0}, {"user", 0}};
    h.main->commandParser(received(CommandTypes::COMM_FTP_DONE), text(done));
    QVERIFY(doneA.empty());
    QCOMPARE(doneB, std::vector<int>{0});
    QCOMPARE(currentSession().transfers().entries().size(), size_t(1));
    // A second end for the finished transfer finds nothing.
    h.main->commandParser(received(CommandTypes::COMM_FTP_DONE), text(done));
    QCOMPARE(doneB.size(), size_t(1));
}

void TestFtp::failureContract_data()
{
    QTest::addColumn<bool>("sending");
    QTest::addColumn<CommandTypes>("type");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("reported");
    QTest::newRow("send done") << true << CommandTypes::COMM_FTP_DONE << 0 << 0;
    QTest::newRow("send done with an error") << true << CommandTypes::COMM_FTP_DONE << 3 << 3;
    QTest::newRow("send failed") << true << CommandTypes::COMM_FTP_FAILED << 2 << 2;
    QTest::newRow("file exists") << true << CommandTypes::COMM_FTP_ALREADY_EXIST << 1 << 1;
    QTest::newRow("path busy") << true << CommandTypes::COMM_FTP_BUSY << 1 << 1;
    QTest::newRow("receive failed") << false << CommandTypes::COMM_FTP_FAILED << 1 << 1;
    QTest::newRow("receive busy") << false << CommandTypes::COMM_FTP_BUSY << 1 << 1;
}

void TestFtp::failureContract()
{
    QFETCH(bool, sending);
    QFETCH(CommandTypes, type);
    QFETCH(int, r);
    QFETCH(int, reported);
    std::vector<int> done, failed;
    std::vector<QByteArray> receivedFiles;
    auto ftp = std::make_shared<FTP>(h.main);
    keep(*ftp, &done, &receivedFiles, &failed);
    if (sending)
        QVERIFY(ftp->send(false, QStringLiteral("/0:/f"), "data", true, true));
    else
        QVERIFY(ftp->receive(QStringLiteral("/0:/f")));
    const Json body{{"tag", 0}, {"key", ftp->key}, {"r", r}, {"tick", 0}, {"user", 0}};
    h.main->commandParser(received(type), text(body));
    QCOMPARE(sending ? done : failed, std::vector<int>{reported});
    QVERIFY((sending ? failed : done).empty());
    QVERIFY(receivedFiles.empty());
    QVERIFY(currentSession().transfers().entries().empty());
}

void TestFtp::download1500BytesEndsOnTheSecondFrame()
{
    QByteArray file(1500, '\0');
    for (int i = 0; i < file.size(); ++i)
        file[i] = char('A' + i % 26);
    std::vector<QByteArray> got;
    auto ftp = std::make_shared<FTP>(h.main);
    keep(*ftp, nullptr, &got);
    QVERIFY(ftp->receive(QStringLiteral("/0:/bt_config.txt")));
    QCOMPARE(sent[0].body["rw"].get<int>(), 0);
    QCOMPARE(sent[0].body["size"].get<int>(), 0);

    transport->startFtp(startAnswer(ftp->key, 4, 8, 1500, 0), *h.main);
    auto entry = currentSession().transfers().entries()[0];
    QCOMPARE(entry->data.size(), 1500);
    QVERIFY(entry->requestTimerActive());
    QCOMPARE(transport->direct.size(), size_t(1));
    QCOMPARE(transport->direct[0].bytes, Communication::buildDataRequest(4, quint32(ftp->key), 0));

    transport->readFtpData(boardFrame(0, 4, quint32(ftp->key), 0, file.left(1024)), h.main);
    QVERIFY(got.empty());
    QCOMPARE(entry->offset, qint64(1024));
    transport->readFtpData(boardFrame(0, 4, quint32(ftp->key), 1024, file.mid(1024)), h.main);
    QCOMPARE(got.size(), size_t(1));
    QCOMPARE(got[0], file);
    QVERIFY(!entry->requestTimerActive());
    QVERIFY(currentSession().transfers().entries().empty());
    // The board hears the end: its tag, key 0.
    QCOMPARE(transport->commands.size(), size_t(1));
    QCOMPARE(transport->commands[0].type, CommandTypes::COMM_FTP_DONE);
    QCOMPARE(transport->commands[0].body["tag"].get<int>(), 4);
    QCOMPARE(transport->commands[0].body["key"].get<int>(), 0);
    QCOMPARE(transport->commands[0].body["r"].get<int>(), 0);
}

void TestFtp::receivedBytesEndAtTheFirstZero_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("handedOver");
    QTest::newRow("JSON then zeros") << QByteArray("{\"a\":1}\0\0\0\0", 11) << QByteArray("{\"a\":1}");
    QTest::newRow("no zero") << QByteArray("{\"a\":1}") << QByteArray("{\"a\":1}");
}

void TestFtp::receivedBytesEndAtTheFirstZero()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, handedOver);
    std::vector<QByteArray> got;
    auto ftp = std::make_shared<FTP>(h.main);
    keep(*ftp, nullptr, &got);
    QVERIFY(ftp->receive(QStringLiteral("/0:/x")));
    transport->startFtp(startAnswer(ftp->key, 1, 8, int(file.size()), 0), *h.main);
    transport->readFtpData(boardFrame(0, 1, quint32(ftp->key), 0, file), h.main);
    QCOMPARE(got, std::vector<QByteArray>{handedOver});
}

void TestFtp::outOfOrderFrameWaitsForTheReRequest()
{
    std::vector<QByteArray> got;
    auto ftp = std::make_shared<FTP>(h.main);
    keep(*ftp, nullptr, &got);
    QVERIFY(ftp->receive(QStringLiteral("/0:/x")));
    transport->startFtp(startAnswer(ftp->key, 1, 8, 2000, 0), *h.main);
    auto entry = currentSession().transfers().entries()[0];
    entry->idleTicks = 7;
    transport->readFtpData(boardFrame(0, 1, quint32(ftp->key), 1024, QByteArray(976, 'z')), h.main);
    QCOMPARE(entry->offset, qint64(0)); // not taken
    QCOMPARE(entry->idleTicks, 0);    // but a sign of life
    QCOMPARE(entry->percent(), 51);   // 1024 / 2000, rounded
    QVERIFY(QTest::qWaitFor([&] { return transport->pacedFramesWaiting() == 0; }, 2000));
    transport->direct.clear();
    entry->windowCount = 3;
    link->time->advance(FtpData::kRequestIntervalMs); // the re-request
    QCOMPARE(entry->windowCount, 0);
    QVERIFY(QTest::qWaitFor([&] { return transport->direct.size() == 1; }, 2000));
    QCOMPARE(transport->direct[0].bytes, Communication::buildDataRequest(1, quint32(ftp->key), 0));
    QVERIFY(got.empty());
}

void TestFtp::repeatedStartAnswerKeepsTheReceivedBytes()
{
    std::vector<QByteArray> got;
    auto ftp = std::make_shared<FTP>(h.main);
    keep(*ftp, nullptr, &got);
    QVERIFY(ftp->receive(QStringLiteral("/0:/x")));
    const QString answer = startAnswer(ftp->key, 6, 8, 2048, 0);
    transport->startFtp(answer, *h.main);
    transport->readFtpData(boardFrame(0, 6, quint32(ftp->key), 0, QByteArray(1024, 'p')), h.main);
    transport->startFtp(answer, *h.main); // the same answer through the other transport
    transport->readFtpData(boardFrame(0, 6, quint32(ftp->key), 1024, QByteArray(1024, 'q')), h.main);
    QCOMPARE(got, std::vector<QByteArray>{QByteArray(1024, 'p') + QByteArray(1024, 'q')});
}

void TestFtp::refusedStartAnswerChangesNothing()
{
    std::vector<int> done;
    auto ftp = upload("abc", &done);
    transport->startFtp(startAnswer(ftp->key, 5, 8, 4, 1, true, 2), *h.main);
    transport->startFtp(startAnswer(ftp->key, 5, 8, 4, 1, true, 0), *h.second); // other board
    QVERIFY(transport->direct.empty());
    QCOMPARE(currentSession().transfers().entries()[0]->tag, 0u);
    QVERIFY_THROWS_EXCEPTION(std::exception, transport->startFtp(QStringLiteral("[1]"), *h.main));
}

void TestFtp::watchdogAbandonsAndReports_data()
{
    QTest::addColumn<bool>("sending");
    QTest::newRow("send") << true;
    QTest::newRow("receive") << false;
}

void TestFtp::watchdogAbandonsAndReports()
{
    QFETCH(bool, sending);
    std::vector<int> ended;
    auto ftp = std::make_shared<FTP>(h.main);
    keep(*ftp, &ended, nullptr, &ended);
    if (sending)
        QVERIFY(ftp->send(true, QStringLiteral("/0:/w"), "x", true, true));
    else
        QVERIFY(ftp->receive(QStringLiteral("/0:/w")));
    auto entry = currentSession().transfers().entries()[0];
    FakeClock &time = *link->time;
    time.advance((FtpData::kIdleTickLimit - 1) * FtpData::kWatchdogIntervalMs);
    QCOMPARE(entry->idleTicks, FtpData::kIdleTickLimit - 1);
    QCOMPARE(currentSession().transfers().entries().size(), size_t(1));
    QVERIFY(ended.empty());
    time.advance(FtpData::kWatchdogIntervalMs); // the 20th
    QVERIFY(currentSession().transfers().entries().empty());
    QVERIFY(!entry->watchdogActive());
    QCOMPARE(time.count(FtpData::kWatchdogIntervalMs), 0); // no step of it is left
    QCOMPARE(ended, std::vector<int>{FTP::kAbandoned});
    QCOMPARE(sent.back().type, CommandTypes::COMM_FTP_CANCEL);
    QCOMPARE(sent.back().body["tag"].get<int>(), 0);
    QCOMPARE(sent.back().body["key"].get<int>(), ftp->key);
    entry->watchdogTick(); // a late tick does nothing more
    QCOMPARE(ended.size(), size_t(1));
}

void TestFtp::songStreamIsNeverAbandoned()
{
    auto ftp = std::make_shared<FTP>(h.main);
    ftp->key = 4242;
    ftp->rw = 1;
    auto stream = std::make_shared<FtpData>(*link->session, ftp, 1, 4242, h.main, false, false,
                                            QByteArray(10, 's'), true);
    currentSession().transfers().add(stream);
    link->time->advance(100 * FtpData::kWatchdogIntervalMs);
    QCOMPARE(currentSession().transfers().entries().size(), size_t(1));
    QCOMPARE(stream->idleTicks, 0);
}

void TestFtp::accountChangeDropsAllButSongStreams()
{
    std::vector<int> done;
    QVERIFY(upload("one", &done));
    auto player = std::make_shared<FTP>(h.second);
    currentSession().transfers().add(
        std::make_shared<FtpData>(*link->session, player, 1, 4243, h.second, false, false,
                                  QByteArray(4, 's'), true));
    currentSession().transfers().dropAll();
    QCOMPARE(done, std::vector<int>{FTP::kAbandoned});
    QCOMPARE(currentSession().transfers().entries().size(), size_t(1));
    QVERIFY(currentSession().transfers().entries()[0]->isMusic);
}

void TestFtp::samePathTwiceIsRefused()
{
    std::vector<int> first, second;
    QVERIFY(upload("one", &first));
    QVERIFY(!upload("two", &second));
    QCOMPARE(currentSession().transfers().entries().size(), size_t(1));
    QCOMPARE(sent.size(), size_t(1));
    auto other = std::make_shared<FTP>(h.second);
    QVERIFY(other->send(true, QStringLiteral("/0:/Scenes/1"), "two", true, true));
    QCOMPARE(currentSession().transfers().entries().size(), size_t(2));
    QVERIFY(second.empty());
}

void TestFtp::keysAreUniquePerBoard()
{
    // 300 pending transfers with one board: drawn blindly, two of them would
    // share a key more often than not.
    std::set<int> keys;
    for (int i = 0; i < 300; ++i) {
        auto ftp = std::make_shared<FTP>(h.main);
        QVERIFY(ftp->send(true, QStringLiteral("/0:/f%1").arg(i), "x", true, true));
        keys.insert(ftp->key);
    }
    QCOMPARE(keys.size(), size_t(300));
}

void TestFtp::doneCallbackMayStartTheSamePathAgain()
{
    bool again = false;
    auto ftp = std::make_shared<FTP>(h.main);
    auto next = std::make_shared<FTP>(h.main);
    QObject::connect(ftp.get(), &FTP::sent, [&](int) {
        again = next->send(true, QStringLiteral("/0:/db.json"), "v2", true, true);
    });
    QVERIFY(ftp->send(true, QStringLiteral("/0:/db.json"), "v1", true, true));
    h.main->commandParser(received(CommandTypes::COMM_FTP_DONE),
                          text(Json{{"tag", 1}, {"key", ftp->key}, {"r", 0}}));
    QVERIFY(again);
    QCOMPARE(currentSession().transfers().entries().size(), size_t(1));
}

void TestFtp::everyLivingListenerHearsTheEndOnce()
{
    std::vector<int> first, second, closedHeard;
    auto ftp = upload("x", &first);
    QObject view;
    auto closed = std::make_unique<QObject>();
    QObject::connect(ftp.get(), &FTP::sent, &view, [&](int r) { second.push_back(r); });
    QObject::connect(ftp.get(), &FTP::sent, closed.get(), [&](int r) { closedHeard.push_back(r); });
    closed.reset(); // a view closed before the end
    h.main->commandParser(received(CommandTypes::COMM_FTP_DONE),
                          text(Json{{"tag", 1}, {"key", ftp->key}, {"r", 0}}));
    ftp->fail(FTP::kAbandoned); // a late failure after the end
    QCOMPARE(first, std::vector<int>{0});
    QCOMPARE(second, std::vector<int>{0});
    QVERIFY(closedHeard.empty());
}

void TestFtp::boardOfNoAccountIsRefused()
{
    // Its transfer would have no links to go through and no clock to watch it.
    auto stray = std::make_shared<KnxDevice>(0x1163, 99, kThirdUid);
    stray->timerDisconnectStop();
    auto ftp = std::make_shared<FTP>(stray);
    QVERIFY(!ftp->send(true, QStringLiteral("/0:/x"), "x", true, true));
    QVERIFY(!ftp->receive(QStringLiteral("/0:/y")));
    QVERIFY(sent.empty());
    QVERIFY(currentSession().transfers().entries().empty());
    QCOMPARE(link->time->count(FtpData::kWatchdogIntervalMs), 0);
}

void TestFtp::aSessionGoingTakesItsTransfers()
{
    std::vector<int> done;
    QVERIFY(upload("x", &done));
    currentSession().links().setSink({});
    link.reset(); // its clock and links go: so do the steps riding on them
    QVERIFY(currentSession().transfers().entries().empty());
    QVERIFY(done.empty());
}

QTEST_MAIN(TestFtp)
#include "tst_ftp.moc"
