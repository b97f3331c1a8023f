// The router of what a board sends: which handler each message type reaches,
// the building's classification (main board only), the item pass (each item
// on its own), item state reports, the devices report and transfer endings.

#include "core/models/communications/link_fixture.h"

#include "models/ftp/ftp.h"
#include "models/ftp/ftp_data.h"
#include "services/session.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include "support/test_session.h"

using namespace link_fixture;

namespace {

std::vector<QString> g_reached;

class Scenarios : public ScenarioManagement
{
public:
    using ScenarioManagement::ScenarioManagement;
    void handleCommand(KnxDevice &, const ReceivedCommand &, const Json &) override
    {
        g_reached.push_back(QStringLiteral("scenario"));
    }
};
class Files : public ServiceFileExplorer
{
public:
    using ServiceFileExplorer::ServiceFileExplorer;
    void handleCommand(KnxDevice &, const ReceivedCommand &, const Json &) override
    {
        g_reached.push_back(QStringLiteral("files"));
    }
};
class Esp : public EspManager
{
public:
    using EspManager::EspManager;
    void handleCommand(KnxDevice &, const ReceivedCommand &, const Json &) override
    {
        g_reached.push_back(QStringLiteral("esp"));
    }
};
class Gsm : public GsmManagement
{
public:
    using GsmManagement::GsmManagement;
    // The tag carries the board's uid so that onlyTheMainBoardIsClassified can also check which
    // board the call was made for.
    void handleCommand(KnxDevice &board, const ReceivedCommand &, const Json &) override
    {
        g_reached.push_back(QStringLiteral("gsm:") + board.uid);
    }
};

// Supplies the message type; the tests hand the body to commandParser separately, as text.
ReceivedCommand received(CommandTypes type) { return ReceivedCommand(frame(type)); }

// The brackets are balanced, nested(3) being "[[[]]]", so depth is what the decoder has to object
// to.
QByteArray nested(int levels) { return QByteArray(levels, '[') + QByteArray(levels, ']'); }

} // namespace

class TestBoardRouter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void routesByType_data();
    void routesByType();
    void undecodableBodyEndsTheMessage();
    void deepBodyChangesNothing_data();
    void deepBodyChangesNothing();
    void oneFailingItemDoesNotStopTheOthers();
    void stateReportReachesEveryItemOfTheBuilding();
    void stateReportWhileRecordingAScene();
    void stateReportTexts_data();
    void stateReportTexts();
    void onlyTheMainBoardIsClassified();
    void devicesReport();
    void devicesReportWithoutListener();
    void transferEndReachesOnlyThatBoardsTransfer();
    void bluetoothRequestOpensOneDialog();

private:
    Home h;
    RecordingAuthentication *auth = nullptr;
};

void TestBoardRouter::init()
{
    h = signIn();
    ServiceManager &s = currentSession().replies();
    s.reset();
    auth = &recordAuthentication();
    s.scenarioManagement = std::make_unique<Scenarios>(s.session());
    s.serviceFileExplorer = std::make_unique<Files>(s.session());
    s.espManager = std::make_unique<Esp>(s.session());
    s.gsmManagement = std::make_unique<Gsm>(s.session());
    // Item logs leave the router as a signal instead of through one of the replaced handlers, so a
    // slot adds their tag to the same list.
    QObject::connect(&s, &ServiceManager::logsReceived, &s, [](Building *, const ReceivedCommand &, const Json &) {
        g_reached.push_back(QStringLiteral("log"));
    });
    g_reached.clear();
    // Commands that would go out to a board end in this empty sink, so the tests need no
    // connection. What a board would answer is passed to commandParser by hand.
    currentSession().links().setSink([](const Command &, KnxDevice *, auto) {});
}

// The sink and the replies are reached through currentSession(), so they are undone before
// signOut() ends that session.
void TestBoardRouter::cleanup()
{
    currentSession().links().setSink({});
    currentSession().replies().reset();
    signOut();
}

