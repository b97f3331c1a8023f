// The condition dialogs' rules: the time picker's opening, views, range
// check and confirming; the thermostat rollers' entries and composed values,
// below zero too; the multimeter fields' filter; the hold time's bounds; and
// the kinds of one item and its state reading their shared head.

#include "models/scenario/smart_scenario/condition_dialog_rules.h"
#include "models/scenario/smart_scenario/input_condition.h"
#include "models/scenario/smart_scenario/item_condition.h"
#include "models/scenario/smart_scenario/key_condition.h"
#include "models/scenario/smart_scenario/lux_condition.h"
#include "models/scenario/smart_scenario/multi_meter_condition.h"
#include "models/scenario/smart_scenario/time_condition.h"

#include <QTest>

using namespace condition_rules;

namespace {
// A range between two special times. The minutes are signed offsets from them: negative is before,
// positive is after, zero is at the time itself.
TimeCondition special(int sp1, int min1, int sp2, int min2)
{
    TimeCondition c;
    c.type1 = c.type2 = TimeCondition::SpecialTime;
    c.sp1 = sp1;
    c.min1 = min1;
    c.sp2 = sp2;
    c.min2 = min2;
    c.between = true;
    return c;
}
} // namespace

class TestConditionDialogRules : public QObject
{
    Q_OBJECT
private slots:
    // Opening the dialog for a condition forces a range, while a trigger keeps what it had. The
    // second row relies on a new TimeCondition not being a range.
    void conditionIsAlwaysARange_data()
    {
        QTest::addColumn<bool>("trigger");
        QTest::addColumn<bool>("between");
        QTest::newRow("condition") << false << true;
        QTest::newRow("trigger keeps") << true << false;
    }
    void conditionIsAlwaysARange()
    {
        QFETCH(bool, trigger);
        TimeCondition c;
        openTimeDialog(c, trigger);
        QTEST(c.between, "between");
    }

