// Board frames that were forged or recorded and sent again: through the
// local transport and the broker topics, with the real session handlers and
// router, each changes nothing of the board (address, link, items, blocked
// flag, socket), while the genuine frame of the same kind still does its
// work. And the refusals of a flood print a few lines and a count.

#include "core/models/communications/link_fixture.h"
#include "core/models/communications/mqtt/mqtt_test_support.h"

#include "classes/cipher.h"
#include "classes/log_throttle.h"
#include "models/ftp/ftp_data.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "services/session.h"
#include "services/transport_wiring.h"
#include "support/fake_clock.h"
#include "support/printed_lines.h"
#include "support/test_dirs.h"

#include <QTest>
#include <QUdpSocket>
#include "support/test_session.h"

using namespace link_fixture;

namespace {

const QString kStranger = QStringLiteral("127.0.0.9");

QByteArray sealed(CommandTypes type, const Json &body, const QString &key = keyOf(kMainUid))
{
    return frame(type, Cipher(key).encrypt(QByteArray::fromStdString(json::dump(body))), true);
}

Json loginAnswer(int tick)
{
    return Json{{"boardId", kMainUid.toStdString()}, {"r", 0}, {"dv", 0}, {"uv", 0}, {"sv", 0},
                {"isLinked", 1}, {"tick", tick}};
}

Json pingAnswer(int tick)
{
    return Json{{"boardId", kMainUid.toStdString()}, {"r", 0}, {"dv", 0}, {"uv", 0}, {"sv", 0},
                {"id", 1001}, {"isLinked", 1}, {"tick", tick}};
}

Json brokerPing(int tick)
{
    return Json{{"id", 1001}, {"dv", 0}, {"uv", 0}, {"sv", 0}, {"connType", 1}, {"signal", 0},
                {"r", 0}, {"tick", tick}, {"user", 1001}};
}

// The main board's lists of the installation's boards: the second board at host.
Json netDevices(const QString &host)
{
    const auto entry = [](int id, const QString &ip) {
        return Json{{"id", id}, {"ip", ip.toStdString()}, {"connected", true}};
    };
    return Json{{"netDevices", Json::array({entry(11, kMainHost), entry(12, host)})}, {"r", 0}};
}

Json devicesInfo(const QString &host)
{
    return Json{{"devices", Json::array({Json{{"id", 12}, {"dv", 1}, {"ip", host.toStdString()}}})},
                {"r", 0}};
}

Json report(int st, int tick)
{
    return Json{{"packets", Json::array({Json{{"id", 101}, {"st", st}}})}, {"r", 0}, {"tick", tick}};
}

// One step of a row: a frame from an address (or "broker": on the main
// board's user topic), or a login of ours that went out.
struct Step
{
    QString from;
    QByteArray bytes;
};
Step login() { return {QStringLiteral("login"), {}}; }
// A request of ours for the installation's boards went to the main board.
Step ask(CommandTypes what) { return {QStringLiteral("ask"), QByteArray::number(int(what))}; }
Step forget() { return {QStringLiteral("forget"), {}}; } // the board's address is not known
Step later(int ms) { return {QStringLiteral("wait"), QByteArray::number(ms)}; }
Step udp(const QString &from, const QByteArray &bytes) { return {from, bytes}; }
Step broker(const QByteArray &bytes) { return {QStringLiteral("broker"), bytes}; }

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(std::vector<Step>)

class TestBoardFrameReplays : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void forgedAndReplayedFramesChangeNothing_data();
    void forgedAndReplayedFramesChangeNothing();
    void aBoardThatRestartedIsHeardAfterItsNextLogin();
    void refusalsOfAFloodPrintAFewLinesAndACount();
    void flaggedClearKindsPrintAFewLinesAndACount_data();
    void flaggedClearKindsPrintAFewLinesAndACount();

private:
    LocalUDP &udpLink() { return link->session->links().localUDP(); }
    void run(const Step &step);
    QStringList effects() const;

