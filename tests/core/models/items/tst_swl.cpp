// The switched light on the main road: what a tap, a long press and the
// group/sensor actions send, that sending changes nothing until the board
// reports, and the scene marks of its tile.

#include "models/building.h"
#include "models/communications/commands/telegrams/telegram_command.h"
#include "models/items/swl/swl.h"
#include "support/kind_fixture.h"
#include "widgets/dialog_requests.h"
#include "widgets/tile_marks.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

// Drives one light along the path its board traffic takes: a user action leaves JSON packets in
// the fixture's record of sent packets, and the light's state is expected to move when
// onUpdateItem() is fed a report. One fixture serves the whole run, so init() clears that record,
// stops recording and resets the light before each test and each data row. Tests that push an
// extra item into the building pop it again themselves. The scene tests fill currentScenario by
// hand and then ask TileMarks what is marked while scenarioMode is on.
constexpr int kBuilding = 7;
constexpr int kLight = 12;

// The result is dereferenced directly, so the text must be valid JSON.
Json parse(const char *text) { return *json::parse(std::string(text)); }

} // namespace

class TestSwl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void tap_data();
    void tap();
    void longPress();
    void longPressWhileRecording();
    void onOff();
    void sensor_data();
    void sensor();
    void reports();
    void stateValue();
    void tileMarks();
    void musicMarks();
    void remoteMarks();

private:
    std::vector<std::string> sentPackets() const { return m_f->sentPackets(); }
    // Item 12 must already be in the building, so this works only after initTestCase(). The cast
    // to a reference throws std::bad_cast if the item is of another kind.
    Swl &light() { return dynamic_cast<Swl &>(*m_f->building->findItem(kLight)); }

    // Optional, so that the fixture is built in initTestCase() and destroyed in cleanupTestCase()
    // instead of living as long as the test object.
    std::optional<KindFixture> m_f; // building 7, board 3, lights 12 and 13
};

void TestSwl::initTestCase()
{
    m_f.emplace(kBuilding);
    m_f->addItem(ItemTypes::SW_LIGHT, kLight, 1);
    m_f->addItem(ItemTypes::SW_LIGHT, 13, 2);
}

void TestSwl::init()
{
    m_f->clearSent();
    m_f->building->scenarioMode = false;
    // Drops packets and music steps left by an earlier scene test.
    m_f->building->currentScenario = Scenario();
    // Overwrites the light's whole state with defaults, so that a sensor, a schedule or names
    // reported in one test do not reach the next. The sensor row with the empty report "{}" relies
    // on this.
    light().fields() = SwlState{};
}

void TestSwl::cleanupTestCase() { m_f.reset(); }

void TestSwl::tap_data()
{
    QTest::addColumn<int>("st");
    QTest::addColumn<QString>("sent");
    QTest::newRow("on switches off") << 1 << R"({"id":12,"com":2,"st":0})";
    QTest::newRow("off switches on") << 0 << R"({"id":12,"com":2,"st":1})";
    // A tap takes exactly 1 as on: 1 sends 0, while 0 and 2 both send 1.
    QTest::newRow("any other value switches on") << 2 << R"({"id":12,"com":2,"st":1})";
}

void TestSwl::tap()
{
    QFETCH(int, st);
    QFETCH(QString, sent);
    // The qualified name reaches the data field; plain st on the light is the accessor st().
    light().SwlState::st = st;
    light().onClick();
    QCOMPARE(sentPackets(), std::vector<std::string>{sent.toStdString()});
    // Nothing changes until the board reports.
    QCOMPARE(light().st(), st);
    // The report decides the state, not the request: in the first row the packet asked for 0, yet
    // st is 1 because the board says so.
    light().onUpdateItem(parse(R"({"id":12,"st":1})"));
    QCOMPARE(light().st(), 1);
}

