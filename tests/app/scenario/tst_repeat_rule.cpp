// The repetition rule behind the repeat dialog: picked durations in whole
// seconds with the two-hour ceiling of the interval, today's start day by the
// session's clock, the date list's days kept once and shown from 1 January
// of the current year, the record going in and out whole.

#include "scenario/repeat_rule.h"
#include "support/fake_clock.h"
#include "support/test_session.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Drives RepeatRule through the calls a repeat dialog would make and reads the outcome from its
// getters, its date model and its JSON. Picked times arrive in milliseconds and are kept in
// seconds, and picked days arrive as Persian calendar dates. Chosen dates are kept as Gregorian
// day-of-year numbers. Each test builds its own session on a FakeClock, so results that depend on
// today do not depend on the machine's date.
class TestRepeatRule : public QObject
{
    Q_OBJECT
private slots:

    void durations_data()
    {
        QTest::addColumn<double>("timeoutMs");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<double>("intervalMs");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one minute thirty") << 90000.0 << 90 << 90000.0 << 90 << true;
        // Part seconds are dropped, not rounded: 1999 ms gives 1 and 61999 ms gives 61.
        QTest::newRow("truncated") << 1999.0 << 1 << 61999.0 << 61 << true;
        QTest::newRow("two hours") << 7200000.0 << 7200 << 7200000.0 << 7200 << true;
        // Only the interval has the ceiling. One second past it, the timeout still becomes 7201,
        // while the interval is refused and keeps the 0 of a new rule.
        QTest::newRow("past two hours: the interval stays") << 7201000.0 << 7201 << 7201000.0 << 0 << false;
        // A negative time counts as accepted and is stored as 0.
        QTest::newRow("negative") << -5000.0 << 0 << -5000.0 << 0 << true;
    }
    void durations()
    {
        QFETCH(double, timeoutMs);
        QFETCH(int, timeout);
        QFETCH(double, intervalMs);
        QFETCH(int, interval);
        QFETCH(bool, accepted);
        TestSession session(std::make_unique<FakeClock>());
        RepeatRule rule(session);
        rule.setTimeoutMilliseconds(timeoutMs);
        QCOMPARE(rule.timeout(), timeout);
        QCOMPARE(rule.setIntervalMilliseconds(intervalMs), accepted);
        QCOMPARE(rule.interval(), interval);
    }

    void startDayIsTodaysMidnight()
    {
        // The clock's time and the expected midnight are both built in local time, so the test
        // holds in whatever time zone it runs.
        const qint64 now = QDateTime(QDate(2023, 3, 21), QTime(10, 30)).toMSecsSinceEpoch();
        TestSession session(std::make_unique<FakeClock>(now));
        RepeatRule rule(session);
        QCOMPARE(rule.startText(), QString());
        rule.beginDays();
        QCOMPARE(qint64(rule.startTime()), QDate(2023, 3, 21).startOfDay().toMSecsSinceEpoch());
        QCOMPARE(rule.startText(), QStringLiteral("سه‌شنبه 1 فروردین 1402"));
        // A start day already set stays.
        rule.setStartDay(1402, 1, 5);
        // The clock still says 21 March, so a second beginDays that overwrote the start would show
        // here; 5 Farvardin, 25 March, has to remain.
        rule.beginDays();
        QCOMPARE(qint64(rule.startTime()), QDate(2023, 3, 25).startOfDay().toMSecsSinceEpoch());
        const QVariantMap days = rule.pickerDays();
        QCOMPARE(days.value("first").toMap().value("year").toInt(), 1402);
        QCOMPARE(days.value("last").toMap().value("month").toInt(), 12);
        // Esfand has 29 days in 1402, which is not a leap year in the Persian calendar. Start
        // follows the chosen day, while today follows the clock.
        QCOMPARE(days.value("last").toMap().value("day").toInt(), 29);
        QCOMPARE(days.value("start").toMap().value("day").toInt(), 5);
        QCOMPARE(days.value("today").toMap().value("day").toInt(), 1);
    }

