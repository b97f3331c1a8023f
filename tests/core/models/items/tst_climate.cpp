// Thermostats, thermostatic controllers, evaporative coolers and touch-key
// panels: their reports, what each action sends, and the rules their views
// show (log filter, chart labels, set-point picker, tolerance slider, the
// panel's picture and captions).

#include "classes/app_localizations.h"
#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/items/th_control/th_control.h"
#include "models/items/thermostat/thermostat.h"
#include "models/items/touch_key_toggle/touch_key_toggle.h"
#include "models/items/wac/wac.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "models/version.h"
#include "services/session.h"
#include "support/kind_fixture.h"
#include "widgets/dialog_requests.h"

#include <QCalendar>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include "support/test_session.h"

namespace {

// The parse result is dereferenced without a check, so the text must be valid JSON.
Json parse(const QString &text) { return *json::parse(text.toStdString()); }
// Empty text means no options at all, which is a different case from an empty object "{}".
std::optional<Json> parseOpt(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<Json>(parse(text));
}

// Reads a property of the state by name through the gadget's meta-object. The state stays in a
// local variable because readOnGadget works on a pointer into it. An unknown name gives an invalid
// QVariant, which converts to false or 0, so names must match the state's properties exactly.
QVariant stateProperty(const Item &item, const char *name)
{
    const QVariant state = item.stateValue();
    const QMetaObject *meta = state.metaType().metaObject();
    const int index = meta ? meta->indexOfProperty(name) : -1;
    return index < 0 ? QVariant() : meta->property(index).readOnGadget(state.constData());
}

} // namespace

// Drives four kinds of item the same way: a fixture builds the item, JSON reports go in through
// onUpdateItem, and the fields, the redraw signal and the text of the sent packets are compared.
// The rules that need no item, such as the log filter, chart axis, picker and slider, are called
// directly with numbers. Each test gets a new fixture from init, so ids and sent packets never
// carry over between rows. Packets are compared as whole strings, which fixes key order and number
// format as well as values.
class TestClimate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void thermostatReports_data();
    void thermostatReports();
    void thermostatCalibration();
    void thermostatTapOpensTheDialog();
    void logFilter_data();
    void logFilter();
    void chartLabel();
    void chartFlags_data();
    void chartFlags();
    void chartValueAxis_data();
    void chartValueAxis();

    void controllerStatus_data();
    void controllerStatus();
    void controllerCommands_data();
    void controllerCommands();
    void pickerArithmetic_data();
    void pickerArithmetic();
    void pickerRanges_data();
    void pickerRanges();
    void toleranceSlider_data();
    void toleranceSlider();

    void coolerReports_data();
    void coolerReports();
    void coolerCommands_data();
    void coolerCommands();

    void touchKeyOptions_data();
    void touchKeyOptions();
    void touchKeyReports();
    void touchKeyGrid_data();
    void touchKeyGrid();
    void touchKeyCells();
    void touchKeySends();
    void touchKeyOpensWithSceneRequest();

private:
    // Optional so that init can build the fixture after the language is set, and cleanup can
    // destroy it before the language changes back.
    std::optional<KindFixture> m_f;
};

void TestClimate::init()
{
    // English is set first because some tests compare captions such as "Increase red", which
    // depend on the language.
    currentSession().setLanguage(Language::en);
    m_f.emplace(7);
}

void TestClimate::cleanup()
{
    // Undone in the reverse order of init, so the items are gone before the language switches.
    m_f.reset();
    currentSession().setLanguage(Language::fa);
}

// ----- Thermostat -----

void TestClimate::thermostatReports_data()
{
    QTest::addColumn<QString>("options"); // "" none
    QTest::addColumn<QString>("report");
    QTest::addColumn<double>("temp");
    QTest::addColumn<double>("hum");
    QTest::addColumn<bool>("hasTemp");
    QTest::addColumn<bool>("hasHumidity");
    QTest::addColumn<bool>("redrawn");
    // Without options the thermostat counts as having temperature from the start. An empty report
    // changes no value but still redraws once.
    QTest::newRow("no options: temperature only") << "" << "{}" << 0.0 << 0.0 << true << false << true;
    // Values are kept to one decimal: 23.46 becomes 23.5.
    QTest::newRow("23.46 stores 23.5") << R"({"type":"AM2301"})" << R"({"temp":23.46})" << 23.5 << 0.0 << true
                                       << false << true;
    QTest::newRow("24 stores 24.0") << R"({"type":"AM2301"})" << R"({"temp":24})" << 24.0 << 0.0 << true << false
                                    << true;
    // The half step goes away from zero, so -0.05 becomes -0.1 and not 0.
    QTest::newRow("-0.05 rounds away from zero") << "" << R"({"temp":-0.05})" << -0.1 << 0.0 << true << false << true;
    // Rounded to one decimal this would be 100.0, but the row expects 0 to be stored and humidity
    // to stay unmarked. With type AM2301 temperature is not marked either until a report brings
    // it.
    QTest::newRow("humidity 99.96 stores 0 unmarked") << R"({"type":"AM2301"})" << R"({"hum":99.96})" << 0.0 << 0.0
                                                      << false << false << true;
    QTest::newRow("humidity 45.2 marks") << R"({"type":"AM2301"})" << R"({"hum":45.2})" << 0.0 << 45.2 << false
                                         << true << true;
    QTest::newRow("humidity 0 unmarked") << R"({"type":"AM2301"})" << R"({"hum":0})" << 0.0 << 0.0 << false << false
                                         << true;
    // One value of the wrong type rejects the whole report: the valid temperature 25 is not stored
    // and there is no redraw.
    QTest::newRow("wrong type changes nothing") << "" << R"({"temp":25,"hum":"wet"})" << 0.0 << 0.0 << true << false
                                                << false;
}

