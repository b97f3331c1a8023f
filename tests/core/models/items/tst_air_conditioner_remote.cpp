// Air conditioners by remote: the display's rules, reading the unit's state
// reports, the single-mode control (power, set temperature 16..32, extra
// buttons, busy with injected time), the multi-mode control stepping only
// to states the code set holds, learning an extra button, and the captures
// of a hand-learning run arriving through the transmitter.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "models/building.h"
#include "models/items/universal_remote/remotes/ir/ac_button_learning.h"
#include "models/items/universal_remote/remotes/ir/ac_dialog.h"
#include "models/items/universal_remote/remotes/ir/ac_dialog_multi_mode_state.h"
#include "models/items/universal_remote/remotes/ir/ac_dialog_single_mode_state.h"
#include "models/items/universal_remote/remotes/ir/add_ac_remote_wizard.h"
#include "models/items/universal_remote/universal_remote.h"
#include "services/session.h"
#include "support/caught_files.h"
#include "support/fake_clock.h"
#include "support/kind_fixture.h"

#include <QTest>

#include <memory>
#include <optional>
#include "support/test_session.h"

namespace {
Json acJson(const std::string &text)
{
    std::optional<Json> j = json::parse(text);
    if (!j)
        qFatal("bad test JSON: %s", text.c_str());
    return *j;
}

// A hand-learned remote: power [off {1}, on {2}], temp[i] = {100 + i}, and
// extra buttons 1 (heat, fan 2, 25 degrees) and 3.
URRemote learnedRemote(bool raw = false)
{
    URRemote r = URRemote::create(7, 30, QStringLiteral("ac"));
    r.viewType = urremote::kAirConditionerView;
    r.ac = true;
    r.isRaw = raw;
    r.freq = 38000;
    ACCode c;
    c.mode = 1;
    c.fan = 0;
    c.power = {{1}, {2}};
    for (int i = 0; i < 17; ++i)
        c.temp.push_back({100 + i});
    c.buttons.push_back({1, 4, 2, 25, {51}});
    c.buttons.push_back({3, 2, 1, 20, std::vector<int>(150, 53)});
    r.code = c;
    return r;
}

URRemote databaseRemote(const QStringList &names)
{
    URRemote r = URRemote::create(7, 30, QStringLiteral("db ac"));
    r.viewType = urremote::kAirConditionerView;
    int code = 1;
    for (const QString &n : names)
        r.acButtons.push_back(Json{{"name", n.toStdString()}, {"data", std::to_string(code++) + ", 9"}});
    return r;
}

} // namespace

class TestAirConditionerRemote : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void display_data();
    void display();
    void stateReports_data();
    void stateReports();
    void singleTemperature_data();
    void singleTemperature();
    void singlePower();
    void singleBusy();
    void singleExtraButtons();
    void multiSteps_data();
    void multiSteps();
    void multiPower();
    void multiReports();
    void buttonLearning();
    void buttonLearningFormat();
    void wizardCaptures_data();
    void wizardCaptures();

private:
    std::optional<KindFixture> m_f;
    std::unique_ptr<Session> m_session;
    FakeClock *m_time = nullptr; // its clock: the busy steps wait for the test
    std::vector<std::function<void(bool)>> m_uploads;
    std::shared_ptr<UniversalRemote> transmitter()
    {
        return std::dynamic_pointer_cast<UniversalRemote>(m_f->building->findItem(30));
    }
    QStringList sentCodes() const { return m_f->sentAcCodes(); }
    // Runs the delayed work armed with this delay (not what it arms).
    void runAcTimers(int delayMs) { m_time->runDue(delayMs); }
};

void TestAirConditionerRemote::init()
{
    auto clock = std::make_unique<FakeClock>();
    m_time = clock.get();
    m_session = std::make_unique<TestSession>(std::move(clock));
    m_f.emplace(7);
    m_f->addItem(ItemTypes::UniversalIRRemote, 30, 1);
    m_uploads.clear();
    // Long raw test codes go up as a file; the upload ends when the test says.
    m_session->setBoardFiles(std::make_unique<CaughtFiles>(nullptr, &m_uploads));
}

void TestAirConditionerRemote::cleanup()
{
    m_f.reset();
    m_session.reset();
    m_uploads.clear();
}