// The handler column holds the tag expected from the recorders: "auth" stands for a call noted by
// the recording authentication, the other tags come from g_reached, and an empty text means that
// no recorded handler may be reached.
void TestBoardRouter::routesByType_data()
{
    QTest::addColumn<CommandTypes>("type");
    QTest::addColumn<QString>("handler");
    QTest::newRow("identity") << CommandTypes::COMM_SYS_GET_INFO << "auth";
    QTest::newRow("network devices") << CommandTypes::COMM_SYS_NET_DEVICES << "auth";
    QTest::newRow("board time") << CommandTypes::COMM_SYS_GET_TIME << "auth";
    QTest::newRow("SD listing") << CommandTypes::COMM_FTP_SCAN_PATH << "files";
    QTest::newRow("Wi-Fi") << CommandTypes::COMM_SYS_WIFI_INFO << "esp";
    QTest::newRow("scene run") << CommandTypes::COMM_BR_RUN_SCENE << "scenario";
    QTest::newRow("program list") << CommandTypes::COMM_BR_GET_SMART_SCENES << "scenario";
    QTest::newRow("item log") << CommandTypes::COMM_SYS_GET_LOGS << "log";
    QTest::newRow("music report") << CommandTypes::COMM_AUDIO_PLAY << "";
    QTest::newRow("transfer failure") << CommandTypes::COMM_FTP_FAILED << "";
}

void TestBoardRouter::routesByType()
{
    QFETCH(CommandTypes, type);
    QFETCH(QString, handler);
    const Json body{{"r", 0}, {"marker", "x"}};
    h.main->commandParser(received(type), text(body));

    // Both recorders are merged into one list, so the comparison below also fails when a message
    // reaches a second handler or the same one twice.
    std::vector<QString> reached = g_reached;
    for (const auto &call : auth->calls) {
        QCOMPARE(call.board, kMainUid);
        QCOMPARE(call.type, std::optional<CommandTypes>(type));
        QVERIFY(!call.sender); // the router has no sender address
        reached.push_back(QStringLiteral("auth"));
    }
    // An empty handler has to become an empty list. A list holding one empty text would not equal
    // "nothing was reached", and the music report and transfer failure rows would fail.
    QCOMPARE(reached, handler.isEmpty() ? std::vector<QString>{} : std::vector<QString>{handler});

    // Whatever the type, every item of the board sees the whole message.
    for (int i : {0, 1}) {
        // Exactly one update per item: these types carry no packets to apply, so the pass over the
        // board's items is the one source of updates.
        QCOMPARE(h.items[i]->updates.size(), size_t(1));
        QCOMPARE(text(h.items[i]->updates[0]), text(body));
        QCOMPARE(h.items[i]->commands[0], std::optional<CommandTypes>(type));
    }
    QVERIFY(h.items[2]->updates.empty()); // item 201 is on the other board
}

void TestBoardRouter::undecodableBodyEndsTheMessage()
{
    // A body that cannot be decoded comes back as a returned text with this prefix, not as an
    // exception. Decoding comes before routing, so neither the authentication nor the items may
    // have seen the message.
    QVERIFY(h.main->commandParser(received(CommandTypes::COMM_SYS_GET_INFO), QStringLiteral("{not json"))
                .startsWith(QStringLiteral("board message: ")));
    QVERIFY(auth->calls.empty());
    QVERIFY(h.items[0]->updates.empty());
}

// Each type gets three bodies: bare nested arrays, the same arrays as the "packets" of an
// otherwise ordinary object, and 200,000 opening braces that are never closed. The second form
// matters because its outermost level looks like a valid report.
void TestBoardRouter::deepBodyChangesNothing_data()
{
    QTest::addColumn<CommandTypes>("type");
    QTest::addColumn<QByteArray>("body");
    const QList<QPair<const char *, CommandTypes>> types = {
        {"identity", CommandTypes::COMM_SYS_GET_INFO},
        {"state report", CommandTypes::COMM_BR_UPDATE_ITEM},
        {"all states", CommandTypes::COMM_BR_GET_ALL_ITEM_STATES},
        {"devices report", CommandTypes::COMM_SYS_DEVICES_INFO},
        {"SD listing", CommandTypes::COMM_FTP_SCAN_PATH},
        {"Wi-Fi", CommandTypes::COMM_SYS_WIFI_INFO},
        {"scene run", CommandTypes::COMM_BR_RUN_SCENE},
        {"item log", CommandTypes::COMM_SYS_GET_LOGS},
        {"GSM", CommandTypes::COMM_SYS_GET_GSM_INFO},
        {"music report", CommandTypes::COMM_AUDIO_PLAY},
        {"transfer failure", CommandTypes::COMM_FTP_FAILED},
    };
    const QByteArray deep = nested(100000);
    for (const auto &[name, type] : types) {
        QTest::newRow(qPrintable(QStringLiteral("%1: nested 100,000 deep").arg(name))) << type << deep;
        QTest::newRow(qPrintable(QStringLiteral("%1: packets nested 100,000 deep").arg(name)))
            << type << "{\"r\":0,\"packets\":" + deep + "}";
        QTest::newRow(qPrintable(QStringLiteral("%1: unclosed brackets").arg(name)))
            << type << QByteArray(200000, '{');
    }
}

