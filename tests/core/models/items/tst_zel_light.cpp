// The tunable-white light: what a tap, a long press and the dialog's
// released sliders send (rounded, always switching on), that sending changes
// nothing until the board reports, its tile picture by level, and its state
// as the views read it.

#include "models/building.h"
#include "models/communications/commands/telegrams/telegram_command.h"
#include "models/items/zel_light/zel_light.h"
#include "support/kind_fixture.h"
#include "widgets/dialog_requests.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

// Drives one light through a KindFixture that captures outgoing packets. Board reports are
// imitated by passing JSON to onUpdateItem(); taps, long presses and sendLevels() then act on the
// state this leaves, and sent() shows the result as text. The fixture and its light live for the
// whole run, so init() has to wipe packets, scene mode and fields before each test. Expected
// packets are compared as exact strings, so key order and whole-number formatting count too.
constexpr int kBuilding = 7;
constexpr int kLight = 41;

// Dereferences the parse result unchecked, so pass only well-formed JSON. A value of the wrong
// type, such as "br":"x", is still well-formed.
Json parse(const QString &text) { return *json::parse(text.toStdString()); }

} // namespace

class TestZelLight : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void tap_data();
    void tap();
    void released_data();
    void released();
    void longPress();
    void picture_data();
    void picture();
    void reports();
    void onOff();
    void stateValue();

private:
    // The cast is to a reference, so an item of another class under this id throws std::bad_cast
    // instead of yielding a null pointer.
    ZelLight &light() { return dynamic_cast<ZelLight &>(*m_f->building->findItem(kLight)); }
    std::vector<std::string> sent() const { return m_f->sentPackets(); }

    std::optional<KindFixture> m_f;
};

void TestZelLight::initTestCase()
{
    m_f.emplace(kBuilding);
    m_f->addItem(ItemTypes::ZelLight, kLight, 1);
}

// Qt Test calls this before each data row as well as each plain test. Without it the scene mode
// that longPress() leaves on, or the levels of an earlier row, would leak into the next one.
void TestZelLight::init()
{
    m_f->clearSent();
    m_f->building->scenarioMode = false;
    light().fields() = ZelLightState{};
}

void TestZelLight::cleanupTestCase() { m_f.reset(); }

void TestZelLight::tap_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("sent");
    // An empty report leaves the defaults in place: off, with both levels at 50. The tap therefore
    // asks for st 1 and sends 50 and 50 along.
    QTest::newRow("a new light switches on") << "{}" << R"({"id":41,"com":2,"st":1,"br":50,"temp":50})";
    QTest::newRow("on switches off with its levels") << R"({"st":1,"br":80,"temp":150})"
                                                     << R"({"id":41,"com":2,"st":0,"br":80,"temp":150})";
    QTest::newRow("any other state switches off") << R"({"st":2})" << R"({"id":41,"com":2,"st":0,"br":50,"temp":50})";
}

void TestZelLight::tap()
{
    QFETCH(QString, report);
    QFETCH(QString, sent);
    light().onUpdateItem(parse(report));
    // A copy, taken after the report and before the tap, so that a change made by onClick() itself
    // would show in the comparisons below.
    const ZelLightState before = light().fields();
    light().onClick();
    // The QFETCH variable named sent hides the method, hence this->.
    QCOMPARE(this->sent(), std::vector<std::string>{sent.toStdString()});
    QCOMPARE(light().st(), before.st);
    QCOMPARE(light().br, before.br);
}

void TestZelLight::released_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<double>("br");
    QTest::addColumn<double>("temp");
    QTest::addColumn<QString>("sent");
    QTest::newRow("brightness 72.5 with temperature 120, light off")
        << R"({"st":0})" << 72.5 << 120.0 << R"({"id":41,"com":2,"st":1,"br":73,"temp":120})";
    // 0.5 must become 1; rounding halves to the even number would give 0. 99.5 becomes 100 under
    // either rule, so the brightness is the telling value here.
    QTest::newRow("halves away from zero") << R"({"st":1})" << 0.5 << 99.5
                                           << R"({"id":41,"com":2,"st":1,"br":1,"temp":100})";
    QTest::newRow("just below a half") << R"({"st":1})" << 49.49 << 0.4 << R"({"id":41,"com":2,"st":1,"br":49,"temp":0})";
    QTest::newRow("the ends") << R"({"st":0})" << 100.0 << 200.0 << R"({"id":41,"com":2,"st":1,"br":100,"temp":200})";
}

void TestZelLight::released()
{
    QFETCH(QString, report);
    QFETCH(double, br);
    QFETCH(double, temp);
    QFETCH(QString, sent);
    light().onUpdateItem(parse(report));
    light().sendLevels(br, temp);
    QCOMPARE(this->sent(), std::vector<std::string>{sent.toStdString()});
    // The reports of these rows carry only st, so 50 is the default set by init(). In the first
    // row 73 has been sent and br still reads 50.
    QCOMPARE(light().br, 50); // until the board reports
}

