// The local transport: its socket's life (bind, the one reported failure and
// its retry, serialised re-binds), the dispatch of received datagrams, and,
// against the board emulator on loopback, the four-address fan-out for a
// board without an address, the session replies that only count enciphered
// and the re-bind that only a known board may ask for.

#include "core/models/communications/link_fixture.h"

#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/system/system_commands.h"

#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

using namespace link_fixture;

class TestLocalUdp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void failedBindIsReportedOnceAndRetriedOnce();
    void overlappingRebindsEndWithOneSocket();
    void stopDropsAPendingRebind();
    void sendingNeedsASocket();
    void dispatch_data();
    void dispatch();

    void probeGoesToTheBroadcastAddress();
    void boardWithoutAddressGetsFourFrames();
    void boardWithAddressGetsOne();
    void sessionRepliesCountOnlyEnciphered_data();
    void sessionRepliesCountOnlyEnciphered();
    void loginFromAnUnknownAddressIsMatchedByBoardId();
    void reconnectFromAKnownBoardRebinds();
    void reconnectFromAnUnknownAddressIsIgnored();

private:
    LocalUDP &udp() { return CommunicationManager::instance().localUDP(); }
    // Makes the emulator's board at `host` know where we are.
    void introduce(const QString &host);

    BoardEmulatorProcess emulator;
    Home h;
    std::shared_ptr<KnxDevice> third; // no address: reached through the stand-ins
    RecordingAuthentication *auth = nullptr;
    HeldPauses pauses;
};

void TestLocalUdp::initTestCase()
{
    FtpData::setAutomaticTimers(false);
    QVERIFY2(emulator.start(emulatedBuilding(), {}, kMainHost), qPrintable(emulator.errorString()));
}

void TestLocalUdp::init()
{
    configureLoopback(emulator.port());
    h = signIn();
    h.main->setIp(QHostAddress(kMainHost));
    h.second->setIp(QHostAddress(kSecondHost));
    third = addBoard(*h.building, h.building, 13, kThirdUid);
    ServiceManager::instance().reset();
    auth = &recordAuthentication();
    pauses.pending.clear();
    udp().setScheduler(pauses.scheduler());
    udp().onSnackbar = nullptr;
    udp().stopListening();
    udp().startListening();
    QVERIFY(udp().isBound());
}

void TestLocalUdp::cleanup()
{
    udp().stopListening();
    udp().setScheduler({});
    ServiceManager::instance().reset();
    signOut();
    AppConfig::instance().reset();
}

void TestLocalUdp::cleanupTestCase() { QVERIFY(emulator.stop()); }

void TestLocalUdp::introduce(const QString &host)
{
    const std::size_t mark = emulator.log().size();
    udp().sendCommandToIp(COMM_SYS_GET_INFO(), QHostAddress(host));
    QVERIFY(emulator.waitForFrame("out", "COMM_SYS_GET_INFO", 5000, mark));
    QVERIFY(QTest::qWaitFor([&] { return !auth->calls.empty(); }, 5000));
    auth->calls.clear();
}

// ----- Socket life -----

void TestLocalUdp::failedBindIsReportedOnceAndRetriedOnce()
{
    udp().stopListening();
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    AppConfig::instance().set("boardListenPort", int(holder.localPort()));
    QStringList shown;
    udp().onSnackbar = [&](const QString &title, const QString &message) {
        shown << title << message;
    };

    udp().startListening();
    QVERIFY(!udp().isBound());
    QCOMPARE(shown, (QStringList{LocalUDP::bindErrorTitle(), LocalUDP::bindErrorMessage()}));
    QVERIFY(udp().bindRetried());
    QCOMPARE(pauses.pending.size(), size_t(1));
    QCOMPARE(pauses.pending[0].delayMs, LocalUDP::kBindRetryMs);

    QCOMPARE(pauses.runAll(), 1); // the retry fails as well: nothing shown, nothing armed
    QVERIFY(!udp().isBound());
    QCOMPARE(shown.size(), 2);
    QVERIFY(pauses.pending.empty());

    // A later start finds the port free again.
    holder.close();
    udp().startListening();
    QVERIFY(udp().isBound());
}

void TestLocalUdp::overlappingRebindsEndWithOneSocket()
{
    QSignalSpy bound(&udp(), &LocalUDP::bound);
    udp().startListening(); // closes, waits 3 s
    QVERIFY(!udp().isBound());
    udp().startListening(); // joins the waiting re-bind
    udp().startListening();
    QCOMPARE(pauses.pending.size(), size_t(1));
    QCOMPARE(pauses.pending[0].delayMs, LocalUDP::kRebindPauseMs);
    pauses.runAll();
    QVERIFY(udp().isBound());
    QCOMPARE(bound.count(), 1);
    // Closed sockets go once the event loop deletes them; one socket is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(udp().findChildren<QUdpSocket *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

void TestLocalUdp::stopDropsAPendingRebind()
{
    udp().startListening();
    udp().stopListening();
    pauses.runAll();
    QVERIFY(!udp().isBound());
}

void TestLocalUdp::sendingNeedsASocket()
{
    udp().stopListening();
    QVERIFY(!udp().sendDirectly("abc", *h.main));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, udp().sendToIp("abc", QHostAddress(kMainHost)));
    udp().send(COMM_BR_GET_ALL_ITEM_STATES(), *h.main); // fails silently
}

