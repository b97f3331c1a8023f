// The meters, the voltage manager and the GSM module: the rules their views
// use (number texts, the filter, the gauge, the pointer, the limits), what
// their actions send, who may open the multimeter's configuration, who may
// calibrate the lux meter and use the GSM module's codes and switch, and the
// dialogs' polls on injected time (none while the slider is held, none while
// a scene is recorded, none after closing).

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "models/building.h"
#include "models/items/gsm/gsm.h"
#include "services/session.h"
#include "widgets/gsm_dialog_controller.h"
#include "models/items/lux_meter/lux_meter.h"
#include "models/items/meters/dialog_poll.h"
#include "models/items/meters/meter_rules.h"
#include "models/items/multi_meter/multi_meter.h"
#include "models/items/power/power.h"
#include "models/items/range_meter/range_meter.h"
#include "models/user.h"
#include "models/user_catalogues.h"
#include "classes/snackbar.h"
#include "services/auth.h"
#include "support/fake_clock.h"
#include "support/kind_fixture.h"
#include "widgets/dialog_requests.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <optional>
#include "support/test_session.h"

namespace {

// The expected packets below spell these ids out as "id":40 to "id":44, so a changed constant
// needs its packet texts changed too.
constexpr int kMeter = 40, kRange = 41, kLux = 42, kPower = 43, kGsm = 44;

// The parse result is dereferenced unchecked, so the text must be valid JSON.
Json parse(const char *text) { return *json::parse(std::string(text)); }

} // namespace

// Qt Test runs the private slots in the order they are declared, each test once per row of its
// _data slot. One building with five items serves the whole run: init() resets the rights, the
// recording mode, the packets and the clock before each row, but not the items' own fields. A test
// that depends on a field therefore resets it itself or must run before the tests that report it.
class TestMeters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void realText_data();
    void realText();
    void numberFilter_data();
    void numberFilter();
    void parseNumber_data();
    void parseNumber();
    void multiMeterLabel_data();
    void multiMeterLabel();
    void gaugeScaleLabels_data();
    void gaugeScaleLabels();
    void gauge_data();
    void gauge();
    void luxPointer_data();
    void luxPointer();
    void voltageLimits_data();
    void voltageLimits();
    void pickers_data();
    void pickers();

    void multiMeterConfig_data();
    void multiMeterConfig();
    void multiMeterLongPress_data();
    void multiMeterLongPress();
    void multiMeterTapAsksState();
    void rangeMeterSends();
    void rangeMeterTapOpensDialog();
    void luxCalibration();
    void gsmSends_data();
    void gsmSends();
    void rights_data();
    void rights();
    void gsmDialogRedraws();

    void rangePoll();
    void rangePollWhileRecording();
    void powerPoll();
    void powerPollNoneWhileRecording();
    void powerPollSlot();

private:
    // Holds what was sent since the last clearSent(), in order. Tests mostly compare the whole
    // list, so an extra packet fails them as well as a missing one.
    std::vector<std::string> sent() const { return m_f->sentPackets(); }
    template <class K>
    K &kind(int id)
    {
        // The id must be one added in initTestCase(), and K its real class: the found item is
        // dereferenced before the cast, and a reference cast to a wrong class throws
        // std::bad_cast.
        return dynamic_cast<K &>(*m_f->building->findItem(id));
    }

    // Empty until initTestCase() fills it, then kept for all tests.
    std::optional<KindFixture> m_f;
    // The polls' clock: each step waits until the test passes its period.
    std::optional<FakeClock> m_time;
    // One period of the poll passes (`ms`): its step runs.
    void pass(int ms) { m_time->advance(ms); }
};

void TestMeters::initTestCase()
{
    // The items are added once and stay. Only the GSM module gets an initial configuration, whose
    // mobile number gsmDialogRedraws() reads back.
    m_f.emplace(7);
    m_f->addItem(ItemTypes::MultiMeter, kMeter, 1);
    m_f->addItem(ItemTypes::RangeMeter, kRange, 2);
    m_f->addItem(ItemTypes::LuxMeter, kLux, 3);
    m_f->addItem(ItemTypes::POWER, kPower, 4);
    m_f->addItem(ItemTypes::GSM_Module, kGsm, 5, parse(R"({"mobile":"09120000090"})"));
}

// Runs before every data row, not just before every test, so a row may leave these settings
// changed, even when it fails halfway.
void TestMeters::init()
{
    m_f->clearSent();
    // The recording tests may leave this on. While it is on the polls send nothing, so later tests
    // would wait for requests that never come.
    m_f->building->scenarioMode = false;
    // Administrator is the starting point, so tests of plain sending are not stopped by the checks
    // on rights. multiMeterLongPress() and rights() set their own value.
    m_f->building->isAdmin = true;
    m_f->building->users.clear();
    m_f->user->employees.clear();
    m_f->user->tpConfig.reset();
    currentSession().auth().isTP = false;
    // A new clock has no waiting steps and no recorded delays, which the polls' tests compare
    // exactly. The polls are locals of their tests, so none outlives the clock it was given.
    m_time.emplace();
}