void TestBoardRouter::deepBodyChangesNothing()
{
    QFETCH(CommandTypes, type);
    QFETCH(QByteArray, body);
    // Taken before the message so that the checks at the end can show that a devices report with
    // such a body changed neither value.
    const int dv = h.main->boardDv;
    const auto ip = h.second->ip();
    QString said;
    // The refusal may arrive as an exception or as commandParser's returned text, which is not
    // looked at here. The depth message is therefore checked only when something was thrown, while
    // the checks that nothing changed apply either way.
    try {
        h.main->commandParser(received(type), QString::fromLatin1(body));
    } catch (const JsonReadError &e) {
        said = QString::fromUtf8(e.what()); // what the transport prints
    }
    if (!said.isEmpty())
        QVERIFY2(said.contains(QStringLiteral("nested deeper than 64 levels")), qPrintable(said));
    QVERIFY(g_reached.empty());
    QVERIFY(auth->calls.empty());
    for (int i : {0, 1, 2})
        QVERIFY(h.items[i]->updates.empty());
    QCOMPARE(h.main->boardDv, dv);
    QCOMPARE(h.second->ip(), ip);
}

// Uses a type that reaches no handler, so the item pass alone is at work. Item 0 notes the message
// and then throws; the router has to catch that per item, or item 1 would miss its update and its
// stateChanged signal.
void TestBoardRouter::oneFailingItemDoesNotStopTheOthers()
{
    h.items[0]->throwOnUpdate = true;
    int views = 0;
    QObject::connect(&*h.items[1], &Item::stateChanged, [&] { ++views; });
    h.main->commandParser(received(CommandTypes::COMM_AUDIO_PLAY), QStringLiteral("{\"port\":1}"));
    QCOMPARE(h.items[0]->updates.size(), size_t(1));
    QCOMPARE(h.items[1]->updates.size(), size_t(1));
    QCOMPARE(views, 1);
}

void TestBoardRouter::stateReportReachesEveryItemOfTheBuilding()
{
    // The main board reports on item 201 of the other board too.
    const Json report{{"packets", Json::array({Json{{"id", 101}, {"st", 1}},
                                               Json{{"id", 201}, {"st", 0}}})},
                      {"r", 0}};
    h.main->commandParser(received(CommandTypes::COMM_BR_UPDATE_ITEM), text(report));
    // Item 101 is updated twice because two steps run in turn: first the packets are handed out by
    // id across the building, then the whole message goes to the items of the reporting board.
    QCOMPARE(h.items[0]->updates.size(), size_t(2)); // its packet, then the whole report
    QCOMPARE(text(h.items[0]->updates[0]), text(Json{{"id", 101}, {"st", 1}}));
    // A packet comes without a command type, while the whole message carries one. This is how an
    // item can tell the two kinds of update apart.
    QVERIFY(!h.items[0]->commands[0]);
    QCOMPARE(h.items[0]->commands[1], std::optional(CommandTypes::COMM_BR_UPDATE_ITEM));
    QCOMPARE(h.items[1]->updates.size(), size_t(1)); // the whole report only
    // Item 201 gets its packet by id but not the whole report, since it does not belong to the
    // main board.
    QCOMPARE(h.items[2]->updates.size(), size_t(1));
    QCOMPARE(text(h.items[2]->updates[0]), text(Json{{"id", 201}, {"st", 0}}));
}

void TestBoardRouter::stateReportWhileRecordingAScene()
{
    // With scenarioMode set the step that hands out packets is skipped, so item 101 gets one
    // update here where it would otherwise get two.
    h.building->scenarioMode = true;
    const Json report{{"packets", Json::array({Json{{"id", 101}, {"st", 1}}})}};
    h.main->commandParser(received(CommandTypes::COMM_BR_GET_ALL_ITEM_STATES), text(report));
    // No packet is applied, but the board's items still see the whole report.
    QCOMPARE(h.items[0]->updates.size(), size_t(1));
    QCOMPARE(text(h.items[0]->updates[0]), text(report));
}