void TestAirConditionerRemote::display_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("fan");
    QTest::addColumn<bool>("off");
    QTest::addColumn<bool>("swing");
    QTest::addColumn<QString>("setPoint");
    QTest::addColumn<bool>("unitColumn");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("litMode");
    QTest::addColumn<int>("litFan");
    QTest::newRow("cool on") << 1 << 2 << false << false << "24" << true << "°C" << 1 << 2;
    QTest::newRow("cool off: OFF, no column") << 1 << 0 << true << false << "OFF" << false << "°C" << 1 << 0;
    QTest::newRow("fan mode: no set point, no unit, swing still") << 3 << 3 << false << true << "" << true << "" << 3
                                                                   << 3;
    QTest::newRow("fan mode off: not even OFF") << 3 << 0 << true << false << "" << false << "" << 3 << 0;
    QTest::newRow("unknown mode lights nothing") << 5 << 0 << false << false << "24" << true << "°C" << -1 << 0;
    QTest::newRow("mode and fan out of range") << 9 << 7 << false << false << "24" << true << "°C" << -1 << -1;
    QTest::newRow("auto mode") << 0 << 1 << false << false << "24" << true << "°C" << 0 << 1;
}

void TestAirConditionerRemote::display()
{
    QFETCH(int, mode);
    QFETCH(int, fan);
    QFETCH(bool, off);
    QFETCH(bool, swing);
    const acdialog::Display d = acdialog::display(24, fan, mode, off, 22, swing);
    QTEST(d.setPoint, "setPoint");
    QTEST(d.unitColumn, "unitColumn");
    QTEST(d.unit, "unit");
    QTEST(d.litMode, "litMode");
    QTEST(d.litFan, "litFan");
    QCOMPARE(d.swingLit, swing);
    QCOMPARE(d.realTemp, QStringLiteral("22 °c"));
    QCOMPARE(acdialog::display(24, fan, mode, off, std::nullopt, swing).realTemp, QString());
}

void TestAirConditionerRemote::stateReports_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("temp");
    QTest::addColumn<bool>("off");
    QTest::addColumn<bool>("swing");
    // Starting from 16 degrees, on, swing off.
    QTest::newRow("valid, on") << R"({"valid":true,"temp":25,"mode":4,"fan":2,"st":true,"on":true,"swing":true})"
                               << true << 25 << false << true;
    QTest::newRow("st true and on false: off") << R"({"valid":true,"temp":20,"mode":1,"fan":0,"st":true,"on":false})"
                                               << true << 20 << true << false;
    QTest::newRow("st false alone: off") << R"({"valid":true,"temp":20,"mode":1,"fan":0,"st":false})" << true << 20
                                         << true << false;
    QTest::newRow("no power keys: stays on") << R"({"valid":true,"temp":21,"mode":1,"fan":0})" << true << 21 << false
                                             << false;
    QTest::newRow("valid not true") << R"({"valid":1,"temp":25,"mode":1,"fan":0})" << false << 16 << false << false;
    QTest::newRow("valid false") << R"({"valid":false,"temp":25,"mode":1,"fan":0,"on":false})" << false << 16 << false
                                 << false;
    QTest::newRow("temp missing: nothing taken") << R"({"valid":true,"mode":1,"fan":0,"on":false})" << false << 16
                                                 << false << false;
    QTest::newRow("fan mistyped: nothing taken") << R"({"valid":true,"temp":25,"mode":1,"fan":"2"})" << false << 16
                                                 << false << false;
    QTest::newRow("mistyped swing stops before on") << R"({"valid":true,"temp":25,"mode":1,"fan":0,"swing":1,"on":false})"
                                                    << true << 25 << false << false;
    QTest::newRow("multi: mode without an entry") << R"({"valid":true,"temp":25,"mode":6,"fan":0,"on":false})"
                                                  << false << 16 << false << false;
}

