// The size rules of the dialogs at the window sizes people use, the tile's
// rocking curve, and the value rules of the rename dialog and the pickers.

#include "widgets/dialog_size.h"
#include "widgets/picker_rules.h"
#include "widgets/tile_motion.h"

#include <QTest>

#include <cmath>

using PickerRules::TimePart;

namespace {
// Both parts are negative, so QSizeF::isValid() is false for it. A size with a zero, such as
// (1200, 0), is still valid and counts as given.
const QSizeF kNone(-1, -1); // "not given" in the table
// Turns the table's marker into the empty optional that DialogSize::frame() takes, so that the
// columns can stay plain QSizeF.
std::optional<QSizeF> given(QSizeF s) { return s.isValid() ? std::optional<QSizeF>(s) : std::nullopt; }
} // namespace

// Each table is paired with the slot of the same name less _data, which QtTest runs once per row.
// Sizes, motion and picker values come from three separate headers of free functions, so the slots
// share nothing and their order does not matter. Slots without a table, shake() and
// numberPicker(), run once.
class TestDialogRules : public QObject
{
    Q_OBJECT

private slots:
    void frame_data();
    void frame();
    void itemDialog_data();
    void itemDialog();
    void smallDialogs_data();
    void smallDialogs();
    void shake();
    void rename_data();
    void rename();
    void slider_data();
    void slider();
    void timeWheels_data();
    void timeWheels();
    void numberPicker();
};

void TestDialogRules::frame_data()
{
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<QSizeF>("portrait");
    QTest::addColumn<QSizeF>("landscape");
    QTest::addColumn<QSizeF>("expected");
    // 0.9 * 1920 and 0.85 * 1080 are 1728 and 918, both over the landscape limits of 1000 and 800.
    QTest::newRow("1920x1080 capped") << QSizeF(1920, 1080) << kNone << kNone << QSizeF(1000, 800);
    // Below the limits the shares show: 0.9 * 800 = 720 and 0.85 * 700 = 595.
    QTest::newRow("800x700 landscape") << QSizeF(800, 700) << kNone << kNone << QSizeF(720, 595);
    // Portrait takes a larger share of the width, 0.95 * 600 = 570, and the same 0.85 of the
    // height.
    QTest::newRow("600x900 portrait") << QSizeF(600, 900) << kNone << kNone << QSizeF(570, 765);
    // The width of 475 is 0.95 * 500, the portrait share. Landscape would have given 450, so a tie
    // goes to portrait.
    QTest::newRow("square is portrait") << QSizeF(500, 500) << kNone << kNone << QSizeF(475, 425);
    QTest::newRow("portrait size ignored in landscape")
        << QSizeF(1920, 1080) << QSizeF(300, 300) << kNone << QSizeF(1000, 800);
    QTest::newRow("landscape size ignored in portrait")
        << QSizeF(600, 900) << kNone << QSizeF(300, 300) << QSizeF(570, 765);
    // A given size is returned as it is: neither the limit of 1000 nor the zero height changes it.
    QTest::newRow("given width above the cap") << QSizeF(1920, 1080) << kNone << QSizeF(1200, 0)
                                               << QSizeF(1200, 0);
    QTest::newRow("portrait size used") << QSizeF(600, 900) << QSizeF(300, 120) << kNone << QSizeF(300, 120);
}

void TestDialogRules::frame()
{
    QFETCH(QSizeF, window);
    QFETCH(QSizeF, portrait);
    QFETCH(QSizeF, landscape);
    QFETCH(QSizeF, expected);
    QCOMPARE(DialogSize::frame(window, given(portrait), given(landscape)), expected);
}

void TestDialogRules::itemDialog_data()
{
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<bool>("pages");
    QTest::addColumn<QSizeF>("expected");
    QTest::addColumn<bool>("fullScreen");
    // Without pages the width stops at 400, with pages at 900. The height is 0.9 * 1080 = 972
    // either way.
    QTest::newRow("no pages 1920x1080") << QSizeF(1920, 1080) << false << QSizeF(400, 972) << false;
    QTest::newRow("pages 1920x1080") << QSizeF(1920, 1080) << true << QSizeF(900, 972) << false;
    // The size is still 0.9 of the window here: itemDialog() does not know about full screen, and
    // the caller has to ask itemDialogFullScreen() separately. The switch is on width, with 600
    // itself already outside.
    QTest::newRow("599 wide") << QSizeF(599, 800) << true << QSizeF(539.1, 720) << true;
    QTest::newRow("600 wide") << QSizeF(600, 800) << true << QSizeF(540, 720) << false;
    QTest::newRow("tall window capped") << QSizeF(1000, 2000) << false << QSizeF(400, 1000) << false;
}

