// Scenes against the board emulator over loopback UDP, the file channel
// included: recording keeps every datagram at home; saving writes the scene
// file with its keys in order and asks for the list again; a save the board
// refuses keeps the recording; delete, run and edit say what the board needs,
// and a run's reports switch the items.

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/building.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/items/swl/swl.h"
#include "models/knx_device.h"
#include "services/managers/scenario_service.h"
#include "services/managers/service_manager.h"
#include "support/emulated_home.h"
#include "support/steered_clock.h"
#include "support/test_session.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kBuilding = 7;
constexpr int kBoard = 11;
constexpr int kLight = 12;
constexpr int kDimmer = 13;

QString text(const Json &j, const char *key)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

Json parse(const char *t) { return *json::parse(std::string(t)); }

// Monday, 00:00:05 local time: a new scene's id is "15".
qint64 mondayFiveSeconds() { return QDateTime(QDate(2026, 12, 14), QTime(0, 0, 5)).toMSecsSinceEpoch(); }

const Json kEvening = parse(R"({"id":"1","name":"Evening","title":"Evening","size":0,"index":0,"hasMusic":[],)"
                            R"("packets":[{"id":12,"com":2,"st":1},{"id":13,"com":2,"st":1}],"music":[]})");

} // namespace

class TestScenarioService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordingKeepsEveryDatagramAtHome();
    void saveWritesTheFileThenAsksForTheList();
    void refusedSaveKeepsTheRecording();
    void runSwitchesTheItems();
    void deleteAsksTheBoardToDeleteTheFile();
    void unsafeSceneIdsTouchNoFile_data();
    void unsafeSceneIdsTouchNoFile();
    void editReadsTheFileIntoSceneMode();
    void listenersComeAndGo();

private:
    bool startHome(const Json &board = Json::object());
    ScenarioService &service() { return *m_session->replies().scenarioService; }
    Building &building() { return *m_home->building(); }
    Item &item(int id) { return *building().findItem(id); }
    int lightState() { return item(kLight).stateValue().value<SwlState>().st; }
    // Frames that reached the emulator, from log line `from` on.
    std::vector<Json> framesIn(std::size_t from = 0, const QString &type = {});
    // Sends a probe the board answers and waits until it arrived: what was
    // sent before it has arrived too.
    bool probe();

    std::unique_ptr<TestSession> m_session;
    std::unique_ptr<EmulatedHome> m_home;
};

void TestScenarioService::init()
{
    m_session = std::make_unique<TestSession>(std::make_unique<SteeredClock>());
    SteeredClock::of(*m_session).pinWallTime(mondayFiveSeconds());
    m_session->setLanguage(Language::en);
    m_home = std::make_unique<EmulatedHome>(kBuilding, kBoard);
}

void TestScenarioService::cleanup()
{
    m_home.reset();
    m_session.reset();
}

bool TestScenarioService::startHome(const Json &board)
{
    const Json items = Json::array({Json{{"id", kLight}, {"kind", "swl"}, {"state", Json{{"st", 0}}}},
                                    Json{{"id", kDimmer}, {"kind", "swl"}, {"state", Json{{"st", 0}}}}});
    Json files = Json::object();
    files["/0:/Scenes/1"] = json::dump(kEvening);
    if (!m_home->start(items, files, board)) {
        qWarning().noquote() << m_home->error();
        return false;
    }
    m_home->addItem(ItemTypes::SW_LIGHT, kLight, 1, std::nullopt, QStringLiteral("Hall"));
    m_home->addItem(ItemTypes::SW_LIGHT, kDimmer, 2, std::nullopt, QStringLiteral("Desk"));
    return m_home->link();
}

std::vector<Json> TestScenarioService::framesIn(std::size_t from, const QString &type)
{
    std::vector<Json> out;
    const std::vector<Json> log = m_home->log();
    for (std::size_t i = from; i < log.size(); ++i)
        if (text(log[i], "event") == QLatin1String("frame") && text(log[i], "dir") == QLatin1String("in")
            && (type.isEmpty() || text(log[i], "type") == type))
            out.push_back(log[i]);
    return out;
}