void TestAirConditionerRemote::stateReports()
{
    QFETCH(QString, report);
    QFETCH(bool, taken);
    QFETCH(int, temp);
    QFETCH(bool, off);
    QFETCH(bool, swing);
    const Json ac = acJson(report.toStdString());
    // The multi-mode control reads the same report (swing too).
    ACDialogMultiModeState multi(transmitter(), databaseRemote({QStringLiteral("f_c_a_16")}));
    int redraws = 0;
    QObject::connect(&multi, &ACDialogMultiModeState::changed, [&redraws] { ++redraws; });
    multi.applyReport(ac);
    QCOMPARE(multi.temperature(), temp);
    QCOMPARE(multi.off(), off);
    QCOMPARE(multi.swing(), swing);
    QCOMPARE(redraws, taken ? 1 : 0);
    // The single-mode control keeps mode and fan as sent, whatever they are.
    ACDialogSingleModeState single(transmitter(), learnedRemote());
    single.applyReport(ac);
    const bool singleTaken = taken || QTest::currentDataTag() == QByteArray("multi: mode without an entry");
    QCOMPARE(single.temperature(), singleTaken ? acJson(report.toStdString())["temp"].get<int>() : 16);
    if (singleTaken)
        QCOMPARE(single.mode(), ac["mode"].get<int>());
    QVERIFY(m_f->sent().empty());
}

void TestAirConditionerRemote::singleTemperature_data()
{
    QTest::addColumn<int>("start");  // reached by reports
    QTest::addColumn<QString>("presses");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("16 up") << 16 << "+" << 17 << QStringList{"101/1/0/17/1/0"};
    QTest::newRow("16 down sends 16 again") << 16 << "-" << 16 << QStringList{"100/1/0/16/1/0"};
    QTest::newRow("32 up sends 32 again") << 32 << "+" << 32 << QStringList{"116/1/0/32/1/0"};
    QTest::newRow("31 up up") << 31 << "++" << 32 << QStringList{"116/1/0/32/1/0", "116/1/0/32/1/0"};
    QTest::newRow("20 down up") << 20 << "-+" << 20 << QStringList{"103/1/0/19/1/0", "104/1/0/20/1/0"};
    QTest::newRow("off: steps do nothing, power sends on") << 0 << "+-P" << 16 << QStringList{"2/1/0/16/1/0"};
    QTest::newRow("reported far above 32: steps from 32") << 2147483647 << "-" << 31
                                                          << QStringList{"115/1/0/31/1/0"};
    QTest::newRow("reported far below 16: steps from 16") << -2147483647 << "+" << 17
                                                          << QStringList{"101/1/0/17/1/0"};
}

void TestAirConditionerRemote::singleTemperature()
{
    QFETCH(int, start);
    QFETCH(QString, presses);
    QFETCH(int, end);
    ACDialogSingleModeState s(transmitter(), learnedRemote());
    if (start == 0) // switched off by a report ("on" false)
        s.applyReport(acJson(R"({"valid":true,"temp":16,"mode":1,"fan":0,"on":false})"));
    else
        s.applyReport(Json{{"valid", true}, {"temp", start}, {"mode", 1}, {"fan", 0}});
    for (QChar c : presses) {
        if (c == QLatin1Char('+'))
            s.tempIncrease();
        else if (c == QLatin1Char('-'))
            s.tempDecrease();
        else
            s.powerSwitch();
    }
    QCOMPARE(s.temperature(), end);
    QTEST(sentCodes(), "sent");
}

void TestAirConditionerRemote::singlePower()
{
    ACDialogSingleModeState s(transmitter(), learnedRemote());
    QCOMPARE(s.temperature(), 16);
    QVERIFY(!s.off());
    s.powerSwitch();
    QVERIFY(s.off());
    s.powerSwitch();
    QVERIFY(!s.off());
    // The off code with st 0, then the on code with st 1, both in the
    // learned codes' mode and fan.
    QCOMPARE(sentCodes(), (QStringList{"1/1/0/16/0/0", "2/1/0/16/1/0"}));
    const Json &first = m_f->sent().front();
    QCOMPARE(first["remoteId"].get<int>(), s.remote().numericId());
    QCOMPARE(first["com"].get<int>(), 3);
    // A remote with a single power code: off still turns over, nothing goes out.
    URRemote half = learnedRemote();
    half.code->power = {{1}};
    ACDialogSingleModeState h(transmitter(), half);
    h.powerSwitch(); // off code present
    h.powerSwitch(); // no on code
    QVERIFY(!h.off());
    QCOMPARE(sentCodes().size(), 3);
    // Temperatures beyond the learned list: shown, not sent.
    URRemote shortTemps = learnedRemote();
    shortTemps.code->temp.resize(2);
    ACDialogSingleModeState t(transmitter(), shortTemps);
    t.tempIncrease();
    t.tempIncrease();
    QCOMPARE(t.temperature(), 18);
    QCOMPARE(sentCodes().size(), 4);
}