// ----- Dispatch of received datagrams -----

void TestLocalUdp::dispatch_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("reached");
    const QByteArray object("{\"uid\":\"x\"}");
    QTest::newRow("identity in clear") << frame(CommandTypes::COMM_SYS_GET_INFO, object)
                                       << "127.0.0.99" << "getInfo";
    QTest::newRow("board search") << frame(CommandTypes::COMM_SEARCH_BOARD, object)
                                  << "127.0.0.99" << "search";
    QTest::newRow("touch-panel registration") << frame(CommandTypes::COMM_TP_REGISTER, object)
                                              << "127.0.0.99" << "tpRegister";
    QTest::newRow("touch-panel search") << frame(CommandTypes::COMM_TP_FIND, object)
                                        << "127.0.0.99" << "tpFind";
    QTest::newRow("transfer cancel") << frame(CommandTypes::COMM_FTP_CANCEL, object)
                                     << kMainHost << "";
    QTest::newRow("report from a board") << frame(CommandTypes::COMM_BR_UPDATE_ITEM, object)
                                         << kMainHost << "items";
    QTest::newRow("report from nobody we know")
        << frame(CommandTypes::COMM_BR_UPDATE_ITEM, object) << "127.0.0.99" << "";
    QTest::newRow("identity that is no object")
        << frame(CommandTypes::COMM_SYS_GET_INFO, "[1]") << "127.0.0.99" << "";
    QTest::newRow("two bytes") << QByteArray("\x00\x02", 2) << kMainHost << "";
}

void TestLocalUdp::dispatch()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, sender);
    QFETCH(QString, reached);
    QStringList got;
    ServiceManager::instance().touchPanelRegistration = [&](const Json &, const QHostAddress &from) {
        QCOMPARE(from, QHostAddress(sender));
        got << QStringLiteral("tpRegister");
    };
    ServiceManager::instance().touchPanelFind = [&](const Json &, const QHostAddress &) {
        got << QStringLiteral("tpFind");
    };
    udp().handleDatagram(datagram, QHostAddress(sender));
    for (const auto &call : auth->calls)
        got << call.what;
    if (!h.items[0]->updates.empty())
        got << QStringLiteral("items");
    QCOMPARE(got, reached.isEmpty() ? QStringList() : QStringList{reached});
}

// ----- Against the emulator -----

void TestLocalUdp::probeGoesToTheBroadcastAddress()
{
    const std::size_t mark = emulator.log().size();
    udp().stopListening();
    udp().initReceiver();
    QVERIFY(udp().isBound());
    const auto probe = emulator.waitForFrame("in", "COMM_NULL", 5000, mark);
    QVERIFY(probe);
    QCOMPARE(probe->value("local", ""), kBroadcast.toStdString());
    QCOMPARE(probe->value("encrypted", true), false);
}

void TestLocalUdp::boardWithoutAddressGetsFourFrames()
{
    const std::size_t mark = emulator.log().size();
    COMM_BR_SEND_TELEGRAM telegram;
    telegram.packets.push_back(Json{{"id", 301}, {"com", 7}});
    udp().send(telegram, *third);
    QVERIFY(emulator.waitForLog(
        [&](const Json &) {
            return framesOf(emulator, "in", "COMM_BR_SEND_TELEGRAM", mark).size() >= 4;
        },
        5000, mark));
    std::map<std::string, int> perAddress;
    for (const Json &f : framesOf(emulator, "in", "COMM_BR_SEND_TELEGRAM", mark)) {
        QCOMPARE(f.value("encrypted", false), true);
        QVERIFY(!f["board"].is_null()); // read with the third board's key
        ++perAddress[f.value("local", "")];
    }
    QCOMPARE(perAddress.size(), size_t(3));
    QCOMPARE(perAddress[kMulticast.toStdString()], 2);
    QCOMPARE(perAddress[kAccessPoint.toStdString()], 1);
    QCOMPARE(perAddress[kBroadcast.toStdString()], 1);
}

void TestLocalUdp::boardWithAddressGetsOne()
{
    const std::size_t mark = emulator.log().size();
    udp().send(COMM_BR_GET_ALL_ITEM_STATES(), *h.main);
    QVERIFY(emulator.waitForFrame("in", "COMM_BR_GET_ALL_ITEM_STATES", 5000, mark));
    for (const QString &standIn : {kMulticast, kAccessPoint, kBroadcast})
        QVERIFY(marker(emulator, standIn, mark));
    const auto frames = framesOf(emulator, "in", "COMM_BR_GET_ALL_ITEM_STATES", mark);
    QCOMPARE(frames.size(), size_t(1));
    QCOMPARE(frames[0].value("local", ""), kMainHost.toStdString());
    QCOMPARE(frames[0].value("board", ""), kMainUid.toStdString());
}