void TestClimate::thermostatReports()
{
    QFETCH(QString, options);
    QFETCH(QString, report);
    QFETCH(double, temp);
    QFETCH(double, hum);
    QFETCH(bool, hasTemp);
    QFETCH(bool, hasHumidity);
    QFETCH(bool, redrawn);
    auto &t = m_f->add<Thermostat>(ItemTypes::Thermostat, 28, 1, parseOpt(options));
    int redraws = 0;
    // Connected after the item is built and before the report, so only the report's own redraw is
    // counted.
    QObject::connect(&t, &Item::stateChanged, [&redraws] { ++redraws; });
    t.onUpdateItem(parse(report));
    QCOMPARE(t.temp, temp);
    QCOMPARE(t.hum, hum);
    QCOMPARE(t.hasTemp(), hasTemp);
    QCOMPARE(t.hasHumidity(), hasHumidity);
    QCOMPARE(redraws, redrawn ? 1 : 0);
    // The state handed out by stateValue must agree with the item's fields, not just the fields
    // with the report.
    QCOMPARE(stateProperty(t, "hasTemp").toBool(), hasTemp);
    QCOMPARE(stateProperty(t, "hasHumidity").toBool(), hasHumidity);
    QCOMPARE(stateProperty(t, "temp").toDouble(), temp);
}

void TestClimate::thermostatCalibration()
{
    auto &t = m_f->add<Thermostat>(ItemTypes::Thermostat, 28, 1);
    // Starting from 1 and 3 lets the checks at the end tell an early local change from no change,
    // since the commands ask for -2 and 7.
    t.onUpdateItem(parse(R"({"tempCal":1,"humCal":3})"));
    t.sendCalibration(-2, std::nullopt);
    t.sendCalibration(std::nullopt, 7);
    // Each call sends one value and null for the other, and "com" tells them apart: 1 for
    // temperature, 3 for humidity. Whole numbers go out with a decimal, as -2.0 and 7.0.
    QCOMPARE(m_f->sentPackets(), (std::vector<std::string>{R"({"id":28,"com":1,"tempCal":-2.0,"humCal":null})",
                                                            R"({"id":28,"com":3,"tempCal":null,"humCal":7.0})"}));
    // Nothing changes before the board reports.
    QCOMPARE(t.tempCal, 1.0);
    QCOMPARE(t.humCal, 3.0);
}

void TestClimate::thermostatTapOpensTheDialog()
{
    auto &t = m_f->add<Thermostat>(ItemTypes::Thermostat, 28, 1);
    // The spy must exist before the click, as it records only signals emitted after it was made.
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    t.onClick();
    // One tap does two things: it sends a packet to the board and asks for a dialog.
    QCOMPARE(m_f->sentPackets(), std::vector<std::string>{R"({"id":28,"com":7})"});
    QCOMPARE(requests.count(), 1);
}

void TestClimate::logFilter_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QList<int>>("kept"); // the "t" of each kept row
    // Each row is measured against the last kept row, not the one before it. Row 3 is 1.2 above
    // the kept 20.0 and stays, though it is only 0.7 above row 2. Row 4 is 0.1 above the newly
    // kept 21.2 and goes.
    QTest::newRow("steps of less than a degree are skipped")
        << R"([{"t":1,"temp":20.0,"hum":40},{"t":2,"temp":20.5,"hum":40},{"t":3,"temp":21.2,"hum":40},
              {"t":4,"temp":21.3,"hum":40}])"
        << QList<int>{1, 3};
    // A jump of exactly 5 is enough. Row 2 then becomes the reference, so 49.9 is 4.9 away and is
    // dropped, although it is 9.9 above row 1.
    QTest::newRow("a humidity jump of 5 keeps the row")
        << R"([{"t":1,"temp":20,"hum":40},{"t":2,"temp":20,"hum":45},{"t":3,"temp":20,"hum":49.9}])"
        << QList<int>{1, 2};
    QTest::newRow("exact repeats are dropped")
        << R"([{"t":1,"temp":22,"hum":30},{"t":2,"temp":22,"hum":30},{"t":3,"temp":22,"hum":30}])"
        << QList<int>{1};
    // The walk starts from a reference of 0 for both values. The first row, 0.5 and 4, is within
    // both limits and is dropped. The second is a full degree below 0 and is kept, so the distance
    // counts in both directions.
    QTest::newRow("a first row near zero is not kept") << R"([{"t":1,"temp":0.5,"hum":4},{"t":2,"temp":-1,"hum":0}])"
                                                       << QList<int>{2};
    // Row 3 is 5 degrees away and would be kept, but the walk stops at row 2 and never reaches it.
    // Rows kept before the stop remain.
    QTest::newRow("a malformed row ends the walk")
        << R"([{"t":1,"temp":20,"hum":40},{"t":2,"temp":"hot","hum":40},{"t":3,"temp":25,"hum":40}])"
        << QList<int>{1};
    // Humidity is required in each row, so a bad first row leaves nothing at all.
    QTest::newRow("a row without humidity ends the walk") << R"([{"t":1,"temp":20},{"t":2,"temp":25,"hum":40}])"
                                                          << QList<int>{};
    QTest::newRow("no rows") << "[]" << QList<int>{};
}

void TestClimate::logFilter()
{
    QFETCH(QString, rows);
    QFETCH(QList<int>, kept);
    const Json list = parse(rows);
    const std::vector<Json> in(list.begin(), list.end());
    QList<int> got;
    for (const Json &row : thermostatRules::keptLogRows(in))
        got << row["t"].get<int>();
    QCOMPARE(got, kept);
}

void TestClimate::chartLabel()
{
    const QDate day(1402, 7, 5, QCalendar(QCalendar::System::Jalali));
    // The date and time are read as local time and turned into seconds, so the expected label does
    // not depend on the time zone of the computer. Month, day and time parts carry no leading
    // zeros: 9:03:00 shows as 9:3:0.
    const qint64 t = QDateTime(day, QTime(9, 3, 0)).toSecsSinceEpoch();
    QCOMPARE(thermostatRules::chartLabel(t), QStringLiteral("1402/7/5 9:3:0"));
    // Month 12 has a day 30 only in a leap year of this calendar, which 1403 is, so this checks
    // the last day of a long year.
    const QDate later(1403, 12, 30, QCalendar(QCalendar::System::Jalali));
    QCOMPARE(thermostatRules::chartLabel(QDateTime(later, QTime(23, 59, 58)).toSecsSinceEpoch()),
             QStringLiteral("1403/12/30 23:59:58"));
}