// A whole number keeps one decimal ("100.0"), other values show just the digits they need, and a
// large value is written out in full: 1e21 becomes a 1 with 21 zeros and ".0", not an exponent.
void TestMeters::realText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole 100") << 100.0 << "100.0";
    QTest::newRow("one") << 1.0 << "1.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("half") << 12.5 << "12.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("source voltage") << 221.3 << "221.3";
    QTest::newRow("two decimals") << 12.34 << "12.34";
    QTest::newRow("large") << 1e21 << "1000000000000000000000.0";
}

void TestMeters::realText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(MeterRules::realText(value), text);
}

// The filter turns a comma into a point and keeps the text up to the first character that does not
// fit: "12a3" gives "12", not "123", and "1,2,3" gives "1.2".
void TestMeters::numberFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("comma") << "1,5" << "1.5";
    // The third decimal is cut off, not rounded: 12.345 stays 12.34.
    QTest::newRow("three decimals") << "12.345" << "12.34";
    QTest::newRow("letter") << "a" << "";
    QTest::newRow("letter after digits") << "12a3" << "12";
    QTest::newRow("two points") << "1.2.3" << "1.2";
    QTest::newRow("two commas") << "1,2,3" << "1.2";
    // A point alone passes the filter, though parseNumber() refuses it as a number. Whoever reads
    // a filtered text still has to check the result of parsing.
    QTest::newRow("lone point") << "." << ".";
    // The sign is the first character and is not accepted, so the digit after it is dropped too.
    QTest::newRow("sign") << "-5" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("whole") << "100" << "100";
}

void TestMeters::numberFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(MeterRules::numberFilter(typed), kept);
}

// A point at the end is still a number, so "3." reads as 3. The value column matters only in rows
// where ok is true.
void TestMeters::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "100" << true << 100.0;
    QTest::newRow("decimal") << "1.5" << true << 1.5;
    QTest::newRow("trailing point") << "3." << true << 3.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
}

void TestMeters::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // The start value shows whether the output was written: on refused text it must still be -1,
    // so the caller's earlier value survives a failed parse.
    double v = -1;
    QCOMPARE(MeterRules::parseNumber(text, &v), ok);
    if (ok)
        QCOMPARE(v, value);
    else
        QCOMPARE(v, -1.0);
}

// The label is the value with two decimals, the unit chosen by type (0 is A, 1 is V, 2 is W), then
// "~" for AC or "--" for DC.
void TestMeters::multiMeterLabel_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("ac");
    QTest::addColumn<QString>("label");
    // The label rounds, so 12.345 shows as 12.35, where numberFilter() would cut the same digits
    // to 12.34.
    QTest::newRow("AC current") << 12.345 << 0 << 1 << "12.35 A ~";
    QTest::newRow("DC current, integer report") << 5.0 << 0 << 0 << "5.00 A --";
    QTest::newRow("DC voltage") << 230.0 << 1 << 0 << "230.00 V --";
    // The 7 shows that the AC mark does not depend on the value being exactly 1; only 0 gives the
    // DC mark in these rows.
    QTest::newRow("AC power") << 0.5 << 2 << 7 << "0.50 W ~";
    // A type outside 0 to 2 loses both the unit and the AC or DC mark, but the space after the
    // number stays.
    QTest::newRow("unknown type") << 7.0 << 3 << 1 << "7.00 ";
    QTest::newRow("negative type") << 1.0 << -1 << 0 << "1.00 ";
}

void TestMeters::multiMeterLabel()
{
    QFETCH(double, value);
    QFETCH(int, type);
    QFETCH(int, ac);
    QFETCH(QString, label);
    QCOMPARE(MeterRules::multiMeterLabel(value, type, ac), label);
}

// The five labels stand at 0, 1/4, 1/2, 3/4 and the whole of the scale, with at most two decimals
// and no trailing zeros. A scale that is zero, negative or not a number gives five zeros.
void TestMeters::gaugeScaleLabels_data()
{
    QTest::addColumn<double>("maxDisplay");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("whole quarters") << 100.0 << QStringList{"0", "25", "50", "75", "100"};
    QTest::newRow("halves") << 50.0 << QStringList{"0", "12.5", "25", "37.5", "50"};
    // The quarters of 0.3333 are 0.0833, 0.1667, 0.25 and 0.3333; each is rounded by itself, hence
    // 0.17 rather than twice 0.08.
    QTest::newRow("two decimals") << 1.0 / 3 << QStringList{"0", "0.08", "0.17", "0.25", "0.33"};
    QTest::newRow("no length") << 0.0 << QStringList{"0", "0", "0", "0", "0"};
    QTest::newRow("negative") << -10.0 << QStringList{"0", "0", "0", "0", "0"};
    QTest::newRow("not a number") << std::nan("") << QStringList{"0", "0", "0", "0", "0"};
}