    std::unique_ptr<ScopedDataDir> dataDir;
    QUdpSocket boardPort; // where what we send to the boards lands
    Home h;
    std::optional<LinkSession> link;
    int pausesBefore = 0; // the transport's pauses armed before the step
    std::unique_ptr<MQTTServer> server;
    // The boards read the session's clock; the board link's windows and the
    // log throttle read the same time.
    FakeClock *clock = nullptr;
    void passTime(qint64 ms) { clock->setNow(clock->nowMs() + ms); }
    quint64 delivery = 0;
    std::optional<QHostAddress> ipBefore;
    bool linkBefore = false;
    bool blockedBefore = false;
    std::optional<QHostAddress> secondIpBefore;
    bool brokerLinkBefore = false;
};

void TestBoardFrameReplays::init()
{
    link.emplace();
    dataDir = std::make_unique<ScopedDataDir>();
    if (boardPort.state() != QAbstractSocket::BoundState)
        QVERIFY(boardPort.bind(QHostAddress::AnyIPv4, 0));
    clock = link->time;
    configureLoopback(boardPort.localPort());
    h = signIn();
    link->session->links().setSink([](const Command &, KnxDevice *, auto) {});
    // The reply handlers' own delayed steps, tied to nothing, never run here.
    clock->setAsideUntied(true);
    udpLink().stopListening();
    udpLink().startListening();
    QVERIFY(udpLink().isBound());
    server = std::make_unique<MQTTServer>(currentSession().settings(), currentSession(),
        [](const Json &e) { return std::make_shared<mqtttest::FakeClient>(json::optString(e, "name")); });
    services::wireBoardRouter(*server);
    QObject::connect(server.get(), &MQTTServer::sessionReplyReceived, server.get(),
                     [](CommandTypes type, KnxDevice &board, const QString &body, MQTTBase *) {
        AuthenticationManagement &auth = *currentSession().replies().authenticationManagement;
        switch (type) {
        case CommandTypes::COMM_MQTT_USER_NOT_VALID: auth.handleMqttNotValid(board, body); break;
        case CommandTypes::COMM_MQTT_LOGIN: auth.handleMqttLogin(board, body, nullptr); break;
        case CommandTypes::COMM_MQTT_PING: auth.handleMqttPing(board, body, nullptr); break;
        case CommandTypes::COMM_MQTT_EXTEND_CONNECTION:
            auth.handleMqttExtendConnection(board, body);
            break;
        default: break;
        }
    });
    // The main board was logged in once and is at its address; a report of
    // the board's clock 100 has been applied.
    h.main->setIp(QHostAddress(kMainHost));
    h.main->loginConfirmed = true;
    h.main->reportTick = 100;
    h.main->keepAliveTick = 100;
    h.main->brokerKeepAliveTick = 100;
    h.main->brokerLinkTick = 100;
}

void TestBoardFrameReplays::cleanup()
{
    server.reset();
    udpLink().stopListening();
    link->session->links().setSink({});
    signOut();
    dataDir.reset();
    link.reset();
}

void TestBoardFrameReplays::run(const Step &step)
{
    if (step.from == QLatin1String("login")) {
        udpLink().send(COMM_SYS_LOGIN(0, kMainUid, 1001, true, QString(), 7), *h.main);
    } else if (step.from == QLatin1String("ask")) {
        const auto what = CommandTypes(step.bytes.toInt());
        if (what == CommandTypes::COMM_SYS_NET_DEVICES)
            link->session->links().send(COMM_SYS_NET_DEVICES(), h.main.get());
        else
            link->session->links().send(COMM_SYS_DEVICES_INFO(), h.main.get());
    } else if (step.from == QLatin1String("forget")) {
        h.main->setIp(std::nullopt);
    } else if (step.from == QLatin1String("wait")) {
        passTime(step.bytes.toInt());
    } else if (step.from == QLatin1String("broker")) {
        h.main->setNetworkConnected(false); // the broker carries the board's messages
        server->handleMessages(MqttMessage{kMainUid + QStringLiteral("/Users/1001"), step.bytes,
                                           ++delivery},
                               nullptr);
    } else {
        udpLink().handleDatagram(step.bytes, QHostAddress(step.from));
    }
}