void TestDialogRules::itemDialog()
{
    QFETCH(QSizeF, window);
    QFETCH(bool, pages);
    QFETCH(QSizeF, expected);
    QFETCH(bool, fullScreen);
    QCOMPARE(DialogSize::itemDialog(window, pages), expected);
    QCOMPARE(DialogSize::itemDialogFullScreen(window), fullScreen);
}

void TestDialogRules::smallDialogs_data()
{
    // An index into the array of rules in smallDialogs(), so the two must be changed together.
    QTest::addColumn<int>("which");
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<QSizeF>("expected");
    QTest::newRow("confirmation 300 wide") << 0 << QSizeF(300, 600) << QSizeF(270, 200);
    QTest::newRow("confirmation capped") << 0 << QSizeF(1920, 1080) << QSizeF(400, 200);
    QTest::newRow("rename") << 1 << QSizeF(1920, 1080) << QSizeF(500, 120);
    QTest::newRow("picker") << 2 << QSizeF(1920, 1080) << QSizeF(300, 500);
    // Half the width, 200, and 0.8 of the height, 400. In a large window the same shares exceed
    // 300 and 500 and are cut there.
    QTest::newRow("picker small") << 2 << QSizeF(400, 500) << QSizeF(200, 400);
    QTest::newRow("details") << 3 << QSizeF(400, 500) << QSizeF(360, 200);
    QTest::newRow("slider") << 4 << QSizeF(1920, 1080) << QSizeF(500, 200);
    // The shares are the other way round from the picker's: 0.8 * 500 = 400 wide and 0.5 * 300 =
    // 150 high.
    QTest::newRow("slider small") << 4 << QSizeF(500, 300) << QSizeF(400, 150);
    QTest::newRow("time") << 5 << QSizeF(1920, 1080) << QSizeF(500, 300);
    QTest::newRow("number") << 6 << QSizeF(400, 250) << QSizeF(320, 200);
    // The height is a third of the window, 300 / 3 = 100. In the next row a third would be 300,
    // and the limit of 150 applies.
    QTest::newRow("two buttons card") << 7 << QSizeF(800, 300) << QSizeF(760, 100);
    QTest::newRow("two buttons card capped") << 7 << QSizeF(800, 900) << QSizeF(760, 150);
}

void TestDialogRules::smallDialogs()
{
    QFETCH(int, which);
    QFETCH(QSizeF, window);
    QFETCH(QSizeF, expected);
    // The position in this array is the table's "which" value, 0 for confirmation up to 7 for
    // twoButtonsCard. A new rule goes at the end, or the numbers in the table shift, and it must
    // take just the window's size to fit the pointer type.
    QSizeF (*const rules[])(QSizeF) = {DialogSize::confirmation, DialogSize::rename,
                                       DialogSize::picker,       DialogSize::details,
                                       DialogSize::sliderPicker, DialogSize::timePicker,
                                       DialogSize::numberPicker, DialogSize::twoButtonsCard};
    QCOMPARE(rules[which](window), expected);
}

// The argument runs from 0 to 1 over one period. The curve starts at rest, ends at -0.12 and
// swings up to 0.09 in between, so the extremes are found by sampling it at 1001 points.
void TestDialogRules::shake()
{
    QCOMPARE(TileMotion::angle(0), 0.0);
    QVERIFY(std::abs(TileMotion::angle(1) - -0.12) < 1e-9);
    double most = 0, least = 0;
    for (int i = 0; i <= 1000; ++i) {
        const double a = TileMotion::angle(i / 1000.0);
        most = std::max(most, a);
        least = std::min(least, a);
    }
    // The upper bound alone would also pass for a curve that never gets near 0.09, so the second
    // half asks that the peak is really reached.
    QVERIFY(most <= 0.09 + 1e-9 && most > 0.089);
    QVERIFY(least >= -0.12 - 1e-9);
    // The curve is the standard bounce-out.
    QVERIFY(std::abs(TileMotion::bounceOut(0.5) - 0.765625) < 1e-9);
    QCOMPARE(TileMotion::kPeriodMs, 500);
}

// Two independent answers are checked per row: canConfirm depends on the length only, accepts on
// the pattern only. An empty pattern accepts the text whatever it is.
void TestDialogRules::rename_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minLength");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("canConfirm");
    QTest::addColumn<bool>("accepts");
    QTest::newRow("7 of 8") << "1234567" << 8 << QString() << false << true;
    QTest::newRow("8 of 8") << "12345678" << 8 << QString() << true << true;
    QTest::newRow("empty, min 0") << "" << 0 << QString() << true << true;
    // Five digits cannot satisfy a pattern asking for six, but with a minimum length of 0 the
    // dialog can still be confirmed.
    QTest::newRow("pattern short") << "12345" << 0 << "[0-9]{6}$" << true << false;
    // The pattern is searched for and not matched against the whole text: only its end is tied
    // down by $, so the leading letter does no harm.
    QTest::newRow("pattern at the end") << "a123456" << 0 << "[0-9]{6}$" << true << true;
    QTest::newRow("pattern not at the end") << "123456a" << 0 << "[0-9]{6}$" << true << false;
    // An expression that cannot be compiled must refuse the text instead of being treated as no
    // pattern.
    QTest::newRow("invalid pattern refuses") << "abc" << 0 << "([" << true << false;
}