void TestClimate::chartFlags_data()
{
    QTest::addColumn<bool>("hasTemp");
    QTest::addColumn<bool>("hasHumidity");
    QTest::addColumn<bool>("tempShown");
    QTest::addColumn<bool>("humShown");
    QTest::newRow("both") << true << true << true << true;
    QTest::newRow("temperature only") << true << false << true << false;
    QTest::newRow("humidity only") << false << true << false << true;
    // With neither value marked both lines are shown, instead of an empty chart.
    QTest::newRow("neither") << false << false << true << true;
}

void TestClimate::chartFlags()
{
    QFETCH(bool, hasTemp);
    QFETCH(bool, hasHumidity);
    QFETCH(bool, tempShown);
    QFETCH(bool, humShown);
    QCOMPARE(thermostatRules::chartFlags(hasTemp, hasHumidity), std::make_pair(tempShown, humShown));
}

void TestClimate::chartValueAxis_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("ticks");
    // The axis takes one whole degree beyond the data on each side: 20 to 21 becomes 19 to 22,
    // which is 3 steps of 1 and so 4 ticks.
    QTest::newRow("narrow: a tick per degree") << 20.0 << 21.0 << 19 << 22 << 4;
    QTest::newRow("one value") << 23.0 << 23.0 << 22 << 24 << 3;
    // The low end is rounded down and the high end up before the margin: 21.6 gives 21 and 22,
    // then 20 and 23.
    QTest::newRow("fractional value") << 21.6 << 21.6 << 20 << 23 << 4;
    // Six steps of 1 are the widest range that still gets a tick per degree, as seven ticks are
    // the limit.
    QTest::newRow("span of six") << 0.0 << 4.0 << -1 << 5 << 7;
    // With margins the range is -5 to 3, 8 degrees and too wide for step 1. At step 2 the ends
    // move out to multiples of the step, -6 and 4, which makes 5 steps and 6 ticks.
    QTest::newRow("below zero: step 2") << -3.5 << 2.0 << -6 << 4 << 6;
    // With margins this is 19 to 56. Step 10 moves the ends to 10 and 60, giving 5 steps and 6
    // ticks.
    QTest::newRow("both series: step 10") << 20.0 << 55.0 << 10 << 60 << 6;
    // A search for the lowest and highest value that met no data leaves the two infinities
    // reversed. This and the not-a-number row get the axis that a range of 0 to 1 would have.
    QTest::newRow("empty chart") << qInf() << -qInf() << -1 << 2 << 4;
    QTest::newRow("not a number") << qQNaN() << 3.0 << -1 << 2 << 4;
    // Such values do not fit an int, so they must be limited before the conversion. The result is
    // still evenly divided: 3000000 over 6 steps is 500000.
    QTest::newRow("far beyond a sensor") << -1e300 << 1e300 << -1500000 << 1500000 << 7;
}

void TestClimate::chartValueAxis()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, ticks);
    const thermostatRules::ChartValueAxis axis = thermostatRules::chartValueAxis(low, high);
    QCOMPARE(axis.min, min);
    QCOMPARE(axis.max, max);
    QCOMPARE(axis.ticks, ticks);
    // Every tick on a whole number, so no two "%.0f" labels repeat.
    QVERIFY(axis.ticks >= 2 && axis.ticks <= 7);
    // The check above stops the test when there are fewer than 2 ticks, so this never divides by
    // zero.
    QCOMPARE((axis.max - axis.min) % (axis.ticks - 1), 0);
}

// ----- Thermostatic controller -----

void TestClimate::controllerStatus_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("tone");
    const QString both = R"({"type":"both"})";
    const QString reducer = R"({"type":"reducer"})";
    const QString increaser = R"({"type":"increaser","is_humidity":1})";
    // With automatic control off the tone is Idle, whatever the measured value and the output say.
    QTest::newRow("auto off: idle") << both << R"({"isEnable":0,"env":25,"st":1})" << int(StatusTone::Idle);
    QTest::newRow("band 25 good") << both << R"({"isEnable":1,"env":25,"minValue":23,"maxValue":27})"
                                   << int(StatusTone::Good);
    // No limits are reported here, so the controller's starting values apply, and 28 lies outside
    // them. Outside the band the output decides: running is Busy, stopped is Fault.
    QTest::newRow("band 28 working busy") << both << R"({"isEnable":1,"env":28,"st":1})" << int(StatusTone::Busy);
    QTest::newRow("band 28 stopped fault") << both << R"({"isEnable":1,"env":28,"st":0})" << int(StatusTone::Fault);
    // The limit itself counts as good: a reducer is satisfied at 27 and no longer at 27.1.
    QTest::newRow("reducer at 27 good") << reducer << R"({"isEnable":1,"env":27,"maxValue":27})"
                                         << int(StatusTone::Good);
    QTest::newRow("reducer at 27.1 busy") << reducer << R"({"isEnable":1,"env":27.1,"st":1})"
                                            << int(StatusTone::Busy);
    // An increaser is the mirror case, good at 27 and above. Its limit is the controller's
    // starting value, as the report brings none.
    QTest::newRow("increaser at 27 good") << increaser << R"({"isEnable":1,"env":27})" << int(StatusTone::Good);
    QTest::newRow("increaser at 26.9 fault") << increaser << R"({"isEnable":1,"env":26.9})" << int(StatusTone::Fault);
    // Without a type no rule can call the value good. No "st" is reported either, so the output
    // counts as stopped and the tone is Fault.
    QTest::newRow("no type never good") << R"({"is_humidity":0})" << R"({"isEnable":1,"env":27})"
                                         << int(StatusTone::Fault);
    // The reset itself is sent in the test body, which does so for each row. This row begins with
    // the output running, so the reset has something to stop.
    QTest::newRow("reset stops the output") << both << R"({"isEnable":1,"st":1,"env":30})" << int(StatusTone::Busy);
}