void TestBoardRouter::stateReportTexts_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("applied"); // dumps of the packets item 101 gets
    // The C++ escape puts a real line feed inside the JSON text, which strict JSON forbids. The
    // report is still read, and the line feed survives, showing up as an escaped \n in the dump.
    QTest::newRow("line feed in a text")
        << QStringLiteral("{\"packets\":[{\"id\":101,\"name\":\"a\nb\"}]}")
        << QStringList{QStringLiteral("{\"id\":101,\"name\":\"a\\nb\"}")};
    // A raw tab is treated differently from a line feed: it is dropped, so "a", tab, "b" arrives
    // as "ab".
    QTest::newRow("tab in a text")
        << QStringLiteral("{\"packets\":[{\"id\":101,\"name\":\"a\tb\"}]}")
        << QStringList{QStringLiteral("{\"id\":101,\"name\":\"ab\"}")};
    // Packets are applied one by one as they are read. The first is already applied when the 7 is
    // met and stays applied; the third is not reached.
    QTest::newRow("a packet that is no object ends the report")
        << QStringLiteral("{\"packets\":[{\"id\":101,\"st\":1},7,{\"id\":101,\"st\":2}]}")
        << QStringList{QStringLiteral("{\"id\":101,\"st\":1}")};
    QTest::newRow("not JSON") << QStringLiteral("[") << QStringList{};
}

void TestBoardRouter::stateReportTexts()
{
    QFETCH(QString, report);
    QFETCH(QStringList, applied);
    // Calling updateItems directly leaves out the pass that sends the whole message to the items,
    // so the list below holds packets alone. No exception may escape, not even for the text that
    // is not JSON.
    h.main->updateItems(report);
    QStringList got;
    for (const Json &u : h.items[0]->updates)
        got << text(u);
    QCOMPARE(got, applied);
}

void TestBoardRouter::onlyTheMainBoardIsClassified()
{
    const QString body = QStringLiteral("{\"signal\":20,\"r\":0}");
    // The second board goes first, while g_reached is still empty, so one body serves both checks
    // without clearing the list in between.
    h.second->commandParser(received(CommandTypes::COMM_SYS_GET_GSM_INFO), body);
    QVERIFY(g_reached.empty());
    h.main->commandParser(received(CommandTypes::COMM_SYS_GET_GSM_INFO), body);
    QCOMPARE(g_reached, std::vector<QString>{QStringLiteral("gsm:") + kMainUid});
}

void TestBoardRouter::devicesReport()
{
    // Counts one signal per report, not per device: the four reports of this test list six entries
    // in all but give four signals.
    QSignalSpy told(h.main.get(), &KnxDevice::devicesUpdated);
    h.second->setIp(QHostAddress(QStringLiteral("127.0.0.8")));
    const Json report{{"devices", Json::array({
                                      Json{{"id", 11}, {"dv", 5}},
                                      Json{{"id", 12}, {"ip", "127.0.0.9"}}, // no "dv": skipped
                                      Json{{"id", 99}, {"dv", 1}},           // unknown board
                                  })}};
    h.main->noteAsked(CommandTypes::COMM_SYS_DEVICES_INFO); // the report answers a request of ours
    h.main->commandParser(received(CommandTypes::COMM_SYS_DEVICES_INFO), text(report));
    QCOMPARE(told.count(), 1);
    QCOMPARE(h.main->boardDv, 5);
    // An entry with a nonzero "dv" but no "ip" leaves the main board NotConnected, whereas the
    // same kind of entry makes the second board Wire further down.
    QCOMPARE(h.main->devicesInfoMode, ConnectionMode::NotConnected); // the main board
    QCOMPARE(h.second->ip(), std::optional(QHostAddress(QStringLiteral("127.0.0.8"))));

    // Each report in this test is preceded by its own noteAsked, so that it counts as the answer
    // to a request.
    h.main->noteAsked(CommandTypes::COMM_SYS_DEVICES_INFO);
    h.main->updateDevices(text(Json{{"devices", Json::array({Json{{"id", 12}, {"dv", 3}}})}}));
    QCOMPARE(h.second->boardDv, 3);
    QCOMPARE(h.second->devicesInfoMode, ConnectionMode::Wire);
    h.main->noteAsked(CommandTypes::COMM_SYS_DEVICES_INFO);
    // A "dv" of 0 marks the device as NotConnected, even though the report before had made it
    // Wire.
    h.main->updateDevices(text(Json{{"devices", Json::array({Json{{"id", 12}, {"dv", 0}}})}}));
    QCOMPARE(h.second->devicesInfoMode, ConnectionMode::NotConnected);
    h.main->noteAsked(CommandTypes::COMM_SYS_DEVICES_INFO);
    h.main->updateDevices(
        text(Json{{"devices", Json::array({Json{{"id", 12}, {"dv", 3}, {"ip", "no address"}},
                                          Json{{"id", 11}, {"dv", 6}, {"ip", "127.0.0.2"}}})}}));
    QCOMPARE(h.second->ip(), std::optional(QHostAddress(QStringLiteral("127.0.0.8"))));
    QCOMPARE(h.main->ip(), std::optional(QHostAddress(QStringLiteral("127.0.0.2"))));
    QCOMPARE(h.main->devicesInfoMode, ConnectionMode::Local);
    QCOMPARE(told.count(), 4);
}

