/*
 * Checks the schedule entries exchanged as JSON: how a name is generated from the time, how an
 * entry is read, and how its program is put into Persian text. A Schedule holds a first program
 * and, if hasNext is set, a next one, and both use the same JSON form. Reading is strict about
 * missing keys and wrong types, which must throw JsonReadError. Generating a name and producing
 * the text also change the object they are called on, and the tests check that.
 */
#include "classes/schedule.h"

#include <QTest>

class TestSchedule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newAndNamed();
    void generatedName_data();
    void generatedName();
    void programJson();
    void readNext_data();
    void readNext();
    void readFailures_data();
    void readFailures();
    void text_data();
    void text();
    void negativeMinutesMadePositive();
};

void TestSchedule::newAndNamed()
{
    // A schedule created from a time is new and switched on, with no days chosen and a first
    // program equal to the default one.
    Schedule fresh(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 5)));
    QCOMPARE(fresh.name, QStringLiteral("05"));
    QCOMPARE(fresh.isOn, true);
    QCOMPARE(fresh.days, 0);
    QCOMPARE(fresh.hasNext, false);
    QCOMPARE(json::dump(fresh.first.toJson()), json::dump(ScheduleProgram().toJson()));

    // An entry of the board's list: only its name is known, and it stays off.
    Schedule listed(QStringLiteral("34636000"));
    QCOMPARE(listed.name, QStringLiteral("34636000"));
    QCOMPARE(listed.isOn, false);
    QCOMPARE(listed.days, 0);
    QCOMPARE(listed.hasNext, false);

    Schedule renamed(QStringLiteral("x"));
    // generateName() does more than return the text: it also stores it as the name and switches on
    // an entry that was off.
    QCOMPARE(renamed.generateName(QDateTime(QDate(2025, 1, 2), QTime(0, 0, 0))), QStringLiteral("10"));
    QCOMPARE(renamed.name, QStringLiteral("10"));
    QCOMPARE(renamed.isOn, true);
}

void TestSchedule::generatedName_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("name");
    // The name is two numbers written one after the other: the full days since 1 January and the
    // seconds since midnight. Here 0 and 5 give "05", and midnight of 2 January gives 1 and 0,
    // "10".
    QTest::newRow("1 Jan 00:00:05") << QDateTime(QDate(2025, 1, 1), QTime(0, 0, 5)) << "05";
    QTest::newRow("2 Jan 00:00:00") << QDateTime(QDate(2025, 1, 2), QTime(0, 0, 0)) << "10";
    // The 347th day of the year at 10:00:00.
    QTest::newRow("day 347 10:00") << QDateTime(QDate(2025, 12, 13), QTime(10, 0, 0)) << "34636000";
    // The largest parts possible: 365 days before the last day of a leap year, and 86399 seconds
    // for 23:59:59.
    QTest::newRow("leap year end") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)) << "36586399";
    // Calendar days: the first hour of a summer-time day still counts as that
    // day, whatever the machine's time zone.
    QTest::newRow("summer night") << QDateTime(QDate(2025, 7, 1), QTime(0, 30, 0)) << "1811800";
}

void TestSchedule::generatedName()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, name);
    // The braces matter: with round brackets after QString this line would declare a function
    // instead of creating an object.
    Schedule s(QString{});
    QCOMPARE(s.generateName(now), name);
    QCOMPARE(s.isOn, true);
}

void TestSchedule::programJson()
{
    ScheduleProgram p;
    p.type = 3;
    p.minutes = 15;
    p.sign = 1;
    p.st = 1;
    p.sen = 0;
    p.key = 1;
    // The JSON is compared as text, so the order of the keys is part of the check. It is the same
    // whatever order the fields were filled in above.
    const std::string text = json::dump(p.toJson());
    QCOMPARE(QString::fromStdString(text),
             QStringLiteral(R"({"sen":0,"type":3,"sign":1,"minutes":15,"key":1,"st":1})"));
    QCOMPARE(json::dump(ScheduleProgram::fromJson(Json::parse(text)).toJson()), text);
    QCOMPARE(QString::fromStdString(json::dump(ScheduleProgram().toJson())),
             QStringLiteral(R"({"sen":0,"type":0,"sign":0,"minutes":0,"key":0,"st":0})"));
}

void TestSchedule::readNext_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("hasNext");
    QTest::addColumn<int>("nextMinutes");
    // The part common to the rows ends with a comma and leaves the object open, so each row has to
    // add hasNext and the closing brace.
    const QString head = R"({"name":"12345","days":127,"isOn":true,)"
                         R"("first":{"sen":1,"type":0,"sign":0,"minutes":450,"key":0,"st":1},)";
    const QString next = R"({"sen":1,"type":4,"sign":2,"minutes":20,"key":1,"st":0})";
    // The map holds 20 minutes, but 0 is expected: without hasNext the next program keeps its
    // defaults, whatever was sent.
    QTest::newRow("no next step, next map ignored") << head + R"("hasNext":false,"next":)" + next + "}" << false << 0;
    // An announced next step that is null or absent is not an error. hasNext stays true and the
    // program stays at its defaults.
    QTest::newRow("next step, null next") << head + R"("hasNext":true,"next":null})" << true << 0;
    QTest::newRow("next step, missing next") << head + R"("hasNext":true})" << true << 0;
    QTest::newRow("next step read") << head + R"("hasNext":true,"next":)" + next + "}" << true << 20;
}

