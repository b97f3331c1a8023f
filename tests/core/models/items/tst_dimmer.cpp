// The dimmer: what a tap, a long press, a level and the group/sensor actions
// send, the tile's picture for each reported state, and the rounding of a
// ring's value into the level that is sent.

#include "models/building.h"
#include "models/communications/commands/telegrams/telegram_command.h"
#include "models/items/dimmer/dimmer.h"
#include "support/kind_fixture.h"
#include "widgets/dialog_requests.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <optional>

namespace {

constexpr int kBuilding = 7;
constexpr int kDimmer = 20;

// The parse result is dereferenced without a check, so the text must be well-formed JSON. The "bad
// br" row meets this too: it is valid JSON that holds a string where a number is expected.
Json parse(const QString &text) { return *json::parse(text.toStdString()); }

} // namespace

class TestDimmer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void reports_data();
    void reports();
    void tap_data();
    void tap();
    void level();
    void levelOf_data();
    void levelOf();
    void longPress();
    void groupOnOff();
    void sensor_data();
    void sensor();
    void stateValue();

private:
    std::vector<std::string> sentPackets() const { return m_f->sentPackets(); }
    // Looked up anew on each call. The item must exist, because the pointer is dereferenced, and
    // must be a Dimmer, because a reference dynamic_cast throws std::bad_cast otherwise.
    Dimmer &dimmer() { return dynamic_cast<Dimmer &>(*m_f->building->findItem(kDimmer)); }

    // Optional so that the fixture is built in initTestCase and torn down in cleanupTestCase
    // instead of living as long as the test object. It is shared by the tests, so whatever they
    // change in it has to be undone in init.
    std::optional<KindFixture> m_f; // building 7, board 3, dimmers 20 and 21
};

void TestDimmer::initTestCase()
{
    m_f.emplace(kBuilding);
    m_f->addItem(ItemTypes::DIM_LIGHT, kDimmer, 1);
    // The second dimmer gives a misaddressed command somewhere to go: the expected packets all
    // carry id 20.
    m_f->addItem(ItemTypes::DIM_LIGHT, 21, 2);
}

// Qt Test runs this before each data row as well as before each plain test, so no row sees packets
// or state from the one before. longPress, for one, leaves scenarioMode on.
void TestDimmer::init()
{
    m_f->clearSent();
    m_f->building->scenarioMode = false;
    // Replaces the whole state, sensor binding included. Reports that name only some fields are
    // therefore applied on top of the defaults, which the "fresh" row pins as st 0 and br 50.
    dimmer().fields() = DimmerState{};
}

void TestDimmer::cleanupTestCase() { m_f.reset(); }

void TestDimmer::reports_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("st");
    QTest::addColumn<int>("br");
    QTest::addColumn<QString>("picture");
    QTest::newRow("fresh") << "{}" << 0 << 50 << "DimmerOff";
    // The level is capped at 100 from above only; the next row keeps -5 as it is.
    QTest::newRow("150 stores 100") << R"({"st":1,"br":150})" << 1 << 100 << "DimmerMax";
    QTest::newRow("no lower bound") << R"({"st":1,"br":-5})" << 1 << -5 << "DimmerMin";
    // The four rows from here fix both edges of the picture: up to 30 is min, 31 to 60 is half, 61
    // and more is max.
    QTest::newRow("30 min") << R"({"st":1,"br":30})" << 1 << 30 << "DimmerMin";
    QTest::newRow("31 half") << R"({"st":1,"br":31})" << 1 << 31 << "DimmerHalf";
    QTest::newRow("60 half") << R"({"st":1,"br":60})" << 1 << 60 << "DimmerHalf";
    QTest::newRow("61 max") << R"({"st":1,"br":61})" << 1 << 61 << "DimmerMax";
    QTest::newRow("st 2 is on") << R"({"st":2,"br":80})" << 2 << 80 << "DimmerMax";
    QTest::newRow("off whatever the level") << R"({"st":0,"br":90})" << 0 << 90 << "DimmerOff";
    // A malformed report leaves the dimmer as it was.
    QTest::newRow("bad br") << R"({"st":1,"br":"x"})" << 0 << 50 << "DimmerOff";
}

