// Bluetooth pairing requests end to end against the board emulator on
// loopback: the board's request reaches the view that presents requests, the
// user's answer reaches the board enciphered under its key, and a board asks
// again only 5 s after its dialog went away (the pause is injected: the test
// runs the armed work itself, nothing waits for it).

#include "core/models/communications/link_fixture.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/send_telegram.h"
#include "services/session.h"

#include <QPointer>
#include <QTest>
#include "support/test_session.h"

using namespace link_fixture;

namespace {

// The main board has switched light 101 and music player 112.
Json musicBuilding()
{
    Json items = Json::array({Json{{"id", 101}, {"kind", "swl"}, {"state", Json{{"st", 0}}}},
                              Json{{"id", 112}, {"kind", "music"}, {"state", Json::object()}}});
    return Json{{"boards", Json::array({Json{{"uid", kMainUid.toStdString()},
                                             {"id", 11},
                                             {"host", kMainHost.toStdString()},
                                             {"main", true},
                                             {"items", items}}})}};
}

} // namespace

class TestBluetoothRequests : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void answerReachesTheBoard_data();
    void answerReachesTheBoard();
    void boardAsksAgainOnlyAfterThePause();

private:
    // Asks the emulated phone to pair; true once the client has taken the
    // request in (whatever it made of it).
    bool phoneAsks(int code);
    // Runs the pauses armed so far.
    void runPauses();

    BoardEmulatorProcess emulator;
    Home h;
    std::shared_ptr<ProbeItem> light;
    // The test's session: its clock holds the pauses until the test runs them.
    std::optional<LinkSession> link;
    int pauses() const { return link->time->count(BluetoothRequests::kPauseMs); }
    QObject presenter;
    QList<QPointer<BluetoothKeyRequest>> shown;
};

void TestBluetoothRequests::initTestCase()
{
    QVERIFY2(emulator.start(musicBuilding(), {}, kMainHost), qPrintable(emulator.errorString()));
}

void TestBluetoothRequests::init()
{
    link.emplace();
    configureLoopback(emulator.port());
    QVERIFY(signInToEmulator(h, emulator, Listening::Probing));
    light = h.items[0]; // 101
    auto player = std::make_shared<ProbeItem>(112, 7, 11);
    player->setName(QStringLiteral("Living room"));
    h.building->items.push_back(player);
    // The items know their building (as the building's casting tells them).
    for (const std::shared_ptr<Item> &item : h.building->items)
        item->setBuilding(h.building);
    currentSession().replies().reset();
    shown.clear();
    BluetoothRequests &requests = *currentSession().replies().bluetoothRequests;
    requests.presenter.listen(&requests, &BluetoothRequests::requested, &presenter,
                              [this](BluetoothKeyRequest *r) { shown << r; });
    // The board speaks to whoever spoke to it last.
    const std::size_t mark = emulator.log().size();
    sendTelegram(*light, FULL_STATE_REQUEST(101));
    QVERIFY(emulator.waitForFrame("out", "COMM_BR_UPDATE_ITEM", 5000, mark));
    QVERIFY(QTest::qWaitFor([&] { return !light->updates.empty(); }, 5000));
}

void TestBluetoothRequests::cleanup()
{
    currentSession().links().stopListening();
    currentSession().replies().reset();
    light.reset();
    signOut();
    currentSession().settings().reset();
    link.reset();
}

void TestBluetoothRequests::cleanupTestCase() { QVERIFY(emulator.stop()); }

bool TestBluetoothRequests::phoneAsks(int code)
{
    const auto asked = emulator.control(Json{{"cmd", "btKeyRequest"}, {"id", 112}, {"port", 2},
                                             {"name", "Sara"}, {"code", code}});
    if (!asked || !asked->value("ok", false))
        return false;
    // A report pushed after the request comes in after it: once the light has
    // it, the request has been through the client.
    const std::size_t before = light->updates.size();
    const auto pushed = emulator.control(Json{{"cmd", "setItem"}, {"id", 101},
                                              {"state", Json{{"st", int(before % 2)}}}});
    return pushed && pushed->value("ok", false)
           && QTest::qWaitFor([&] { return light->updates.size() > before; }, 5000);
}

void TestBluetoothRequests::runPauses()
{
    link->time->runDue(BluetoothRequests::kPauseMs);
}