void TestClimate::controllerStatus()
{
    QFETCH(QString, options);
    QFETCH(QString, report);
    QFETCH(int, tone);
    auto &c = m_f->add<THControl>(ItemTypes::THControl, 31, 1, parse(options));
    c.onUpdateItem(parse(report));
    QCOMPARE(int(c.tone), tone);
    QCOMPARE(stateProperty(c, "tone").toInt(), tone);
    // An empty report keeps every field, sets the tone again and redraws.
    int redraws = 0;
    QObject::connect(&c, &Item::stateChanged, [&redraws] { ++redraws; });
    // Copied before the empty report so that it holds the earlier values for the comparison.
    const THControlState before = c.fields();
    c.onUpdateItem(Json::object());
    QCOMPARE(redraws, 1);
    QCOMPARE(int(c.tone), tone);
    QCOMPARE(c.env, before.env);
    QCOMPARE(c.st, before.st);
    // "reset" comes before "st".
    c.onUpdateItem(parse(R"({"reset":1})"));
    QCOMPARE(c.st, 0);
    // Both keys in one report: the reset clears the output first, then "st" sets it to 1. In the
    // other order the result would be 0.
    c.onUpdateItem(parse(R"({"reset":1,"st":1})"));
    QCOMPARE(c.st, 1);
}

void TestClimate::controllerCommands_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("change"); // the values given, as a map
    QTest::addColumn<QString>("sent");
    const QString both = R"({"type":"both"})";
    const QString state = R"({"st":1,"isEnable":1,"minValue":22.5,"maxValue":27.3,"tolerance":0.5})";
    Q_UNUSED(state)
    QTest::newRow("auto off") << both << R"({"isEnable":0})"
                              << R"({"id":31,"com":1,"st":1,"isEnable":0,"minValue":22.5,"maxValue":27.3,"tolerance":0.5})";
    QTest::newRow("tolerance") << both << R"({"tolerance":1.3})"
                               << R"({"id":31,"com":1,"st":1,"isEnable":1,"minValue":22.5,"maxValue":27.3,"tolerance":1.3})";
    // A minimum may not pass the maximum. The value being changed is the one that gives way, and
    // the maximum stays as it was.
    QTest::newRow("minimum 27.9 above the maximum 27.3 is held at 27.3")
        << both << R"({"minValue":27.9})"
        << R"({"id":31,"com":1,"st":1,"isEnable":1,"minValue":27.3,"maxValue":27.3,"tolerance":0.5})";
    QTest::newRow("maximum 22.0 below the minimum 22.5 is held at 22.5")
        << both << R"({"maxValue":22.0})"
        << R"({"id":31,"com":1,"st":1,"isEnable":1,"minValue":22.5,"maxValue":22.5,"tolerance":0.5})";
    QTest::newRow("a minimum within the band goes as it is")
        << both << R"({"minValue":24.1})"
        << R"({"id":31,"com":1,"st":1,"isEnable":1,"minValue":24.1,"maxValue":27.3,"tolerance":0.5})";
    // A reducer works with the maximum alone, so 18.0 goes out unchanged although it is below the
    // stored minimum of 22.5.
    QTest::newRow("a single set point ignores the unused minimum")
        << R"({"type":"reducer"})" << R"({"maxValue":18.0})"
        << R"({"id":31,"com":1,"st":1,"isEnable":1,"minValue":22.5,"maxValue":18.0,"tolerance":0.5})";
}

void TestClimate::controllerCommands()
{
    QFETCH(QString, options);
    QFETCH(QString, change);
    QFETCH(QString, sent);
    auto &c = m_f->add<THControl>(ItemTypes::THControl, 31, 1, parse(options));
    c.onUpdateItem(parse(R"({"st":1,"isEnable":1,"minValue":22.5,"maxValue":27.3,"tolerance":0.5})"));
    const Json ch = parse(change);
    // A field left unset means the current value is to be kept, so only the keys named in the row
    // are filled in.
    THControlChange x;
    if (ch.contains("isEnable"))
        x.isEnable = ch["isEnable"].get<int>();
    if (ch.contains("tolerance"))
        x.tolerance = ch["tolerance"].get<double>();
    if (ch.contains("minValue"))
        x.minValue = ch["minValue"].get<double>();
    if (ch.contains("maxValue"))
        x.maxValue = ch["maxValue"].get<double>();
    c.sendUpdateCommand(x);
    QCOMPARE(m_f->sentPackets(), std::vector<std::string>{sent.toStdString()});
    // Nothing changes before the board reports.
    QCOMPARE(c.minValue, 22.5);
    QCOMPARE(c.maxValue, 27.3);
}

void TestClimate::pickerArithmetic_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("wholeShown");
    QTest::addColumn<int>("digitShown");
    QTest::addColumn<QString>("turn"); // "i<n>" integer wheel, "d<n>" digit wheel
    QTest::addColumn<double>("result");
    // The wheels split a value toward zero and show the digit without a sign, so -3.5 shows -3 and
    // 5. Digit 2 then gives -3.2, with the sign taken from the start value.
    QTest::newRow("-3.5 digit 2") << -3.5 << -3 << 5 << "d2" << -3.2;
    // The fraction keeps its own sign and is added to the new whole number: -4 and -0.5 make -4.5.
    QTest::newRow("-3.5 integer -4") << -3.5 << -3 << 5 << "i-4" << -4.5;
    QTest::newRow("27.3 integer 27 digit 9") << 27.3 << 27 << 3 << "d9" << 27.9;
    QTest::newRow("26.0 integer 30") << 26.0 << 26 << 0 << "i30" << 30.0;
    // The integer wheel shows 0, which cannot carry a minus, so the sign has to come from the
    // start value. Otherwise the result would be 0.3.
    QTest::newRow("-0.5 digit 3 stays below zero") << -0.5 << 0 << 5 << "d3" << -0.3;
    // The positive fraction is added, not attached to the minus: -2 and 0.5 make -1.5, not -2.5.
    QTest::newRow("0.5 integer -2 keeps the fraction's sign") << 0.5 << 0 << 5 << "i-2" << -1.5;
    // The value is rounded to 23.5 before it is split, so the digit wheel shows 5 and not 4.
    QTest::newRow("23.46 shows one decimal") << 23.46 << 23 << 5 << "d0" << 23.0;
}