QStringList TestBoardFrameReplays::effects() const
{
    QStringList got;
    if (h.main->ip() != ipBefore)
        got << (h.main->ip() ? QStringLiteral("address ") + h.main->ip()->toString()
                             : QStringLiteral("address dropped"));
    if (h.main->networkConnected() != linkBefore)
        got << QStringLiteral("link");
    if (h.main->serverConnected() != brokerLinkBefore)
        got << QStringLiteral("broker link");
    if (h.second->ip() != secondIpBefore)
        got << QStringLiteral("second board at ")
                   + (h.second->ip() ? h.second->ip()->toString() : QStringLiteral("none"));
    if (h.main->userBlocked() != blockedBefore)
        got << QStringLiteral("blocked");
    if (!h.items[0]->updates.empty())
        got << QStringLiteral("items");
    // Only the board link's own steps are its pauses (a genuine login also
    // arms the item database's upload and the board's later queries).
    if (link->time->countOf(&link->session->links().localUDP()) > pausesBefore)
        got << QStringLiteral("rebind");
    return got;
}

void TestBoardFrameReplays::forgedAndReplayedFramesChangeNothing_data()
{
    QTest::addColumn<std::vector<Step>>("before"); // what happened earlier
    QTest::addColumn<bool>("linked");              // the main board's local link then
    QTest::addColumn<Step>("step");                // the frame judged
    QTest::addColumn<QStringList>("effects");

    const QString main = kMainHost;
    const QString other = kStranger;
    using Steps = std::vector<Step>;
    const QByteArray garbage("\x13\x37\x00\xff\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0\xb0\xc0", 16);
    const QStringList none;

    // A reconnect request.
    QTest::newRow("reconnect without a body")
        << Steps{} << true << udp(main, QByteArray("\x01\x01\x0e", 3)) << none;
    QTest::newRow("reconnect with a garbage body")
        << Steps{} << true << udp(main, frame(CommandTypes::COMM_SYS_RECONNECT, garbage, true)) << none;
    QTest::newRow("reconnect under another key")
        << Steps{} << true
        << udp(main, sealed(CommandTypes::COMM_SYS_RECONNECT, Json{{"r", 0}}, keyOf(kThirdUid)))
        << none;
    QTest::newRow("reconnect, genuine")
        << Steps{} << true << udp(main, sealed(CommandTypes::COMM_SYS_RECONNECT, Json{{"r", 0}}))
        << QStringList{"address dropped", "link", "rebind"};

    // A keep-alive.
    QTest::newRow("ping replayed")
        << Steps{udp(main, sealed(CommandTypes::COMM_SYS_PING, pingAnswer(200)))} << false
        << udp(main, sealed(CommandTypes::COMM_SYS_PING, pingAnswer(200))) << none;
    QTest::newRow("ping older than the last")
        << Steps{} << false << udp(main, sealed(CommandTypes::COMM_SYS_PING, pingAnswer(50))) << none;
    QTest::newRow("ping from another address")
        << Steps{} << false << udp(other, sealed(CommandTypes::COMM_SYS_PING, pingAnswer(300)))
        << none;
    QTest::newRow("ping, genuine")
        << Steps{} << false << udp(main, sealed(CommandTypes::COMM_SYS_PING, pingAnswer(300)))
        << QStringList{"link"};

    // The answer to a login: the only frame that may move the address.
    const QByteArray answer = sealed(CommandTypes::COMM_SYS_LOGIN, loginAnswer(400));
    QTest::newRow("login answer nobody asked for")
        << Steps{} << false << udp(other, answer) << none;
    QTest::newRow("login answer replayed from another address")
        << Steps{login(), udp(main, answer)} << true << udp(other, answer) << none;
    QTest::newRow("login answer after the window")
        << Steps{login(), later(LocalUDP::kLoginAnswerWindowMs + 1)} << false << udp(main, answer)
        << none;
    QTest::newRow("login answer under another key")
        << Steps{login()} << false
        << udp(main, sealed(CommandTypes::COMM_SYS_LOGIN, loginAnswer(400), keyOf(kThirdUid)))
        << none;
    // The board is asked at its known address; one that moved answers from
    // its new one only to a login that went to the fallback addresses.
    QTest::newRow("login answer, genuine")
        << Steps{login()} << false << udp(main, answer) << QStringList{"link"};
    QTest::newRow("login answer from a new address, genuine")
        << Steps{forget(), login()} << false << udp(QStringLiteral("127.0.0.8"), answer)
        << QStringList{"address 127.0.0.8", "link"};
    QTest::newRow("login answer from a new address, sent again from another")
        << Steps{forget(), login(), udp(QStringLiteral("127.0.0.8"), answer)} << true
        << udp(other, answer) << none;

    // A state report, over the local network and through the broker.
    QTest::newRow("report older than the one applied")
        << Steps{} << true << udp(main, sealed(CommandTypes::COMM_BR_UPDATE_ITEM, report(1, 90)))
        << none;
    QTest::newRow("report replayed after a newer one")
        << Steps{udp(main, sealed(CommandTypes::COMM_BR_UPDATE_ITEM, report(0, 500)))} << true
        << udp(main, sealed(CommandTypes::COMM_BR_UPDATE_ITEM, report(1, 400))) << none;
    QTest::newRow("report, genuine")
        << Steps{} << true << udp(main, sealed(CommandTypes::COMM_BR_UPDATE_ITEM, report(1, 500)))
        << QStringList{"items"};
    QTest::newRow("report older than the one applied, through the broker")
        << Steps{} << false << broker(sealed(CommandTypes::COMM_BR_UPDATE_ITEM, report(1, 90)))
        << none;
    QTest::newRow("report, genuine, through the broker")
        << Steps{} << false << broker(sealed(CommandTypes::COMM_BR_UPDATE_ITEM, report(1, 500)))
        << QStringList{"broker link", "items"};

    // The broker's keep-alives: a recorded one keeps the broker link no more.
    QTest::newRow("broker ping replayed")
        << Steps{broker(sealed(CommandTypes::COMM_MQTT_PING, brokerPing(300)))} << false
        << broker(sealed(CommandTypes::COMM_MQTT_PING, brokerPing(300))) << none;
    QTest::newRow("broker ping older than the last")
        << Steps{} << false << broker(sealed(CommandTypes::COMM_MQTT_PING, brokerPing(50))) << none;
    QTest::newRow("broker ping, genuine")
        << Steps{} << false << broker(sealed(CommandTypes::COMM_MQTT_PING, brokerPing(300)))
        << QStringList{"broker link"};
    QTest::newRow("broker login answer nobody asked for, older than the last ping")
        << Steps{} << false << broker(sealed(CommandTypes::COMM_MQTT_LOGIN, loginAnswer(50))) << none;

    // The main board's lists of the installation's boards move the other
    // boards' addresses: only as the answer to a request of ours, once. The
    // items see every message of their board, and know no key of these.
    const QString seven = QStringLiteral("127.0.0.7");
    const QString eight = QStringLiteral("127.0.0.8");
    const QByteArray netAt7 = sealed(CommandTypes::COMM_SYS_NET_DEVICES, netDevices(seven));
    const QByteArray infoAt7 = sealed(CommandTypes::COMM_SYS_DEVICES_INFO, devicesInfo(seven));
    const CommandTypes net = CommandTypes::COMM_SYS_NET_DEVICES;
    const CommandTypes info = CommandTypes::COMM_SYS_DEVICES_INFO;
    QTest::newRow("network devices nobody asked for") << Steps{} << true << udp(main, netAt7) << QStringList{"items"};
    QTest::newRow("network devices replayed after a newer answer")
        << Steps{ask(net), udp(main, netAt7), ask(net),
                 udp(main, sealed(net, netDevices(eight)))}
        << true << udp(main, netAt7) << QStringList{"items"};
    QTest::newRow("network devices after the window")
        << Steps{ask(net), later(KnxDevice::kLoginAnswerWindowMs + 1)} << true << udp(main, netAt7)
        << QStringList{"items"};
    QTest::newRow("network devices under another key")
        << Steps{ask(net)} << true << udp(main, sealed(net, netDevices(seven), keyOf(kThirdUid)))
        << none;
    QTest::newRow("network devices, genuine")
        << Steps{ask(net)} << true << udp(main, netAt7) << QStringList{"second board at " + seven, "items"};
    QTest::newRow("network devices, genuine, through the broker")
        << Steps{ask(net)} << false << broker(netAt7)
        << QStringList{"link", "broker link", "second board at " + seven, "items"};
    QTest::newRow("devices report nobody asked for") << Steps{} << true << udp(main, infoAt7) << QStringList{"items"};
    QTest::newRow("devices report answering a network devices request")
        << Steps{ask(net)} << true << udp(main, infoAt7) << QStringList{"items"};
    QTest::newRow("devices report replayed")
        << Steps{ask(info), udp(main, infoAt7), ask(info), udp(main, sealed(info, devicesInfo(eight)))}
        << true
        << udp(main, infoAt7) << QStringList{"items"};
    QTest::newRow("devices report after the window")
        << Steps{ask(info), later(KnxDevice::kLoginAnswerWindowMs + 1)} << true << udp(main, infoAt7)
        << QStringList{"items"};
    QTest::newRow("devices report, genuine")
        << Steps{ask(info)} << true << udp(main, infoAt7) << QStringList{"second board at " + seven, "items"};

    // The broker's refusal notice on the board's user topic.
    QTest::newRow("refusal notice, 19 bytes unenciphered")
        << Steps{} << false << broker(frame(CommandTypes::COMM_MQTT_USER_NOT_VALID, garbage, true))
        << none;
    QTest::newRow("refusal notice about another user")
        << Steps{} << false
        << broker(sealed(CommandTypes::COMM_MQTT_USER_NOT_VALID,
                         Json{{"user", 2002}, {"r", 0}, {"tick", 300}}))
        << QStringList{"broker link"};
    QTest::newRow("refusal notice under another key")
        << Steps{} << false
        << broker(sealed(CommandTypes::COMM_MQTT_USER_NOT_VALID, Json{{"user", 1001}, {"r", 0}},
                         keyOf(kThirdUid)))
        << none;
    QTest::newRow("refusal notice, genuine")
        << Steps{} << false
        << broker(sealed(CommandTypes::COMM_MQTT_USER_NOT_VALID,
                         Json{{"user", 1001}, {"r", 0}, {"tick", 300}}))
        << QStringList{"broker link", "blocked"};
    const Step noticeAt300 = broker(sealed(CommandTypes::COMM_MQTT_USER_NOT_VALID,
                                            Json{{"user", 1001}, {"r", 0}, {"tick", 300}}));
    const Step extendAt400 = broker(sealed(CommandTypes::COMM_MQTT_EXTEND_CONNECTION,
                                           Json{{"id", 1001}, {"r", 0}, {"tick", 400}}));
    QTest::newRow("refusal notice without a tick")
        << Steps{} << false
        << broker(sealed(CommandTypes::COMM_MQTT_USER_NOT_VALID, Json{{"user", 1001}, {"r", 0}}))
        << QStringList{"broker link"};
    QTest::newRow("refusal notice with tick 0")
        << Steps{} << false
        << broker(sealed(CommandTypes::COMM_MQTT_USER_NOT_VALID, Json{{"user", 1001}, {"r", 0}, {"tick", 0}}))
        << QStringList{"broker link"};
    QTest::newRow("refusal notice older than the last keep-alive")
        << Steps{} << false
        << broker(sealed(CommandTypes::COMM_MQTT_USER_NOT_VALID, Json{{"user", 1001}, {"r", 0}, {"tick", 50}}))
        << none;
    QTest::newRow("refusal notice replayed after the block was lifted")
        << Steps{noticeAt300, extendAt400} << false << noticeAt300 << none;
}

