// The repetition rule: its object in the program file, key order included,
// and which objects cannot be read.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "models/scenario/smart_scenario/repeat.h"

#include <QTest>

// Lets QTest carry a Json value in a data column; the reads and refused tables fetch theirs with
// QFETCH, which goes through QVariant.
Q_DECLARE_METATYPE(Json)

namespace {
Json parsed(const char *text) { return Json::parse(text); }
} // namespace

// The tests share no object: each builds its own Repeat or reads one from JSON. Most comparisons
// go through the dumped text, so a moved key or a changed number format fails just as a wrong
// value does.
class TestRepeat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newRuleIsWrittenWithDefaults()
    {
        // everySomeDays is the one number that starts at 1; the other numbers start at 0 and the
        // list starts empty.
        QCOMPARE(QString::fromStdString(json::dump(Repeat().toJson())),
                 QStringLiteral(R"({"mode":0,"repeatType":0,"everySomeDays":1,"timeout":0,)"
                                R"("days":0,"dateList":[],"from":0,"to":0,"interval":0,"startTime":0})"));
    }

    // Read and written back byte for byte, in the file's key order.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no repeat") << R"({"mode":0,"repeatType":0,"everySomeDays":1,"timeout":0,"days":0,"dateList":[],"from":0,"to":0,"interval":0,"startTime":0})";
        QTest::newRow("daily, after timeout") << R"({"mode":1,"repeatType":1,"everySomeDays":3,"timeout":600,"days":0,"dateList":[],"from":0,"to":0,"interval":0,"startTime":1700000000})";
        QTest::newRow("weekdays, always") << R"({"mode":2,"repeatType":2,"everySomeDays":1,"timeout":0,"days":85,"dateList":[],"from":0,"to":0,"interval":0,"startTime":1700006400})";
        // The day numbers are deliberately out of order: 80, 1, 366 must come back in that
        // sequence, so neither reading nor writing may sort them.
        QTest::newRow("date list, interval") << R"({"mode":3,"repeatType":3,"everySomeDays":1,"timeout":0,"days":0,"dateList":[80,1,366],"from":0,"to":0,"interval":90,"startTime":0})";
        QTest::newRow("from and to kept") << R"({"mode":0,"repeatType":0,"everySomeDays":1,"timeout":0,"days":0,"dateList":[],"from":5,"to":9,"interval":0,"startTime":0})";
        // An unlisted mode such as 7 passes through unchanged, unlike an out-of-range repeatType,
        // which is refused below. The negative startTime shows that times before the epoch survive
        // too.
        QTest::newRow("unknown mode kept") << R"({"mode":7,"repeatType":0,"everySomeDays":1,"timeout":0,"days":0,"dateList":[],"from":0,"to":0,"interval":0,"startTime":-86400})";
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        const Repeat r = Repeat::fromJson(Json::parse(text.toStdString()));
        QCOMPARE(QString::fromStdString(json::dump(r.toJson())), text);
    }

    // Any key order reads; the optional keys take their defaults.
    void reads_data()
    {
        QTest::addColumn<Json>("in");
        QTest::addColumn<Json>("out");
        // dateList, from, to and interval are the keys that may be missing. The output is back in
        // the fixed order although startTime came first in the input.
        QTest::newRow("other order, optional keys missing")
            << parsed(R"({"startTime":12,"repeatType":2,"days":3,"mode":1,"everySomeDays":2,"timeout":5})")
            << parsed(R"({"mode":1,"repeatType":2,"everySomeDays":2,"timeout":5,"days":3,"dateList":[],"from":0,"to":0,"interval":0,"startTime":12})");
        QTest::newRow("nulls give defaults")
            << parsed(R"({"mode":0,"repeatType":3,"everySomeDays":1,"timeout":0,"days":0,"dateList":null,"from":null,"to":null,"interval":null,"startTime":0})")
            << parsed(R"({"mode":0,"repeatType":3,"everySomeDays":1,"timeout":0,"days":0,"dateList":[],"from":0,"to":0,"interval":0,"startTime":0})");
    }
    void reads()
    {
        QFETCH(Json, in);
        QFETCH(Json, out);
        // Both sides are dumped so that key order counts; the expected Json keeps the order in
        // which its text was written.
        QCOMPARE(QString::fromStdString(json::dump(Repeat::fromJson(in).toJson())),
                 QString::fromStdString(json::dump(out)));
    }

    // The member holds milliseconds and the file holds seconds. Writing 1999 drops the fraction
    // and gives 1, and reading 1 gives 1000, so up to 999 ms are lost in one round trip.
    void startTimeKeepsWholeSeconds()
    {
        Repeat r;
        r.startTime = 1999;
        QCOMPARE(r.toJson().at("startTime").get<qint64>(), qint64(1));
        QCOMPARE(Repeat::fromJson(r.toJson()).startTime, qint64(1000));
    }

    void refused_data()
    {
        QTest::addColumn<Json>("in");
        // A complete, readable rule. The two lambdas below copy it and change a single key, so a
        // refusal can only come from that key.
        const char *full = R"({"mode":0,"repeatType":0,"everySomeDays":1,"timeout":0,"days":0,"dateList":[],"from":0,"to":0,"interval":0,"startTime":0})";
        auto without = [&](const char *key) {
            Json j = parsed(full);
            j.erase(key);
            return j;
        };
        auto with = [&](const char *key, Json value) {
            Json j = parsed(full);
            j[key] = std::move(value);
            return j;
        };
        // These six keys are required: missing and null are both refused, while the four optional
        // keys accept either.
        for (const char *key : {"days", "timeout", "everySomeDays", "mode", "startTime", "repeatType"}) {
            QTest::addRow("no %s", key) << without(key);
            QTest::addRow("null %s", key) << with(key, nullptr);
        }
        // The two values just outside the accepted range 0 to 3; the tables above read 0, 1, 2 and
        // 3.
        QTest::newRow("repeat type 4") << with("repeatType", 4);
        QTest::newRow("repeat type -1") << with("repeatType", -1);
        // For mode the type is checked and not the range: the number 7 is kept, the text "1" is
        // refused.
        QTest::newRow("text mode") << with("mode", "1");
        // A fraction must not be cut down to 1 silently.
        QTest::newRow("real days") << with("days", 1.5);
        // One wrong element refuses the whole rule; it is not skipped.
        QTest::newRow("text in date list") << with("dateList", parsed(R"([1,"2"])"));
        QTest::newRow("date list an object") << with("dateList", Json::object());
        QTest::newRow("text from") << with("from", "5");
        // Seconds are multiplied by 1000 on reading. 2^62 fits a qint64, but 2^62 times 1000 does
        // not, so the reader has to refuse before the product overflows.
        QTest::newRow("start time past the millisecond range") << with("startTime", Json(qint64(1) << 62));
        QTest::newRow("not an object") << Json::array();
    }
    void refused()
    {
        QFETCH(Json, in);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Repeat::fromJson(in));
    }

    // Days are counted on the calendar: 1 January plus 99 days is 10 April
    // whatever daylight-saving change lies between.
    void listDays_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("date");
        QTest::newRow("first") << 2026 << 1 << QDate(2026, 1, 1);
        QTest::newRow("after the spring change") << 2026 << 100 << QDate(2026, 4, 10);
        // Day 330 of 2026: January to October hold 304 days, which leaves 26 for November.
        QTest::newRow("after the autumn change") << 2026 << 330 << QDate(2026, 11, 26);
        QTest::newRow("last of a leap year") << 2024 << 366 << QDate(2024, 12, 31);
        // A day the year does not have gives an invalid date instead of running over into 1
        // January of the next year.
        QTest::newRow("366 in a common year") << 2026 << 366 << QDate();
        QTest::newRow("zero") << 2026 << 0 << QDate();
    }
    void listDays()
    {
        QFETCH(int, year);
        QFETCH(int, day);
        QFETCH(QDate, date);
        QCOMPARE(Repeat::dateOfListDay(year, day), date);
        // listDayOf is the inverse of dateOfListDay, but only real dates can be turned back into a
        // day number.
        if (date.isValid())
            QCOMPARE(Repeat::listDayOf(date), day);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRepeat)
#include "tst_repeat.moc"