void TestClimate::pickerArithmetic()
{
    QFETCH(double, start);
    QFETCH(int, wholeShown);
    QFETCH(int, digitShown);
    QFETCH(QString, turn);
    QFETCH(double, result);
    QCOMPARE(thControlRules::pickerWheels(start), std::make_pair(wholeShown, digitShown));
    // Everything after the first letter is the number, including a minus sign, so "i-4" gives -4.
    const int n = turn.mid(1).toInt();
    const double got = turn.startsWith('i') ? thControlRules::pickerWithInteger(start, n)
                                            : thControlRules::pickerWithDigit(start, n);
    // QCOMPARE allows a tiny relative difference between doubles, so results such as -3.2 need not
    // match to the last bit.
    QCOMPARE(got, result);
}

void TestClimate::pickerRanges_data()
{
    using SP = thControlRules::SetPoint;
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("humidity");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("single temperature") << int(SP::Single) << false << -20 << 150;
    QTest::newRow("single humidity") << int(SP::Single) << true << 0 << 100;
    // The upper end is the whole part of the current maximum, 27 of 27.8. The digit wheel can
    // still turn this to 27.9, which is why sendUpdateCommand also holds the minimum at the
    // maximum.
    QTest::newRow("minimum below 27.8") << int(SP::Minimum) << false << -20 << 27;
    // The lower end is the whole part of the current minimum, 22 of 22.6, and the upper end is the
    // fixed temperature limit.
    QTest::newRow("maximum above 22.6") << int(SP::Maximum) << false << 22 << 150;
    // Humidity changes only the fixed end, 100 in place of 150. The end set by the other limit
    // works as for temperature.
    QTest::newRow("humidity maximum") << int(SP::Maximum) << true << 22 << 100;
}

void TestClimate::pickerRanges()
{
    QFETCH(int, button);
    QFETCH(bool, humidity);
    QFETCH(int, low);
    QFETCH(int, high);
    QCOMPARE(thControlRules::pickerRange(thControlRules::SetPoint(button), humidity, 22.6, 27.8),
             std::make_pair(low, high));
}

void TestClimate::toleranceSlider_data()
{
    QTest::addColumn<bool>("humidity");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("divisions");
    // Humidity runs from 1 to 20 in whole steps, which makes 19 divisions. A tolerance of 0.5 lies
    // below the slider and is shown at its lowest position.
    QTest::newRow("humidity 0.5 shows the lowest step") << true << 0.5 << 1.0 << 19;
    QTest::newRow("humidity 7.4") << true << 7.4 << 7.0 << 19;
    QTest::newRow("humidity 30 at the top") << true << 30.0 << 20.0 << 19;
    // Temperature starts at 0.2 and moves in steps of 0.1, so 48 divisions end at 5.0.
    QTest::newRow("temperature 0.5") << false << 0.5 << 0.5 << 48;
    QTest::newRow("temperature 0.04 at the bottom") << false << 0.04 << 0.2 << 48;
    // Positions snap to the nearest step: 1.26 is shown as 1.3.
    QTest::newRow("temperature 1.26") << false << 1.26 << 1.3 << 48;
}

void TestClimate::toleranceSlider()
{
    QFETCH(bool, humidity);
    QFETCH(double, tolerance);
    QFETCH(double, position);
    QFETCH(int, divisions);
    QCOMPARE(thControlRules::toleranceLimits(humidity).divisions, divisions);
    QCOMPARE(thControlRules::tolerancePosition(tolerance, humidity), position);
}

// ----- Evaporative cooler -----

void TestClimate::coolerReports_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("st");
    QTest::addColumn<int>("keyId");
    QTest::addColumn<bool>("redrawn");
    // As with the controller, "reset" is applied before "st", so the two together end at 1.
    QTest::newRow("reset with st 1 keeps 1") << R"({"reset":1,"st":1})" << 1 << 0 << true;
    QTest::newRow("reset alone stops") << R"({"reset":1})" << 0 << 0 << true;
    // The timer must be a whole number. With 3.5 nothing of the report is stored, not even the
    // valid "st" and "keyId", and there is no redraw.
    QTest::newRow("a timer of 3.5 stops the update") << R"({"st":1,"timer":3.5,"keyId":3,"byKey":true})" << 0 << 0
                                                     << false;
    QTest::newRow("whole timer and key") << R"({"st":1,"timer":60000,"keyId":3,"byKey":true,"keySt":1})" << 1 << 3
                                         << true;
}

void TestClimate::coolerReports()
{
    QFETCH(QString, report);
    QFETCH(int, st);
    QFETCH(int, keyId);
    QFETCH(bool, redrawn);
    auto &w = m_f->add<Wac>(ItemTypes::WAC, 4, 1, Json::object());
    int redraws = 0;
    QObject::connect(&w, &Item::stateChanged, [&redraws] { ++redraws; });
    w.onUpdateItem(parse(report));
    QCOMPARE(w.st, st);
    QCOMPARE(w.keyId, keyId);
    QCOMPARE(redraws, redrawn ? 1 : 0);
}

void TestClimate::coolerCommands_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<int>("pumpAfter");
    // The speed in use selects the status that follows the timer: 6 for speed 1, and 5 for speed 0
    // in the next row.
    QTest::newRow("auto on fast") << R"({"st":0,"speed":1})" << "auto"
                                  << R"({"id":4,"com":11,"status":4,"nextStatus":6,"timer":60000})" << 0;
    QTest::newRow("auto on slow") << R"({"st":0,"speed":0})" << "auto"
                                  << R"({"id":4,"com":11,"status":4,"nextStatus":5,"timer":60000})" << 0;
    // The pump changes as soon as the command is sent, without waiting for a report. The
    // thermostat and the controller above keep their old values until the board answers.
    QTest::newRow("pump press") << R"({"st":1,"speed":1,"pump":0})" << "pump"
                                << R"({"id":4,"com":2,"st":1,"speed":1,"pump":1})" << 1;
    // Only speed 1 counts as fast. The action tests for exactly that value, so from speed 2 it
    // asks for 1, not 0.
    QTest::newRow("speed 2 is slow: the button asks fast") << R"({"st":1,"speed":2,"pump":1})" << "speed"
                                                           << R"({"id":4,"com":2,"st":1,"speed":1,"pump":1})" << 1;
    // Any "st" other than 0 counts as running in a tap, so 2 leads to a stop and not to 1.
    QTest::newRow("tap at st 2 stops") << R"({"st":2})" << "tap" << R"({"id":4,"com":2,"st":0,"speed":0,"pump":0})"
                                       << 0;
    QTest::newRow("tap at st 0 starts") << R"({"st":0})" << "tap" << R"({"id":4,"com":2,"st":1,"speed":0,"pump":0})"
                                        << 0;
}