void TestMeters::gaugeScaleLabels()
{
    QFETCH(double, maxDisplay);
    QFETCH(QStringList, labels);
    QCOMPARE(MeterRules::gaugeScaleLabels(maxDisplay), labels);
}

// The fraction is value / maxDisplay held between 0 and 1. A scale that is not positive and finite
// gives 0, and so does a value that is not a number.
void TestMeters::gauge_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("maxDisplay");
    QTest::addColumn<double>("fraction");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("middle") << 50.0 << 100.0 << 0.5;
    QTest::newRow("top") << 100.0 << 100.0 << 1.0;
    QTest::newRow("above the scale") << 150.0 << 100.0 << 1.0;
    QTest::newRow("below the scale") << -3.0 << 100.0 << 0.0;
    QTest::newRow("scale of 0") << 5.0 << 0.0 << 0.0;
    // A plain division would give 0 / 0 here, which is not a number and could not be drawn as an
    // angle.
    QTest::newRow("scale of 0, value 0") << 0.0 << 0.0 << 0.0;
    QTest::newRow("negative scale") << 5.0 << -10.0 << 0.0;
    QTest::newRow("scale not a number") << 5.0 << nan << 0.0;
    QTest::newRow("infinite scale") << 5.0 << inf << 0.0;
    QTest::newRow("value not a number") << nan << 100.0 << 0.0;
}

void TestMeters::gauge()
{
    QFETCH(double, value);
    QFETCH(double, maxDisplay);
    QFETCH(double, fraction);
    const double f = MeterRules::gaugeFraction(value, maxDisplay);
    QVERIFY(std::isfinite(f));
    QCOMPARE(f, fraction);
    // The gauge starts at 150 degrees and sweeps 240: the middle is 150 + 240 * 0.5 = 270 and the
    // top is 390. Because the fraction is clamped, the angle cannot leave that arc.
    QCOMPARE(MeterRules::gaugeAngle(value, maxDisplay), 150 + 240 * fraction);
}

// Each lux turns the pointer by 2.7 degrees: 42 * 2.7 = 113.4. Unlike the gauge, a value above 100
// turns on past 270 degrees.
void TestMeters::luxPointer_data()
{
    QTest::addColumn<int>("lux");
    QTest::addColumn<double>("angle");
    QTest::newRow("0 upright") << 0 << 0.0;
    QTest::newRow("42") << 42 << 113.4;
    QTest::newRow("100") << 100 << 270.0;
    QTest::newRow("above 100, not clamped") << 120 << 324.0;
}

void TestMeters::luxPointer()
{
    QFETCH(int, lux);
    QFETCH(double, angle);
    // The product is not exact in binary, so a small absolute tolerance is used; it also works for
    // the row whose angle is 0, where a relative one would have nothing to scale by.
    QVERIFY(std::abs(MeterRules::luxPointerAngle(lux) - angle) < 1e-9);
    // The view reads it from the state.
    LuxMeter &meter = kind<LuxMeter>(kLux);
    // The value goes in the way a device report does, so this half also covers the path from the
    // report through the item's state to the angle.
    meter.onUpdateItem(Json{{"lux", lux}});
    QVERIFY(std::abs(meter.stateValue().value<LuxMeterState>().pointerAngle() - angle) < 1e-9);
}

// The packet carries the distance from 220 V, not the limit itself: a low limit of 175 is sent as
// 45 and a high limit of 240 as 20. The "com" number tells the sides apart, 4 for low and 3 for
// high.
void TestMeters::voltageLimits_data()
{
    QTest::addColumn<bool>("high");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("packet");
    QTest::newRow("low 175") << false << 175 << R"({"id":43,"com":4,"volt":45})";
    QTest::newRow("low 190") << false << 190 << R"({"id":43,"com":4,"volt":30})";
    QTest::newRow("high 240") << true << 240 << R"({"id":43,"com":3,"volt":20})";
    QTest::newRow("high 271") << true << 271 << R"({"id":43,"com":3,"volt":51})";
}

void TestMeters::voltageLimits()
{
    QFETCH(bool, high);
    QFETCH(int, limit);
    QFETCH(QString, packet);
    // Const on purpose of use: both setters can be called on a const item, as they send the limit
    // and leave the fields for the device's report.
    const Power &power = kind<Power>(kPower);
    if (high)
        power.setHighLimit(limit);
    else
        power.setLowLimit(limit);
    QCOMPARE(sent(), std::vector<std::string>{packet.toStdString()});
    // The distance has no sign, so 190 gives 30 and 271 gives 51; the side is known only from the
    // command.
    QCOMPARE(MeterRules::voltDistance(limit), high ? limit - 220 : 220 - limit);
    // Sending changes nothing in the item.
    QCOMPARE(power.high, 250);
    // These two limits are the item's values before any report. The check needs this test to run
    // before powerPoll(), which reports a high limit of 240 to the same item.
    QCOMPARE(power.low, 180);
}