void TestDimmer::reports()
{
    QFETCH(QString, report);
    QFETCH(int, st);
    QFETCH(int, br);
    QFETCH(QString, picture);
    // The state before this call is st 0, br 50. The "bad br" row also carries a valid st 1 and
    // still expects 0, so a report with one bad field must be dropped as a whole, not applied in
    // part.
    dimmer().onUpdateItem(parse(report));
    QCOMPARE(dimmer().st(), st);
    QCOMPARE(dimmer().br, br);
    QCOMPARE(dimmer().fields().picture(), picture);
}

void TestDimmer::tap_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("sent");
    QTest::newRow("fresh switches on at 50") << "{}" << R"({"id":20,"com":2,"st":1,"br":50})";
    // A tap sends the stored level unchanged, even 0. The group command in groupOnOff differs:
    // there 0 becomes 50.
    QTest::newRow("at brightness 0 sends 0") << R"({"st":0,"br":0})" << R"({"id":20,"com":2,"st":1,"br":0})";
    QTest::newRow("on switches off") << R"({"st":1,"br":70})" << R"({"id":20,"com":2,"st":0,"br":70})";
    QTest::newRow("st 2 switches off") << R"({"st":2,"br":70})" << R"({"id":20,"com":2,"st":0,"br":70})";
}

void TestDimmer::tap()
{
    QFETCH(QString, report);
    QFETCH(QString, sent);
    dimmer().onUpdateItem(parse(report));
    // Taken after the report and before the tap, so the last check compares with the row's own
    // state, be it 0, 1 or 2.
    const int st = dimmer().st();
    dimmer().onClick();
    QCOMPARE(sentPackets(), std::vector<std::string>{sent.toStdString()});
    QCOMPARE(dimmer().st(), st); // until the board reports
}

void TestDimmer::level()
{
    dimmer().onUpdateItem(parse(R"({"st":0,"br":10})"));
    // Choosing a level sends st 1 even for level 0 and for a dimmer reported off.
    dimmer().sendOnOffCommand(0);
    dimmer().sendOnOffCommand(43);
    QCOMPARE(sentPackets(), (std::vector<std::string>{R"({"id":20,"com":2,"st":1,"br":0})",
                                                      R"({"id":20,"com":2,"st":1,"br":43})"}));
    // Sending leaves the stored level at the reported 10; neither 0 nor 43 is written back.
    QCOMPARE(dimmer().br, 10);
}

void TestDimmer::levelOf_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("level");
    QTest::newRow("42.6") << 42.6 << 43;
    QTest::newRow("42.4") << 42.4 << 42;
    QTest::newRow("half up") << 42.5 << 43;
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("100") << 100.0 << 100;
    // Tells rounding away from zero apart from adding a half and flooring, which agrees on 42.5
    // but would give -2 here.
    QTest::newRow("negative half away from zero") << -2.5 << -3;
    // Converting NaN to int is undefined in C++, so the result 0 has to be chosen explicitly.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestDimmer::levelOf()
{
    QFETCH(double, value);
    QFETCH(int, level);
    QCOMPARE(Dimmer::levelOf(value), level);
}

void TestDimmer::longPress()
{
    // The spy must exist before the long press, since it records only signals emitted after its
    // construction. Its count runs on through the test, hence 2 at the end.
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    dimmer().onLongClick();
    QCOMPARE(sentPackets(), std::vector<std::string>{R"({"id":20,"com":7})"});
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toInt(), kBuilding);
    QCOMPARE(requests.at(0).at(1).toInt(), kDimmer);

    // While a scene is recorded the question is no step; the dialog opens.
    m_f->clearSent();
    m_f->building->scenarioMode = true;
    dimmer().onLongClick();
    QVERIFY(m_f->sent().empty());
    QCOMPARE(requests.count(), 2);
}

