// The Persian calendar: both conversions across common and leap years, the
// month lengths, the Persian names, and calendar days added across a change
// of the clocks.

#include "classes/persian_calendar.h"

#include <QDateTime>
#include <QTest>

using PersianCalendar::Day;

// Each conversion row is used in both directions, so a one-sided error cannot hide. The tests for
// clock changes switch the time zone of the whole process and put it back at the end.
class TestPersianCalendar : public QObject
{
    Q_OBJECT
private slots:

    void conversions_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("gregorian");
        QTest::addColumn<int>("dayOfYear");
        // New year falls on 20 or 21 March; the leap years 1395, 1399 and
        // 1403 end with 30 Esfand.
        QTest::newRow("1 Farvardin 1402, common year") << 1402 << 1 << 1 << QDate(2023, 3, 21) << 80;
        // The last column is the day of the Gregorian year. New year gives 80 in both cases: 31 +
        // 28 + 21 for 21 March in a common year, 31 + 29 + 20 for 20 March in a leap year.
        QTest::newRow("1 Farvardin 1400") << 1400 << 1 << 1 << QDate(2021, 3, 21) << 80;
        QTest::newRow("1 Farvardin 1399, Gregorian leap") << 1399 << 1 << 1 << QDate(2020, 3, 20) << 80;
        QTest::newRow("1 Farvardin 1403, Gregorian leap") << 1403 << 1 << 1 << QDate(2024, 3, 20) << 80;
        QTest::newRow("1 Farvardin 1404") << 1404 << 1 << 1 << QDate(2025, 3, 21) << 80;
        QTest::newRow("30 Esfand 1399") << 1399 << 12 << 30 << QDate(2021, 3, 20) << 79;
        QTest::newRow("30 Esfand 1403") << 1403 << 12 << 30 << QDate(2025, 3, 20) << 79;
        QTest::newRow("29 Esfand 1402") << 1402 << 12 << 29 << QDate(2024, 3, 19) << 79;
        QTest::newRow("30 Esfand 1395") << 1395 << 12 << 30 << QDate(2017, 3, 20) << 79;
        // Six months of 31 days make 186, so 5 Mehr is day 191 of the Persian year, 190 days after
        // 21 March: 80 + 190 = 270.
        QTest::newRow("5 Mehr 1402") << 1402 << 7 << 5 << QDate(2023, 9, 27) << 270;
        QTest::newRow("31 Shahrivar 1402") << 1402 << 6 << 31 << QDate(2023, 9, 22) << 265;
        // The Persian year runs on while the Gregorian one changes. 11 Dey is 286 days after new
        // year, and 80 + 286 = 366 is one more than the 365 days of 2023, hence day 1 of 2024.
        QTest::newRow("11 Dey 1402, 1 January") << 1402 << 10 << 11 << QDate(2024, 1, 1) << 1;
        QTest::newRow("10 Dey 1402, 31 December") << 1402 << 10 << 10 << QDate(2023, 12, 31) << 365;
        // The same Persian day a year later is still in December, because 2024 has 366 days.
        QTest::newRow("11 Dey 1403, 31 December leap") << 1403 << 10 << 11 << QDate(2024, 12, 31) << 366;
    }
    void conversions()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDate, gregorian);
        QFETCH(int, dayOfYear);
        QCOMPARE(PersianCalendar::toDate(year, month, day), gregorian);
        QCOMPARE(PersianCalendar::fromDate(gregorian), (Day{year, month, day}));
        QCOMPARE(PersianCalendar::gregorianDayOfYear(gregorian), dayOfYear);
        // The year passed here is the Gregorian one: for 11 Dey 1402 it is 2024 with day 1.
        QCOMPARE(PersianCalendar::dateOfDayOfYear(gregorian.year(), dayOfYear), gregorian);
    }

    void monthLengths_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        // Months 1 to 6 have 31 days and the following ones 30, except Esfand, which has 29 or, in
        // a leap year, 30. A month outside 1 to 12 has the length 0.
        QTest::newRow("Farvardin") << 1402 << 1 << 31;
        QTest::newRow("Shahrivar") << 1402 << 6 << 31;
        QTest::newRow("Mehr") << 1402 << 7 << 30;
        QTest::newRow("Esfand, common") << 1402 << 12 << 29;
        QTest::newRow("Esfand, leap") << 1403 << 12 << 30;
        QTest::newRow("no month 13") << 1402 << 13 << 0;
        QTest::newRow("no month 0") << 1402 << 0 << 0;
    }
    void monthLengths()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        QCOMPARE(PersianCalendar::daysInMonth(year, month), days);
        // The expectation names its leap years one by one, so a row for another leap year, such as
        // 1395, has to be added here as well.
        QCOMPARE(PersianCalendar::isLeapYear(year), year == 1403 || year == 1399);
    }

    void daysThatDoNotExist()
    {
        // A day past the end of its month gives an invalid date and does not roll over into the
        // next month. An invalid date in turn converts to a default Day.
        QVERIFY(!PersianCalendar::toDate(1402, 12, 30).isValid());
        QVERIFY(!PersianCalendar::toDate(1402, 13, 1).isValid());
        QVERIFY(!PersianCalendar::toDate(1402, 7, 31).isValid());
        QCOMPARE(PersianCalendar::fromDate(QDate()), Day{});
    }

    void names()
    {
        QCOMPARE(PersianCalendar::monthName(1), QStringLiteral("فروردین"));
        QCOMPARE(PersianCalendar::monthName(12), QStringLiteral("اسفند"));
        QCOMPARE(PersianCalendar::monthName(13), QString());
        // 21 March 2023 was a Tuesday.
        QCOMPARE(PersianCalendar::longText(QDate(2023, 3, 21)), QStringLiteral("سه‌شنبه 1 فروردین 1402"));
        // Saturday and Friday are the first and the last day of the Persian week, while Qt counts
        // them as 6 and 5.
        QCOMPARE(PersianCalendar::weekDayName(QDate(2023, 3, 25)), QStringLiteral("شنبه"));
        QCOMPARE(PersianCalendar::weekDayName(QDate(2023, 3, 24)), QStringLiteral("جمعه"));
        // The short form pads the day to two digits, "01", where the long form above writes a
        // plain 1.
        QCOMPARE(PersianCalendar::dayMonthText(QDate(2023, 3, 21)), QStringLiteral("01 فروردین"));
        QCOMPARE(PersianCalendar::dayMonthText(QDate(2023, 9, 27)), QStringLiteral("05 مهر"));
    }

    // Across a change of the clocks a day is 23 or 25 hours long: the next
    // day begins at its own midnight, not 24 hours later.
    void calendarDaysAcrossAClockChange_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("to");
        // The clocks go forward on 26 March, so these two days last 47 hours. Adding 48 would end
        // at 01:00 on the 27th and fail the comparison with local midnight.
        QTest::newRow("Europe, spring") << QByteArray("Europe/Berlin") << QDate(2023, 3, 25) << 2 << QDate(2023, 3, 27);
        QTest::newRow("Europe, autumn") << QByteArray("Europe/Berlin") << QDate(2023, 10, 28) << 1 << QDate(2023, 10, 29);
        // 29 October has 25 hours. Going back only 24 from midnight of the 30th would stop at
        // 01:00 on the 29th, the right date but not its beginning.
        QTest::newRow("back a day") << QByteArray("Europe/Berlin") << QDate(2023, 10, 30) << -1 << QDate(2023, 10, 29);
        // Where the clocks once moved at midnight itself, the day begins at 01:00.
        QTest::newRow("Tehran 2022 new year") << QByteArray("Asia/Tehran") << QDate(2022, 3, 21) << 1 << QDate(2022, 3, 22);
    }
    void calendarDaysAcrossAClockChange()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, from);
        QFETCH(int, days);
        QFETCH(QDate, to);
        // TZ belongs to the whole process, so the old value is kept for the end. The C library
        // takes up a new value when tzset() is called, which is why that follows each change.
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        const qint64 start = PersianCalendar::localMidnight(from);
        const qint64 end = PersianCalendar::addDays(start, days);
        QCOMPARE(PersianCalendar::localDate(end), to);
        QCOMPARE(end, PersianCalendar::localMidnight(to));
        // Only the minutes are checked, since a day may begin at 01:00 where midnight was skipped.
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(end).time().minute(), 0);
        // A variable that was not set is removed again, because an empty TZ is not the same as
        // none: the C library may read it as UTC.
        if (before.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", before);
        tzset();
    }
};

QTEST_GUILESS_MAIN(TestPersianCalendar)
#include "tst_persian_calendar.moc"