// A picker takes a reported limit only from its lowest value up, 230 for the high side and 170 for
// the low side. The last two rows fall below and leave the picker where it was.
void TestMeters::pickers_data()
{
    QTest::addColumn<int>("reportedHigh");
    QTest::addColumn<int>("reportedLow");
    QTest::addColumn<int>("shownHigh");
    QTest::addColumn<int>("shownLow");
    QTest::newRow("both taken") << 240 << 175 << 240 << 175;
    QTest::newRow("high below 230 kept") << 225 << 170 << 230 << 170;
    QTest::newRow("low below 170 kept") << 230 << 160 << 230 << 170;
}

void TestMeters::pickers()
{
    QFETCH(int, reportedHigh);
    QFETCH(int, reportedLow);
    QFETCH(int, shownHigh);
    QFETCH(int, shownLow);
    // The second argument is the value already shown, returned when the report is not taken: 225
    // against 230 gives 230.
    QCOMPARE(MeterRules::takeHigh(reportedHigh, 230), shownHigh);
    QCOMPARE(MeterRules::takeLow(reportedLow, 170), shownLow);
    // Touched without turning: the limit; turned: the picked value.
    QCOMPARE(MeterRules::pickerValue(true, 0, 240), 240);
    // The arguments are whether the picker was touched, the picked value and the current limit. A
    // picked 0 means it was not turned.
    QCOMPARE(MeterRules::pickerValue(true, 250, 240), 250);
    // Without a touch the picked value is ignored, even though it differs from the limit.
    QCOMPARE(MeterRules::pickerValue(false, 250, 240), 240);
}

// A -1 means the row leaves that field of the configuration unset. The packet still carries every
// field, with unset ones filled from the meter's state: type 0, ac 0, range 1.0, max 100.0 and
// max_display 100.0.
void TestMeters::multiMeterConfig_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("ac");
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("maxDisplay");
    QTest::addColumn<QString>("packet");
    QTest::newRow("voltage pressed")
        << 1 << -1 << -1.0 << -1.0 << -1.0
        << R"({"id":40,"com":1,"type":1,"ac":0,"range":1.0,"max":100.0,"max_display":100.0})";
    QTest::newRow("AC pressed") << -1 << 1 << -1.0 << -1.0 << -1.0
                                << R"({"id":40,"com":1,"type":0,"ac":1,"range":1.0,"max":100.0,"max_display":100.0})";
    // The ratio has two sides, range and max, set together here; the 100.0 for max equals the
    // default, so just the range changes in the packet.
    QTest::newRow("ratio, both sides") << -1 << -1 << 5.0 << 100.0 << -1.0
                                       << R"({"id":40,"com":1,"type":0,"ac":0,"range":5.0,"max":100.0,"max_display":100.0})";
    QTest::newRow("maximum display") << -1 << -1 << -1.0 << -1.0 << 12.5
                                     << R"({"id":40,"com":1,"type":0,"ac":0,"range":1.0,"max":100.0,"max_display":12.5})";
}

void TestMeters::multiMeterConfig()
{
    QFETCH(int, type);
    QFETCH(int, ac);
    QFETCH(double, range);
    QFETCH(double, max);
    QFETCH(double, maxDisplay);
    QFETCH(QString, packet);
    MultiMeter &meter = kind<MultiMeter>(kMeter);
    // The meter is shared, and its state supplies the fields that a row leaves unset. Starting
    // from the defaults keeps an earlier report out of the expected packet.
    meter.fields() = MultiMeterState();
    // Fields not assigned below stay unset, which is different from being set to 0: ac 0 would be
    // a real choice of DC.
    MultiMeterConfig c;
    if (type >= 0)
        c.type = type;
    if (ac >= 0)
        c.ac = ac;
    if (range >= 0)
        c.range = range;
    if (max >= 0)
        c.max = max;
    if (maxDisplay >= 0)
        c.maxDisplay = maxDisplay;
    meter.sendUpdateConfig(c);
    QCOMPARE(sent(), std::vector<std::string>{packet.toStdString()});
    // The item changes only when the dialog or a report says so.
    QCOMPARE(meter.type, 0);
    // In the last row 12.5 was sent, yet the meter still holds 100.0; in the first, type 1 was
    // sent and the type stays 0.
    QCOMPARE(meter.maxDisplay, 100.0);
}

// The configuration opens for an administrator once the meter has reported its measurement. A
// report without the meter's own keys, such as one with just "st", does not count.
void TestMeters::multiMeterLongPress_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("opens");
    QTest::newRow("admin after a report") << true << R"({"val":5})" << true;
    QTest::newRow("admin, report without the keys") << true << R"({"st":1})" << false;
    QTest::newRow("admin, nothing reported") << true << "" << false;
    QTest::newRow("not admin after a report") << false << R"({"val":5,"type":1})" << false;
}

