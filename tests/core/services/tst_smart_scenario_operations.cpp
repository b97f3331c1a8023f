// Programs against the board emulator on loopback: the list in pages into
// the building, a program file read into a listed program, edited and written
// back, a new program saved under its clock id, a switch echoed through the
// views in order, a deleted program gone from the list, and a save the board
// refuses reported as a failure with the edits kept. The demo home's
// programs read and write back as the emulator keeps them.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/ftp/ftp_data.h"
#include "models/knx_device.h"
#include "models/scenario/smart_scenario.h"
#include "models/scenario/smart_scenario/then_security.h"
#include "models/scenario/smart_scenario/time_condition.h"
#include "services/managers/service_manager.h"
#include "services/session.h"
#include "services/smart_scenario_operations.h"
#include "support/emulated_home.h"
#include "support/fake_clock.h"
#include "support/test_session.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {
Json parsed(const char *text) { return Json::parse(text); }
QString text(const Json &j) { return QString::fromStdString(json::dump(j)); }

const char *kRepeat =
    R"({"mode":1,"repeatType":2,"everySomeDays":1,"timeout":600,"days":31,"dateList":[],"from":0,"to":0,"interval":0,"startTime":1700000000})";

// Two programs as the board lists them: one switched off with a file, one
// ready with a file.
Json boardPrograms()
{
    Json off = parsed(R"({"id":"1700000101","name":"Lights","index":4,"delay":0,"active":0,
        "triggers":[{"min1":420,"min2":0,"sp1":0,"sp2":0,"type1":1,"type2":1,"type":1,"ut":false,"between":false}],
        "conditions":[],"thenList":[{"items":[{"id":101,"st":1}],"type":4,"delay":0}]})");
    off["repeat"] = parsed(kRepeat);
    Json ready = parsed(R"({"id":"1700000102","name":"Alarm","index":5,"delay":0,"active":1,
        "triggers":[{"type":77,"future":true}],"conditions":[],"thenList":[{"type":30,"what":"new"}]})");
    ready["repeat"] = parsed(kRepeat);
    return Json::array({off, ready});
}

std::shared_ptr<SmartScenario> listed(Building &b, const QString &id)
{
    for (const auto &p : b.smartScenarios)
        if (p && p->id == id)
            return p;
    return nullptr;
}

QStringList listedIds(const Building &b)
{
    QStringList ids;
    for (const auto &p : b.smartScenarios)
        ids << p->id;
    return ids;
}
} // namespace

class TestSmartScenarioOperations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emulatorRoundTrip();
    void refusedSaveKeepsTheEdits();
    void fileWithAnotherIdKeepsTheListsId();
    void unsafeIdsTouchNoFile();
    void changeStateSends_data();
    void changeStateSends();
    void demoProgramsReadBack();
};