void TestDialogRules::rename()
{
    QFETCH(QString, text);
    QFETCH(int, minLength);
    QFETCH(QString, pattern);
    QFETCH(bool, canConfirm);
    QFETCH(bool, accepts);
    QCOMPARE(PickerRules::renameCanConfirm(text, minLength), canConfirm);
    QCOMPARE(PickerRules::renameAccepts(text, pattern), accepts);
}

void TestDialogRules::slider_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("value");
    QTest::newRow("0..100 by 1") << 0.0 << 100.0 << 42.4 << 1.0 << 42;
    QTest::newRow("0..100 half up") << 0.0 << 100.0 << 42.5 << 1.0 << 43;
    // Values move in steps of 2 here: 3.1 is nearer to 4 than to 2. In the next row -2.9 is nearer
    // to -2 than to -4.
    QTest::newRow("-20..20 by 2") << -20.0 << 20.0 << 3.1 << 2.0 << 4;
    QTest::newRow("-20..20 negative") << -20.0 << 20.0 << -2.9 << 2.0 << -2;
    QTest::newRow("0..12 by 1") << 0.0 << 12.0 << 11.6 << 1.0 << 12;
    // A position beyond the range is limited to the maximum, 12.
    QTest::newRow("past the end") << 0.0 << 12.0 << 40.0 << 1.0 << 12;
}

void TestDialogRules::slider()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, position);
    QFETCH(double, step);
    QFETCH(int, value);
    QCOMPARE(PickerRules::sliderStep(min, max), step);
    QCOMPARE(PickerRules::sliderValue(position, min, max), value);
    // Adding a half and rounding down would give -2 here, so negative halves need their own
    // treatment.
    QCOMPARE(PickerRules::roundHalfAwayFromZero(-2.5), -3);
    QCOMPARE(PickerRules::roundHalfAwayFromZero(2.5), 3);
}

void TestDialogRules::timeWheels_data()
{
    // The enum travels through the table as an int, which needs no meta-type declaration, and is
    // cast back in timeWheels().
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("maxPart");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("step");
    // A maxPart of 0 stands for no limit of the caller's own, so the wheel gets its full range. In
    // steps of 20 the last stop below 1000 is 980.
    QTest::newRow("ms full") << int(TimePart::Millisecond) << 0 << 980 << 20;
    QTest::newRow("ms default max") << int(TimePart::Millisecond) << 980 << 980 << 20;
    QTest::newRow("seconds") << int(TimePart::Second) << 0 << 59 << 1;
    // A maximum other than 0 replaces the full range, so this wheel ends at 4.
    QTest::newRow("minutes capped at 4") << int(TimePart::Minute) << 4 << 4 << 1;
    QTest::newRow("seconds beside 4 minutes") << int(TimePart::Second) << 0 << 59 << 1;
    QTest::newRow("hours") << int(TimePart::Hour) << 23 << 23 << 1;
    QTest::newRow("days default") << int(TimePart::Day) << 30 << 30 << 1;
}

void TestDialogRules::timeWheels()
{
    QFETCH(int, part);
    QFETCH(int, maxPart);
    QFETCH(int, max);
    QFETCH(int, step);
    const auto p = static_cast<TimePart>(part);
    QCOMPARE(PickerRules::wheelMax(p, maxPart), max);
    QCOMPARE(PickerRules::wheelStep(p), step);
    // A value beyond the wheel is held at its last stop, and the negative one below at 0.
    QCOMPARE(PickerRules::wheelValue(p, max + 100, maxPart), max);
    QCOMPARE(PickerRules::wheelValue(p, -3, maxPart), 0);
    if (p == TimePart::Millisecond)
        QCOMPARE(PickerRules::wheelValue(p, 45, maxPart), 40);
}

void TestDialogRules::numberPicker()
{
    // The value comes first, then the lowest and the highest allowed number, and both ends belong
    // to the range.
    QCOMPARE(PickerRules::clampNumber(0, 1, 10), 1);
    QCOMPARE(PickerRules::clampNumber(11, 1, 10), 10);
    QCOMPARE(PickerRules::clampNumber(5, 1, 10), 5);
}

// Creates a QCoreApplication but no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestDialogRules)
#include "tst_dialog_rules.moc"
