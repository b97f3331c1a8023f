// A board's request to be logged in again (COMM_SYS_RECONNECT), end to end
// against the board emulator on loopback: the session re-binds its socket,
// logs in again and the board's reports are applied again; an answer that
// got lost is made up for by the board's next keep-alive or, when the board
// stays silent, by the next login of the supervision; and the same request
// replayed soon after changes nothing. The session is wired as the
// application wires it; its clock holds the socket's pause and the
// intervals until the test moves it.

#include "core/models/communications/link_fixture.h"

#include "classes/cipher.h"
#include "services/session.h"
#include "support/printed_lines.h"

#include <QTest>
#include <QUdpSocket>
#include "support/test_session.h"

using namespace link_fixture;

namespace {

// The main board (items 101, 102) on its own address; every board hears
// what is sent to the multicast stand-in, as on a real network.
Json building()
{
    const Json main{{"uid", kMainUid.toStdString()}, {"id", 11}, {"host", kMainHost.toStdString()},
                    {"main", true},
                    {"items", Json::array({Json{{"id", 101}, {"kind", "swl"}, {"state", Json{{"st", 0}}}},
                                           Json{{"id", 102}, {"kind", "swl"}, {"state", Json{{"st", 0}}}}})}};
    return Json{{"boards", Json::array({main})}};
}

} // namespace

class TestBoardReconnect : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void reconnectKeepsTheBoard_data();
    void reconnectKeepsTheBoard();
    void replayedReconnectChangesNothingLasting();

private:
    LocalUDP &udp() { return link->session->links().localUDP(); }
    // Logs the main board in as the building list does, and waits until it is.
    bool loggedIn();
    // The board's reconnect request, and the session's re-bind after its pause.
    bool reconnect();
    bool reportApplied(int st);

    std::optional<LinkSession> link;
    BoardEmulatorProcess emulator;
    Home h;
};

void TestBoardReconnect::init()
{
    link.emplace();
    QVERIFY2(emulator.start(building(), {QStringLiteral("--group"), kMulticast}, kMainHost),
             qPrintable(emulator.errorString()));
    configureLoopback(emulator.port());
    h = signIn();
    udp().stopListening();
    link->session->links().initReceiver();
    QVERIFY(udp().isBound());
    QVERIFY(loggedIn());
}

void TestBoardReconnect::cleanup()
{
    link->session->links().stopListening();
    signOut();
    link->session->settings().reset();
    QVERIFY(emulator.stop());
    link.reset();
}

bool TestBoardReconnect::loggedIn()
{
    h.main->sendLogin();
    return QTest::qWaitFor([&] { return h.main->networkConnected(); }, 10000)
        && h.main->ip() == std::optional(QHostAddress(kMainHost));
}

bool TestBoardReconnect::reconnect()
{
    const auto ok = emulator.control(Json{{"cmd", "send"}, {"board", kMainUid.toStdString()},
                                          {"type", "COMM_SYS_RECONNECT"}, {"body", Json::object()}});
    if (!ok || !ok->value("ok", false))
        return false;
    if (!QTest::qWaitFor([&] { return !udp().isBound(); }, 5000))
        return false;
    link->time->advance(LocalUDP::kRebindPauseMs);
    return udp().isBound();
}

bool TestBoardReconnect::reportApplied(int st)
{
    h.items[0]->updates.clear();
    const auto ok = emulator.control(Json{{"cmd", "setItem"}, {"id", 101}, {"state", Json{{"st", st}}}});
    return ok && ok->value("ok", false) && QTest::qWaitFor([&] {
        for (const Json &update : h.items[0]->updates)
            if (update.value("id", 0) == 101 && update.value("st", -1) == st)
                return true;
        return false;
    }, 5000);
}

void TestBoardReconnect::reconnectKeepsTheBoard_data()
{
    QTest::addColumn<QString>("answer"); // what becomes of the answer to the first login after it
    QTest::newRow("answered") << "answered";
    QTest::newRow("answer lost, the board's keep-alive") << "keep-alive";
    QTest::newRow("answer lost, the board silent") << "silent";
}