void TestAirConditionerRemote::singleBusy()
{
    ACDialogSingleModeState s(transmitter(), learnedRemote(true));
    int redraws = 0;
    QObject::connect(&s, &ACDialogSingleModeState::changed, [&redraws] { ++redraws; });
    // A telegram is handed on at once: busy is over when the send returns.
    s.tempIncrease();
    QVERIFY(!s.busy());
    QVERIFY(redraws >= 2);
    // Extra button 3 holds a long raw test code: busy until the upload ends.
    QVERIFY(s.numbersPress(3));
    QVERIFY(s.busy());
    QCOMPARE(m_uploads.size(), std::size_t(1));
    s.powerSwitch();
    s.tempIncrease();
    s.tempDecrease();
    QVERIFY(!s.off());
    QCOMPARE(s.temperature(), 17); // ignored while busy
    QVERIFY(s.numbersPress(1));    // a tap on an extra button still sends
    m_uploads[0](true);
    QVERIFY(!s.busy());
    // No end of the upload: the 4 s timer clears it, and only the newest timer counts.
    QVERIFY(s.numbersPress(3));
    QVERIFY(s.busy());
    runAcTimers(acdialog::kBusyMs - 1); // nothing armed for that delay
    QVERIFY(s.busy());
    QVERIFY(s.numbersPress(3)); // restarts the timer
    runAcTimers(acdialog::kBusyMs);
    QVERIFY(!s.busy());
    // A control that is gone takes its timer with it: a closed dialog hears nothing.
    {
        auto gone = std::make_unique<ACDialogSingleModeState>(transmitter(), learnedRemote(true));
        gone->numbersPress(3);
        const int armed = m_time->count(acdialog::kBusyMs);
        gone.reset();
        QCOMPARE(m_time->count(acdialog::kBusyMs), armed - 1);
    }
    runAcTimers(acdialog::kBusyMs);
    for (auto &done : m_uploads)
        done(true);
}

void TestAirConditionerRemote::singleExtraButtons()
{
    ACDialogSingleModeState s(transmitter(), learnedRemote());
    s.applyReport(acJson(R"({"valid":true,"temp":22,"mode":1,"fan":0,"on":false})"));
    QVERIFY(s.off());
    // Button 1: its own mode, fan and temperature, st 1, a test send; the
    // control's state is not changed.
    QVERIFY(s.numbersPress(1));
    QCOMPARE(sentCodes(), (QStringList{"51/4/2/25/1/0"}));
    QVERIFY(s.off());
    QCOMPARE(s.temperature(), 22);
    QCOMPARE(s.mode(), 1);
    // Button 2 has no code: the view learns it instead.
    QVERIFY(s.hasButton(3));
    QVERIFY(!s.hasButton(2));
    QVERIFY(!s.numbersPress(2));
    QCOMPARE(sentCodes().size(), 1);
    // After learning, the next tap sends the new code.
    URRemote learned = s.remote();
    learned.code->buttons.push_back({2, 3, 1, 16, {77}});
    s.setRemote(learned);
    QVERIFY(s.numbersPress(2));
    QCOMPARE(sentCodes().back(), QStringLiteral("77/3/1/16/1/0"));
}