    void dateList()
    {
        const qint64 now = QDateTime(QDate(2023, 6, 1), QTime(12, 0)).toMSecsSinceEpoch();
        TestSession session(std::make_unique<FakeClock>(now));
        RepeatRule rule(session);
        QVERIFY(rule.addDay(1402, 1, 1)); // 21 March 2023: day 80
        QVERIFY(!rule.addDay(1402, 1, 1));
        QVERIFY(rule.addDay(1402, 1, 2));
        QVERIFY(!rule.addDay(1402, 12, 30)); // no such day in 1402
        QVERIFY(rule.addDay(1401, 12, 29));  // 20 March 2023: day 79, appended unsorted
        // In 2023, 21 March is 31 + 28 + 21 = 80. The refused duplicate and the refused 30 Esfand
        // leave no entry, and 79 stays last because the list keeps the order of adding.
        QCOMPARE(rule.value().dateList, (std::vector<int>{80, 81, 79}));
        QCOMPARE(rule.dates()->count(), 3);
        QCOMPARE(rule.dates()->value(0, "text").toString(), QStringLiteral("01 فروردین"));
        QCOMPARE(rule.dates()->value(2, "text").toString(), QStringLiteral("29 اسفند"));
        // The argument is the day number, not a position in the list; the model's keys are the
        // same numbers as text.
        rule.removeDate(81);
        QCOMPARE(rule.value().dateList, (std::vector<int>{80, 79}));
        QCOMPARE(rule.dates()->keyAt(1), QStringLiteral("79"));
    }

    // The entries are shown from 1 January of the current year: in a leap
    // year day 80 is 20 March, 30 Esfand.
    void dateListInALeapYear()
    {
        const qint64 now = QDateTime(QDate(2024, 6, 1), QTime(12, 0)).toMSecsSinceEpoch();
        TestSession session(std::make_unique<FakeClock>(now));
        RepeatRule rule(session);
        Repeat r;
        // setValue takes the list as it is, whereas addDay refuses a day that is already there.
        r.dateList = {80, 80, 366};
        rule.setValue(r);
        QCOMPARE(rule.dates()->count(), 3); // a repeated day read from a file still shows
        // 31 + 29 + 20 makes day 80 of 2024 the 20th of March, which is 1 Farvardin 1403. Day 366
        // is 31 December, 11 Dey.
        QCOMPARE(rule.dates()->value(0, "text").toString(), QStringLiteral("01 فروردین"));
        QCOMPARE(rule.dates()->value(2, "text").toString(), QStringLiteral("11 دی"));
        // One call removes both entries for day 80, leaving only 366.
        rule.removeDate(80);
        QCOMPARE(rule.value().dateList, (std::vector<int>{366}));
    }

    void recordInAndOut()
    {
        TestSession session(std::make_unique<FakeClock>());
        RepeatRule rule(session);
        QSignalSpy changed(&rule, &RepeatRule::changed);
        QVERIFY(rule.read(QStringLiteral(R"({"mode": 1, "repeatType": 1, "everySomeDays": 3, "timeout": 90,
            "days": 5, "dateList": [4], "from": 5, "to": 9, "interval": 0, "startTime": 1700000000})")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rule.value().from, 5);
        QCOMPARE(rule.value().to, 9);
        // The record holds seconds and startTime() gives milliseconds; toJson below must write the
        // seconds again.
        QCOMPARE(qint64(rule.startTime()), 1700000000000);
        QVERIFY(!rule.read(QStringLiteral(R"({"mode": 1, "repeatType": 4})")));
        QVERIFY(!rule.read(QStringLiteral("not json")));
        // Neither refused read may touch the rule, so the 3 from the first record is still there.
        QCOMPARE(rule.everySomeDays(), 3);
        rule.setRepeatType(2);
        rule.setEverySomeDays(31); // out of the drop-down's range
        rule.setRepeatType(9);
        QCOMPARE(rule.repeatType(), 2);
        QCOMPARE(rule.everySomeDays(), 3);
        // Fields no setter touched, such as days, from and to, must come out as they were read, in
        // this exact key order.
        QCOMPARE(rule.toJson(),
                 QStringLiteral(R"({"mode":1,"repeatType":2,"everySomeDays":3,"timeout":90,"days":5,"dateList":[4],)"
                                R"("from":5,"to":9,"interval":0,"startTime":1700000000})"));
        // The figures fit half the width up to 400 and four fifths of the height: 900 by 700 gives
        // 400 by 560, and 600 by 500 gives 300 by 400.
        QCOMPARE(rule.dialogSize(QSizeF(900, 700)), QSizeF(400, 560));
        QCOMPARE(rule.dialogSize(QSizeF(600, 500)), QSizeF(300, 400));
    }
};

QTEST_MAIN(TestRepeatRule)
#include "tst_repeat_rule.moc"
