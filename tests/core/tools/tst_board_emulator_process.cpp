// The board emulator as tests meet it: started from its description, reached
// over a real loopback socket, its log read back, stopped by SIGTERM.
// The frame is built by hand so that this test does not depend on the codec.

#include "support/board_emulator_process.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

namespace {

// The description and the reply check both use this constant, so the two cannot drift apart.
const char *kUid = "0123456789abcdef01234567";

// One board with one item is enough for these tests: a start with an empty board list is refused,
// as the last test shows.
Json description()
{
    return Json{{"boards",
                 Json::array({Json{{"uid", kUid},
                                   {"qrCode", "QR-7"},
                                   {"buildingId", 7},
                                   {"items", Json::array({Json{{"id", 12}, {"kind", "swl"},
                                                               {"state", Json{{"st", 0}}}}})}}})}};
}

} // namespace

class TestBoardEmulatorProcess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersSearchInClear();
    void controlAndCleanStop();
    void badDescriptionIsReported();
};

void TestBoardEmulatorProcess::answersSearchInClear()
{
    BoardEmulatorProcess emulator;
    QVERIFY2(emulator.start(description()), qPrintable(emulator.errorString()));
    QVERIFY(emulator.address().isLoopback());
    QVERIFY(emulator.port() != 0);

    QUdpSocket socket;
    QVERIFY(socket.bind(QHostAddress(QHostAddress::LocalHost), 0));
    // The length must be given: the frame starts with a zero byte, so a QByteArray made from the
    // literal alone would stop there and be empty.
    const QByteArray search("\x00\x06\x03{}", 5); // flag 0, group 6, command 3, body {}
    QCOMPARE(socket.writeDatagram(search, emulator.address(), emulator.port()), qint64(search.size()));

    // The wait runs the event loop and ends as soon as a datagram is there, or after 5 s with a
    // failure.
    QVERIFY(QTest::qWaitFor([&] { return socket.hasPendingDatagrams(); }, 5000));
    const QNetworkDatagram reply = socket.receiveDatagram();
    QCOMPARE(reply.senderAddress(), emulator.address());
    QCOMPARE(reply.senderPort(), int(emulator.port()));
    const QByteArray bytes = reply.data();
    QVERIFY(bytes.size() > 3);
    // The answer repeats the three header bytes of the request, so the JSON body is read from byte
    // 3 on.
    QCOMPARE(bytes.left(3), QByteArray("\x00\x06\x03", 3));
    const auto body = json::parse(bytes.mid(3).toStdString());
    QVERIFY(body && body->is_object());
    QCOMPARE(QString::fromStdString(body->at("uid").get<std::string>()), QString(kUid));
    QCOMPARE(QString::fromStdString(body->at("qrCode").get<std::string>()), QStringLiteral("QR-7"));
    // The key is buildingID in the reply but buildingId in the description.
    QCOMPARE(body->at("buildingID").get<int>(), 7);

    // After the bytes on the wire comes the emulator's own log: the request as an unencrypted
    // incoming frame with an empty object as its body, then the answer as an outgoing frame of the
    // same command.
    const auto in = emulator.waitForFrame("in", "COMM_SEARCH_BOARD");
    QVERIFY(in);
    QCOMPARE(in->at("encrypted").get<bool>(), false);
    QVERIFY(in->at("body") == Json::object());
    QVERIFY(emulator.waitForFrame("out", "COMM_SEARCH_BOARD"));
}

void TestBoardEmulatorProcess::controlAndCleanStop()
{
    BoardEmulatorProcess emulator;
    QVERIFY2(emulator.start(description()), qPrintable(emulator.errorString()));
    const auto ok = emulator.control(Json{{"cmd", "set"}, {"loginResult", 5}});
    QVERIFY(ok);
    QCOMPARE(ok->at("ok").get<bool>(), true);
    // An unknown setting still gets an answer, with ok false. That keeps a refusal apart from a
    // control call that brought nothing back.
    const auto refused = emulator.control(Json{{"cmd", "set"}, {"colour", 1}});
    QVERIFY(refused);
    QCOMPARE(refused->at("ok").get<bool>(), false);

    QVERIFY(emulator.stop());
    // The log is read after stop(), because its last entry has to be the stopped event.
    const auto &log = emulator.log();
    QVERIFY(!log.empty());
    QCOMPARE(QString::fromStdString(log.back().at("event").get<std::string>()), QStringLiteral("stopped"));
}

void TestBoardEmulatorProcess::badDescriptionIsReported()
{
    BoardEmulatorProcess emulator;
    // An empty board list must make start() itself return false and leave the reason in
    // errorString().
    QVERIFY(!emulator.start(Json{{"boards", Json::array()}}));
    QVERIFY2(emulator.errorString().contains("at least one board"), qPrintable(emulator.errorString()));
}

QTEST_GUILESS_MAIN(TestBoardEmulatorProcess)
#include "tst_board_emulator_process.moc"