void TestClimate::coolerCommands()
{
    QFETCH(QString, before);
    QFETCH(QString, action);
    QFETCH(QString, sent);
    QFETCH(int, pumpAfter);
    auto &w = m_f->add<Wac>(ItemTypes::WAC, 4, 1, Json::object());
    w.onUpdateItem(parse(before));
    // The braced values are output, speed and pump, in that order, and an empty one keeps the
    // current value. The opposite of the current speed or pump is worked out here, so
    // sendOnOffCommand receives the wanted value and does not toggle by itself.
    if (action == "auto")
        w.autoOn();
    else if (action == "pump")
        w.sendOnOffCommand({std::nullopt, std::nullopt, w.pump == 1 ? 0 : 1});
    else if (action == "speed")
        w.sendOnOffCommand({std::nullopt, w.speed == 1 ? 0 : 1, std::nullopt});
    else
        w.toggle();
    QCOMPARE(m_f->sentPackets(), std::vector<std::string>{sent.toStdString()});
    QCOMPARE(w.pump, pumpAfter);
    // Only speed 1 gives the short period of 1000. Any other speed, including 2, gives 2000.
    QCOMPARE(stateProperty(w, "turnPeriod").toInt(), w.speed == 1 ? 1000 : 2000);
}

// ----- Touch-key panel -----

namespace {
// Layout 9: keys 1 Toggle, 2 Scene, 3..8 as given; group 3.
void addLayout(User &user, int id, std::array<int, 8> codes)
{
    // Entry 0 of the array is key 1 and entry 7 is key 8, and a code of 0 means a key without a
    // function. The layout is found later through the "touch_key_type_id" in a panel's options.
    TouchKeyType t;
    t.id = id;
    t.touch_key_group_id = 3;
    t.key_1 = codes[0];
    t.key_2 = codes[1];
    t.key_3 = codes[2];
    t.key_4 = codes[3];
    t.key_5 = codes[4];
    t.key_6 = codes[5];
    t.key_7 = codes[6];
    t.key_8 = codes[7];
    user.touchKeyTypes.push_back(t);
}
} // namespace

void TestClimate::touchKeyOptions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("written");
    // Layout 9 gives functions to keys 1 and 2 only, so the other six are left out. Key 2 has no
    // target and is written with id 0.
    QTest::newRow("version 40: keys with a function, short form")
        << 40 << R"({"touch_key_type_id":9,"key_1_item_id":57})"
        << R"({"keys":[{"id":57,"key":1,"type":1},{"id":0,"key":2,"type":2}],"group":{"id":3}})";
    // All eight keys are written, with a function or not. Only key 1 keeps its target id 57. The
    // others write id 0 and type 0 but still take "dt" and "ot" from their target, so each of them
    // needs one in the options.
    QTest::newRow("version 32: every key, long form")
        << 32
        << R"({"touch_key_type_id":10,"key_1_item_id":57,"key_2_item_id":57,"key_3_item_id":57,"key_4_item_id":57,
               "key_5_item_id":57,"key_6_item_id":57,"key_7_item_id":57,"key_8_item_id":57})"
        << QString(R"({"keys":[)") + R"({"id":57,"key":1,"type":1,"dt":101,"ot":1,"add":4353,"on":5},)"
               + R"({"id":0,"key":2,"type":0,"dt":101,"ot":1,"add":4353,"on":5},)"
               + R"({"id":0,"key":3,"type":0,"dt":101,"ot":1,"add":4353,"on":5},)"
               + R"({"id":0,"key":4,"type":0,"dt":101,"ot":1,"add":4353,"on":5},)"
               + R"({"id":0,"key":5,"type":0,"dt":101,"ot":1,"add":4353,"on":5},)"
               + R"({"id":0,"key":6,"type":0,"dt":101,"ot":1,"add":4353,"on":5},)"
               + R"({"id":0,"key":7,"type":0,"dt":101,"ot":1,"add":4353,"on":5},)"
               + R"({"id":0,"key":8,"type":0,"dt":101,"ot":1,"add":4353,"on":5}],"group":{"id":3}})";
    // Layout 9 is used without any target, so the long form has no item to take its values from
    // and generateOptions throws. The word FAIL is a marker for the test body, not an expected
    // text.
    QTest::newRow("version 32 with a key without target fails") << 32 << R"({"touch_key_type_id":9})" << "FAIL";
}

void TestClimate::touchKeyOptions()
{
    QFETCH(int, version);
    QFETCH(QString, options);
    QFETCH(QString, written);
    Version v;
    v.id = version;
    m_f->user->versions.push_back(v);
    // The board refers to the version by id, so the row added to the user and this field must
    // match for the version to be found.
    m_f->board->version_id = version;
    addLayout(*m_f->user, 9, {1, 2, 0, 0, 0, 0, 0, 0});
    addLayout(*m_f->user, 10, {1, 0, 0, 0, 0, 0, 0, 0});
    ItemType light;
    light.id = 501;
    light.dt = 101;
    light.ot = 1;
    auto target = m_f->make(ItemTypes::SW_LIGHT, 57, 5);
    target->item_type_id = 501;
    // The target needs its type before the options are written: 101 and 1 are the "dt" and "ot"
    // expected in the long form.
    target->setItemType(light);
    m_f->building->items.push_back(target);
    auto &panel = m_f->add<TouchKeyToggle>(ItemTypes::TouchKeyToggle, 25, 1, parse(options));
    if (written == "FAIL") {
        QVERIFY_THROWS_EXCEPTION(std::exception, panel.generateOptions());
        return;
    }
    QCOMPARE(QString::fromStdString(panel.generateOptions()->dump()), written);
}