    // The sign of the stored minutes gives the direction (0 at, 1 after, 2 before) and their size
    // gives the offset, capped at 120. A clock time goes through the same split, so 480 opens as
    // 120 after although the special view is not showing.
    void pickerOpens_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("specialView");
        QTest::newRow("clock 08:00") << 480 << 1 << 1 << 120 << false;
        QTest::newRow("at") << 0 << 2 << 0 << 0 << true;
        QTest::newRow("after 120 stays 120") << 120 << 2 << 1 << 120 << true;
        QTest::newRow("before 30") << -30 << 2 << 2 << 30 << true;
        QTest::newRow("before 500 capped") << -500 << 2 << 2 << 120 << true;
    }
    void pickerOpens()
    {
        QFETCH(int, minutes);
        QFETCH(int, type);
        TimeCondition c;
        c.min1 = minutes;
        c.type1 = type;
        TimePicker p(c, 1, false);
        QTEST(p.direction(), "direction");
        QTEST(p.offset(), "offset");
        QTEST(p.specialView(), "specialView");
    }

    void offsetOf120Survives()
    {
        // The inner block ends the first picker, so the second one can know the offset only from
        // the condition. 120 is the cap itself and must come back unchanged as -120.
        TimeCondition c = special(3, 0, 3, 0);
        {
            TimePicker p(c, 1, false);
            p.setDirection(TimeCondition::Before);
            p.setOffset(120);
            QVERIFY(p.confirm());
        }
        QCOMPARE(c.min1, -120);
        TimePicker again(c, 1, false);
        QCOMPARE(again.offset(), 120);
        QVERIFY(again.confirm());
        QCOMPARE(c.min1, -120);
    }

    void clockRollersWriteAtOnce()
    {
        TimeCondition c;
        c.min1 = 480;
        TimePicker p(c, 1, false);
        // There is no confirm here: the roller stores 9 * 60 + 0 = 540 straight into the
        // condition.
        p.setClock(9, 0);
        QCOMPARE(c.min1, 540);
    }

    void viewButtons_data()
    {
        QTest::addColumn<bool>("special");
        QTest::addColumn<bool>("hasLocation");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("minutes");
        // Each row starts as a special time with 480 minutes. Special without a location is
        // refused and turns the type back to clock. Choosing the clock resets the minutes to 0
        // when there is a location and keeps 480 when there is none.
        QTest::newRow("special with location") << true << true << true << 2 << 480;
        QTest::newRow("special without location") << true << false << false << 1 << 480;
        QTest::newRow("clock") << false << true << true << 1 << 0;
        QTest::newRow("clock without location") << false << false << true << 1 << 480;
    }
    void viewButtons()
    {
        QFETCH(bool, special);
        QFETCH(bool, hasLocation);
        TimeCondition c;
        c.min1 = 480;
        c.type1 = TimeCondition::SpecialTime;
        TimePicker p(c, 1, false);
        QTEST(p.chooseView(special, hasLocation), "accepted");
        QTEST(c.type1, "type");
        QTEST(c.min1, "minutes");
        QCOMPARE(p.specialView(), c.type1 == TimeCondition::SpecialTime);
    }

    // Switching views leaves the 480 clock minutes in the condition. The picker holds them as 120
    // after, and confirming writes that capped value.
    void specialAfterClockStoresTheCappedOffset()
    {
        TimeCondition c;
        c.min1 = 480;
        TimePicker p(c, 1, false);
        QVERIFY(p.chooseView(true, true));
        p.setSpecialTime(3);
        QCOMPARE(p.direction(), int(TimeCondition::After));
        QVERIFY(p.confirm());
        QCOMPARE(c.min1, 120);
        QCOMPARE(c.sp1, 3);
    }

    void triggerRange_data()
    {
        QTest::addColumn<int>("sp2");
        QTest::addColumn<int>("direction2");
        QTest::addColumn<int>("offset2");
        QTest::addColumn<bool>("error");
        // The first point is fixed at special time 3 plus 10 minutes. With the same special time
        // the offsets decide, and equal points pass. With different ones the order of the special
        // times decides, so 5 minus 30 minutes still counts as later than 3 plus 10.
        QTest::newRow("sunset+10 to sunset+5") << 3 << 1 << 5 << true;
        QTest::newRow("sunset+10 to sunset+10") << 3 << 1 << 10 << false;
        QTest::newRow("sunset+10 to midnight-30") << 5 << 2 << 30 << false;
        QTest::newRow("sunset+10 to sunrise") << 1 << 0 << 0 << true;
    }
    void triggerRange()
    {
        QFETCH(int, sp2);
        QFETCH(int, direction2);
        QFETCH(int, offset2);
        QFETCH(bool, error);
        TimeCondition c = special(3, 10, 3, 10);
        TimePicker p(c, 2, true);
        QVERIFY(!p.showsViewButtons());
        p.setSpecialTime(sp2);
        p.setDirection(direction2);
        p.setOffset(offset2);
        QCOMPARE(p.hasError(), error);
        // Kept to show that a refused confirm leaves the stored minutes alone; an accepted one
        // writes the signed pending offset.
        const int before = c.min2;
        QCOMPARE(p.confirm(), !error);
        QCOMPARE(c.min2, error ? before : p.pendingOffset());
    }

    void triggerSecondPointTakesTheFirstType()
    {
        TimeCondition c;
        c.type1 = TimeCondition::ClockTime;
        c.type2 = TimeCondition::SpecialTime;
        // Constructing the picker for a trigger's second point already overwrites its type, before
        // anything is chosen.
        TimePicker p(c, 2, true);
        QCOMPARE(c.type2, int(TimeCondition::ClockTime));
        QCOMPARE(p.effectiveType(), int(TimeCondition::ClockTime));
    }

    void firstPointPastTheSecondMovesIt()
    {
        TimeCondition c;
        c.min1 = 600;
        c.min2 = 660;
        c.between = true;
        TimePicker p(c, 1, true);
        // 12:00 is 720, past the second point at 660. Confirming does not refuse this but pulls
        // the second point up to 720.
        p.setClock(12, 0);
        QVERIFY(p.confirm());
        QCOMPARE(c.min2, 720);
    }

    void conditionRangeIsNotChecked()
    {
        TimeCondition c;
        // 22:00 to 06:00 runs over midnight, so a condition may end at a smaller minute than it
        // starts.
        c.min1 = 22 * 60;
        c.min2 = 6 * 60;
        c.between = true;
        TimePicker p(c, 2, false);
        QVERIFY(!p.hasError());
        QVERIFY(p.confirm());
        QCOMPARE(c.min2, 360);
    }

    void thermostatEntries_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("whole");
        QTest::addColumn<int>("tenth");
        // Temperature entries (type 10) start at -10, so the entry is the whole part plus 10: 23
        // is entry 33. The whole part is cut towards zero, so -4.7 gives entry 6 and tenth 7.
        // Entry 111 is "-0", without which -0.5 would lose its sign. Humidity (type 11) starts at
        // 0, so the entry is the number itself.
        QTest::newRow("23.5") << 10 << 23.5 << 33 << 5;
        QTest::newRow("20.0") << 10 << 20.0 << 30 << 0;
        // In binary, 4.1 minus 4 is slightly below 0.1, so cutting off instead of rounding could
        // give tenth 0.
        QTest::newRow("4.1") << 10 << 4.1 << 14 << 1;
        QTest::newRow("-10") << 10 << -10.0 << 0 << 0;
        QTest::newRow("-4.7") << 10 << -4.7 << 6 << 7;
        QTest::newRow("-0.5") << 10 << -0.5 << 111 << 5;
        QTest::newRow("100.9") << 10 << 100.9 << 110 << 9;
        QTest::newRow("humidity 60") << 11 << 60.0 << 60 << 0;
        QTest::newRow("humidity 23.7") << 11 << 23.7 << 23 << 7;
    }
    void thermostatEntries()
    {
        QFETCH(int, type);
        QFETCH(double, value);
        QFETCH(int, whole);
        QFETCH(int, tenth);
        QCOMPARE(wholeEntryOf(value, type), whole);
        QCOMPARE(tenthEntryOf(value), tenth);
        QCOMPARE(composeValue(whole, tenth, type), value);
    }

    void thermostatComposes()
    {
        // -10 to 100 makes 111 entries and "-0" is the last one; humidity has 0 to 100, which is
        // 101.
        QCOMPARE(wholeEntries(10).size(), 112);
        QCOMPARE(wholeEntries(10).at(33), QStringLiteral("23"));
        QCOMPARE(wholeEntries(10).last(), QStringLiteral("-0"));
        QCOMPARE(wholeEntries(11).size(), 101);
        QCOMPARE(tenthEntries().first(), QStringLiteral("0."));
        // 23.5: the tenth to 7 gives 23.7, then the whole to 25 gives 25.7.
        double v = composeValue(wholeEntryOf(23.5, 10), 7, 10);
        QCOMPARE(v, 23.7);
        v = composeValue(35, tenthEntryOf(v), 10);
        QCOMPARE(v, 25.7);
        // "-5" with "3." is -5.3, not -4.7.
        QCOMPARE(composeValue(5, 3, 10), -5.3);
        // "-0" with "0." is plain 0.
        QCOMPARE(composeValue(111, 0, 10), 0.0);
        // The comparison above cannot tell 0.0 from -0.0, so the sign bit is checked on its own.
        QVERIFY(!std::signbit(composeValue(111, 0, 10)));
        // Entry numbers wrap like the endless roller.
        QCOMPARE(composeValue(-1, 0, 11), 100.0);
    }

    void meterFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("number");
        // The filter keeps the longest usable beginning: a comma turns into a point, two decimals
        // stay, and the text ends at the first character that does not fit. That is why "-3"
        // becomes empty rather than "3".
        QTest::newRow("comma") << "12,345" << "12.34" << true;
        QTest::newRow("plain") << "3.5" << "3.5" << true;
        QTest::newRow("empty") << "" << "" << false;
        // Text that is kept need not be a number: a lone point stays in the field but has no
        // value, while "5." has one.
        QTest::newRow("point") << "." << "." << false;
        QTest::newRow("letters") << "abc" << "" << false;
        QTest::newRow("trailing point") << "5." << "5." << true;
        QTest::newRow("sign") << "-3" << "" << false;
        QTest::newRow("two points") << "1.2.3" << "1.2" << true;
    }
    void meterFilter()
    {
        QFETCH(QString, typed);
        QTEST(filterMeterText(typed), "kept");
        QTEST(meterValue(typed).has_value(), "number");
    }

    void meterText2Decimals()
    {
        QCOMPARE(meterText(0), QStringLiteral("0.00"));
        // The second decimal is rounded, not cut.
        QCOMPARE(meterText(12.3456), QStringLiteral("12.35"));
    }

    void holdTime_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<int>("kept");
        QTest::newRow("one minute") << 60000.0 << 60000;
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("negative") << -5.0 << 0;
        // The limit is one hour less one step of 20 ms: 3600000 - 20.
        QTest::newRow("largest") << 3599980.0 << 3599980;
        QTest::newRow("past largest") << 3600000.0 << 3599980;
        // Steps are taken downwards: 1013 is nearer to 1020 but becomes 1000.
        QTest::newRow("step of 20") << 1013.0 << 1000;
    }
    void holdTime()
    {
        QFETCH(double, ms);
        QTEST(holdMs(ms), "kept");
        QCOMPARE(kMaxHoldMs, 3599980);
    }

    void heldItemKindsShareTheirHead()
    {
        // The hold time may be missing and then reads as 0, as the input shows. A key without an
        // id and an item without a state throw, while a light sensor without an id reads as id 0.
        const Json key = Json::parse(R"({"st":false,"id":7,"type":5,"ksTime":60000})");
        const auto k = KeyCondition::read(key);
        QCOMPARE(k->st, false);
        QCOMPARE(k->id, 7);
        QCOMPARE(k->ksTime, 60000);
        QCOMPARE(KeyCondition::read(key)->toJson().dump(), key.dump());
        const auto in = InputCondition::read(Json::parse(R"({"st":true,"id":3,"type":9})"));
        QCOMPARE(in->st, true);
        QCOMPARE(in->ksTime, 0);
        const auto item = ItemCondition::read(Json::parse(R"({"type":7,"id":4,"st":1,"ksTime":20})"));
        QCOMPARE(item->st, 1);
        QCOMPARE(item->ksTime, 20);
        QVERIFY_THROWS_EXCEPTION(std::exception, KeyCondition::read(Json::parse(R"({"st":true,"type":5})")));
        QVERIFY_THROWS_EXCEPTION(std::exception, ItemCondition::read(Json::parse(R"({"id":1,"type":7})")));
        const auto lux = LuxCondition::read(Json::parse(R"({"lux":40,"type":12,"ksTime":1000})"));
        QCOMPARE(lux->id, 0);
        QCOMPARE(lux->lux, 40);
        QCOMPARE(lux->ksTime, 1000);
        const auto meter = MultiMeterCondition::read(Json::parse(R"({"value1":2.5,"id":9,"type":13})"));
        QCOMPARE(meter->id, 9);
        QCOMPARE(meter->value1, 2.5);
    }
};

// The rules work on plain values, so no application object is needed.
QTEST_APPLESS_MAIN(TestConditionDialogRules)
#include "tst_condition_dialog_rules.moc"