void TestSmartScenarioOperations::emulatorRoundTrip()
{
    TestSession session;
    EmulatedHome home(1, 11);
    QVERIFY2(home.start(Json::array(), Json::object(), Json{{"programs", boardPrograms()}, {"pageSize", 1}}),
             qPrintable(home.error()));
    QVERIFY(home.link());
    Building &building = *home.building();
    const std::shared_ptr<KnxDevice> board = building.getDevice();
    QVERIFY(board);
    FakeClock ids(1'700'000'300'500);
    SmartScenarioOperations ops(ids);
    ScenarioManagement &replies = *session.replies().scenarioManagement;
    int lists = 0;
    QStringList heard;
    QObject firstView, secondView;
    connect(&replies, &ScenarioManagement::programsListed, &firstView, [&](int b) {
        QCOMPARE(b, 1);
        ++lists;
    });
    connect(&replies, &ScenarioManagement::programStateChanged, &firstView,
            [&](int, int id, int active) { heard << QStringLiteral("first %1:%2").arg(id).arg(active); });
    connect(&replies, &ScenarioManagement::programStateChanged, &secondView,
            [&](int, int id, int active) { heard << QStringLiteral("second %1:%2").arg(id).arg(active); });

    // The list, two pages of one.
    ops.requestList(*board);
    QVERIFY(QTest::qWaitFor([&] { return lists == 1; }, 10000));
    QCOMPARE(listedIds(building), (QStringList{"1700000101", "1700000102"}));
    const std::shared_ptr<SmartScenario> lights = listed(building, QStringLiteral("1700000101"));
    QCOMPARE(lights->active, 0);

    // Read from its file (the run state stays the list's), edited, written.
    lights->triggers.clear();
    QSignalSpy loaded(&ops, &SmartScenarioOperations::loaded);
    QVERIFY(ops.load(lights, board));
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.at(0).at(0).toString(), QStringLiteral("1700000101"));
    QCOMPARE(lights->active, 0);
    QCOMPARE(lights->index, 4);
    QVERIFY(std::dynamic_pointer_cast<TimeCondition>(lights->triggers.at(0)));
    QCOMPARE(lights->repeat.timeout, 600);

    lights->name = QStringLiteral("چراغ‌ها");
    auto arm = std::make_shared<ThenSecurity>();
    arm->id = 119;
    arm->delay = 1500;
    lights->thenList.push_back(arm);
    QSignalSpy saved(&ops, &SmartScenarioOperations::saved);
    QSignalSpy failed(&ops, &SmartScenarioOperations::saveFailed);
    QVERIFY(ops.save(lights, board));
    QCOMPARE(lights->active, 1); // ready to run once written
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.at(0).at(0).toString(), QStringLiteral("1700000101"));
    QCOMPARE(failed.count(), 0);
    // The list is asked for again after the save.
    QVERIFY(QTest::qWaitFor([&] { return lists == 2; }, 10000));

    auto again = std::make_shared<SmartScenario>();
    again->id = QStringLiteral("1700000101");
    QVERIFY(ops.load(again, board));
    QVERIFY(QTest::qWaitFor([&] { return loaded.count() == 2; }, 10000));
    QCOMPARE(text(again->toJson()), text(lights->toJson()));

    // A program of a newer board keeps what this client does not know.
    const std::shared_ptr<SmartScenario> alarm = listed(building, QStringLiteral("1700000102"));
    QVERIFY(ops.load(alarm, board));
    QVERIFY(QTest::qWaitFor([&] { return loaded.count() == 3; }, 10000));
    QVERIFY(ops.save(alarm, board));
    QVERIFY(QTest::qWaitFor([&] { return saved.count() == 2; }, 10000));
    auto alarmAgain = std::make_shared<SmartScenario>();
    alarmAgain->id = alarm->id;
    QVERIFY(ops.load(alarmAgain, board));
    QVERIFY(QTest::qWaitFor([&] { return loaded.count() == 4; }, 10000));
    QCOMPARE(text(alarmAgain->toJson().at("triggers")), QStringLiteral(R"([{"type":77,"future":true}])"));
    QCOMPARE(text(alarmAgain->toJson().at("thenList")), QStringLiteral(R"([{"type":30,"what":"new"}])"));

    // A new program takes the clock's whole seconds as its id.
    auto fresh = std::make_shared<SmartScenario>();
    fresh->name = QStringLiteral("New");
    fresh->active = 0;
    QVERIFY(ops.save(fresh, board));
    QCOMPARE(fresh->id, QStringLiteral("1700000300"));
    QVERIFY(QTest::qWaitFor([&] { return saved.count() == 3; }, 10000));
    QVERIFY(QTest::qWaitFor([&] { return listedIds(building).contains(QStringLiteral("1700000300")); }, 10000));
    QCOMPARE(listed(building, QStringLiteral("1700000300"))->active, 1);

    // Switched off: the board's echo sets the state, both views hear in order.
    const int listsBefore = lists;
    const std::shared_ptr<SmartScenario> listedFresh = listed(building, QStringLiteral("1700000300"));
    ops.changeState(*listedFresh, *board);
    QVERIFY(QTest::qWaitFor([&] { return heard.size() == 2; }, 10000));
    QCOMPARE(heard, (QStringList{"first 1700000300:0", "second 1700000300:0"}));
    QCOMPARE(listedFresh->active, 0);
    ops.changeState(*listedFresh, *board);
    QVERIFY(QTest::qWaitFor([&] { return heard.size() == 4; }, 10000));
    QCOMPARE(listedFresh->active, 1);

    // Deleted: gone from the board's list and its files.
    QVERIFY(ops.remove(*listedFresh, *board));
    ops.requestList(*board);
    QVERIFY(QTest::qWaitFor([&] { return lists > listsBefore; }, 10000));
    QVERIFY(QTest::qWaitFor([&] { return !listedIds(building).contains(QStringLiteral("1700000300")); }, 10000));
    QSignalSpy loadFailed(&ops, &SmartScenarioOperations::loadFailed);
    QVERIFY(ops.load(listedFresh, board));
    QVERIFY(loadFailed.wait(10000));
    QCOMPARE(listedFresh->name, QStringLiteral("New"));
}

// The board refuses the file (too large for it): no completion, a failure
// with the board's code, the program as edited, and the list asked for.
// A file whose own "id" is another (copied on the board, say) still opens
// as the program the list names: the views find it by the list's id.
void TestSmartScenarioOperations::fileWithAnotherIdKeepsTheListsId()
{
    TestSession session;
    EmulatedHome home(1, 11);
    Json copied = boardPrograms().at(0);
    copied["id"] = "99";
    copied["name"] = "Copied";
    const Json files{{"/0:/SmartScenes/1700000101", json::dump(copied)}};
    QVERIFY2(home.start(Json::array(), files, Json{{"programs", boardPrograms()}}), qPrintable(home.error()));
    QVERIFY(home.link());
    const std::shared_ptr<KnxDevice> board = home.building()->getDevice();
    QVERIFY(board);
    FakeClock ids(1'700'000'300'500);
    SmartScenarioOperations ops(ids);
    auto program = std::make_shared<SmartScenario>();
    program->id = QStringLiteral("1700000101");
    QSignalSpy loaded(&ops, &SmartScenarioOperations::loaded);
    QVERIFY(ops.load(program, board));
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.at(0).at(0).toString(), QStringLiteral("1700000101"));
    QCOMPARE(program->id, QStringLiteral("1700000101"));
    QCOMPARE(program->name, QStringLiteral("Copied"));
}