void TestSchedule::readNext()
{
    QFETCH(QString, body);
    QFETCH(bool, hasNext);
    QFETCH(int, nextMinutes);
    const Schedule s = Schedule::fromJson(*json::parse(body));
    QCOMPARE(s.name, QStringLiteral("12345"));
    QCOMPARE(s.days, 127);
    QCOMPARE(s.isOn, true);
    QCOMPARE(s.hasNext, hasNext);
    QCOMPARE(s.first.minutes, 450);
    QCOMPARE(s.first.sen, 1);
    QCOMPARE(s.next.minutes, nextMinutes);
    // The rows with 0 minutes must leave the complete next program at its defaults, so the full
    // JSON is compared and not just the minutes.
    if (nextMinutes == 0)
        QCOMPARE(json::dump(s.next.toJson()), json::dump(ScheduleProgram().toJson()));
    else
        QCOMPARE(s.next.type, 4);
}

void TestSchedule::readFailures_data()
{
    QTest::addColumn<QString>("body");
    const QString first = R"("first":{"sen":0,"type":0,"sign":0,"minutes":0,"key":0,"st":0})";
    // The answer to a "get all" request holds only the list of names.
    QTest::newRow("names only") << R"({"list":["1","2"]})";
    // From here each row spoils one thing in an otherwise complete entry. Types are not converted:
    // a number is no name, 1 is not true, and the text "0" is no number.
    QTest::newRow("name a number") << R"({"name":5,"days":0,"hasNext":false,"isOn":true,)" + first + "}";
    QTest::newRow("isOn a number") << R"({"name":"5","days":0,"hasNext":false,"isOn":1,)" + first + "}";
    QTest::newRow("days missing") << R"({"name":"5","hasNext":false,"isOn":true,)" + first + "}";
    QTest::newRow("first missing") << R"({"name":"5","days":0,"hasNext":false,"isOn":true})";
    QTest::newRow("first key a text")
        << R"({"name":"5","days":0,"hasNext":false,"isOn":true,"first":{"sen":0,"type":"0","sign":0,"minutes":0,"key":0,"st":0}})";
    QTest::newRow("first key missing")
        << R"({"name":"5","days":0,"hasNext":false,"isOn":true,"first":{"sen":0,"type":0,"sign":0,"minutes":0,"key":0}})";
    // Unlike null, which reads as an absent next step, a value of another type is refused.
    QTest::newRow("next not a map") << R"({"name":"5","days":0,"hasNext":true,"isOn":true,)" + first
            + R"(,"next":"x"})";
    QTest::newRow("not a map") << R"([1,2])";
}

void TestSchedule::readFailures()
{
    QFETCH(QString, body);
    const auto j = json::parse(body);
    // The body itself has to be valid JSON. This makes sure that the exception below comes from
    // reading the entry and not from parsing the text.
    QVERIFY(j.has_value());
    QVERIFY_THROWS_EXCEPTION(JsonReadError, Schedule::fromJson(*j));
}

void TestSchedule::text_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("st");
    QTest::addColumn<int>("sen");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    // Type 0 is a time of day, with minutes counted from midnight: 450 = 7 * 60 + 30. The blank
    // before the line break belongs to the expected text.
    QTest::newRow("clock 07:30")
        << 0 << 0 << 450 << 1 << 0 << 1
        << "ساعت 7 و 30 دقیقه \nوضعیت : روشن\nسنسور : غیر فعال\nکلید تبدیل : فعال\n";
    QTest::newRow("15 before noon call")
        << 3 << 1 << 15 << 0 << 1 << 0
        << "15 دقیقه قبل از اذان ظهر\nوضعیت : خاموش\nسنسور : فعال\nکلید تبدیل : غیر فعال\n";
    // Sign 0 means at the event itself, so the 15 minutes are left out. Sign 1 stands for before
    // and sign 2 for after.
    QTest::newRow("at noon call, no minutes")
        << 3 << 0 << 15 << 1 << 1 << 1
        << "هنگام اذان ظهر\nوضعیت : روشن\nسنسور : فعال\nکلید تبدیل : فعال\n";
    QTest::newRow("after sunset")
        << 4 << 2 << 10 << 0 << 0 << 0
        << "10 دقیقه بعد از غروب آفتاب\nوضعیت : خاموش\nسنسور : غیر فعال\nکلید تبدیل : غیر فعال\n";
    // An unknown sign and event add no words, but the blanks around them remain, hence two before
    // the line break. For the three switches only 1 counts as on; 2 reads as off.
    QTest::newRow("unknown sign and event")
        << 9 << 7 << 5 << 2 << 2 << 2
        << "5 دقیقه  \nوضعیت : خاموش\nسنسور : غیر فعال\nکلید تبدیل : غیر فعال\n";
}

void TestSchedule::text()
{
    QFETCH(int, type);
    QFETCH(int, sign);
    QFETCH(int, minutes);
    QFETCH(int, st);
    QFETCH(int, sen);
    QFETCH(int, key);
    QFETCH(QString, expected);
    ScheduleProgram p;
    p.type = type;
    p.sign = sign;
    p.minutes = minutes;
    p.st = st;
    p.sen = sen;
    p.key = key;
    QCOMPARE(p.getText(), expected);
}

void TestSchedule::negativeMinutesMadePositive()
{
    ScheduleProgram p;
    p.type = 2;
    p.sign = 1;
    p.minutes = -20;
    // The text shows the amount without its sign, and the positive value is also written back into
    // the program, as the next check proves.
    QVERIFY(p.getText().startsWith(QStringLiteral("20 دقیقه قبل از طلوع آفتاب\n")));
    QCOMPARE(p.minutes, 20);

    p.type = 0;
    // The smallest int has no positive counterpart, since negating -2147483648 would overflow, so
    // the result is held at 2147483647. The call is made only for this effect and its text is
    // dropped.
    p.minutes = std::numeric_limits<int>::min();
    p.getText();
    QCOMPARE(p.minutes, std::numeric_limits<int>::max());
}

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
