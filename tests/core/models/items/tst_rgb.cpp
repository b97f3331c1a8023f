// The colour light: what a tap and the dialog's controls send, the colour,
// mode, change time and count it keeps at once, the board's reports (the red
// channel only for its own id, channels cut to 8 bits, more slots or a larger
// count than the light has), the ring's 250 ms settle on injected time, and
// its state as the views read it.

#include "models/building.h"
#include "models/items/rgb/rgb.h"
#include "models/items/rgb/rgb_ring_settle.h"
#include "services/session.h"
#include "support/fake_clock.h"
#include "support/kind_fixture.h"
#include "widgets/color_rules.h"
#include "widgets/dialog_requests.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>
#include "support/test_session.h"

namespace {

constexpr int kBuilding = 7;
constexpr int kLight = 31;
// The second light shows that a report with another id is not mixed up, and that one colour sent
// to several lights reaches each of them.
constexpr int kOther = 32;

// The result is dereferenced unchecked, so the text passed in has to be valid JSON.
Json parse(const QString &text) { return *json::parse(text.toStdString()); }

// Reads a property by name through the meta-object, without knowing the type. An unknown name
// gives an invalid QVariant, which converts to false or 0, so an expected false means something
// only when the same name has also been seen to give true.
QVariant gadgetProperty(const QVariant &state, const char *name)
{
    const QMetaObject *meta = state.metaType().metaObject();
    const int index = meta ? meta->indexOfProperty(name) : -1;
    return index < 0 ? QVariant() : meta->property(index).readOnGadget(state.constData());
}

} // namespace

// One session, one building and two lights serve all the tests. init() puts the lights, the sent
// telegrams and the waiting work back before each test and each table row, so the rows do not
// depend on their order.
class TestRgb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void tap_data();
    void tap();
    void longPressSendsNothing();
    void sends_data();
    void sends();
    void channelSlider();
    void slotColor();
    void reports_data();
    void reports();
    void oversizedReports();
    void ringSettle_data();
    void ringSettle();
    void ringSettleOutlivesTheDialog();
    void stateValue();

private:
    // The id must be one of the two lights made in initTestCase(): the item is dereferenced
    // without a null check, and an item of another type makes the reference cast throw.
    Rgb &light(int id = kLight) { return dynamic_cast<Rgb &>(*m_f->building->findItem(id)); }
    // The telegrams come back as text, so the comparisons also fix the order of the members and
    // not only their values.
    std::vector<std::string> sent() const { return m_f->sentPackets(); }

    std::optional<KindFixture> m_f;
    // Work armed through SingleShot, by delay; run by the test.
    std::unique_ptr<Session> m_session;
    // Not owned: the clock belongs to m_session, so this pointer is good only until the session is
    // reset.
    FakeClock *m_time = nullptr; // its clock: the settle steps wait for the test
};

void TestRgb::initTestCase()
{
    auto clock = std::make_unique<FakeClock>();
    // The address is taken before the move, since the unique_ptr is null afterwards.
    m_time = clock.get();
    m_session = std::make_unique<TestSession>(std::move(clock));
    m_f.emplace(kBuilding);
    m_f->addItem(ItemTypes::RGB_LIGHT, kLight, 1);
    m_f->addItem(ItemTypes::RGB_LIGHT, kOther, 2);
}

void TestRgb::init()
{
    m_f->clearSent();
    // A default state is white, one colour, 1000 ms and a count of 1, the values that the
    // telegrams in the tables start from.
    light().fields() = RgbState{};
    light(kOther).fields() = RgbState{};
    // Work left waiting by the previous test is thrown away. The ring test without a final pause
    // leaves such work, and it would otherwise send into a later test.
    m_time->drop();
}

void TestRgb::cleanupTestCase()
{
    // The reverse of the order of creation: the fixture goes first, while the session still
    // exists.
    m_f.reset();
    m_session.reset();
}

