// The weekday mask as the week view shows and edits it, and the expandable
// section's opening curve.

#include "widgets/expand_motion.h"
#include "widgets/week_mask.h"

#include <QTest>

// Two numberings meet here. Positions run from Saturday at 0 to Friday at 6, while bits run from
// Sunday at 0 to Saturday at 6, so the bit is (position + 6) % 7: position 4, Wednesday, gives 10
// % 7 = 3.
class TestWeekMask : public QObject
{
    Q_OBJECT

private slots:
    void positions_data();
    void positions();
    void flags_data();
    void flags();
    void presses_data();
    void presses();
    void expandCurve_data();
    void expandCurve();
};

void TestWeekMask::positions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("bit");
    QTest::newRow("Saturday first") << 0 << 6;
    QTest::newRow("Sunday") << 1 << 0;
    QTest::newRow("Wednesday") << 4 << 3;
    QTest::newRow("Friday last") << 6 << 5;
    // A position outside 0 to 6 gives -1 and does not wrap round to a day.
    QTest::newRow("before the week") << -1 << -1;
    QTest::newRow("after the week") << 7 << -1;
}

void TestWeekMask::positions()
{
    QFETCH(int, position);
    QFETCH(int, bit);
    QCOMPARE(WeekMask::bitOfPosition(position), bit);
}

void TestWeekMask::flags_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<bool>>("expected");
    QTest::newRow("none") << 0 << QList<bool>{false, false, false, false, false, false, false};
    // The list is in position order, not bit order: 65 is 64 + 1, bit 6 lands at position 0 and
    // bit 0 at position 1.
    QTest::newRow("65 is Saturday and Sunday")
        << 65 << QList<bool>{true, true, false, false, false, false, false};
    QTest::newRow("32 is Friday") << 32 << QList<bool>{false, false, false, false, false, false, true};
    QTest::newRow("127 is every day") << 127 << QList<bool>{true, true, true, true, true, true, true};
    // Of 128, 256 and 2 only the 2 lies within the seven days: bit 1 is Monday, shown at position
    // 2.
    QTest::newRow("bits above 6 show nothing")
        << (128 | 256 | 2) << QList<bool>{false, false, true, false, false, false, false};
}

void TestWeekMask::flags()
{
    QFETCH(int, mask);
    QFETCH(QList<bool>, expected);
    QCOMPARE(WeekMask::flags(mask), expected);
}

void TestWeekMask::presses_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("expected");
    // A press flips one bit. Position 6 is bit 5, worth 32, so the first press gives 32 and the
    // second, in the next row, takes it away again.
    QTest::newRow("Friday on 0 gives 32") << 0 << 6 << true << 32;
    QTest::newRow("Friday again gives 0") << 32 << 6 << true << 0;
    QTest::newRow("Saturday on 1 gives 65") << 1 << 0 << true << 65;
    QTest::newRow("Sunday off 65 gives 64") << 65 << 1 << true << 64;
    QTest::newRow("not editable changes nothing") << 65 << 6 << false << 65;
    // Bit 7 shows no day but must survive an edit: 128 with Sunday's bit 0 added is 129.
    QTest::newRow("higher bits are kept") << 128 << 1 << true << 129;
    QTest::newRow("outside the week") << 5 << 9 << true << 5;
}

void TestWeekMask::presses()
{
    QFETCH(int, mask);
    QFETCH(int, position);
    QFETCH(bool, editable);
    QFETCH(int, expected);
    QCOMPARE(WeekMask::press(mask, position, editable), expected);
}

// A full run takes 500 ms and the rest is linear in progress, not in the shown height: opening
// from 0.2 leaves 0.8 * 500 = 400, closing from 0.5 leaves 250.
void TestWeekMask::expandCurve_data()
{
    QTest::addColumn<double>("progress");
    QTest::addColumn<double>("shown");
    QTest::addColumn<bool>("opening");
    QTest::addColumn<int>("remainingMs");
    QTest::newRow("closed") << 0.0 << 0.0 << true << 500;
    QTest::newRow("open") << 1.0 << 1.0 << false << 500;
    QTest::newRow("open, opening again") << 1.0 << 1.0 << true << 0;
    // Standard curve: fast out of the start, slow into the end.
    QTest::newRow("half way") << 0.5 << 0.7756 << false << 250;
    QTest::newRow("a fifth") << 0.2 << 0.1339 << true << 400;
    // Progress is held at 0 for both results; unclamped, opening from -1 would leave 1000 ms.
    QTest::newRow("below range") << -1.0 << 0.0 << true << 500;
}

void TestWeekMask::expandCurve()
{
    QFETCH(double, progress);
    QFETCH(double, shown);
    QFETCH(bool, opening);
    QFETCH(int, remainingMs);
    // The expected heights are rounded to four places, so they are compared with a tolerance, and
    // a failure prints the value the curve gave.
    QVERIFY2(qAbs(ExpandMotion::curve(progress) - shown) < 0.002,
             qPrintable(QString::number(ExpandMotion::curve(progress))));
    QCOMPARE(ExpandMotion::remainingMs(progress, opening), remainingMs);
}

QTEST_APPLESS_MAIN(TestWeekMask)
#include "tst_week_mask.moc"