void TestBoardRouter::devicesReportWithoutListener()
{
    // Without a waiting dialog the report is applied and the message goes on
    // to the items.
    const Json report{{"devices", Json::array({Json{{"id", 12}, {"dv", 4}}})}};
    h.main->noteAsked(CommandTypes::COMM_SYS_DEVICES_INFO); // the report answers a request of ours
    h.main->commandParser(received(CommandTypes::COMM_SYS_DEVICES_INFO), text(report));
    QCOMPARE(h.second->boardDv, 4);
    QCOMPARE(h.items[0]->updates.size(), size_t(1));
    // A wrongly shaped report is refused with a returned text, as in
    // undecodableBodyEndsTheMessage, and not with an exception.
    QCOMPARE(h.main->updateDevices(QStringLiteral("{\"devices\":3}")),
             QStringLiteral("\"devices\" of a devices report is not a list"));
}

void TestBoardRouter::transferEndReachesOnlyThatBoardsTransfer()
{
    // Keys are unique per board: the same key may be pending with two boards.
    std::vector<int> mainDone, secondDone;
    auto mainFtp = std::make_shared<FTP>(h.main);
    QObject::connect(mainFtp.get(), &FTP::sent, [&](int r) { mainDone.push_back(r); });
    QVERIFY(mainFtp->send(true, QStringLiteral("/0:/a"), "x", true, true));
    auto secondFtp = std::make_shared<FTP>(h.second);
    QObject::connect(secondFtp.get(), &FTP::sent, [&](int r) { secondDone.push_back(r); });
    QVERIFY(secondFtp->send(true, QStringLiteral("/0:/a"), "x", true, true));
    // The key is kept twice, in the FTP object and in the session's list of transfers, so both
    // copies have to be changed to make the clash. The second transfer was sent last, which makes
    // its entry the one at the back.
    secondFtp->key = mainFtp->key;
    currentSession().transfers().entries().back()->key = mainFtp->key;

    const Json done{{"tag", 3}, {"key", mainFtp->key}, {"r", 0}};
    // The key alone would match both transfers, so the board that sent the message has to decide.
    // The "r" of 0 is handed on through FTP::sent, and the finished entry leaves the list while
    // the main board's stays pending.
    h.second->commandParser(received(CommandTypes::COMM_FTP_DONE), text(done));
    QCOMPARE(secondDone, std::vector<int>{0});
    QVERIFY(mainDone.empty());
    QCOMPARE(currentSession().transfers().entries().size(), size_t(1));
    QVERIFY(currentSession().transfers().pending(QStringLiteral("/0:/a"), *h.main));
}

void TestBoardRouter::bluetoothRequestOpensOneDialog()
{
    BluetoothRequests &requests = *currentSession().replies().bluetoothRequests;
    QObject presenter;
    // QPointer turns null if a request is deleted elsewhere, so the list does not keep dangling
    // pointers.
    QList<QPointer<BluetoothKeyRequest>> shown;
    requests.presenter.listen(&requests, &BluetoothRequests::requested, &presenter,
                              [&](BluetoothKeyRequest *r) { shown << r; });
    const QString body = QStringLiteral("{\"name\":\"phone\",\"id\":101,\"port\":1}");
    h.main->commandParser(received(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST), body);
    // The repeat arrives while the first request is still open. btRequestOpen on the board is set
    // by then, and no second dialog is asked for.
    h.main->commandParser(received(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST), body);
    QCOMPARE(shown.size(), 1);
    QVERIFY(h.main->btRequestOpen);
    QCOMPARE(shown[0]->userName(), QStringLiteral("phone"));
    QCOMPARE(shown[0]->port(), 1);
    // Another board's request opens its own dialog.
    h.second->commandParser(received(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST), body);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1]->boardUid(), kSecondUid);
}

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// it; without that the test would not link.
QTEST_MAIN(TestBoardRouter)
#include "tst_board_router.moc"