void TestDimmer::groupOnOff()
{
    // A group never switches a dimmer on dark.
    dimmer().onUpdateItem(parse(R"({"st":0,"br":0})"));
    const std::unique_ptr<TelegramCommand> on = dimmer().getOnOffCommand(true);
    // Building the command must not send it; the caller decides what happens to it.
    QVERIFY(m_f->sent().empty());
    QCOMPARE(json::dump(on->toJson()), std::string(R"({"id":20,"com":2,"st":1,"br":50})"));
    // The off command carries 50 as well, although the report said 0.
    dimmer().sendOnOff(false);
    QCOMPARE(sentPackets(), std::vector<std::string>{R"({"id":20,"com":2,"st":0,"br":50})"});
}

void TestDimmer::sensor_data()
{
    QTest::addColumn<QString>("report");
    // The columns are plain ints, so -1 marks an absent value. 0 cannot serve, as it means unbind
    // for the sensor and off for the status.
    QTest::addColumn<int>("sensorId"); // -1: not given
    QTest::addColumn<int>("status");   // -1: not given
    QTest::addColumn<int>("onBr");     // -1: not given
    QTest::addColumn<int>("offBr");    // -1: not given
    QTest::addColumn<QString>("sent");
    // Giving a sensor id also sets st to 1 and the timeout to 10000, replacing the reported 0 and
    // 30000, while the levels 80 and 5 are kept. The unbind row shows the same for id 0.
    QTest::newRow("sensor 12 on the example binding")
        << R"({"sen":{"st":0,"id":0,"timeout":30000,"on_br":80,"off_br":5}})" << 12 << -1 << -1 << -1
        << R"({"id":20,"com":13,"sen":{"id":12,"st":1,"timeout":10000,"on_br":80,"off_br":5}})";
    QTest::newRow("unbind") << R"({"sen":{"st":1,"id":4,"timeout":3000,"on_br":80,"off_br":5}})" << 0 << -1 << -1
                            << -1 << R"({"id":20,"com":13,"sen":{"id":0,"st":1,"timeout":10000,"on_br":80,"off_br":5}})";
    // Without a sensor id the reported id 4 and timeout 3000 are sent back unchanged.
    QTest::newRow("status off") << R"({"sen":{"st":1,"id":4,"timeout":3000,"on_br":80,"off_br":5}})" << -1 << 0 << -1
                                << -1 << R"({"id":20,"com":13,"sen":{"id":4,"st":0,"timeout":3000,"on_br":80,"off_br":5}})";
    QTest::newRow("levels") << R"({"sen":{"st":1,"id":4,"timeout":3000,"on_br":80,"off_br":5}})" << -1 << -1 << 60
                            << 10 << R"({"id":20,"com":13,"sen":{"id":4,"st":1,"timeout":3000,"on_br":60,"off_br":10}})";
}

void TestDimmer::sensor()
{
    QFETCH(QString, report);
    QFETCH(int, sensorId);
    QFETCH(int, status);
    QFETCH(int, onBr);
    QFETCH(int, offBr);
    QFETCH(QString, sent);
    dimmer().onUpdateItem(parse(report));
    SensorChange change;
    if (sensorId >= 0)
        change.sensorId = sensorId;
    if (status >= 0)
        change.status = status != 0;
    // The levels travel outside SensorChange, and nullopt keeps the reported one.
    dimmer().sendSetSensorCommand(change, onBr >= 0 ? std::optional<int>(onBr) : std::nullopt,
                                  offBr >= 0 ? std::optional<int>(offBr) : std::nullopt);
    QCOMPARE(sentPackets(), std::vector<std::string>{sent.toStdString()});
}

void TestDimmer::stateValue()
{
    dimmer().onUpdateItem(parse(R"({"st":1,"br":42,"sen":{"st":1,"id":4,"timeout":3000,"on_br":80,"off_br":5}})"));
    const QVariant v = dimmer().stateValue();
    // Checked first because value() returns a default-constructed state when the conversion fails,
    // which would hide the cause.
    QVERIFY(v.canConvert<DimmerState>());
    const DimmerState s = v.value<DimmerState>();
    QCOMPARE(s.br, 42);
    QCOMPARE(s.sen.on_br, 80);
    QCOMPARE(s.picture(), QStringLiteral("DimmerHalf"));
}

// The moc output is included below because a Q_OBJECT class defined in a .cpp file needs its
// meta-object code in the same translation unit.
QTEST_MAIN(TestDimmer)
#include "tst_dimmer.moc"