void TestSwl::longPress()
{
    // The spy records only what is emitted after it is connected, so it must exist before the long
    // press.
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    light().onLongClick();
    // The order of the two packets is checked too. The extra parentheses keep the comma inside the
    // braces from splitting the macro's arguments.
    QCOMPARE(sentPackets(), (std::vector<std::string>{R"({"id":12,"com":7})", R"({"id":12,"com":29})"}));
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toInt(), kBuilding);
    QCOMPARE(requests.at(0).at(1).toInt(), kLight);
    // The kind asks for its dialog; which view that is, is not the core's business.
    QVERIFY(requests.at(0).at(2).toMap().isEmpty());
}

void TestSwl::longPressWhileRecording()
{
    // Questions to the board are no scene steps: nothing is sent (or recorded),
    // the dialog still opens.
    m_f->building->scenarioMode = true;
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    light().onLongClick();
    QVERIFY(m_f->sent().empty());
    QCOMPARE(requests.count(), 1);
}

void TestSwl::onOff()
{
    const std::unique_ptr<TelegramCommand> on = light().getOnOffCommand(true);
    // getOnOffCommand() only builds the telegram and hands its ownership to the caller;
    // sendOnOff() below is the call that sends.
    QVERIFY(m_f->sent().empty());
    QCOMPARE(json::dump(on->toJson()), std::string(R"({"id":12,"com":2,"st":1})"));
    light().sendOnOff(false);
    QCOMPARE(sentPackets(), std::vector<std::string>{R"({"id":12,"com":2,"st":0})"});
}

void TestSwl::sensor_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("sensorId");   // -1: not given
    QTest::addColumn<int>("status");     // -1: not given
    QTest::addColumn<int>("timeout");    // -1: not given
    QTest::addColumn<QString>("sent");
    // Sensor id 0 means no sensor. The hold time is not given, so 2000 is taken from the last
    // report.
    QTest::newRow("unbind") << R"({"sen":{"id":4,"st":1,"timeout":2000}})" << 0 << -1 << -1
                            << R"({"id":12,"com":13,"sen":{"id":0,"st":1,"timeout":2000}})";
    // Choosing a sensor sends it switched on: the status given here is 0, yet st 1 goes out with
    // id 7.
    QTest::newRow("choose keeps the hold time") << "{}" << 7 << 0 << 30000
                                                 << R"({"id":12,"com":13,"sen":{"id":7,"st":1,"timeout":30000}})";
    // Without a sensor id the given status is used as it is: st 0 comes from the change, id 4 and
    // timeout 2000 from the report.
    QTest::newRow("status only") << R"({"sen":{"id":4,"st":1,"timeout":2000}})" << -1 << 0 << -1
                                 << R"({"id":12,"com":13,"sen":{"id":4,"st":0,"timeout":2000}})";
}

void TestSwl::sensor()
{
    QFETCH(QString, report);
    QFETCH(int, sensorId);
    QFETCH(int, status);
    QFETCH(int, timeout);
    QFETCH(QString, sent);
    light().onUpdateItem(*json::parse(report.toStdString()));
    // A copy taken before sending, so that the last comparison can show that the command left the
    // light's own sensor alone.
    const SwlSensor before = light().sen;
    SensorChange change;
    // Zero is a real value in these columns (id 0 unbinds, status 0 is off), so only a negative
    // number leaves the field of the change unset.
    if (sensorId >= 0)
        change.sensorId = sensorId;
    if (status >= 0)
        change.status = status != 0;
    if (timeout >= 0)
        change.timeout = timeout;
    light().sendSetSensorCommand(change);
    QCOMPARE(sentPackets(), std::vector<std::string>{sent.toStdString()});
    QCOMPARE(json::dump(light().sen.toJson()), json::dump(before.toJson())); // until the board reports
}