bool TestScenarioService::probe()
{
    const std::size_t mark = m_home->log().size();
    m_session->links().send(COMM_BR_GET_ALL_ITEM_STATES(), building().getDevice().get());
    return QTest::qWaitFor([&] { return !framesIn(mark, QStringLiteral("COMM_BR_GET_ALL_ITEM_STATES")).empty(); },
                           10000);
}

void TestScenarioService::recordingKeepsEveryDatagramAtHome()
{
    QVERIFY(startHome());
    QVERIFY(probe());
    building().scenarios = {Scenario::fromJson(parse(R"({"id":"15","name":"Taken"})"))};
    QSignalSpy mode(&service(), &ScenarioService::recordingChanged);
    QVERIFY(service().startRecording(kBuilding));
    QCOMPARE(mode.count(), 1);
    QVERIFY(building().scenarioMode);
    QCOMPARE(building().currentScenario.id, QStringLiteral("16")); // "15" is taken

    const std::size_t mark = m_home->log().size();
    item(kLight).onClick();      // on
    item(kLight).onClick();      // off: replaces the first
    item(kDimmer).onClick();     // on
    item(kLight).fullStateRequest();
    item(kDimmer).onLongClick(); // a state request and the schedules: nothing goes out
    QCOMPARE(QString::fromStdString(json::dump(Json(building().currentScenario.packets))),
             QStringLiteral(R"([{"id":12,"com":2,"st":0},{"id":13,"com":2,"st":1}])"));
    QCOMPARE(lightState(), 0);
    QCOMPARE(item(kDimmer).stateValue().value<SwlState>().st, 1);
    QVERIFY(probe());
    // Only the probe reached the board.
    const std::vector<Json> arrived = framesIn(mark);
    QCOMPARE(int(arrived.size()), 1);
    QCOMPARE(text(arrived[0], "type"), QStringLiteral("COMM_BR_GET_ALL_ITEM_STATES"));
    QCOMPARE(int(m_home->sentPackets().size()), 0);

    QVERIFY(service().leaveRecording(kBuilding));
    QVERIFY(!building().scenarioMode);
    QVERIFY(building().currentScenario.packets.empty());
    item(kLight).onClick();
    QTRY_COMPARE_WITH_TIMEOUT(int(m_home->sentPackets().size()), 1, 10000);
}

void TestScenarioService::saveWritesTheFileThenAsksForTheList()
{
    // The board takes file data ciphered only: the stored text below shows
    // the scene went out ciphered with its key.
    QVERIFY(startHome(Json{{"encryptFileData", true}}));
    QVERIFY(service().startRecording(building()));
    QCOMPARE(building().currentScenario.id, QStringLiteral("15"));
    item(kLight).onClick();
    QSignalSpy saved(&service(), &ScenarioService::saved);
    QSignalSpy failed(&service(), &ScenarioService::saveFailed);
    QSignalSpy listed(&service(), &ScenarioService::listed);
    const std::size_t mark = m_home->log().size();
    m_session->snackbar().clearShown();
    QVERIFY(service().save(kBuilding, QStringLiteral("Evening two")));
    QVERIFY(!service().save(kBuilding, QStringLiteral("Other"))); // the first is still on its way
    QCOMPARE(building().currentScenario.name, QStringLiteral("Evening two"));
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 15000);
    QCOMPARE(saved[0][0].toInt(), kBuilding);
    QCOMPARE(saved[0][1].toString(), QStringLiteral("15"));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(m_session->snackbar().shown().first().message, QStringLiteral("Scenario Evening two saved successfully"));

    std::optional<Json> stored;
    std::size_t storedAt = 0;
    const std::vector<Json> log = m_home->log();
    for (std::size_t i = mark; i < log.size(); ++i)
        if (text(log[i], "action") == QLatin1String("stored")) {
            stored = log[i];
            storedAt = i;
        }
    QVERIFY(stored);
    QCOMPARE(text(*stored, "path"), QStringLiteral("/0:/Scenes/15"));
    QCOMPARE(text(*stored, "text"),
             QStringLiteral(R"({"id":"15","name":"Evening two","title":"","size":0,"index":0,"hasMusic":[],)"
                            R"("packets":[{"id":12,"com":2,"st":1}],"music":[]})"));
    // The transfer asked for CRC checks; then the list is asked for again.
    const std::vector<Json> starts = framesIn(mark, QStringLiteral("COMM_FTP_START"));
    QVERIFY(!starts.empty());
    QVERIFY(starts[0]["body"]["crc"] == Json(true));
    QVERIFY(starts[0]["body"]["replace"] == Json(true));
    QTRY_VERIFY_WITH_TIMEOUT(!framesIn(storedAt, QStringLiteral("COMM_BR_GET_SCENES")).empty(), 10000);
    // The list arrives and holds the new scene.
    QTRY_COMPARE_WITH_TIMEOUT(listed.count(), 1, 10000);
    QStringList names;
    for (const Scenario &s : building().scenarios)
        names << s.id + QLatin1Char(':') + s.name;
    QCOMPARE(names, QStringList{"15:Evening two"});
    // Saving does not end scene mode by itself: the view leaves it after `saved`.
    QVERIFY(building().scenarioMode);
}