void TestSmartScenarioOperations::refusedSaveKeepsTheEdits()
{
    TestSession session;
    EmulatedHome home(1, 11);
    QVERIFY2(home.start(Json::array()), qPrintable(home.error()));
    QVERIFY(home.link());
    const std::shared_ptr<KnxDevice> board = home.building()->getDevice();
    FakeClock ids;
    SmartScenarioOperations ops(ids);
    QSignalSpy saved(&ops, &SmartScenarioOperations::saved);
    QSignalSpy failed(&ops, &SmartScenarioOperations::saveFailed);
    auto big = std::make_shared<SmartScenario>();
    big->id = QStringLiteral("1700000400");
    big->name = QString(17 * 1024 * 1024, QLatin1Char('x'));
    QVERIFY(ops.save(big, board));
    QVERIFY(failed.wait(20000));
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("1700000400"));
    QCOMPARE(failed.at(0).at(1).toInt(), 2);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(big->name.size(), 17 * 1024 * 1024);
    QVERIFY(QTest::qWaitFor([&] {
        for (const Json &l : home.log())
            if (l.value("event", "") == "frame" && l.value("dir", "") == "in"
                && l.value("type", "") == "COMM_BR_GET_SMART_SCENES")
                return true;
        return false;
    }, 10000));

    // A remote action without its key cannot be written: nothing is sent.
    auto remote = std::make_shared<SmartScenario>();
    remote->thenList.push_back(Then::fromJson(parsed(R"({"type":7,"remoteId":"r","remoteName":"n","remoteButtonName":"b"})")));
    QVERIFY(!ops.save(remote, board));
    QCOMPARE(failed.count(), 2);
    QCOMPARE(failed.at(1).at(1).toInt(), SmartScenarioOperations::kNotWritable);
    QVERIFY(remote->id.isEmpty());
    QVERIFY(!session.transfers().pending(QStringLiteral("/0:/SmartScenes/1700000000"), *board));
}

void TestSmartScenarioOperations::unsafeIdsTouchNoFile()
{
    TestSession session;
    EmulatedHome home(1, 11);
    QVERIFY2(home.start(Json::array()), qPrintable(home.error()));
    QVERIFY(home.link());
    const std::shared_ptr<KnxDevice> board = home.building()->getDevice();
    FakeClock ids;
    SmartScenarioOperations ops(ids);
    auto p = std::make_shared<SmartScenario>();
    p->id = QStringLiteral("../Scenes/1700000001");
    QVERIFY(!ops.save(p, board));
    QVERIFY(!ops.load(p, board));
    QVERIFY(!ops.remove(*p, *board));
    QVERIFY(session.transfers().empty());
    QCOMPARE(p->active, 1);
}

void TestSmartScenarioOperations::changeStateSends_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("sent"); // "id active"
    QTest::newRow("off to on") << "1700000101" << 0 << "1700000101 1";
    QTest::newRow("ready to off") << "5" << 1 << "5 0";
    QTest::newRow("waiting to off") << "5" << 2 << "5 0";
    QTest::newRow("not today to off") << "5" << 3 << "5 0";
    QTest::newRow("unknown state to off") << "5" << -4 << "5 0";
    QTest::newRow("id not a number") << "abc" << 0 << "0 1";
}

// What goes to the board; the program itself waits for the board's answer.
void TestSmartScenarioOperations::changeStateSends()
{
    QFETCH(QString, id);
    QFETCH(int, active);
    QFETCH(QString, sent);
    TestSession session;
    EmulatedHome home(1, 11);
    QVERIFY2(home.start(Json::array()), qPrintable(home.error()));
    QVERIFY(home.link());
    QStringList bodies;
    session.links().setSink([&](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
        const Json body = c.toJson();
        bodies << QStringLiteral("%1 %2").arg(body.at("id").get<int>()).arg(body.at("active").get<int>());
    });
    FakeClock ids;
    SmartScenarioOperations ops(ids);
    SmartScenario p;
    p.id = id;
    p.active = active;
    ops.changeState(p, *home.building()->getDevice());
    QCOMPARE(bodies, QStringList{sent});
    QCOMPARE(p.active, active);
}

// Every program the demo home's board lists reads as this client's records
// and writes back as the board keeps its file.
void TestSmartScenarioOperations::demoProgramsReadBack()
{
    QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/board_description.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Json description = Json::parse(file.readAll().toStdString());
    int programs = 0;
    for (const Json &board : description.at("boards")) {
        for (const Json &entry : board.value("programs", Json::array())) {
            const std::shared_ptr<SmartScenario> p = SmartScenario::fromJson(entry);
            Json withoutState = entry;
            withoutState.erase("active");
            QCOMPARE(text(p->toJson()), text(withoutState));
            ++programs;
        }
    }
    QCOMPARE(programs, 3);
}

QTEST_GUILESS_MAIN(TestSmartScenarioOperations)
#include "tst_smart_scenario_operations.moc"
