// The switched light on the main road: what a tap, a long press and the
// group/sensor actions send, that sending changes nothing until the board
// reports, and the scene marks of its tile.

#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/commands/telegrams/telegram_command.h"
#include "models/communications/communication_manager.h"
#include "models/item_factory.h"
#include "models/items/swl/swl.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "widgets/dialog_requests.h"
#include "widgets/tile_marks.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kBuilding = 7;
constexpr int kBoard = 3;
constexpr int kLight = 12;

Json parse(const char *text) { return *json::parse(std::string(text)); }

std::shared_ptr<Item> make(int ot, int id, int on)
{
    Item plain;
    plain.id = id;
    plain.building_id = kBuilding;
    plain.device_id = kBoard;
    plain.on = on;
    return ItemFactories::build(*itemTypesFromOt(ot), plain);
}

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
    void tileMarks();
    void musicMarks();

private:
    std::vector<std::string> sentPackets() const;
    Swl &light() { return dynamic_cast<Swl &>(*m_building->findItem(kLight)); }

    std::shared_ptr<User> m_user;
    std::shared_ptr<Building> m_building;
    std::vector<Json> m_sent; // the packets of every COMM_BR_SEND_TELEGRAM sent
};

void TestSwl::initTestCase()
{
    m_user = std::make_shared<User>();
    m_user->id = 100;
    m_building = std::make_shared<Building>(QStringLiteral("Home"), kBuilding);
    m_building->devices.push_back(std::make_shared<KnxDevice>(0x1101, kBoard, QStringLiteral("B3")));
    m_building->items.push_back(make(1, kLight, 1));
    m_building->items.push_back(make(1, 13, 2));
    m_user->buildings.push_back(m_building);
    Auth::instance().setUser(m_user);
    CommunicationManager::instance().setSink([this](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
        const Json body = c.toJson();
        if (c.commandType() == CommandTypes::COMM_BR_SEND_TELEGRAM)
            for (const Json &p : body.at("packets"))
                m_sent.push_back(p);
    });
}

void TestSwl::init()
{
    m_sent.clear();
    m_building->scenarioMode = false;
    m_building->currentScenario = Json::object();
    light().fields() = SwlState{};
}

void TestSwl::cleanupTestCase()
{
    CommunicationManager::instance().setSink({});
    Auth::instance().setUser(nullptr);
}

std::vector<std::string> TestSwl::sentPackets() const
{
    std::vector<std::string> out;
    for (const Json &p : m_sent)
        out.push_back(json::dump(p));
    return out;
}

void TestSwl::tap_data()
{
    QTest::addColumn<int>("st");
    QTest::addColumn<QString>("sent");
    QTest::newRow("on switches off") << 1 << R"({"id":12,"com":2,"st":0})";
    QTest::newRow("off switches on") << 0 << R"({"id":12,"com":2,"st":1})";
    QTest::newRow("any other value switches on") << 2 << R"({"id":12,"com":2,"st":1})";
}

void TestSwl::tap()
{
    QFETCH(int, st);
    QFETCH(QString, sent);
    light().SwlState::st = st;
    light().onClick();
    QCOMPARE(sentPackets(), std::vector<std::string>{sent.toStdString()});
    // Nothing changes until the board reports.
    QCOMPARE(light().st(), st);
    light().onUpdateItem(parse(R"({"id":12,"st":1})"));
    QCOMPARE(light().st(), 1);
}

void TestSwl::longPress()
{
    QSignalSpy requests(&DialogRequests::instance(), &DialogRequests::dialogRequested);
    light().onLongClick();
    QCOMPARE(sentPackets(), (std::vector<std::string>{R"({"id":12,"com":7})", R"({"id":12,"com":29})"}));
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toInt(), kBuilding);
    QCOMPARE(requests.at(0).at(1).toInt(), kLight);
    QCOMPARE(requests.at(0).at(2).toString(), QStringLiteral("SwlDialog"));
}

void TestSwl::longPressWhileRecording()
{
    // Questions to the board are no scene steps: nothing is sent (or recorded),
    // the dialog still opens.
    m_building->scenarioMode = true;
    QSignalSpy requests(&DialogRequests::instance(), &DialogRequests::dialogRequested);
    light().onLongClick();
    QVERIFY(m_sent.empty());
    QCOMPARE(requests.count(), 1);
}