void TestScenarioService::refusedSaveKeepsTheRecording()
{
    QVERIFY(startHome(Json{{"fullFolders", Json::array({"/0:/Scenes"})}}));
    QVERIFY(service().startRecording(building()));
    item(kLight).onClick();
    QSignalSpy saved(&service(), &ScenarioService::saved);
    QSignalSpy failed(&service(), &ScenarioService::saveFailed);
    const std::size_t mark = m_home->log().size();
    m_session->snackbar().clearShown();
    QVERIFY(service().save(kBuilding, QStringLiteral("Evening two")));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 15000);
    QCOMPARE(failed[0][1].toString(), QStringLiteral("15"));
    QCOMPARE(failed[0][2].toInt(), 6);
    QCOMPARE(saved.count(), 0);
    QVERIFY(m_session->snackbar().shown().isEmpty());
    QVERIFY(building().scenarioMode);
    QCOMPARE(building().currentScenario.packets.size(), std::size_t(1));
    QCOMPARE(building().currentScenario.id, QStringLiteral("15"));
    QTRY_VERIFY_WITH_TIMEOUT(!framesIn(mark, QStringLiteral("COMM_BR_GET_SCENES")).empty(), 10000);
    // The next try may go.
    QVERIFY(service().save(kBuilding, QStringLiteral("Evening two")));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, 15000);
}