void TestAirConditionerRemote::multiSteps_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("presses"); // + - m f s
    QTest::addColumn<QStringList>("states"); // state name after each press
    QTest::addColumn<int>("sends");
    const QStringList temps{"f_c_a_18", "f_c_a_20", "f_c_a_24"};
    QTest::newRow("18 -> 20 -> 24 -> nothing") << temps << "+++" << QStringList{"f_c_a_20", "f_c_a_24", "f_c_a_24"}
                                               << 2;
    QTest::newRow("down from 24 to 20") << QStringList{"f_c_a_24", "f_c_a_20", "f_c_a_18"} << "--"
                                        << QStringList{"f_c_a_20", "f_c_a_18"} << 2;
    QTest::newRow("never above 32 nor below 16") << QStringList{"f_c_a_32", "f_c_a_33", "f_c_a_15"} << "+-"
                                                 << QStringList{"f_c_a_32", "f_c_a_32"} << 0;
    QTest::newRow("mode skips modes without a code")
        << QStringList{"f_c_a_20", "f_h_a_20", "f_d_a_21", "f_a_a_20"} << "mmm"
        << QStringList{"f_h_a_20", "f_a_a_20", "f_c_a_20"} << 3;
    QTest::newRow("mode with one mode resends it") << QStringList{"f_c_a_20"} << "m" << QStringList{"f_c_a_20"} << 1;
    QTest::newRow("mode reaches unknown and wraps") << QStringList{"f_h_a_20", "f_u_a_20"} << "mm"
                                                   << QStringList{"f_u_a_20", "f_h_a_20"} << 2;
    QTest::newRow("fan steps and wraps") << QStringList{"f_c_2_20", "f_c_3_20", "f_c_a_20"} << "fff"
                                         << QStringList{"f_c_3_20", "f_c_a_20", "f_c_2_20"} << 3;
    QTest::newRow("a single fan sends nothing") << QStringList{"f_c_1_20", "f_c_2_22"} << "f" << QStringList{"f_c_1_20"}
                                                << 0;
    QTest::newRow("swing only with a code") << QStringList{"f_c_a_20", "t_c_a_20", "f_c_a_22"} << "s+s"
                                            << QStringList{"t_c_a_20", "t_c_a_20", "f_c_a_20"} << 2;
    QTest::newRow("starts at the first state name") << QStringList{"Power", "t_d_3_30", "t_d_3_31"} << "+"
                                                    << QStringList{"t_d_3_31"} << 1;
}

void TestAirConditionerRemote::multiSteps()
{
    QFETCH(QStringList, names);
    QFETCH(QString, presses);
    QFETCH(QStringList, states);
    QFETCH(int, sends);
    ACDialogMultiModeState s(transmitter(), databaseRemote(names));
    QStringList seen;
    for (QChar c : presses) {
        switch (c.toLatin1()) {
        case '+': s.increase(); break;
        case '-': s.decrease(); break;
        case 'm': s.modeChange(); break;
        case 'f': s.fanChange(); break;
        default: s.swingChange(); break;
        }
        seen << urremote::acStateName(s.swing(), s.mode(), s.fan(), s.temperature());
    }
    QCOMPARE(seen, states);
    QCOMPARE(int(m_f->sent().size()), sends);
    // Every code sent is the code of the state the control moved to.
    for (const Json &p : m_f->sent()) {
        const QString name = urremote::acStateName(p["swing"].get<bool>(), ACMode(p["mode"].get<int>()),
                                                   ACFan(p["fan"].get<int>()), p["temp"].get<int>());
        const int code = int(names.indexOf(name)) + 1;
        QVERIFY2(code > 0, qPrintable(name));
        QCOMPARE(p["data"], (Json{code, 9}));
        QCOMPARE(p["st"].get<int>(), 1);
        QCOMPARE(p["ac"].get<bool>(), true);
    }
}

void TestAirConditionerRemote::multiPower()
{
    // With an off code: off sends "Power" with st 0, on the state's code with st 1.
    ACDialogMultiModeState s(transmitter(), databaseRemote({"f_c_a_20", "Power", "f_c_a_22"}));
    s.powerSwitch();
    s.powerSwitch();
    QCOMPARE(sentCodes(), (QStringList{"2/1/0/20/0/0", "1/1/0/20/1/0"}));
    // Without one: the state's code with st 0; steps still work while off.
    ACDialogMultiModeState n(transmitter(), databaseRemote({"f_c_a_20", "f_c_a_22"}));
    n.powerSwitch();
    n.increase();
    QCOMPARE(sentCodes().mid(2), (QStringList{"1/1/0/20/0/0", "2/1/0/22/0/0"}));
    // A code text that is not integers, or a remote id that is no number: nothing goes out.
    URRemote bad = databaseRemote({"f_c_a_20", "f_c_a_21"});
    bad.acButtons[1]["data"] = "1, x";
    ACDialogMultiModeState b(transmitter(), bad);
    QVERIFY(!b.sendCommand(std::nullopt, 21));
    URRemote badId = databaseRemote({"f_c_a_20"});
    badId.id = QStringLiteral("abc");
    ACDialogMultiModeState i(transmitter(), badId);
    QVERIFY(!i.sendCommand());
    QCOMPARE(sentCodes().size(), 4);
    QVERIFY(ACDialogMultiModeState::decodeButtonName(Json{{"name", "f_x_a_20"}}) == std::nullopt);
    QVERIFY(ACDialogMultiModeState::decodeButtonName(Json{{"name", 5}}) == std::nullopt);
    QVERIFY(acdialog::usesMultiMode(bad));
    QVERIFY(!acdialog::usesMultiMode(learnedRemote()));
}