void TestBoardFrameReplays::forgedAndReplayedFramesChangeNothing()
{
    QFETCH(std::vector<Step>, before);
    QFETCH(bool, linked);
    QFETCH(Step, step);
    QFETCH(QStringList, effects);

    for (const Step &s : before)
        run(s);
    h.main->setNetworkConnected(linked);
    pausesBefore = link->time->countOf(&udpLink());
    h.items[0]->updates.clear();
    ipBefore = h.main->ip();
    linkBefore = step.from == QLatin1String("broker") ? false : linked;
    blockedBefore = h.main->userBlocked();
    h.main->setServerConnected(false);
    brokerLinkBefore = false;
    secondIpBefore = h.second->ip();

    run(step);
    QCOMPARE(this->effects().join(QLatin1Char('|')), effects.join(QLatin1Char('|')));
    QVERIFY(!h.second->userBlocked());
}

// A board's clock begins again when it restarts: its reports are older than
// the last one applied until it answers our next login.
void TestBoardFrameReplays::aBoardThatRestartedIsHeardAfterItsNextLogin()
{
    run(udp(kMainHost, sealed(CommandTypes::COMM_BR_UPDATE_ITEM, report(1, 5))));
    QVERIFY(h.items[0]->updates.empty());

    run(login());
    run(udp(kMainHost, sealed(CommandTypes::COMM_SYS_LOGIN, loginAnswer(3))));
    QVERIFY(h.main->networkConnected());
    run(udp(kMainHost, sealed(CommandTypes::COMM_BR_UPDATE_ITEM, report(1, 5))));
    QVERIFY(!h.items[0]->updates.empty());
}