void TestScenarioService::runSwitchesTheItems()
{
    QVERIFY(startHome(Json{{"scenes", Json::array({kEvening})}}));
    QVERIFY(probe());
    QCOMPARE(lightState(), 0);
    building().scenarios = {Scenario::fromJson(kEvening)};
    QSignalSpy ran(&service(), &ScenarioService::runRequested);
    const std::size_t mark = m_home->log().size();
    m_session->snackbar().clearShown();
    QVERIFY(service().run(kBuilding, QStringLiteral("1")));
    QCOMPARE(ran.count(), 1);
    QCOMPARE(m_session->snackbar().shown().first().title, QStringLiteral("Scenario executation"));
    QCOMPARE(m_session->snackbar().shown().first().message, QStringLiteral("Scenario Evening executation request sent"));
    QTRY_VERIFY_WITH_TIMEOUT(!framesIn(mark, QStringLiteral("COMM_BR_RUN_SCENE")).empty(), 10000);
    const Json body = framesIn(mark, QStringLiteral("COMM_BR_RUN_SCENE"))[0]["body"];
    QVERIFY(body["id"] == Json("1"));
    QTRY_COMPARE_WITH_TIMEOUT(lightState(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(item(kDimmer).stateValue().value<SwlState>().st, 1, 10000);
}

void TestScenarioService::deleteAsksTheBoardToDeleteTheFile()
{
    QVERIFY(startHome(Json{{"scenes", Json::array({kEvening})}}));
    QSignalSpy deleted(&service(), &ScenarioService::deleteRequested);
    QSignalSpy listed(&service(), &ScenarioService::listed);
    const std::size_t mark = m_home->log().size();
    QVERIFY(service().remove(kBuilding, QStringLiteral("1")));
    QCOMPARE(deleted.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!framesIn(mark, QStringLiteral("COMM_FTP_DELETE_FILES")).empty(), 10000);
    const Json body = framesIn(mark, QStringLiteral("COMM_FTP_DELETE_FILES"))[0]["body"];
    QVERIFY(body["path"] == Json("/0:/Scenes/"));
    QVERIFY(body["files"] == Json::array({"1"}));
    building().scenarios = {Scenario::fromJson(kEvening)};
    QVERIFY(service().requestList(kBuilding));
    QTRY_COMPARE_WITH_TIMEOUT(listed.count(), 1, 10000);
    QVERIFY(building().scenarios.empty());
}

// Scene ids come from the board's list: only one that can name a file in the
// scene folder reaches a path or a delete.
void TestScenarioService::unsafeSceneIdsTouchNoFile_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("safe");
    QTest::newRow("digits") << "15" << true;
    QTest::newRow("letters, - and _") << "a-B_7" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("parent folder") << "../SmartScenes/1" << false;
    QTest::newRow("slash") << "1/2" << false;
    QTest::newRow("drive") << "0:" << false;
    QTest::newRow("space") << "1 2" << false;
    QTest::newRow("too long") << QString(65, u'1') << false;
}

void TestScenarioService::unsafeSceneIdsTouchNoFile()
{
    QFETCH(QString, id);
    QFETCH(bool, safe);
    QCOMPARE(Scenario::isSafeId(id), safe);
    if (safe)
        return;
    QVERIFY(startHome());
    const std::size_t mark = m_home->log().size();
    QVERIFY(!service().remove(kBuilding, id));
    QVERIFY(!service().editScene(kBuilding, id));
    // An empty id is a new scene's: it gets one of its own.
    if (!id.isEmpty()) {
        building().currentScenario.id = id;
        QVERIFY(!service().save(kBuilding, QStringLiteral("x")));
    }
    QVERIFY(probe());
    QVERIFY(framesIn(mark, QStringLiteral("COMM_FTP_DELETE_FILES")).empty());
    QVERIFY(framesIn(mark, QStringLiteral("COMM_FTP_START")).empty());
}

void TestScenarioService::editReadsTheFileIntoSceneMode()
{
    QVERIFY(startHome());
    QVERIFY(probe()); // the board's report of every item
    QTRY_VERIFY_WITH_TIMEOUT(item(kLight).lastReport.contains("st"), 10000);
    QSignalSpy editing(&service(), &ScenarioService::editingStarted);
    QSignalSpy failed(&service(), &ScenarioService::loadFailed);
    QVERIFY(service().editScene(kBuilding, QStringLiteral("1")));
    QTRY_COMPARE_WITH_TIMEOUT(editing.count(), 1, 15000);
    QVERIFY(building().scenarioMode);
    QCOMPARE(building().currentScenario.name, QStringLiteral("Evening"));
    QCOMPARE(building().currentScenario.packets.size(), std::size_t(2));
    QCOMPARE(lightState(), 1); // replayed into the items
    // A scene the board does not have changes nothing.
    QVERIFY(service().editScene(kBuilding, QStringLiteral("9")));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 15000);
    QCOMPARE(building().currentScenario.name, QStringLiteral("Evening"));
    // Removing a replayed step shows the item as the board last reported it.
    building().currentScenario.removePackets(item(kLight));
    QCOMPARE(lightState(), 0);
}

// Views listen to the list and go away in any number and order. A listener's
// connection lock is picked from a small pool by address, so among a few
// hundred some share the service's: none of them may block going away, and
// the list still reaches whoever listens afterwards.
void TestScenarioService::listenersComeAndGo()
{
    QVERIFY(startHome(Json{{"scenes", Json::array({kEvening})}}));
    {
        std::vector<std::unique_ptr<QObject>> views;
        for (int i = 0; i < 400; ++i) {
            views.push_back(std::make_unique<QObject>());
            connect(&service(), &ScenarioService::listed, views.back().get(), [] {});
        }
    }
    QCoreApplication::processEvents();
    QSignalSpy listed(&service(), &ScenarioService::listed);
    building().scenarios.clear();
    QVERIFY(service().requestList(kBuilding));
    QTRY_COMPARE_WITH_TIMEOUT(listed.count(), 1, 10000);
    QCOMPARE(building().scenarios.size(), std::size_t(1));
}

QTEST_GUILESS_MAIN(TestScenarioService)
#include "tst_scenario_service.moc"