void TestAirConditionerRemote::multiReports()
{
    ACDialogMultiModeState s(transmitter(), databaseRemote({"f_c_a_20", "t_h_3_25"}));
    s.applyReport(acJson(R"({"valid":true,"temp":25,"mode":4,"fan":3,"swing":true})"));
    QCOMPARE(urremote::acStateName(s.swing(), s.mode(), s.fan(), s.temperature()), QStringLiteral("t_h_3_25"));
    s.decrease(); // no lower heat code with swing and fan 3
    QCOMPARE(s.temperature(), 25);
    QVERIFY(m_f->sent().empty());
    // Whatever a report says, the steps stay within 16..32.
    s.applyReport(acJson(R"({"valid":true,"temp":2147483647,"mode":4,"fan":3,"swing":true})"));
    s.increase();
    s.decrease();
    QCOMPARE(s.temperature(), 25);
    s.applyReport(acJson(R"({"valid":true,"temp":-2147483648,"mode":4,"fan":3,"swing":true})"));
    s.decrease();
    s.increase();
    QCOMPARE(s.temperature(), 25);
    QCOMPARE(int(m_f->sent().size()), 2);
}

void TestAirConditionerRemote::buttonLearning()
{
    URRemote r = learnedRemote();
    ACButtonLearning w(r, 1);
    QCOMPARE(w.step(), ButtonLearnSteps::ModeSelect);
    QVERIFY(!w.chooseFan(1));   // not on this screen
    QVERIFY(!w.chooseMode(0));  // auto is not offered
    QVERIFY(w.chooseMode(2));
    QVERIFY(w.chooseFan(3));
    QCOMPARE(w.step(), ButtonLearnSteps::TempSelect);
    w.tempDown();
    QCOMPARE(w.temp(), 16);
    for (int i = 0; i < 20; ++i)
        w.tempUp();
    QCOMPARE(w.temp(), 32);
    w.tempDown();
    QVERIFY(w.next());
    QCOMPARE(w.step(), ButtonLearnSteps::PowerOff);
    // A capture before the unit goes on: not filed, but it sets the frequency.
    QCOMPARE(w.captured(acJson(R"({"freq":36000})"), {9, 9}), CaptureResult::Ignored);
    QCOMPARE(w.remote().freq, 36000);
    QCOMPARE(w.remote().code->buttons.size(), std::size_t(2));
    QVERIFY(w.next());
    QCOMPARE(w.step(), ButtonLearnSteps::PowerOn);
    // The on code: button 1 replaced and moved to the end; no freq: 38000.
    QCOMPARE(w.captured(acJson("{}"), {61, 62}), CaptureResult::Stored);
    QCOMPARE(w.step(), ButtonLearnSteps::Save);
    QCOMPARE(w.remote().freq, 38000);
    const std::vector<ACButton> &b = w.remote().code->buttons;
    QCOMPARE(b.size(), std::size_t(2));
    QCOMPARE(b[0].id, 3);
    QCOMPARE(b[1].id, 1);
    QCOMPARE(b[1].mode, 2);
    QCOMPARE(b[1].fan, 3);
    QCOMPARE(b[1].temp, 31);
    QCOMPARE(b[1].data, (std::vector<int>{61, 62}));
    // Power and temperature codes are not touched; the remote the control
    // holds is unchanged until it takes the learned one.
    QCOMPARE(w.remote().code->power, r.code->power);
    QCOMPARE(r.code->buttons[0].data, (std::vector<int>{51}));
    // Later captures file nothing more.
    QCOMPARE(w.captured(acJson("{}"), {1}), CaptureResult::Ignored);
}