void TestClimate::touchKeyReports()
{
    addLayout(*m_f->user, 9, {1, 2, 0, 0, 0, 0, 0, 0});
    auto &panel = m_f->add<TouchKeyToggle>(ItemTypes::TouchKeyToggle, 25, 1, parse(R"({"touch_key_type_id":9})"));
    // Three scene entries, of which one is usable: key 9 does not exist on a panel of eight, and
    // the entry for key 1 has text where a number belongs. These two are passed over and the rest
    // of the report still applies.
    panel.onUpdateItem(parse(R"({"onColor":{"r":300,"g":0,"b":0},"keyBrightness":40,
                                 "scenes":[{"key":2,"scene":12},{"key":9,"scene":5},{"key":1,"scene":"x"}]})"));
    // Only the low eight bits of a channel remain: 300 - 256 is 44, or 0x2C. The top byte 0xFF is
    // the opacity.
    QCOMPARE(panel.onColor, 0xFF2C0000u); // a channel of 300 stores 44
    QCOMPARE(stateProperty(panel, "onColor").toString(), QStringLiteral("#ff2c0000"));
    QCOMPARE(panel.keyBrightness, 40);
    QCOMPARE(panel.keys.size(), std::size_t(8));
    // Keys are numbered from 1 and stored from 0, so key 2 is at index 1.
    QCOMPARE(panel.keys[1].id, 12);
    // The entry had no "longScene", which is stored as 0 and not left empty.
    QCOMPARE(panel.keys[1].longScene, std::optional<int>(0));
    QCOMPARE(panel.keys[0].id, 0);
    // A malformed colour rejects the report and keeps what was.
    panel.onUpdateItem(parse(R"({"keyBrightness":10,"offColor":{"r":1}})"));
    QCOMPARE(panel.keyBrightness, 40);
}

void TestClimate::touchKeyGrid_data()
{
    QTest::addColumn<int>("deviceCode"); // -1 none
    QTest::addColumn<QList<int>>("cells");
    // The numbers on the right are indexes into the nine cells of the grid. Device codes five
    // apart share a picture: 2 and 7, 3 and 8, 4 and 9, 5 and 10. Codes outside 2 to 10 leave the
    // grid empty.
    QTest::newRow("2") << 2 << QList<int>{4};
    QTest::newRow("7") << 7 << QList<int>{4};
    QTest::newRow("3") << 3 << QList<int>{3, 5};
    QTest::newRow("8") << 8 << QList<int>{3, 5};
    QTest::newRow("4") << 4 << QList<int>{3, 4, 5};
    QTest::newRow("9") << 9 << QList<int>{3, 4, 5};
    QTest::newRow("5") << 5 << QList<int>{0, 2, 6, 8};
    QTest::newRow("10") << 10 << QList<int>{0, 2, 6, 8};
    QTest::newRow("1") << 1 << QList<int>{};
    QTest::newRow("11") << 11 << QList<int>{};
    QTest::newRow("none") << -1 << QList<int>{};
}

void TestClimate::touchKeyGrid()
{
    QFETCH(int, deviceCode);
    QFETCH(QList<int>, cells);
    VersionDefault row;
    row.id = 77;
    // For -1 the code stays unset, which tests a board whose default row exists but names no
    // device.
    if (deviceCode >= 0)
        row.device_code = deviceCode;
    m_f->user->versionDefaults.push_back(row);
    m_f->board->version_default_id = 77;
    // The panel has no options and so no layout, which is why the cells in use all show the same
    // lamp picture.
    auto &panel = m_f->add<TouchKeyToggle>(ItemTypes::TouchKeyToggle, 25, 1);
    QList<int> got;
    const std::vector<TouchKeyCell> grid = panel.cells(false);
    // The grid has nine entries even when nothing is drawn, so the loop may index them all.
    QCOMPARE(grid.size(), std::size_t(9));
    for (int c = 0; c < 9; ++c)
        if (!grid[std::size_t(c)].picture.isEmpty()) {
            got << c;
            QCOMPARE(grid[std::size_t(c)].picture, QStringLiteral("KeyButtonLamp"));
        }
    QCOMPARE(got, cells);
}

void TestClimate::touchKeyCells()
{
    // Keys: 1 Toggle of the cooler, 2 Scene, 3 RedInc, 4 Pump, 5..7 none, 8 Toggle of a missing item.
    addLayout(*m_f->user, 9, {1, 2, 5, 11, 0, 0, 0, 1});
    m_f->addItem(ItemTypes::WAC, 13, 2, Json::object(), QStringLiteral("Cooler"));
    // Scenario ids are text here and numbers in the panel's reports, so "12" must be matched with
    // 12.
    m_f->building->scenarios = {Scenario::fromJson(parse(R"({"id":"12","name":"Good night"})")), Scenario::fromJson(parse(R"({"id":"14","name":"Away"})"))};
    auto &panel = m_f->add<TouchKeyToggle>(ItemTypes::TouchKeyToggle, 25, 1,
                                           parse(R"({"touch_key_type_id":9,"key_1_item_id":13,"key_8_item_id":99})"));
    panel.onUpdateItem(parse(R"({"scenes":[{"key":2,"scene":12,"longScene":0}]})"));
    // With true the cells show the keys and their functions, and the device code plays no part.
    std::vector<TouchKeyCell> grid = panel.cells(true);
    QCOMPARE(grid[0].picture, QStringLiteral("KeyButtonCooler"));
    QCOMPARE(grid[0].caption, QStringLiteral("Cooler"));
    QCOMPARE(grid[1].picture, QStringLiteral("KeyButtonScene"));
    QCOMPARE(grid[1].caption, QStringLiteral("Good night"));
    QVERIFY(grid[1].sceneKey);
    QCOMPARE(grid[2].caption, QStringLiteral("Increase red"));
    QCOMPARE(grid[2].picture, QStringLiteral("TouchKeyButtonRight"));
    QCOMPARE(grid[3].caption, QStringLiteral("Pump"));
    // These cells hold no key, which is marked by the number 0.
    for (int c : {4, 5, 6, 7})
        QCOMPARE(grid[std::size_t(c)].key, 0);
    // Eight keys are spread over nine cells, so key 8 is at index 8 and not 7.
    QCOMPARE(grid[8].key, 8);
    QCOMPARE(grid[8].picture, QStringLiteral("KeyButtonLamp"));
    QCOMPARE(grid[8].caption, QStringLiteral("Unknown"));
    // A second scene for the long press is added in brackets. With "longScene" 0, as in the first
    // report, only one name is shown.
    panel.onUpdateItem(parse(R"({"scenes":[{"key":2,"scene":12,"longScene":14}]})"));
    QCOMPARE(panel.cells(true)[1].caption, QStringLiteral("Good night ( Away )"));
    // Scene 40 is not in the building's list, so a general word takes the place of the name.
    panel.onUpdateItem(parse(R"({"scenes":[{"key":2,"scene":40}]})"));
    QCOMPARE(panel.cells(true)[1].caption, QStringLiteral("scenario"));
    // The tile form has no captions.
    QVERIFY(panel.cells(false)[1].caption.isEmpty());
}

