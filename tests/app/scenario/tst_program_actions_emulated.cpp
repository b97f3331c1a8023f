// A program holding one action of every kind, each made through its action
// dialog's rules, written to the board emulator on loopback and read back:
// the file holds what the dialogs made, unchanged.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "models/building.h"
#include "models/knx_device.h"
#include "models/region.h"
#include "models/scenario/smart_scenario.h"
#include "models/scenario/smart_scenario/then.h"
#include "models/scenario/smart_scenario/time_condition.h"
#include "models/user.h"
#include "scenario/music_step_views.h"
#include "scenario/program_action_views.h"
#include "services/session.h"
#include "services/smart_scenario_operations.h"
#include "support/emulated_home.h"
#include "support/fake_clock.h"
#include "support/test_session.h"

#include <QSignalSpy>
#include <QTest>

// Takes the eight action kinds of a program through a save to the emulated board and a load back.
// The test fills a home with the things the actions refer to, runs one ProgramActionEditor per
// kind on a bare record and collects the resulting JSON texts in order. They become the thenList
// of a program, which SmartScenarioOperations saves and then loads into a second object. The two
// lists are compared whole, then by a few values the editors had to supply.
class TestProgramActionsEmulated : public QObject
{
    Q_OBJECT
private slots:
    void everyKindReadsBackEqual()
    {
        TestSession session;
        EmulatedHome home(9, 11);
        QVERIFY2(home.start(Json::array()), qPrintable(home.error()));
        // The ids tie the records together: 101 is the light that gets a state, 102 the panel the
        // security action must find, 104 the player of both music steps and 105 the itemId of the
        // remote below.
        home.addItem(ItemTypes::SW_LIGHT, 101, 1, Json::object(), QStringLiteral("Lamp"));
        home.addItem(ItemTypes::Security, 102, 2, Json::object(), QStringLiteral("Panel"));
        home.addItem(ItemTypes::GSM_Module, 103, 3, Json::object(), QStringLiteral("SIM"));
        home.addItem(ItemTypes::MUSIC_PLAYER, 104, 4, Json::object(), QStringLiteral("Zone"));
        home.addItem(ItemTypes::UniversalIRRemote, 105, 5, Json::object(), QStringLiteral("IR"));
        QVERIFY(home.link());
        Building &b = *home.building();
        auto region = std::make_shared<Region>();
        region->id = 1;
        region->name = QStringLiteral("Hall");
        region->allowed = true;
        b.regions.push_back(region);
        // The message action starts with id 0 and is expected back with 1001, though no step sets
        // it; the value comes from this user data.
        b.user_id = 1001;
        auto owner = std::make_shared<User>();
        owner->id = 1001;
        owner->name = QStringLiteral("Owner");
        b.users.push_back(owner);
        b.scenarios.push_back(Scenario::fromJson(Json{{"id", "3500"}, {"name", "Evening"}}));
        b.remotes.remotes = std::vector<Json>{Json::parse(R"({"id":"9001","itemId":105,"viewType":1,
            "typeName":"","brand":"","brandId":0,"frameId":0,"frameName":"","name":"TV","regionId":1,
            "buildingId":9,"freq":38000,"version":0,"learn":false,"loaded":false,"bits":32,"hasFooter":true,
            "header":[9000,4500],"one":[560,1690],"zero":[560,560],"footer":[560],"type":"IR","ac":false,
            "isRaw":false,"deepLearn":true,"acButtons":[],"code":{"power":[],"temp":[],"buttons":[],"mode":0,
            "fan":0},"rows":[{"align":"center","layouts":[{"id":"1","type":"Power","flex":4,"buttonText":"",
            "keys":[{"id":501,"layId":0,"v":2,"tag":"Power","data":[32,223,16,239]}]}]}]})")};

        QStringList made;
        // Each call uses a new editor, so nothing carries over from one kind to the next. The
        // building id is set before the record, and the steps run last.
        auto edit = [&](const char *fresh, const std::function<void(ProgramActionEditor &)> &steps) {
            ProgramActionEditor e(session);
            e.setBuildingId(b.id);
            e.setJson(QString::fromUtf8(fresh));
            steps(e);
            made << e.json();
        };
        edit(R"({"id":"","delay":0,"type":1})", [](ProgramActionEditor &e) { e.chooseScene(QStringLiteral("3500")); });
        edit(R"({"message":"","id":0,"type":2,"delay":0})",
             [](ProgramActionEditor &e) { e.setMessage(QStringLiteral("در باز است")); });
        // No step names the panel: the record goes in with id 0 and mode 1 and must come out with
        // id 102 and mode 2.
        edit(R"({"id":0,"mode":1,"type":3,"delay":0})", [](ProgramActionEditor &e) {
            e.setSecurityMode(2);
            e.confirmSecurity();
        });
        edit(R"({"items":[],"type":4,"delay":0})", [](ProgramActionEditor &e) {
            e.setItemChecked(101, true);
            e.setItemState(101, 2);
        });
        edit(R"({"id":0,"type":5,"delay":0})", [](ProgramActionEditor &) {});
        // Two editors share this kind: newStep hands the step's JSON to a MusicStepEditor for the
        // same building and player, and done() returns the finished step for setMusic, which can
        // refuse it.
        edit(R"({"type":6})", [&](ProgramActionEditor &e) {
            MusicStepEditor step(session);
            step.setBuildingId(b.id);
            step.setPlayerId(104);
            step.setJson(e.newStep(104));
            step.setPlaylist(12);
            step.setSlider(20);
            QVERIFY(e.setMusic(step.done()));
        });
        edit(R"({"remoteId":"","remoteName":"","remoteButtonName":"","command":null,"type":7,"delay":0})",
             [](ProgramActionEditor &e) {
                 e.selectRemote(QStringLiteral("9001"));
                 // The remote above has one row, one layout and one key, so 0, 0, 0 can only mean
                 // that key. The command starts as null and must come back with duration 3000.
                 QVERIFY(e.pressKey(0, 0, 0, true));
             });
        edit(R"({"type":8})", [&](ProgramActionEditor &e) {
            MusicStepEditor step(session);
            step.setBuildingId(b.id);
            step.setPlayerId(104);
            step.setVolumeOnly(true);
            step.setJson(e.newStep(104));
            QVERIFY(e.setMusic(step.done()));
        });
        QCOMPARE(made.size(), 8);

        auto program = std::make_shared<SmartScenario>();
        program->name = QStringLiteral("Every action");
        program->triggers.push_back(std::make_shared<TimeCondition>());
        for (const QString &text : made)
            program->thenList.push_back(Then::fromJson(json::parse(text).value_or(Json())));
        FakeClock ids(1'700'000'400'000);
        SmartScenarioOperations ops(ids);
        // QSignalSpy::wait counts only signals that arrive while it waits, so saved and loaded
        // must come through the event loop after save() and load() have returned.
        QSignalSpy saved(&ops, &SmartScenarioOperations::saved);
        QSignalSpy loaded(&ops, &SmartScenarioOperations::loaded);
        const std::shared_ptr<KnxDevice> board = b.getDevice();
        QVERIFY(board);
        QVERIFY(ops.save(program, board));
        QVERIFY(saved.wait(10000));

        auto again = std::make_shared<SmartScenario>();
        // The test never sets an id on program itself, so it is copied only after the save.
        // Nothing else is copied, so the actions in again can come only from the load.
        again->id = program->id;
        QVERIFY(ops.load(again, board));
        QVERIFY(loaded.wait(10000));
        const Json written = program->toJson().at("thenList");
        const Json read = again->toJson().at("thenList");
        QCOMPARE(QString::fromStdString(json::dump(read)), QString::fromStdString(json::dump(written)));
        QCOMPARE(read.size(), std::size_t(8));
        // A position is the type minus one, as the edits ran from type 1 to type 8: at(1) is the
        // message and at(6) the remote key.
        QCOMPARE(read.at(1).at("id"), 1001);
        QCOMPARE(read.at(2), Json::parse(R"({"id":102,"mode":2,"type":3,"delay":0})"));
        QCOMPARE(read.at(6).at("command").at("duration"), 3000);
        QCOMPARE(read.at(7).at("music").at("playState"), 10);
    }
};

QTEST_MAIN(TestProgramActionsEmulated)
#include "tst_program_actions_emulated.moc"