void TestRgb::tap_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("sent");
    QTest::newRow("a new light switches on in white")
        << "{}" << R"({"id":31,"com":2,"a":255,"r":255,"g":255,"b":255,"mode":1,"st":1,"swt":1000,"cn":1})";
    QTest::newRow("on switches off")
        << R"({"st":1})" << R"({"id":31,"com":2,"a":255,"r":255,"g":255,"b":255,"mode":1,"st":0,"swt":1000,"cn":1})";
    QTest::newRow("any other state switches off")
        << R"({"st":2})" << R"({"id":31,"com":2,"a":255,"r":255,"g":255,"b":255,"mode":1,"st":0,"swt":1000,"cn":1})";
    // The report names colour, mode, time and count but no state, so the light is still off and
    // the tap switches it on. The values come back unchanged in the telegram.
    QTest::newRow("the programme travels with it")
        << R"({"id":31,"r":16,"g":32,"b":48,"mode":2,"swt":2500,"cn":4})"
        << R"({"id":31,"com":2,"a":255,"r":16,"g":32,"b":48,"mode":2,"st":1,"swt":2500,"cn":4})";
}

void TestRgb::tap()
{
    QFETCH(QString, report);
    QFETCH(QString, sent);
    light().onUpdateItem(parse(report));
    const int before = light().st();
    light().onClick();
    // The fetched string hides the method of the same name, hence this->.
    QCOMPARE(this->sent(), std::vector<std::string>{sent.toStdString()});
    // The state follows the board's report only.
    QCOMPARE(light().st(), before);
}

void TestRgb::longPressSendsNothing()
{
    // The dialog asks for the state itself when it opens.
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    // The spy is connected before the press, so a request made during the call is counted. The
    // second argument of the signal is the item's id.
    light().onLongClick();
    QVERIFY(m_f->sent().empty());
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(1).toInt(), kLight);
}

void TestRgb::sends_data()
{
    QTest::addColumn<int>("st");
    // A 64-bit column keeps -1 apart from real colours: in 32 bits it would be the same value as
    // opaque white.
    QTest::addColumn<qint64>("color");     // -1: not given
    QTest::addColumn<int>("multiColor");   // -1: not given
    QTest::addColumn<bool>("changeMode");
    QTest::addColumn<int>("changeTime");   // -1: not given
    QTest::addColumn<int>("count");        // -1: not given
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("kept");     // colour, mode, change time, count after sending
    QTest::newRow("ring colour") << 1 << qint64(0xFF00FF00) << 0 << false << -1 << -1
                                 << R"({"id":31,"com":2,"a":255,"r":0,"g":255,"b":0,"mode":1,"st":1,"swt":1000,"cn":1})"
                                 << "#ff00ff00 single 1000 1";
    // A state of -1 means that the light's own state is sent, here the 2 reported at the start of
    // sends(). The light begins with one colour, so the toggle gives mode 2.
    QTest::newRow("mode toggles with its own state") << -1 << qint64(-1) << -1 << true << -1 << -1
                                 << R"({"id":31,"com":2,"a":255,"r":255,"g":255,"b":255,"mode":2,"st":2,"swt":1000,"cn":1})"
                                 << "#ffffffff multi 1000 1";
    // Several colours are asked for together with the toggle, and the result is mode 1. Without
    // that value, the row above ends in mode 2.
    QTest::newRow("change mode false still toggles") << -1 << qint64(-1) << 1 << true << -1 << -1
                                 << R"({"id":31,"com":2,"a":255,"r":255,"g":255,"b":255,"mode":1,"st":2,"swt":1000,"cn":1})"
                                 << "#ffffffff single 1000 1";
    QTest::newRow("change time 1.5 s") << -1 << qint64(-1) << -1 << false << 1500 << -1
                                 << R"({"id":31,"com":2,"a":255,"r":255,"g":255,"b":255,"mode":1,"st":2,"swt":1500,"cn":1})"
                                 << "#ffffffff single 1500 1";
    QTest::newRow("count 3") << -1 << qint64(-1) << -1 << false << -1 << 3
                             << R"({"id":31,"com":2,"a":255,"r":255,"g":255,"b":255,"mode":1,"st":2,"swt":1000,"cn":3})"
                             << "#ffffffff single 1000 3";
}

