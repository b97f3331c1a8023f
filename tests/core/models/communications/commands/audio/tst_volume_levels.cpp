/*
 * Pins the conversion between a master volume slider position and the stored master level, in both
 * directions. Qt Test runs a test function once for each row of the table that its _data() partner
 * fills. setMasterLog() turns a position into a level, and the static masterSliderPosition() turns
 * a level back into a position. The last case chains the two and fixes that the round trip is not
 * exact.
 */
#include "models/communications/commands/audio/audio_types.h"

#include <QTest>

#include <limits>

class TestVolumeLevels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void masterFromSlider_data();
    void masterFromSlider();
    void sliderFromMaster_data();
    void sliderFromMaster();
    void slidingToTenShowsNine();
};

void TestVolumeLevels::masterFromSlider_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("master");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1") << 1.0 << 0;
    QTest::newRow("2") << 2.0 << 10;
    QTest::newRow("7") << 7.0 << 30;
    QTest::newRow("10") << 10.0 << 35;
    QTest::newRow("60") << 60.0 << 63;
    // A slider that reports a whisker off its step lands on the step.
    QTest::newRow("9.9999 rounds to 10") << 9.9999 << 35;
    QTest::newRow("2.4 rounds to 2") << 2.4 << 10;
    QTest::newRow("negative") << -3.0 << 0;
    QTest::newRow("past the end") << 90.0 << 63;
    // NaN compares false with every number, so a plain range check can let it through; the level
    // has to be 0.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestVolumeLevels::masterFromSlider()
{
    QFETCH(double, position);
    QFETCH(int, master);
    VolumeLevels v;
    v.setMasterLog(position);
    QCOMPARE(v.master, master);
}

void TestVolumeLevels::sliderFromMaster_data()
{
    QTest::addColumn<int>("master");
    QTest::addColumn<int>("position");
    // Positions 0 and 1 both give level 0, and the way back picks 1.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("31 (default)") << 31 << 7;
    QTest::newRow("35") << 35 << 9;
    QTest::newRow("63") << 63 << 59;
    QTest::newRow("above 63 stays on the slider") << 100 << 60;
    QTest::newRow("negative") << -5 << 1;
}

void TestVolumeLevels::sliderFromMaster()
{
    QFETCH(int, master);
    QFETCH(int, position);
    QCOMPARE(VolumeLevels::masterSliderPosition(master), position);
}

// 10 gives level 35, and 35 reads back as 9, so making the two conversions exact inverses would
// break this case.
void TestVolumeLevels::slidingToTenShowsNine()
{
    VolumeLevels v;
    v.setMasterLog(10);
    QCOMPARE(VolumeLevels::masterSliderPosition(v.master), 9);
}

QTEST_GUILESS_MAIN(TestVolumeLevels)
#include "tst_volume_levels.moc"