void TestBluetoothRequests::answerReachesTheBoard_data()
{
    QTest::addColumn<QString>("answer"); // "ok DIGITS" or "cancel"
    QTest::addColumn<int>("code");       // what the board gets
    QTest::addColumn<int>("accept");
    QTest::addColumn<bool>("paired");
    QTest::newRow("right code") << "ok 482913" << 482913 << 1 << true;
    QTest::newRow("leading zeros") << "ok 004829" << 4829 << 1 << true;
    QTest::newRow("wrong code") << "ok 4828" << 4828 << 1 << false;
    QTest::newRow("refused") << "cancel" << 0 << 0 << false;
}

void TestBluetoothRequests::answerReachesTheBoard()
{
    QFETCH(QString, answer);
    QFETCH(int, code);
    QFETCH(int, accept);
    QFETCH(bool, paired);
    const int phoneCode = QTest::currentDataTag() == QByteArray("right code") ? 482913 : 4829;
    const std::size_t mark = emulator.log().size();
    QVERIFY(phoneAsks(phoneCode));
    QCOMPARE(shown.size(), 1);
    BluetoothKeyRequest *request = shown[0];
    QVERIFY(request);
    QCOMPARE(request->userName(), QStringLiteral("Sara"));
    QCOMPARE(request->playerName(), QStringLiteral("Living room"));
    QCOMPARE(request->port(), 2);
    QCOMPARE(request->boardUid(), kMainUid);

    if (answer == QLatin1String("cancel"))
        request->refuse();
    else
        QVERIFY(request->approve(answer.mid(3)));

    const auto in = emulator.waitForFrame("in", "COMM_AUDIO_BT_KEY_RESPONSE", 5000, mark);
    QVERIFY(in);
    QCOMPARE(in->value("encrypted", false), true);
    QCOMPARE(in->value("board", ""), kMainUid.toStdString()); // read with the board's key
    const Json &body = in->at("body");
    QCOMPARE(body.at("code").get<int>(), code);
    QCOMPARE(body.at("accept").get<int>(), accept);
    QCOMPARE(body.at("port").get<int>(), 2);
    QCOMPARE(body.at("r").get<int>(), -1);
    QCOMPARE(body.at("user").get<int>(), 1001);
    const auto outcome = emulator.waitForLog(
        [](const Json &line) { return line.value("event", "") == "bluetooth"; }, 5000, mark);
    QVERIFY(outcome);
    QCOMPARE(outcome->at("paired").get<bool>(), paired);
    QCOMPARE(pauses(), 1);
}

void TestBluetoothRequests::boardAsksAgainOnlyAfterThePause()
{
    QVERIFY(phoneAsks(1));
    QCOMPARE(shown.size(), 1);
    // While the dialog is open the board's requests open nothing.
    QVERIFY(phoneAsks(2));
    QCOMPARE(shown.size(), 1);

    // Closed without an answer: nothing goes to the board, and for 5 s the
    // board's requests still open nothing.
    const std::size_t mark = emulator.log().size();
    shown[0]->dismiss();
    QCOMPARE(pauses(), 1);
    QVERIFY(phoneAsks(3));
    QCOMPARE(shown.size(), 1);
    QVERIFY(h.main->btRequestOpen);

    // The 5 s have passed: the next request opens a dialog again.
    runPauses();
    QVERIFY(!h.main->btRequestOpen);
    QVERIFY(phoneAsks(4));
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[1]->approve(QStringLiteral("4")));
    const auto outcome = emulator.waitForLog(
        [](const Json &line) { return line.value("event", "") == "bluetooth"; }, 5000, mark);
    QVERIFY(outcome);
    QCOMPARE(outcome->at("code").get<int>(), 4);
    QCOMPARE(outcome->at("paired").get<bool>(), true);
    // Nothing but that one answer reached the board.
    int answers = 0;
    for (std::size_t i = mark; i < emulator.log().size(); ++i) {
        const Json &line = emulator.log()[i];
        answers += line.value("event", "") == "frame" && line.value("dir", "") == "in"
                   && line.value("type", "") == "COMM_AUDIO_BT_KEY_RESPONSE";
    }
    QCOMPARE(answers, 1);
}

QTEST_MAIN(TestBluetoothRequests)
#include "tst_bluetooth_requests.moc"