void TestMeters::multiMeterLongPress()
{
    QFETCH(bool, admin);
    QFETCH(QString, report);
    QFETCH(bool, opens);
    MultiMeter &meter = kind<MultiMeter>(kMeter);
    // The row before may have left the meter reported. Without this reset the rows that expect no
    // dialog would start from that state.
    meter.fields() = MultiMeterState();
    m_f->building->isAdmin = admin;
    if (!report.isEmpty())
        meter.onUpdateItem(*json::parse(report.toStdString()));
    QSignalSpy spy(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    meter.onLongClick();
    QCOMPARE(spy.count(), opens ? 1 : 0);
    // The signal's second argument is the id of the item whose dialog is wanted.
    if (opens)
        QCOMPARE(spy.at(0).at(1).toInt(), kMeter);
    // Neither an opened nor a refused long press sends a packet.
    QVERIFY(sent().empty());
}

void TestMeters::multiMeterTapAsksState()
{
    // The tap asks the device for its state with command 7, and the label changes when the answer
    // arrives.
    MultiMeter &meter = kind<MultiMeter>(kMeter);
    meter.onClick();
    QCOMPARE(sent(), std::vector<std::string>{R"({"id":40,"com":7})"});
    // A report with an integer value: the tile label.
    meter.fields() = MultiMeterState();
    // The value is a JSON integer although the meter keeps a real number; it must be accepted and
    // shown as 5.00. Type and ac are absent from the report, so the defaults give "A --".
    meter.onUpdateItem(parse(R"({"val":5})"));
    QCOMPARE(meter.stateValue().value<MultiMeterState>().label(), QStringLiteral("5.00 A --"));
    QVERIFY(!meter.notReported);
}

// The arguments are auto, output, timeout, min and max, while the packet starts with min and max.
// The limits are cut to whole numbers: 25.9 is sent as 25 and 180.2 as 180.
void TestMeters::rangeMeterSends()
{
    const RangeMeter &meter = kind<RangeMeter>(kRange);
    meter.sendOptionsCommand(false, true, 0, 25.9, 180.2);
    meter.sendOptionsCommand(true, false, 90000, 1, 100);
    QCOMPARE(sent(), (std::vector<std::string>{
                         R"({"id":41,"com":1,"min":25,"max":180,"auto":false,"output":true,"timeout":0})",
                         R"({"id":41,"com":1,"min":1,"max":100,"auto":true,"output":false,"timeout":90000})"}));
}

void TestMeters::rangeMeterTapOpensDialog()
{
    QSignalSpy spy(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    kind<RangeMeter>(kRange).onClick();
    QCOMPARE(spy.count(), 1);
    QVERIFY(sent().empty()); // the dialog's poll asks, a second later
}

// init() made the user an administrator, so the long press opens the dialog and the calibration is
// sent. A negative offset goes out as it is, and the item's own offset stays 0 after sending.
void TestMeters::luxCalibration()
{
    LuxMeter &meter = kind<LuxMeter>(kLux);
    QSignalSpy spy(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    meter.onLongClick();
    QCOMPARE(spy.count(), 1);
    meter.sendCalibration(-5);
    QCOMPARE(sent(), std::vector<std::string>{R"({"id":42,"com":1,"offset":-5})"});
    QCOMPARE(meter.offset, 0);
}

// The operator's index picks the code of the charge inquiry. An index outside 0 to 2 sends
// nothing.
void TestMeters::gsmSends_data()
{
    QTest::addColumn<int>("operatorIndex");
    QTest::addColumn<QString>("packet");
    QTest::newRow("Irancell") << 0 << R"({"id":44,"com":5,"ussd":"*555*1*2#","cancel":1})";
    QTest::newRow("Mci") << 1 << R"({"id":44,"com":5,"ussd":"*140*11#","cancel":1})";
    QTest::newRow("Rightel") << 2 << R"({"id":44,"com":5,"ussd":"*140#","cancel":1})";
    QTest::newRow("no such operator") << 3 << "";
}

void TestMeters::gsmSends()
{
    QFETCH(int, operatorIndex);
    QFETCH(QString, packet);
    // The controller takes the shared pointer itself, so kind(), which returns a reference, does
    // not serve here.
    const std::shared_ptr<Gsm> gsm = std::dynamic_pointer_cast<Gsm>(m_f->building->findItem(kGsm));
    GsmDialogController controller(gsm);
    controller.chargeInquiry(operatorIndex);
    QCOMPARE(sent(), packet.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{packet.toStdString()});
    // The charge inquiry leaves the typed code alone.
    QCOMPARE(controller.ussd, QString());
    m_f->clearSent();
    // A typed code is sent with "cancel" 0, where the charge inquiry above sent 1, and it is kept
    // in the controller.
    controller.runUssd(QStringLiteral("*100#"));
    QCOMPARE(controller.ussd, QStringLiteral("*100#"));
    QCOMPARE(sent(), std::vector<std::string>{R"({"id":44,"com":5,"ussd":"*100#","cancel":0})"});
    m_f->clearSent();
    QSignalSpy spy(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    // One tap does two things: it asks the module for its state with command 4 and requests the
    // dialog.
    gsm->onClick();
    QCOMPARE(sent(), std::vector<std::string>{R"({"id":44,"com":4})"});
    QCOMPARE(spy.count(), 1);
}

// Who may calibrate the lux meter, run USSD codes and switch the SIM card's
// Internet: the views hide or disable the controls, and the items refuse.
void TestMeters::rights_data()
{
    // The text in this column drives the set-up in rights(), which compares it or its beginning:
    // "panel", "support" and "guest" are prefixes. A new row must use one of these words, or it is
    // treated as an ordinary user.
    QTest::addColumn<QString>("who");
    QTest::addColumn<int>("smsRight"); // the member row's "sms"; -1: no row
    QTest::addColumn<bool>("calibrate");
    QTest::addColumn<bool>("messaging");
    QTest::newRow("administrator") << "admin" << -1 << true << true;
    QTest::newRow("user") << "user" << 0 << false << false;
    // The two rights are separate: the member row's flag opens messaging but not the calibration.
    QTest::newRow("user holding the messaging right") << "user" << 1 << false << true;
    QTest::newRow("not a member") << "user" << -1 << false << false;
    QTest::newRow("guest") << "guest" << 0 << false << false;
    // The guest role outweighs the flag in the member row.
    QTest::newRow("guest with the messaging flag") << "guest" << 1 << false << false;
    // Here the member row has the role "user" and the flag set, so the refusal comes from the
    // guest mark on the signed-in user alone.
    QTest::newRow("guest session") << "guest session" << 1 << false << false;
    QTest::newRow("support staff") << "support" << -1 << true << true;
    QTest::newRow("support staff, inactive") << "support off" << -1 << false << false;
    QTest::newRow("wall panel with settings and messaging") << "panel all" << -1 << true << true;
    // A panel runs with isAdmin set, yet it is refused both: on a panel its own configuration
    // decides, not the administrator's flag.
    QTest::newRow("wall panel without them") << "panel none" << -1 << false << false;
}

void TestMeters::rights()
{
    QFETCH(QString, who);
    QFETCH(int, smsRight);
    QFETCH(bool, calibrate);
    QFETCH(bool, messaging);
    Building &b = *m_f->building;
    const bool guestSession = who == QLatin1String("guest session");
    m_f->user->guest = guestSession;
    // A failing QCOMPARE returns from the test at once, so a plain reset at the end would be
    // skipped. init() does not reset the guest mark, and it would pass on to later tests.
    const auto restore = qScopeGuard([this] {
        m_f->user->guest = false;
        currentSession().auth().isTP = false;
    });
    // The account reader's flag: the owner and active support staff.
    b.isAdmin = who == QLatin1String("admin") || who.startsWith(QLatin1String("panel"));
    // The last value is whether the employee is active; it is true for "support" and false for
    // "support off", which must then be refused.
    if (who.startsWith(QLatin1String("support")))
        m_f->user->employees = {Employee{b.id, KindFixture::kUser, who == QLatin1String("support")}};
    if (who.startsWith(QLatin1String("panel"))) {
        currentSession().auth().isTP = true;
        TouchPanelConfig panel;
        // The settings flag stands behind calibrating and the sms flag behind messaging; the rows
        // switch both together.
        panel.settings = panel.sms = who == QLatin1String("panel all");
        m_f->user->tpConfig = panel;
    }
    if (smsRight >= 0) {
        auto row = std::make_shared<User>();
        row->id = KindFixture::kUser;
        // "guest session" also begins with "guest", so it is excluded here to keep the role and
        // the session mark as two separate cases.
        row->role = who.startsWith(QLatin1String("guest")) && !guestSession ? QStringLiteral("guest") : QStringLiteral("user");
        row->sms = smsRight;
        b.users = {row};
    }

    // The building's rules are checked first, so a failure here points to the rule and one further
    // down to an action that does not follow it.
    QCOMPARE(b.mayCalibrate(), calibrate);
    QCOMPARE(b.checkAccess(AccessTypes::Sms), messaging);

    // The lux meter: the long press opens the slider or tells who may; the
    // calibration is sent only for whoever may.
    LuxMeter &lux = kind<LuxMeter>(kLux);
    // Messages from the rows before would otherwise be counted below.
    currentSession().snackbar().clearShown();
    QSignalSpy dialogs(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    lux.onLongClick();
    // Exactly one of the two happens: the dialog is requested, or one message is shown.
    QCOMPARE(dialogs.count(), calibrate ? 1 : 0);
    QCOMPARE(currentSession().snackbar().shown().size(), calibrate ? 0 : 1);
    // Called even where the dialog was refused, since the item has to refuse by itself and not
    // rely on its view. The result tells whether it was sent.
    QCOMPARE(lux.sendCalibration(-5), calibrate);

    // The GSM module: a typed code, a charge inquiry, the Internet off and on.
    const std::shared_ptr<Gsm> gsm = std::dynamic_pointer_cast<Gsm>(b.findItem(kGsm));
    GsmDialogController controller(gsm);
    QCOMPARE(controller.mayUseMessaging(), messaging);
    QCOMPARE(controller.runUssd(QStringLiteral("*100#")), messaging);
    // A refused code is not kept in the controller either.
    QCOMPARE(controller.ussd, messaging ? QStringLiteral("*100#") : QString());
    QCOMPARE(controller.chargeInquiry(1), messaging);
    QCOMPARE(controller.setInternet(false), messaging);
    // These two calls go to the item directly, past the controller, to show that the item checks
    // the right too.
    QCOMPARE(gsm->sendConfig(true), messaging);
    QCOMPARE(gsm->sendUssd(QStringLiteral("*140#"), 0), messaging);

    // The packets are listed in the order of the calls above. An administrator gets all six, a
    // user with the messaging right the last five, and a refused user none.
    std::vector<std::string> expected;
    if (calibrate)
        expected.push_back(R"({"id":42,"com":1,"offset":-5})");
    if (messaging)
        expected.insert(expected.end(), {R"({"id":44,"com":5,"ussd":"*100#","cancel":0})",
                                         R"({"id":44,"com":5,"ussd":"*140*11#","cancel":1})",
                                         R"({"id":44,"enableInternet":0,"com":2})",
                                         R"({"id":44,"enableInternet":1,"com":2})",
                                         R"({"id":44,"com":5,"ussd":"*140#","cancel":0})"});
    // Comparing the whole list also catches an action that returns false but sends all the same.
    QCOMPARE(sent(), expected);
}

// The module takes every valid report, but signals a redraw only while a controller exists. The
// controller's lifetime stands for the open dialog.
void TestMeters::gsmDialogRedraws()
{
    const std::shared_ptr<Gsm> gsm = std::dynamic_pointer_cast<Gsm>(m_f->building->findItem(kGsm));
    QCOMPARE(gsm->mobile, QStringLiteral("09120000090"));
    int redraws = 0;
    QObject sub; // the view: its end ends the redraws
    QObject::connect(&*gsm, &Item::stateChanged, &sub, [&] { ++redraws; });
    gsm->onUpdateItem(parse(R"({"signal":20})"));
    QCOMPARE(redraws, 0); // no dialog: the item alone
    QCOMPARE(gsm->signal, 20);
    {
        // The block ends the controller before the last report, which must then leave the count
        // alone.
        GsmDialogController controller(gsm);
        gsm->onUpdateItem(parse(R"({"result":"Your balance is 1000"})"));
        QCOMPARE(redraws, 1);
        // A wrong type ends the report: nothing is taken, nothing redrawn.
        gsm->onUpdateItem(parse(R"({"signal":5,"enableInternet":true})"));
        QCOMPARE(redraws, 1);
        QCOMPARE(gsm->signal, 20);
        // The signal of 5 stood in the same report as the wrong type, and it was not taken either:
        // a report is applied as a whole or not at all.
        QVERIFY(gsm->enableInternet);
        // The switch is reported as a number, so 0 is accepted where the boolean above was
        // refused. This makes the second redraw.
        gsm->onUpdateItem(parse(R"({"enableInternet":0})"));
        QVERIFY(!gsm->enableInternet);
    }
    gsm->onUpdateItem(parse(R"({"signal":3})"));
    // The two are the balance text and the Internet switch; the signal of 3 came after the
    // controller had gone.
    QCOMPARE(redraws, 2);
}

// Follows one poll through opening, holding the slider, releasing it, stopping and starting again.
// Its request is command 7, and its period is one second.
void TestMeters::rangePoll()
{
    const std::shared_ptr<RangeMeter> meter = std::dynamic_pointer_cast<RangeMeter>(m_f->building->findItem(kRange));
    {
        RangeMeterPoll poll(*m_time, meter);
        poll.start();
        // One waiting step at a time: a second one would double the requests.
        QCOMPARE(m_time->pending(), 1);
        QCOMPARE(m_time->delays(), QList<int>{1000});
        QVERIFY(sent().empty()); // the first request comes a second after opening
        pass(1000);
        QCOMPARE(sent(), std::vector<std::string>{R"({"id":41,"com":7})"});
        // While the slider is held, two periods pass without a request, so no answer can be asked
        // for that would move it under the finger.
        poll.setDragging(true);
        pass(1000);
        pass(1000);
        QCOMPARE(sent().size(), std::size_t(1));
        poll.setDragging(false);
        // One period after the release is enough for the next request.
        pass(1000);
        QCOMPARE(sent().size(), std::size_t(2));
        poll.stop();
        // Stopping removes the waiting step from the clock itself, rather than letting it run and
        // do nothing.
        QCOMPARE(m_time->pending(), 0);
        pass(1000);
        QCOMPARE(sent().size(), std::size_t(2));
        // Started again so that a step is waiting when the block ends; the check after it then
        // shows that destroying the poll cancels the step.
        poll.start();
        QCOMPARE(m_time->pending(), 1);
    }
    // Dropping the poll (the dialog closed) cancels it.
    QCOMPARE(m_time->pending(), 0);
}

void TestMeters::rangePollWhileRecording()
{
    const std::shared_ptr<RangeMeter> meter = std::dynamic_pointer_cast<RangeMeter>(m_f->building->findItem(kRange));
    RangeMeterPoll poll(*m_time, meter);
    poll.start();
    // Recording begins after the poll has started, so the rule has to be checked at each step and
    // not just at the start.
    m_f->building->scenarioMode = true;
    pass(1000);
    QVERIFY(sent().empty());
}

// Unlike the range meter's poll, this one asks at once when started. It also marks the dialog as
// open on the item, which decides whether reports cause redraws.
void TestMeters::powerPoll()
{
    const std::shared_ptr<Power> power = std::dynamic_pointer_cast<Power>(m_f->building->findItem(kPower));
    int redraws = 0;
    QObject sub; // the view: its end ends the redraws
    QObject::connect(&*power, &Item::stateChanged, &sub, [&] { ++redraws; });
    {
        PowerPoll poll(*m_time, power);
        poll.start();
        // One request at opening, then one every 3 seconds.
        QCOMPARE(sent(), std::vector<std::string>{R"({"id":43,"com":17})"});
        QCOMPARE(m_time->delays(), QList<int>{3000});
        pass(3000);
        pass(3000);
        // One request at the start and one for each of the two periods.
        QCOMPARE(sent().size(), std::size_t(3));
        // Reports redraw the dialog while it is open.
        power->onUpdateItem(parse(R"({"line":221,"main":230,"high":240})"));
        QCOMPARE(redraws, 1);
        QCOMPARE(power->main, 230.0);
    }
    QCOMPARE(m_time->pending(), 0);
    // Destroying the poll without stop() must close the dialog's mark as well, or the item would
    // go on signalling redraws.
    QVERIFY(!power->dialogOpen());
    power->onUpdateItem(parse(R"({"line":222})"));
    QCOMPARE(redraws, 1);
    // The report after closing is still taken into the item; only the redraw is left out, so the
    // count stays at 1.
    QCOMPARE(power->line, 222);
}

void TestMeters::powerPollNoneWhileRecording()
{
    const std::shared_ptr<Power> power = std::dynamic_pointer_cast<Power>(m_f->building->findItem(kPower));
    m_f->building->scenarioMode = true;
    PowerPoll poll(*m_time, power);
    // The request that start() normally sends at once is held back too.
    poll.start();
    pass(3000);
    pass(3000);
    QVERIFY(sent().empty());
    // The request must not end up in the scenario being recorded either, where it would become one
    // of its steps.
    QVERIFY(m_f->building->currentScenario.packets.empty());
    // Recording ends: the poll asks again at its next step.
    m_f->building->scenarioMode = false;
    // The poll kept stepping during the recording, so one period brings exactly one request, with
    // none made up for the steps skipped.
    pass(3000);
    QCOMPARE(sent(), std::vector<std::string>{R"({"id":43,"com":17})"});
}

// Two polls on one item overlap, as when a second dialog opens before the first has closed. The
// item counts as open until the last of them has stopped.
void TestMeters::powerPollSlot()
{
    const std::shared_ptr<Power> power = std::dynamic_pointer_cast<Power>(m_f->building->findItem(kPower));
    // Held by pointer so that it can be destroyed while the second, created later, is still
    // running.
    auto first = std::make_unique<PowerPoll>(*m_time, power);
    first->start();
    PowerPoll second(*m_time, power);
    second.start();
    // The first closing leaves the dialog opened last redrawing.
    first.reset();
    QVERIFY(power->dialogOpen());
    second.stop();
    QVERIFY(!power->dialogOpen());
    second.stop(); // a second stop counts out nothing
    // Starting again shows that the extra stop left no trace: had it been counted, this start
    // would only make up for it and the dialog would still count as closed.
    second.start();
    QVERIFY(power->dialogOpen());
    second.stop();
    QVERIFY(!power->dialogOpen());
}

// Runs the tests with a QCoreApplication, without a window system. The class with Q_OBJECT is
// defined in this source, so its generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TestMeters)
#include "tst_meters.moc"