void TestAirConditionerRemote::buttonLearningFormat()
{
    URRemote r = learnedRemote();
    r.isRaw = false;
    r.formatFixed = true;
    ACButtonLearning w(r, 5);
    w.chooseMode(1);
    w.chooseFan(0);
    w.next();
    w.next();
    // The other format is refused and the step waits.
    QCOMPARE(w.captured(acJson(R"({"isRaw":true})"), {1}), CaptureResult::FormatMismatch);
    QCOMPARE(w.step(), ButtonLearnSteps::PowerOn);
    // A mistyped value changes nothing.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, w.captured(acJson(R"({"bits":"x"})"), {1}));
    QCOMPARE(w.step(), ButtonLearnSteps::PowerOn);
    // The coded timings of a remote without them are taken.
    QCOMPARE(w.captured(acJson(R"({"isRaw":false,"bits":32,"header":[9000,4500],"footer":[560],"hasFooter":true})"),
                        {7}),
             CaptureResult::Stored);
    QCOMPARE(w.remote().bits, 32);
    QCOMPARE(w.remote().header, (std::vector<int>{9000, 4500}));
    QVERIFY(w.remote().hasFooter);
    QCOMPARE(w.remote().code->buttons.back().id, 5);
}

void TestAirConditionerRemote::wizardCaptures_data()
{
    QTest::addColumn<int>("captures");
    QTest::addColumn<int>("powerCodes");
    QTest::addColumn<int>("tempCodes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("the off code") << 1 << 1 << 0 << false;
    QTest::newRow("off and on: 16 degrees too") << 2 << 2 << 1 << false;
    QTest::newRow("up to 20 degrees") << 6 << 2 << 5 << false;
    QTest::newRow("a whole run of 18") << 18 << 2 << 17 << true;
    QTest::newRow("captures after the run are not filed") << 21 << 2 << 17 << true;
}

void TestAirConditionerRemote::wizardCaptures()
{
    QFETCH(int, captures);
    URRemote r = URRemote::create(7, 30, QStringLiteral("new ac"));
    ACRemoteWizard w;
    ACRemoteWizard::prepare(r);
    QVERIFY(w.chooseMode(r, 1));
    QVERIFY(w.chooseFan(r, 0));
    QObject wizard;
    QObject::connect(transmitter().get(), &UniversalRemote::codeCaptured, &wizard,
                     [&](const Json &data, const std::vector<int> &codes) { w.capture(r, data, codes); });
    // As the board plays them: capture n is [0xB2, 0x4D, n] in two chunks, a coded format.
    for (int n = 1; n <= captures; ++n) {
        transmitter()->onUpdateItem(Json{{"id", 30}, {"com", 2}, {"append", 0}, {"done", 0},
                                         {"data", Json{{"capturedId", 2 * n - 1}, {"data", Json{0xB2, 0x4D}}}}});
        transmitter()->onUpdateItem(
            Json{{"id", 30}, {"com", 2}, {"append", 1}, {"done", 1},
                 {"data", Json{{"capturedId", 2 * n}, {"data", Json{n}}, {"isRaw", false}, {"bits", 48},
                               {"header", Json{4400, 4400}}, {"footer", Json{540}}, {"hasFooter", true}}}});
    }
    QVERIFY(r.code);
    QTEST(int(r.code->power.size()), "powerCodes");
    QTEST(int(r.code->temp.size()), "tempCodes");
    QTEST(w.step == LearnSteps::Save, "saved");
    QCOMPARE(r.code->power[0], (std::vector<int>{0xB2, 0x4D, 1}));
    if (r.code->power.size() == 2) {
        // The on code is the 16-degree code; then one degree a capture.
        QCOMPARE(r.code->temp[0], r.code->power[1]);
        for (std::size_t i = 0; i < r.code->temp.size(); ++i)
            QCOMPARE(r.code->temp[i], (std::vector<int>{0xB2, 0x4D, int(i) + 2}));
    }
    QVERIFY(!r.isRaw);
    QCOMPARE(r.bits, 48);
    QCOMPARE(r.freq, 38000);
}

QTEST_GUILESS_MAIN(TestAirConditionerRemote)
#include "tst_air_conditioner_remote.moc"