void TestRgb::sends()
{
    QFETCH(int, st);
    QFETCH(qint64, color);
    QFETCH(int, multiColor);
    QFETCH(bool, changeMode);
    QFETCH(int, changeTime);
    QFETCH(int, count);
    QFETCH(QString, sent);
    QFETCH(QString, kept);
    // State 2 differs from both off and on, so a telegram carrying st 2 must have taken it from
    // the light.
    light().onUpdateItem(parse(R"({"st":2})"));
    RgbSend send = RgbSend::withState(st);
    send.changeMode = changeMode;
    // Values given as -1 are not assigned, so the send keeps its own defaults and the light fills
    // the telegram from what it has.
    if (color >= 0)
        send.color = quint32(color);
    if (multiColor >= 0)
        send.multiColor = multiColor != 0;
    if (changeTime >= 0)
        send.changeTimeMs = changeTime;
    if (count >= 0)
        send.numberOfColors = count;
    light().sendOnOffCommand(send);
    QCOMPARE(this->sent(), std::vector<std::string>{sent.toStdString()});
    // The colour light keeps what it sent at once; its state waits for the board.
    const RgbState &s = light().fields();
    QCOMPARE(QStringLiteral("%1 %2 %3 %4")
                 .arg(s.colorText(), s.multiColor ? "multi" : "single")
                 .arg(s.changeTimeMs())
                 .arg(s.numberOfColors()),
             kept);
    // This holds for the first row too, which sends st 1: the colour is kept at once but the state
    // is not.
    QCOMPARE(light().st(), 2);
}

void TestRgb::channelSlider()
{
    // The master stands at FF102030 (green 32); green let go at 128.
    light().onUpdateItem(parse(R"({"id":31,"r":16,"g":32,"b":48})"));
    // Only the green byte changes, from 20 to 80 in hex, which is 32 to 128, so FF102030 becomes
    // FF108030.
    const quint32 next = ColorRules::withChannel(light().color, ColorRules::Channel::Green, 128);
    QCOMPARE(next, 0xFF108030u);
    // The whole colour goes to both lights. The second one was still white and now takes red 16
    // and blue 48 as well, not just the new green.
    for (int id : {kLight, kOther})
        light(id).sendOnOffCommand(RgbSend::oneColour(next));
    QCOMPARE(sent(), (std::vector<std::string>{
                         R"({"id":31,"com":2,"a":255,"r":16,"g":128,"b":48,"mode":1,"st":1,"swt":1000,"cn":1})",
                         R"({"id":32,"com":2,"a":255,"r":16,"g":128,"b":48,"mode":1,"st":1,"swt":1000,"cn":1})"}));
}

void TestRgb::slotColor()
{
    // With a count of 3, index 2 is the last colour in use, and the same count travels in the slot
    // telegram.
    light().onUpdateItem(parse(R"({"cn":3})"));
    light().sendSlotColor(2, 0xFF0000FFu);
    QCOMPARE(sent(), std::vector<std::string>{R"({"id":31,"com":15,"index":2,"r":0,"g":0,"b":255,"cn":3})"});
    QCOMPARE(light().rgbColors.colors[2].color, 0xFF000000u); // until stored by the dialog or reported
    light().setSlotColor(2, 0xFF0000FFu);
    QCOMPARE(light().rgbColors.colors[2].color, 0xFF0000FFu);
    // A slot the light does not have changes nothing.
    light().setSlotColor(12, 0xFFFF0000u);
    // The slots run from 0 to 11, so 12 and -1 are the nearest indexes outside. The last slot is
    // still black after both calls.
    light().setSlotColor(-1, 0xFFFF0000u);
    QCOMPARE(light().rgbColors.colors[11].color, 0xFF000000u);
}

void TestRgb::reports_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("multiColor");   // 0/1
    QTest::addColumn<bool>("redrawn");
    // 300 is 12C in hex and its low 8 bits are 2C, so the green byte becomes 2C and not FF.
    QTest::newRow("green 300 keeps its low 8 bits") << R"({"g":300})" << "#ffff2cff" << 0 << true;
    QTest::newRow("red without an id is ignored") << R"({"r":10})" << "#ffffffff" << 0 << true;
    QTest::newRow("red of another id is ignored") << R"({"id":32,"r":10})" << "#ffffffff" << 0 << true;
    QTest::newRow("red with its id") << R"({"id":31,"r":10})" << "#ff0affff" << 0 << true;
    QTest::newRow("green alone") << R"({"g":20})" << "#ffff14ff" << 0 << true;
    QTest::newRow("mode 2 dances") << R"({"mode":2})" << "#ffffffff" << 1 << true;
    QTest::newRow("mode 3 changes nothing") << R"({"mode":3})" << "#ffffffff" << 0 << true;
    // Green 20 would be valid alone, but the text for blue makes the report fail as a whole: green
    // is not taken either and the view is not redrawn.
    QTest::newRow("a wrong type changes nothing") << R"({"g":20,"b":"x"})" << "#ffffffff" << 0 << false;
    QTest::newRow("empty map redraws") << "{}" << "#ffffffff" << 0 << true;
}