void TestSwl::reports()
{
    int redraws = 0;
    QObject view; // the view: its end ends the redraws
    QObject::connect(&light(), &Item::stateChanged, &view, [&redraws] { ++redraws; });
    light().onUpdateItem(parse(R"({"reset":1,"st":1})"));
    QCOMPARE(light().st(), 1);
    light().onUpdateItem(parse(R"({"sen":{"id":0,"st":1,"timeout":5000}})"));
    // With sensor id 0 the reported st 1 is read as 0, while the timeout is still taken over.
    QCOMPARE(light().sen.st, 0);
    QCOMPARE(light().sen.timeout, 5000);
    light().onUpdateItem(parse(R"({"schedule":{"list":["a","b"]}})"));
    QCOMPARE(light().schedules.size(), std::size_t(2));
    // A list of names fills schedules and does not create a current schedule.
    QVERIFY(!light().schedule);
    light().onUpdateItem(parse(
        R"({"schedule":{"name":"n","days":3,"hasNext":false,"isOn":true,"first":{"sen":0,"type":0,"sign":0,"minutes":60,"key":0,"st":1}}})"));
    QCOMPARE(light().schedules.size(), std::size_t(2)); // a record without "list" keeps the names
    QVERIFY(light().schedule && light().schedule->name == QStringLiteral("n"));
    // One redraw for each of the four reports so far, the one with "reset" included.
    QCOMPARE(redraws, 4);
    // A value of the wrong type: no redraw.
    light().onUpdateItem(parse(R"({"st":"on"})"));
    QCOMPARE(redraws, 4);
    QCOMPARE(light().st(), 1);
}

void TestSwl::stateValue()
{
    // The views read the light's state as one value, never through the item.
    light().onUpdateItem(parse(R"({"st":2,"sen":{"id":4,"st":1,"timeout":2000},"schedule":{"list":["a","b"]}})"));
    const QVariant state = light().stateValue();
    QCOMPARE(state.metaType(), QMetaType::fromType<SwlState>());
    const QMetaObject *meta = state.metaType().metaObject();
    QVERIFY(meta);
    // Reads a property from the copy held in state, not from the light. An unknown name gives an
    // invalid QVariant, which then fails the comparisons below.
    auto property = [&](const char *name) {
        const int index = meta->indexOfProperty(name);
        return index < 0 ? QVariant() : meta->property(index).readOnGadget(state.constData());
    };
    QCOMPARE(property("st").toInt(), 2);
    // The value 2 reads as on here, although a tap at 2 sends st 1.
    QCOMPARE(property("on").toBool(), true);
    QCOMPARE(property("scheduleNames").toStringList(), (QStringList{"a", "b"}));
    const QVariant sen = property("sen");
    QCOMPARE(sen.metaType(), QMetaType::fromType<SwlSensor>());
    const QMetaObject *senMeta = sen.metaType().metaObject();
    QVERIFY(senMeta);
    QCOMPARE(senMeta->property(senMeta->indexOfProperty("timeout")).readOnGadget(sen.constData()).toInt(), 2000);
    QCOMPARE(senMeta->property(senMeta->indexOfProperty("id")).readOnGadget(sen.constData()).toInt(), 4);
    // A copy: later reports do not change a value already handed out.
    light().onUpdateItem(parse(R"({"st":0})"));
    // The lambda still reads the old copy, so it gives 2, while a fresh stateValue() gives 0.
    QCOMPARE(property("st").toInt(), 2);
    QCOMPARE(light().stateValue().value<SwlState>().st, 0);
}

void TestSwl::tileMarks()
{
    m_f->building->currentScenario.packets = {parse(R"({"id":12,"com":2,"st":1})"),
                                              parse(R"({"id":13,"com":2,"st":0})")};
    // The step for light 12 is already in the scene, but no mark is shown while scenarioMode is
    // off.
    QVERIFY(!TileMarks::hasScenarioCommand(light())); // not recording
    m_f->building->scenarioMode = true;
    QVERIFY(TileMarks::hasScenarioCommand(light()));
    int redraws = 0;
    QObject view; // the view: its end ends the redraws
    QObject::connect(&light(), &Item::stateChanged, &view, [&redraws] { ++redraws; });
    TileMarks::removeScenarioCommand(light());
    QVERIFY(!TileMarks::hasScenarioCommand(light()));
    // Removal goes by item id: the step of light 13 stays, which leaves one packet.
    QVERIFY(TileMarks::hasScenarioCommand(*m_f->building->findItem(13)));
    QCOMPARE(m_f->building->currentScenario.packets.size(), std::size_t(1));
    // At least one redraw is required, so that the tile loses its mark; the exact number is left
    // open.
    QVERIFY(redraws >= 1);
}

