/*
 * Checks that a span's total in milliseconds and its day, hour, minute, second and millisecond
 * parts agree, and that the span is worded correctly in three languages. Building a Time sets its
 * total, and a given total is split into parts. A part written afterwards leaves the total stale
 * until convertToMilliseconds() adds the parts up again. getTimeString() can rewrite the parts, so
 * checks on parts as given have to come before it.
 */
#include "classes/app_localizations.h"
#include "models/time.h"

#include <QTest>

class TestTime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with its _data slot by name and runs it once for each row that was
    // added.
    void partsAndTotal_data();
    void partsAndTotal();
    void outOfRangePartsStayUntilDerived();
    void text_data();
    void text();
    void negativeTotalSplitsBackToIt();
};

void TestTime::partsAndTotal_data()
{
    QTest::addColumn<Time>("time");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("ms");
    // The total needs 64 bits: the row of 30 days and more comes to 2678399980, above the int
    // maximum of 2147483647.
    QTest::addColumn<qint64>("total");
    // 90061001 is 86400000 + 3600000 + 60000 + 1000 + 1, so each part comes out as 1.
    QTest::newRow("from total") << Time({.milliseconds = 90061001}) << 1 << 1 << 1 << 1 << 1 << qint64(90061001);
    QTest::newRow("from parts") << Time({.h = 1, .m = 30}) << 0 << 1 << 30 << 0 << 0 << qint64(5400000);
    // With both given, the parts are derived from the total: the 5 hours vanish and 2000 ms
    // becomes 2 s.
    QTest::newRow("total wins over parts") << Time({.h = 5, .milliseconds = 2000}) << 0 << 0 << 0 << 2 << 0
                                           << qint64(2000);
    // Beyond 32 bits: 30 days 23:59:59.980, the longest a picker offers.
    QTest::newRow("past 32 bits") << Time({.day = 30, .h = 23, .m = 59, .s = 59, .ms = 980}) << 30 << 23 << 59
                                  << 59 << 980 << qint64(2678399980);
    QTest::newRow("default") << Time() << 0 << 0 << 0 << 0 << 0 << qint64(0);
}

void TestTime::partsAndTotal()
{
    QFETCH(Time, time);
    QFETCH(int, day);
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    QFETCH(int, ms);
    QFETCH(qint64, total);
    QCOMPARE(time.milliseconds, total);
    QCOMPARE(time.day, day);
    QCOMPARE(time.h, h);
    QCOMPARE(time.m, m);
    QCOMPARE(time.s, s);
    QCOMPARE(time.ms, ms);
    // Last, because this goes the other way and builds the total from the parts checked above.
    QCOMPARE(time.convertToMilliseconds(), total);
}

void TestTime::outOfRangePartsStayUntilDerived()
{
    // Parts given without a total are kept as written; only the total is worked out, 90 * 60000 =
    // 5400000.
    Time t({.m = 90});
    QCOMPARE(t.m, 90);
    QCOMPARE(t.h, 0);
    QCOMPARE(t.milliseconds, qint64(5400000));
    QCOMPARE(t.getTimeString(Language::en), QStringLiteral("1 Hour and 30 Minute "));
    // The call for the text has split the total anew, so 90 minutes now reads as 1 hour and 30
    // minutes.
    QCOMPARE(t.m, 30);
    QCOMPARE(t.h, 1);

    // A picker writes a part without touching the total; the caller converts.
    Time edited = Time::fromMilliseconds(90000);
    edited.s = 45;
    // 90000 ms is 1 min 30 s. With s set to 45 the total is out of date until the conversion gives
    // 60000 + 45000.
    QCOMPARE(edited.milliseconds, qint64(90000));
    QCOMPARE(edited.convertToMilliseconds(), qint64(105000));
}

void TestTime::text_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<qint64>("milliseconds");
    // An invalid QVariant in this column or the next stands for an argument that is left out.
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("zero");
    QTest::addColumn<QString>("expected");
    const int en = int(Language::en), fa = int(Language::fa), ar = int(Language::ar);
    QTest::newRow("en all parts") << en << qint64(90061001) << QVariant() << QVariant()
                                  << "1 Day and 1 Hour and 1 Minute and 1 Second and 1 Millisecond ";
    // Parts that are zero are skipped, units stay singular, and the last part keeps its trailing
    // space.
    QTest::newRow("en hour and a half") << en << qint64(5400000) << QVariant() << QVariant()
                                        << "1 Hour and 30 Minute ";
    QTest::newRow("en zero") << en << qint64(0) << QVariant() << QVariant() << "0 Millisecond";
    QTest::newRow("en zero text") << en << qint64(0) << QVariant() << QVariant(QStringLiteral("none")) << "none";
    QTest::newRow("en empty zero text") << en << qint64(0) << QVariant() << QVariant(QString(""))
                                        << "";
    // The parts of a negative total are not worded; the text is that of zero.
    QTest::newRow("en negative is zero") << en << qint64(-5) << QVariant() << QVariant() << "0 Millisecond";
    QTest::newRow("en before") << en << qint64(2000) << QVariant(QStringLiteral("after ")) << QVariant()
                               << "after 2 Second ";
    QTest::newRow("en zero text ignores before") << en << qint64(0) << QVariant(QStringLiteral("x"))
                                                 << QVariant(QStringLiteral("z")) << "z";
    QTest::newRow("fa hour and a half") << fa << qint64(5400000) << QVariant() << QVariant()
                                        << "1 ساعت و 30 دقیقه ";
    QTest::newRow("fa all parts") << fa << qint64(90061001) << QVariant() << QVariant()
                                  << "1 روز و 1 ساعت و 1 دقیقه و 1 ثانیه و 1 میلی ثانیه ";
    QTest::newRow("fa zero") << fa << qint64(0) << QVariant() << QVariant() << "0 میلی ثانیه";
    // 86401000 is one day and one second; the empty hours and minutes between them leave no gap in
    // the text.
    QTest::newRow("ar day and second") << ar << qint64(86401000) << QVariant() << QVariant()
                                       << "1 یوم و 1 ثانية ";
}

void TestTime::text()
{
    QFETCH(int, language);
    QFETCH(qint64, milliseconds);
    QFETCH(QVariant, before);
    QFETCH(QVariant, zero);
    QFETCH(QString, expected);
    const auto opt = [](const QVariant &v) {
        return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    };
    Time t = Time::fromMilliseconds(milliseconds);
    QCOMPARE(t.getTimeString(Language(language), opt(before), opt(zero)), expected);
}

void TestTime::negativeTotalSplitsBackToIt()
{
    Time t = Time::fromMilliseconds(-1);
    // The split rounds the day down and keeps the smaller parts positive: -86400000 + 86399999 =
    // -1, which is why the sum below returns the same total.
    QCOMPARE(t.day, -1);
    QCOMPARE(t.h, 23);
    QCOMPARE(t.m, 59);
    QCOMPARE(t.s, 59);
    QCOMPARE(t.ms, 999);
    QCOMPARE(t.convertToMilliseconds(), qint64(-1));
}

QTEST_GUILESS_MAIN(TestTime)
#include "tst_time.moc"