void TestRgb::reports()
{
    QFETCH(QString, report);
    QFETCH(QString, color);
    QFETCH(int, multiColor);
    QFETCH(bool, redrawn);
    int redraws = 0;
    QObject view; // the view: its end ends the redraws
    // Bound to the local view object, the connection ends with this row; otherwise the shared
    // light would later call a lambda whose counter is gone.
    QObject::connect(&light(), &Item::stateChanged, &view, [&redraws] { ++redraws; });
    light().onUpdateItem(parse(report));
    QCOMPARE(light().fields().colorText(), color);
    QCOMPARE(light().multiColor, multiColor != 0);
    // An accepted report redraws exactly once, even when it changes nothing.
    QCOMPARE(redraws, redrawn ? 1 : 0);
}

void TestRgb::oversizedReports()
{
    // More colours than the light's 12 slots, and a count above 12: the
    // slots keep the first 12, the dialog shows at most 12 tiles.
    Json colors = Json::array();
    // The red value equals the index, so a slot's colour tells which entry it came from: slot 11
    // must hold 0B, and entries 12 to 14 are left out.
    for (int i = 0; i < 15; ++i)
        colors.push_back(Json{{"r", i}, {"g", 0}, {"b", 0}});
    light().onUpdateItem(Json{{"cn", 40}, {"colors", colors}});
    // The count is kept as reported and limited only where it is shown: 40 gives 12 tiles, and -3
    // gives none.
    QCOMPARE(light().rgbColors.numberOfColors, 40);
    QCOMPARE(light().fields().shownSlots(), 12);
    QCOMPARE(light().rgbColors.colors[11].color, 0xFF0B0000u);
    QCOMPARE(light().fields().slotTexts().size(), 12);
    light().onUpdateItem(parse(R"({"cn":-3})"));
    QCOMPARE(light().fields().shownSlots(), 0);
    // Sending still works with what was reported.
    light().onClick();
    QCOMPARE(sent().size(), std::size_t(1));
}

void TestRgb::ringSettle_data()
{
    // The ring's colours in order; "|" is a pause longer than 250 ms (the
    // armed work runs there).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("sentColors"); // r,g,b of each RGB_UPDATE_OUTPUT for light 31
    QTest::newRow("one burst sends its last colour once") << QStringList{"ff0000", "00ff00", "0000ff", "|"}
                                                          << QStringList{"0,0,255"};
    QTest::newRow("a pause sends at the pause") << QStringList{"ff0000", "|", "00ff00", "0000ff", "|"}
                                                << QStringList{"255,0,0", "0,0,255"};
    QTest::newRow("the same colour twice") << QStringList{"102030", "102030", "|"} << QStringList{"16,32,48"};
    // Without a pause the waiting work never runs, so no telegram may go out and the settle still
    // reports itself as pending.
    QTest::newRow("nothing before the time") << QStringList{"ff0000", "00ff00"} << QStringList{};
}