void TestSwl::musicMarks()
{
    // The last argument is the port, 2, which the music steps below share.
    auto player = m_f->make(ItemTypes::MUSIC_PLAYER, 40, 2);
    QVERIFY(player);
    QCOMPARE(player->kind(), std::optional<ItemTypes>(ItemTypes::MUSIC_PLAYER));
    m_f->building->items.push_back(player);
    m_f->building->scenarioMode = true;
    // Another player's step on the same port marks this one too.
    ScenarioMusic other;
    other.id = 41;
    other.port = 2;
    m_f->building->currentScenario.syncMusic(other);
    QVERIFY(TileMarks::hasScenarioCommand(*player));
    // Removing takes only this player's steps: the other player's stays.
    TileMarks::removeScenarioCommand(*player);
    // Still marked, because the step of player 41 on port 2 remains.
    QVERIFY(TileMarks::hasScenarioCommand(*player));
    ScenarioMusic own;
    own.id = 40;
    own.port = 2;
    m_f->building->currentScenario.syncMusic(own);
    TileMarks::removeScenarioCommand(*player);
    QCOMPARE(m_f->building->currentScenario.music.size(), std::size_t(1));
    QCOMPARE(m_f->building->currentScenario.music[0].id, 41);
    // The id list must shrink together with the music steps: 40 is gone from both and 41 is left
    // in both.
    QCOMPARE(m_f->building->currentScenario.hasMusic, std::vector<int>{41});
    m_f->building->items.pop_back();
}

// A stored remote is marked while a recorded key step names it; taking it
// out removes every step of that remote and nothing else, and only while
// recording.
void TestSwl::remoteMarks()
{
    Building &b = *m_f->building;
    b.items.push_back(m_f->make(ItemTypes::UniversalIRRemote, 50, 3));
    // Two key steps of one remote with a step of the light between them, so that removal has to
    // skip over a step it must keep. The packets hold remoteId as a number, while TileMarks is
    // asked with text.
    b.currentScenario.packets = {parse(R"({"id":50,"com":1,"keyId":1,"remoteId":3200001})"),
                                 parse(R"({"id":12,"com":2,"st":1})"),
                                 parse(R"({"id":50,"com":1,"keyId":2,"remoteId":3200001})")};
    QVERIFY(!TileMarks::remoteInScene(b, QStringLiteral("3200001"))); // not recording
    QVERIFY(!TileMarks::removeRemote(b, QStringLiteral("3200001")));
    QCOMPARE(b.currentScenario.packets.size(), std::size_t(3));
    b.scenarioMode = true;
    QVERIFY(TileMarks::remoteInScene(b, QStringLiteral("3200001")));
    QVERIFY(!TileMarks::remoteInScene(b, QStringLiteral("3200002")));
    // Text that is not a number matches no recorded remote.
    QVERIFY(!TileMarks::remoteInScene(b, QStringLiteral("TV")));
    QVERIFY(TileMarks::removeRemote(b, QStringLiteral("3200001")));
    QVERIFY(!TileMarks::remoteInScene(b, QStringLiteral("3200001")));
    QCOMPARE(b.currentScenario.packets.size(), std::size_t(1));
    QVERIFY(TileMarks::hasScenarioCommand(light()));
    // The result tells whether a step was removed: the second call finds none left and returns
    // false.
    QVERIFY(!TileMarks::removeRemote(b, QStringLiteral("3200001")));
    b.items.pop_back();
}

// Runs with a QCoreApplication and no GUI. The moc output is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestSwl)
#include "tst_swl.moc"