void TestLocalUdp::sessionRepliesCountOnlyEnciphered_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("login") << "COMM_SYS_LOGIN";
    QTest::newRow("ping") << "COMM_SYS_PING";
    QTest::newRow("extend connection") << "COMM_SYS_EXTEND_CONNECTION";
}

void TestLocalUdp::sessionRepliesCountOnlyEnciphered()
{
    QFETCH(QString, type);
    introduce(kMainHost);
    const std::string t = type.toStdString();
    const Json body{{"boardId", kMainUid.toStdString()}, {"r", 0}, {"tick", 1}};
    auto send = [&](const Json &b, bool encrypted) {
        const auto answer = emulator.control(Json{{"cmd", "send"}, {"board", kMainUid.toStdString()},
                                                  {"type", t}, {"body", b}, {"encrypted", encrypted}});
        QVERIFY(answer && answer->value("ok", false));
    };
    send(body, false);                                  // in clear: anybody could send it
    send(Json{{"r", 0}, {"tick", 2}}, true);            // no "boardId": nobody's
    send(body, true);                                   // the board's own
    QVERIFY(QTest::qWaitFor([&] { return !auth->calls.empty(); }, 5000));
    QCOMPARE(auth->calls.size(), size_t(1));
    const auto &call = auth->calls[0];
    QCOMPARE(call.what, QStringLiteral("command"));
    QCOMPARE(call.board, kMainUid);
    QCOMPARE(commandTypeName(*call.type), type);
    QCOMPARE(call.sender, std::optional(QHostAddress(kMainHost)));
    QCOMPARE(call.reply["tick"].get<int>(), 1);
}

void TestLocalUdp::loginFromAnUnknownAddressIsMatchedByBoardId()
{
    // The stand-in board on 127.0.0.4 holds the third board's key; no board of
    // ours has that address.
    introduce(kAccessPoint);
    const auto answer = emulator.control(
        Json{{"cmd", "send"}, {"board", "a2a2a2a2a2a2a2a2a2a2a2a2"}, {"type", "COMM_SYS_LOGIN"},
             {"body", Json{{"boardId", kThirdUid.toStdString()}, {"r", 0}}}, {"encrypted", true}});
    QVERIFY(answer && answer->value("ok", false));
    QVERIFY(QTest::qWaitFor([&] { return !auth->calls.empty(); }, 5000));
    QCOMPARE(auth->calls[0].board, kThirdUid);
    QCOMPARE(auth->calls[0].sender, std::optional(QHostAddress(kAccessPoint)));
}

void TestLocalUdp::reconnectFromAKnownBoardRebinds()
{
    introduce(kMainHost);
    const auto answer = emulator.control(Json{{"cmd", "send"}, {"board", kMainUid.toStdString()},
                                              {"type", "COMM_SYS_RECONNECT"}, {"body", Json::object()}});
    QVERIFY(answer && answer->value("ok", false));
    QVERIFY(QTest::qWaitFor([&] { return !auth->calls.empty(); }, 5000));
    QCOMPARE(auth->calls[0].what, QStringLiteral("reconnect"));
    QCOMPARE(auth->calls[0].board, kMainUid);
    QVERIFY(!udp().isBound()); // closed for the 3-second pause
    QCOMPARE(pauses.pending.size(), size_t(1));
    QCOMPARE(pauses.pending[0].delayMs, LocalUDP::kRebindPauseMs);
    pauses.runAll();
    QVERIFY(udp().isBound());
}

void TestLocalUdp::reconnectFromAnUnknownAddressIsIgnored()
{
    introduce(kAccessPoint);
    const std::size_t mark = emulator.log().size();
    const auto answer = emulator.control(Json{{"cmd", "send"}, {"board", "a2a2a2a2a2a2a2a2a2a2a2a2"},
                                              {"type", "COMM_SYS_RECONNECT"}, {"body", Json::object()}});
    QVERIFY(answer && answer->value("ok", false));
    QVERIFY(emulator.waitForFrame("out", "COMM_SYS_RECONNECT", 5000, mark));
    // The emulator's next answer on that path arrives after the request.
    udp().sendCommandToIp(COMM_SYS_GET_INFO(), QHostAddress(kAccessPoint));
    QVERIFY(QTest::qWaitFor([&] { return !auth->calls.empty(); }, 5000));
    QCOMPARE(auth->calls.size(), size_t(1));
    QCOMPARE(auth->calls[0].what, QStringLiteral("getInfo"));
    QVERIFY(udp().isBound());
    QVERIFY(pauses.pending.empty());
}

QTEST_MAIN(TestLocalUdp)
#include "tst_local_udp.moc"