void TestRgb::ringSettle()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, sentColors);
    RgbRingSettle settle;
    // The lights are handed over as weak pointers, so a waiting colour does not keep a light
    // alive.
    const std::vector<std::weak_ptr<Rgb>> lights{
        std::dynamic_pointer_cast<Rgb>(m_f->building->findItem(kLight)),
        std::dynamic_pointer_cast<Rgb>(m_f->building->findItem(kOther))};
    for (const QString &step : steps) {
        if (step == QLatin1String("|")) {
            // The delays are checked before the work runs, because the fake clock runs it whatever
            // delay was asked for.
            for (int delay : m_time->delays())
                QCOMPARE(delay, RgbRingSettle::SettleMs);
            m_time->runWaiting();
            continue;
        }
        // The steps are written as rrggbb, and the opaque alpha byte is added here.
        settle.pick(lights, 0xFF000000u | step.toUInt(nullptr, 16));
    }
    QStringList got;
    for (const Json &p : m_f->sent()) {
        // The fallback values differ from the expected ones, so a telegram without the member
        // fails as well.
        QCOMPARE(p.value("com", 0), 2);
        QCOMPARE(p.value("st", -1), 1);
        QCOMPARE(p.value("mode", 0), 1);
        // Only the first light's colours are listed. The second is covered by the total below,
        // which wants two telegrams for each colour.
        if (p.value("id", 0) == kLight)
            got << QStringLiteral("%1,%2,%3").arg(p.value("r", -1)).arg(p.value("g", -1)).arg(p.value("b", -1));
    }
    QCOMPARE(got, sentColors);
    // One telegram per light for each colour sent.
    QCOMPARE(m_f->sent().size(), std::size_t(2 * sentColors.size()));
    QCOMPARE(settle.pending(), !steps.isEmpty() && steps.last() != QLatin1String("|"));
}

void TestRgb::ringSettleOutlivesTheDialog()
{
    {
        // The settle is destroyed at the end of this block, before its work has run. The waiting
        // step must therefore carry the lights and the colour itself.
        RgbRingSettle settle;
        settle.pick({std::dynamic_pointer_cast<Rgb>(m_f->building->findItem(kLight))}, 0xFF00FF00u);
    }
    // One waiting entry shows that the destructor did not cancel the send, so the last picked
    // colour still reaches the light.
    QCOMPARE(m_time->pending(), 1);
    QVERIFY(m_time->runNext());
    QCOMPARE(sent(), std::vector<std::string>{
                         R"({"id":31,"com":2,"a":255,"r":0,"g":255,"b":0,"mode":1,"st":1,"swt":1000,"cn":1})"});
    QCOMPARE(light().fields().colorText(), QStringLiteral("#ff00ff00"));
}

void TestRgb::stateValue()
{
    light().onUpdateItem(parse(
        R"({"id":31,"st":1,"r":16,"g":32,"b":48,"mode":2,"cn":2,"swt":3000,"colors":[{"r":255,"g":0,"b":0}],"sen":{"id":4,"st":1,"timeout":2000,"onColor":{"r":1,"g":2,"b":3},"offColor":{"r":0,"g":0,"b":0}}})"));
    const QVariant state = light().stateValue();
    // The variant must hold RgbState itself, since the lookups by name below depend on that type's
    // meta-object.
    QCOMPARE(state.metaType(), QMetaType::fromType<RgbState>());
    QCOMPARE(gadgetProperty(state, "on").toBool(), true);
    QCOMPARE(gadgetProperty(state, "colorText").toString(), QStringLiteral("#ff102030"));
    QCOMPARE(gadgetProperty(state, "multiColor").toBool(), true);
    QCOMPARE(gadgetProperty(state, "numberOfColors").toInt(), 2);
    QCOMPARE(gadgetProperty(state, "shownSlots").toInt(), 2);
    QCOMPARE(gadgetProperty(state, "changeTimeMs").toInt(), 3000);
    // The report gives two colours in use but only one entry, which lands in the first slot.
    QCOMPARE(gadgetProperty(state, "slotTexts").toList().value(0).toString(), QStringLiteral("#ffff0000"));
    // The nested record reaches the views as a map, with its colours already turned into text: 1,
    // 2, 3 becomes #ff010203 with full alpha.
    const QVariantMap sen = gadgetProperty(state, "sen").toMap();
    QCOMPARE(sen.value("id").toInt(), 4);
    QCOMPARE(sen.value("st").toInt(), 1);
    QCOMPARE(sen.value("onColor").toString(), QStringLiteral("#ff010203"));
    // Only a state of exactly 1 shows the colour on the tile.
    light().onUpdateItem(parse(R"({"st":2})"));
    // The same property gave true above, so this false is a real reading and not a missing name.
    QCOMPARE(gadgetProperty(light().stateValue(), "on").toBool(), false);
}

QTEST_GUILESS_MAIN(TestRgb)
#include "tst_rgb.moc"