void TestBoardFrameReplays::refusalsOfAFloodPrintAFewLinesAndACount()
{
    const auto refusals = [](const PrintedLines &printed) {
        QStringList lines;
        for (const QString &line : printed.lines())
            if (line.startsWith(QStringLiteral("board link")))
                lines << line;
        return lines;
    };
    PrintedLines printed(false);
    const QByteArray forged = frame(CommandTypes::COMM_SYS_RECONNECT, QByteArray(16, 'x'), true);
    for (int i = 0; i < 1000; ++i)
        udpLink().handleDatagram(forged, QHostAddress(kMainHost));
    QCOMPARE(refusals(printed).size(), LogThrottle::kLinesPerWindow);
    // Another sender has its own share.
    udpLink().handleDatagram(forged, QHostAddress(kStranger));
    QCOMPARE(refusals(printed).size(), LogThrottle::kLinesPerWindow + 1);

    // A second later the next line says how many were left out.
    passTime(LogThrottle::kWindowMs);
    udpLink().handleDatagram(forged, QHostAddress(kMainHost));
    const QStringList lines = refusals(printed);
    QCOMPARE(lines.size(), LogThrottle::kLinesPerWindow + 2);
    QVERIFY2(lines.last().contains(QStringLiteral("997 more like it")), qPrintable(lines.last()));
    QCOMPARE(link->time->pending(), 0);
    QCOMPARE(h.main->ip(), std::optional(QHostAddress(kMainHost)));
}