void TestSwl::onOff()
{
    const std::unique_ptr<TelegramCommand> on = light().getOnOffCommand(true);
    QVERIFY(m_sent.empty());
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
    QTest::newRow("unbind") << R"({"sen":{"id":4,"st":1,"timeout":2000}})" << 0 << -1 << -1
                            << R"({"id":12,"com":13,"sen":{"id":0,"st":1,"timeout":2000}})";
    QTest::newRow("choose keeps the hold time") << "{}" << 7 << 0 << 30000
                                                 << R"({"id":12,"com":13,"sen":{"id":7,"st":1,"timeout":30000}})";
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
    const SwlSensor before = light().sen;
    SensorChange change;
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
    light().addCallback([&redraws] { ++redraws; });
    light().onUpdateItem(parse(R"({"reset":1,"st":1})"));
    QCOMPARE(light().st(), 1);
    light().onUpdateItem(parse(R"({"sen":{"id":0,"st":1,"timeout":5000}})"));
    QCOMPARE(light().sen.st, 0);
    QCOMPARE(light().sen.timeout, 5000);
    light().onUpdateItem(parse(R"({"schedule":{"list":["a","b"]}})"));
    QCOMPARE(light().schedules.size(), std::size_t(2));
    QVERIFY(!light().schedule);
    light().onUpdateItem(parse(
        R"({"schedule":{"name":"n","days":3,"hasNext":false,"isOn":true,"first":{"sen":0,"type":0,"sign":0,"minutes":60,"key":0,"st":1}}})"));
    QVERIFY(light().schedules.empty());
    QVERIFY(light().schedule && light().schedule->name == QStringLiteral("n"));
    QCOMPARE(redraws, 4);
    // A value of the wrong type: no redraw.
    light().onUpdateItem(parse(R"({"st":"on"})"));
    QCOMPARE(redraws, 4);
    QCOMPARE(light().st(), 1);
    light().viewCallbacks.clear();
}

void TestSwl::tileMarks()
{
    m_building->currentScenario["packets"] = Json::array({parse(R"({"id":12,"com":2,"st":1})"),
                                                          parse(R"({"id":13,"com":2,"st":0})")});
    QVERIFY(!TileMarks::hasScenarioCommand(light())); // not recording
    m_building->scenarioMode = true;
    QVERIFY(TileMarks::hasScenarioCommand(light()));
    int redraws = 0;
    light().addCallback([&redraws] { ++redraws; });
    TileMarks::removeScenarioCommand(light());
    QVERIFY(!TileMarks::hasScenarioCommand(light()));
    QVERIFY(TileMarks::hasScenarioCommand(*m_building->findItem(13)));
    QCOMPARE(m_building->currentScenario["packets"].size(), std::size_t(1));
    QVERIFY(redraws >= 1);
    light().viewCallbacks.clear();
}

void TestSwl::musicMarks()
{
    auto player = make(12, 40, 2);
    QVERIFY(player);
    QCOMPARE(player->kind(), std::optional<ItemTypes>(ItemTypes::MUSIC_PLAYER));
    m_building->items.push_back(player);
    m_building->scenarioMode = true;
    // Another player's step on the same port marks this one too.
    m_building->currentScenario["music"] = Json::array({parse(R"({"id":41,"port":2})")});
    QVERIFY(TileMarks::hasScenarioCommand(*player));
    // Removing takes only this player's steps: the other player's stays.
    TileMarks::removeScenarioCommand(*player);
    QVERIFY(TileMarks::hasScenarioCommand(*player));
    m_building->currentScenario["music"].push_back(parse(R"({"id":40,"port":2})"));
    TileMarks::removeScenarioCommand(*player);
    QCOMPARE(json::dump(m_building->currentScenario["music"]), std::string(R"([{"id":41,"port":2}])"));
    QCOMPARE(json::dump(m_building->currentScenario["hasMusic"]), std::string("[41]"));
    m_building->items.pop_back();
}

QTEST_GUILESS_MAIN(TestSwl)
#include "tst_swl.moc"