void TestZelLight::longPress()
{
    // The spy has to exist before the press, as it records only signals emitted after it is
    // connected.
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    light().onLongClick();
    QCOMPARE(sent(), std::vector<std::string>{R"({"id":41,"com":7})"});
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(1).toInt(), kLight);
    // While a scene is recorded the question is not asked; the dialog opens.
    m_f->clearSent();
    m_f->building->scenarioMode = true;
    light().onLongClick();
    // Packets were cleared before this second press but the spy was not, so nothing sent goes
    // together with a running total of two requests.
    QVERIFY(m_f->sent().empty());
    QCOMPARE(requests.count(), 2);
}

// The rows sit on both sides of each limit: up to 30 is Min, 31 to 60 is Half, from 61 is Max.
// State 0 wins over the level, so 100 while off still gives the off picture.
void TestZelLight::picture_data()
{
    QTest::addColumn<int>("st");
    QTest::addColumn<int>("br");
    QTest::addColumn<QString>("picture");
    QTest::newRow("off") << 0 << 100 << "ZellightOff";
    QTest::newRow("0 on") << 1 << 0 << "ZelLightMin";
    QTest::newRow("30") << 1 << 30 << "ZelLightMin";
    QTest::newRow("31") << 1 << 31 << "ZelLightHalf";
    QTest::newRow("60") << 1 << 60 << "ZelLightHalf";
    QTest::newRow("61") << 1 << 61 << "ZelLightMax";
    QTest::newRow("state 2 is on") << 2 << 61 << "ZelLightMax";
}

void TestZelLight::picture()
{
    QFETCH(int, st);
    QFETCH(int, br);
    QFETCH(QString, picture);
    QCOMPARE(ZelLightState::tilePicture(st, br), picture);
}

void TestZelLight::reports()
{
    // 250 is above the 200 used as the upper end in released_data(); a reported value is stored as
    // it comes, without clamping.
    light().onUpdateItem(parse(R"({"temp":250})"));
    QCOMPARE(light().temp, 250);
    light().onUpdateItem(parse(R"({"sen":{"st":1,"id":0,"timeout":9000,"on_br":90,"off_br":5,"on_temp":10,"off_temp":20}})"));
    // With id 0 the block's st reads back as 0 although 1 was reported, while its other values,
    // such as off_temp 20, are still taken.
    QCOMPARE(light().sen.st, 0);
    QCOMPARE(light().sen.off_temp, 20);
    // A value of the wrong type changes nothing.
    light().onUpdateItem(parse(R"({"st":1,"br":"x"})"));
    // The st in that report was valid, yet it stays 0: one bad value rejects the whole report, not
    // just its own field.
    QCOMPARE(light().st(), 0);
}

void TestZelLight::onOff()
{
    light().onUpdateItem(parse(R"({"st":1,"br":70,"temp":30})"));
    const std::unique_ptr<TelegramCommand> on = light().getOnOffCommand(true);
    // getOnOffCommand() only builds the command, with the reported levels 70 and 30 in it. Sending
    // is left to the caller, whereas sendOnOff() below sends at once.
    QVERIFY(m_f->sent().empty());
    QCOMPARE(json::dump(on->toJson()), std::string(R"({"id":41,"com":2,"st":1,"br":70,"temp":30})"));
    light().sendOnOff(false);
    QCOMPARE(sent(), std::vector<std::string>{R"({"id":41,"com":2,"st":0,"br":70,"temp":30})"});
}

void TestZelLight::stateValue()
{
    light().onUpdateItem(parse(R"({"st":1,"br":45,"temp":120,"sen":{"st":1,"id":4,"timeout":2000,"on_br":90,"off_br":5,"on_temp":10,"off_temp":20}})"));
    const QVariant state = light().stateValue();
    QCOMPARE(state.metaType(), QMetaType::fromType<ZelLightState>());
    const QMetaObject *meta = state.metaType().metaObject();
    // Reads by property name through the meta-object, the way a view does. An unknown name gives
    // an invalid QVariant, which then fails the comparisons for non-zero or non-empty values.
    auto property = [&](const char *name) {
        const int index = meta->indexOfProperty(name);
        return index < 0 ? QVariant() : meta->property(index).readOnGadget(state.constData());
    };
    QCOMPARE(property("br").toInt(), 45);
    QCOMPARE(property("temp").toInt(), 120);
    QCOMPARE(property("on").toBool(), true);
    // Derived from the report, not part of it: st 1 with brightness 45 falls in the 31 to 60 band.
    QCOMPARE(property("picture").toString(), QStringLiteral("ZelLightHalf"));
    const QVariantMap sen = property("sen").toMap();
    QCOMPARE(sen.value("id").toInt(), 4);
    QCOMPARE(sen.value("off_br").toInt(), 5);
    QCOMPARE(sen.value("on_temp").toInt(), 10);
}

QTEST_GUILESS_MAIN(TestZelLight)
#include "tst_zel_light.moc"