void TestClimate::touchKeySends()
{
    auto &panel = m_f->add<TouchKeyToggle>(ItemTypes::TouchKeyToggle, 25, 1, Json::object());
    auto &other = m_f->add<TouchKeyToggle>(ItemTypes::TouchKeyToggle, 26, 1, Json::object());
    // Same kind of panel but in region 2, so applyTo for the region must not send anything to id
    // 27.
    m_f->add<TouchKeyToggle>(ItemTypes::TouchKeyToggle, 27, 1, Json::object(), {}, 2); // another region
    Q_UNUSED(other)
    int redraws = 0;
    QObject::connect(&panel, &Item::stateChanged, [&redraws] { ++redraws; });
    TouchKeyOptions logo;
    logo.logoColor = 0xFF0000FFu;
    // The panel takes over the new colour and redraws at once, without a report. The packet
    // carries all colours and brightness values, with "config" 3 for the logo colour.
    panel.sendOptionsCommand(SendOptionsType::LogoColor, logo);
    QCOMPARE(redraws, 1);
    QCOMPARE(panel.logoColor, 0xFF0000FFu);
    const std::string colours = R"("onColor":{"r":255,"g":255,"b":255},"offColor":{"r":0,"g":0,"b":0},)";
    QCOMPARE(m_f->sentPackets(),
             std::vector<std::string>{R"({"id":25,"com":1,"config":3,)" + colours
                                      + R"("logoColor":{"r":0,"g":0,"b":255},"keyBrightness":100,"logoBrightness":100,"all":false})"});
    m_f->clearSent();
    TouchKeyOptions bright;
    bright.keyBrightness = 30;
    panel.sendOptionsCommand(SendOptionsType::KeyBrightness, bright);
    // This packet is not of interest. The call was made so that the panel holds a brightness of
    // 30, which the next packets must repeat.
    m_f->clearSent();
    // The region: this panel and the other one of region 1, each with this panel's values.
    panel.applyTo(false);
    const std::string values = colours + R"("logoColor":{"r":0,"g":0,"b":255},"keyBrightness":30,"logoBrightness":100,)";
    QCOMPARE(m_f->sentPackets(), (std::vector<std::string>{R"({"id":25,"com":1,"config":0,)" + values + R"("all":false})",
                                                           R"({"id":26,"com":1,"config":0,)" + values + R"("all":false})"}));
    m_f->clearSent();
    // For all panels one packet with "all" set to true is sent, in place of one packet for each
    // panel.
    panel.applyTo(true);
    QCOMPARE(m_f->sentPackets(), std::vector<std::string>{R"({"id":25,"com":1,"config":0,)" + values + R"("all":true})"});
    m_f->clearSent();
    panel.sendScenarioCommand(2, QStringLiteral("1700000001"));
    panel.sendLongScenarioCommand(2, QStringLiteral("14"));
    // The scene id must be a number to be sent. "none" is not, so three calls produce only two
    // packets.
    panel.sendScenarioCommand(2, QStringLiteral("none"));
    QCOMPARE(m_f->sentPackets(), (std::vector<std::string>{R"({"id":25,"com":2,"key":2,"scene":1700000001})",
                                                           R"({"id":25,"com":4,"key":2,"scene":14})"}));
}

void TestClimate::touchKeyOpensWithSceneRequest()
{
    // The building is tied to the fixture's board, the device from which the scene list is
    // requested.
    m_f->building->device_id = m_f->board->id;
    auto &panel = m_f->add<TouchKeyToggle>(ItemTypes::TouchKeyToggle, 25, 1, Json::object());
    std::vector<CommandTypes> sent;
    // This sink records the type of each command in order, because the scene request is a
    // different command from the telegrams that carry the item packets.
    currentSession().links().setSink(
        [&sent](const Command &c, KnxDevice *, std::optional<ConnectionMode>) { sent.push_back(c.commandType()); });
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    panel.onClick();
    // The panel's own telegram goes first and the request for the scene list second, as the
    // building has no scenarios yet.
    QCOMPARE(sent, (std::vector<CommandTypes>{CommandTypes::COMM_BR_SEND_TELEGRAM, CommandTypes::COMM_BR_GET_SCENES}));
    QCOMPARE(requests.count(), 1);
    // With scenes known, no request.
    sent.clear();
    m_f->building->scenarios = {Scenario::fromJson(parse(R"({"id":"12","name":"Good night"})"))};
    // A long click opens the dialog as a click does, so the count rises to 2 although nothing is
    // requested.
    panel.onLongClick();
    QCOMPARE(sent, std::vector<CommandTypes>{CommandTypes::COMM_BR_SEND_TELEGRAM});
    QCOMPARE(requests.count(), 2);
}

// The tests run with a core application and no graphical one, so the items must work without a
// window system.
QTEST_GUILESS_MAIN(TestClimate)
#include "tst_climate.moc"