// Kinds that boards send in clear, flagged as enciphered: there is no key
// to read them with, and nothing of the flood but a few lines reaches the log.
void TestBoardFrameReplays::flaggedClearKindsPrintAFewLinesAndACount_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("searching"); // a search of ours waits for answers
    QTest::newRow("identity") << int(CommandTypes::COMM_SYS_GET_INFO) << false;
    QTest::newRow("panel registration") << int(CommandTypes::COMM_TP_REGISTER) << false;
    QTest::newRow("search answer, a search waiting") << int(CommandTypes::COMM_SEARCH_BOARD) << true;
}

void TestBoardFrameReplays::flaggedClearKindsPrintAFewLinesAndACount()
{
    QFETCH(int, type);
    QFETCH(bool, searching);
    if (searching)
        udpLink().noteSearch(CommandTypes::COMM_SEARCH_BOARD, QHostAddress(kBroadcast));
    // 19 bytes: the header and one block.
    const QByteArray flagged = frame(CommandTypes(type), QByteArray(16, 'x'), true);
    QCOMPARE(flagged.size(), 19);
    PrintedLines printed(false);
    for (int i = 0; i < 20000; ++i)
        udpLink().handleDatagram(flagged, QHostAddress(kStranger));
    QCOMPARE(printed.lines().size(), LogThrottle::kLinesPerWindow);
    QVERIFY2(printed.lineWith(QStringLiteral("decryption error")).isEmpty(), qPrintable(printed.lines().join('\n')));
    passTime(LogThrottle::kWindowMs);
    udpLink().handleDatagram(flagged, QHostAddress(kStranger));
    QCOMPARE(printed.lines().size(), LogThrottle::kLinesPerWindow + 1);
    QVERIFY2(printed.lines().last().contains(QStringLiteral("19997 more like it")),
             qPrintable(printed.lines().last()));
}

QTEST_GUILESS_MAIN(TestBoardFrameReplays)
#include "tst_board_frame_replays.moc"