void TestBoardReconnect::reconnectKeepsTheBoard()
{
    QFETCH(QString, answer);
    QVERIFY(reportApplied(1));

    // The login goes to the multicast stand-in twice (as on a real network,
    // where the group is tried first and last): the board answers both.
    if (answer != QLatin1String("answered")) {
        const auto ok = emulator.control(
            Json{{"cmd", "drop"}, {"rule", Json{{"dir", "out"}, {"type", "COMM_SYS_LOGIN"}, {"times", 2}}}});
        QVERIFY(ok && ok->value("ok", false));
    }
    const auto bothAnswersLost = [&](std::size_t from) {
        return QTest::qWaitFor([&] {
            int dropped = 0;
            for (const Json &line : framesOf(emulator, "out", "COMM_SYS_LOGIN", from))
                dropped += line.value("dropped", false) ? 1 : 0;
            return dropped >= 2;
        }, 5000);
    };
    const std::size_t mark = emulator.log().size();
    QVERIFY(reconnect());
    // The login goes out on the new socket.
    QVERIFY(emulator.waitForFrame(QStringLiteral("in"), QStringLiteral("COMM_SYS_LOGIN"), 5000, mark));

    if (answer == QLatin1String("keep-alive")) {
        QVERIFY(bothAnswersLost(mark));
        QVERIFY(!h.main->networkConnected());
        link->time->advance(KnxDevice::kLocalLoginSeconds * 1000);
        const auto ok = emulator.control(Json{{"cmd", "ping"}, {"board", kMainUid.toStdString()}});
        QVERIFY(ok && ok->value("ok", false));
    } else if (answer == QLatin1String("silent")) {
        QVERIFY(bothAnswersLost(mark));
        QVERIFY(!h.main->networkConnected());
        h.main->timerDisconnectTick(); // too soon: nothing is sent
        link->time->advance(KnxDevice::kReloginIntervalMs);
        h.main->timerDisconnectTick();
    }
    QVERIFY(QTest::qWaitFor([&] { return h.main->networkConnected(); }, 10000));
    QCOMPARE(h.main->ip(), std::optional(QHostAddress(kMainHost)));
    QCOMPARE(h.main->connectionMode(), ConnectionMode::Local);
    // A lost answer was made up for by a login of ours beyond the two whose
    // answers were dropped (a slow run may send it before the loss is seen).
    const std::size_t lost = answer == QLatin1String("answered") ? 0 : 2;
    // The emulator's log reaches us through a pipe, which may lag behind the
    // answer that came over the socket.
    QVERIFY(QTest::qWaitFor([&] { return framesOf(emulator, "in", "COMM_SYS_LOGIN", mark).size() > lost; }, 5000));
    QVERIFY(reportApplied(2));
    QVERIFY(!h.main->reloginWanted);
}

void TestBoardReconnect::replayedReconnectChangesNothingLasting()
{
    std::size_t mark = emulator.log().size();
    QVERIFY(reconnect());
    QVERIFY(QTest::qWaitFor([&] { return h.main->networkConnected(); }, 10000));
    // The login went to the group twice; the first answer can be back before
    // a loaded emulator has even read the second copy, so both are let in
    // (and a marker behind them) before the replay is watched.
    QVERIFY(QTest::qWaitFor([&] { return framesOf(emulator, "in", "COMM_SYS_LOGIN", mark).size() >= 2; }, 5000));
    QVERIFY(marker(emulator, kMainHost, mark));

    // The same request again from the board's address, as one who recorded
    // it would send it (its body is fixed): within the interval it is not
    // acted on.
    QUdpSocket replayer;
    QVERIFY(replayer.bind(QHostAddress(kMainHost), 0));
    const QByteArray request = frame(CommandTypes::COMM_SYS_RECONNECT,
                                     Cipher(keyOf(kMainUid)).encrypt(QByteArrayLiteral("{\"r\":0}")), true);
    mark = emulator.log().size();
    const int pauses = link->time->countOf(&udp());
    {
        PrintedLines printed;
        replayer.writeDatagram(request, udp().localAddress(), udp().localPort());
        QVERIFY(QTest::qWaitFor([&] { return !printed.lineWith(QStringLiteral("reconnect request")).isEmpty(); },
                                5000));
    }
    QVERIFY(udp().isBound());
    QCOMPARE(link->time->countOf(&udp()), pauses);
    QVERIFY(h.main->networkConnected());
    QVERIFY(marker(emulator, kMainHost, mark));
    QVERIFY(framesOf(emulator, "in", "COMM_SYS_LOGIN", mark).empty());
    QVERIFY(reportApplied(3));

    // Past the interval it is taken as the board's, and the board, there
    // all along, is logged in again.
    link->time->advance(KnxDevice::kReconnectIntervalMs);
    mark = emulator.log().size();
    replayer.writeDatagram(request, udp().localAddress(), udp().localPort());
    QVERIFY(QTest::qWaitFor([&] { return !udp().isBound(); }, 5000));
    link->time->advance(LocalUDP::kRebindPauseMs);
    QVERIFY(udp().isBound());
    QVERIFY(QTest::qWaitFor([&] { return h.main->networkConnected(); }, 10000));
    QCOMPARE(h.main->ip(), std::optional(QHostAddress(kMainHost)));
    QVERIFY(reportApplied(4));
}

QTEST_GUILESS_MAIN(TestBoardReconnect)
#include "tst_board_reconnect.moc"
