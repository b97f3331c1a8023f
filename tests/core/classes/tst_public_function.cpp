// The shell's small helpers: the random name part, the byte copy, the
// relative Persian date, de-duplication and the fraction of a number.

#include "classes/app_localizations.h"
#include "classes/public_function.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <vector>

class TestPublicFunction : public QObject
{
    Q_OBJECT
private slots:

    void randomString()
    {
        // The anchors make the pattern cover the complete text: exactly four ASCII letters or
        // digits.
        const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9]{4}$"));
        QSet<QString> seen;
        for (int i = 0; i < 50; ++i) {
            const QString s = PublicFunction::getRandomString();
            QVERIFY2(allowed.match(s).hasMatch(), qPrintable(s));
            seen.insert(s);
        }
        // There are 62^4, or 14,776,336, possible texts, so even one repeat in 50 draws is
        // unlikely. The limit of 40 leaves ample room for chance and still catches a text that
        // hardly varies.
        QVERIFY(seen.size() > 40); // drawn afresh, not one fixed text
    }

    void copyList()
    {
        const QByteArray source("abcdef");
        QByteArray target(5, '.');
        // The arguments are source, first index to read, target, first index to write, and count:
        // "cde" from index 2 lands at index 1, and the bytes around it stay dots.
        PublicFunction::copyList(source, 2, target, 1, 3);
        QCOMPARE(target, QByteArray(".cde."));
        std::vector<int> ints{1, 2};
        // Both ends are checked. Three bytes from index 4 run past the six in the source. In the
        // next call the source suffices, but 1 + 2 goes beyond the two elements of the target.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, PublicFunction::copyList(source, 4, ints, 0, 3));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, PublicFunction::copyList(source, 0, ints, 1, 2));
    }

    void jalali_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("text");
        const QDateTime now(QDate(2023, 9, 27), QTime(15, 0));
        // Calendar days count, not elapsed hours: with now at 15:00, 23:59 of the day before is
        // only about 15 hours ago and still reads as yesterday.
        QTest::newRow("today 00:01") << QDateTime(QDate(2023, 9, 27), QTime(0, 1)) << QStringLiteral("امروز");
        QTest::newRow("yesterday 23:59") << QDateTime(QDate(2023, 9, 26), QTime(23, 59)) << QStringLiteral("دیروز");
        // From two days back the text is the numeric Persian date without padding zeros. The rows
        // after it lie later than now and are written the same way.
        QTest::newRow("two days ago") << QDateTime(QDate(2023, 9, 25), QTime(12, 0)) << QStringLiteral("1402/7/3");
        QTest::newRow("new year") << QDateTime(QDate(2024, 3, 20), QTime(12, 0)) << QStringLiteral("1403/1/1");
        QTest::newRow("last day of a leap year") << QDateTime(QDate(2025, 3, 20), QTime(12, 0))
                                                 << QStringLiteral("1403/12/30");
    }
    void jalali()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, text);
        // Persian in every language, also while the client speaks English.
        QCOMPARE(PublicFunction::jalaliDateHandller(date, QDateTime(QDate(2023, 9, 27), QTime(15, 0)), Language::en), text);
        const auto j = PublicFunction::toJalali(QDate(2023, 9, 27));
        QCOMPARE(QString("%1/%2/%3").arg(j.year).arg(j.month).arg(j.day), QStringLiteral("1402/7/5"));
    }

    void uniqueAndFractions()
    {
        // The first of equal elements is kept, and the order of those kept does not change.
        QCOMPARE(unique(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
        struct R { int key; QString name; };
        const std::vector<R> rows{{1, "a"}, {2, "b"}, {1, "c"}};
        // With a key function only the key decides: row "c" has the key 1 like row "a" and is
        // dropped, although its name differs.
        const auto kept = unique(rows, [](const R &r) { return r.key; });
        QCOMPARE(int(kept.size()), 2);
        QCOMPARE(kept[0].name, QStringLiteral("a"));
        QCOMPARE(kept[1].name, QStringLiteral("b"));
        QCOMPARE(decimalPoints(25.0), 0.0);
        // 2.7 has no exact binary form, so the fraction is compared with a tolerance. The sign is
        // kept: -2.7 gives about -0.7.
        QVERIFY(qAbs(decimalPoints(2.7) - 0.7) < 1e-9);
        QVERIFY(qAbs(decimalPoints(-2.7) + 0.7) < 1e-9);
        QCOMPARE(PeakQuadraticCurve::transform(0.0), 1.0);
        QCOMPARE(PeakQuadraticCurve::transform(0.5), 1.0);
        QCOMPARE(flightShuttleScale(0.0), 0.0);
        // The scale has reached its full size by 0.3 and still has it at 1.0.
        QCOMPARE(flightShuttleScale(0.3), 1.0);
        QCOMPARE(flightShuttleScale(1.0), 1.0);
    }

    void gradientTrack()
    {
        // The reading direction always starts light blue and ends orange.
        QCOMPARE(GradientRectSliderTrackShape::colors(false)[0], 0xFF40C4FFu);
        // The flag turns the order around: orange moves to index 0 and light blue to index 2.
        QCOMPARE(GradientRectSliderTrackShape::colors(true)[0], 0xFFFF9800u);
        QCOMPARE(GradientRectSliderTrackShape::colors(true)[2], 0xFF40C4FFu);
        const QRectF zero(10, 0, 200, 4), atOffset(30, 50, 200, 4);
        // The left edge comes from the first rectangle and the top from the second. With the flag
        // false the track is 2 higher and stays centred: 50 - 1 = 49 with height 4 + 2 = 6.
        QCOMPARE(GradientRectSliderTrackShape::trackRect(zero, atOffset, false), QRectF(10, 49, 200, 6));
        QCOMPARE(GradientRectSliderTrackShape::trackRect(zero, atOffset, true), QRectF(10, 50, 200, 4));
        // Half the height that is drawn: 4 / 2 = 2 with the flag true, and (4 + 2) / 2 = 3 with it
        // false.
        QCOMPARE(GradientRectSliderTrackShape::radius(4, true), 2.0);
        QCOMPARE(GradientRectSliderTrackShape::radius(4, false), 3.0);
    }

    // A line measured as chars x charWidth by lineHeight, each a ratio of the
    // pixel size, as a proportional font scales; for one that does not,
    // `lead` pixels wider at every size (a fixed margin) or its height
    // rounded up to whole pixels (`whole`, a hinted font's).
    void fittingPixelSize_data()
    {
        QTest::addColumn<double>("boxWidth");
        QTest::addColumn<double>("boxHeight");
        QTest::addColumn<int>("chars");
        QTest::addColumn<double>("charWidth");
        QTest::addColumn<double>("lineHeight");
        QTest::addColumn<int>("minPx");
        QTest::addColumn<int>("maxPx");
        QTest::addColumn<int>("expected");
        QTest::addColumn<double>("lead");
        QTest::addColumn<bool>("whole");
        QTest::newRow("fits at the largest") << 200.0 << 60.0 << 4 << 0.5 << 1.2 << 6 << 28 << 28 << 0.0 << false;
        // Five characters at half the pixel size are 2.5 times that size wide, so a width of 60
        // allows 24. In the next row the height decides: 30 / 1.25 = 24.
        QTest::newRow("width limits") << 60.0 << 60.0 << 5 << 0.5 << 1.2 << 6 << 28 << 24 << 0.0 << false;
        QTest::newRow("height limits") << 200.0 << 30.0 << 4 << 0.5 << 1.25 << 6 << 80 << 24 << 0.0 << false;
        QTest::newRow("exactly at the edge fits") << 50.0 << 100.0 << 5 << 0.5 << 1.0 << 6 << 80 << 20 << 0.0 << false;
        // 49.5 / 2.5 is 19.8, and the answer is rounded down, never to a size that would stick
        // out.
        QTest::newRow("half a pixel short") << 49.5 << 100.0 << 5 << 0.5 << 1.0 << 6 << 80 << 19 << 0.0 << false;
        // The minimum is returned even if the text does not fit at that size, so a caller always
        // gets a usable number. Zero, negative and not-a-number boxes below end the same way.
        QTest::newRow("nothing fits: the minimum") << 10.0 << 5.0 << 8 << 0.6 << 1.2 << 12 << 80 << 12 << 0.0 << false;
        QTest::newRow("empty text fits at the largest") << 10.0 << 80.0 << 0 << 0.6 << 1.0 << 6 << 40 << 40 << 0.0 << false;
        QTest::newRow("zero box") << 0.0 << 40.0 << 3 << 0.5 << 1.2 << 6 << 28 << 6 << 0.0 << false;
        QTest::newRow("negative box") << 100.0 << -1.0 << 3 << 0.5 << 1.2 << 6 << 28 << 6 << 0.0 << false;
        QTest::newRow("not a number") << qQNaN() << 40.0 << 3 << 0.5 << 1.2 << 6 << 28 << 6 << 0.0 << false;
        QTest::newRow("infinite box") << qInf() << qInf() << 3 << 0.5 << 1.2 << 6 << 28 << 28 << 0.0 << false;
        // When the limits contradict each other the minimum wins, here 12 over 8.
        QTest::newRow("maximum below minimum") << 300.0 << 300.0 << 3 << 0.5 << 1.2 << 12 << 8 << 12 << 0.0 << false;
        QTest::newRow("minimum equals maximum") << 1.0 << 1.0 << 3 << 0.5 << 1.2 << 14 << 14 << 14 << 0.0 << false;
        QTest::newRow("one step above the minimum") << 21.0 << 100.0 << 3 << 1.0 << 1.0 << 6 << 80 << 7 << 0.0 << false;
        // Not in proportion: the answer is the same, searched on.
        QTest::newRow("a margin: the guess is too large") << 60.0 << 60.0 << 5 << 0.5 << 1.2 << 6 << 28 << 16 << 20.0 << false;
        // At size 6 the line is 15 + 25 = 40 wide and just fits, so the search has to go right
        // down to the minimum.
        QTest::newRow("a margin near the minimum") << 40.0 << 60.0 << 5 << 0.5 << 1.2 << 6 << 80 << 6 << 25.0 << false;
        // Rounding makes 24 the last size that fits: 1.23 * 24 = 29.52 becomes 30, while 25 gives
        // 30.75 and becomes 31.
        QTest::newRow("whole-pixel height") << 400.0 << 30.0 << 4 << 0.5 << 1.23 << 6 << 80 << 24 << 0.0 << true;
    }
    void fittingPixelSize()
    {
        QFETCH(double, boxWidth);
        QFETCH(double, boxHeight);
        QFETCH(int, chars);
        QFETCH(double, charWidth);
        QFETCH(double, lineHeight);
        QFETCH(int, minPx);
        QFETCH(int, maxPx);
        QFETCH(int, expected);
        QFETCH(double, lead);
        QFETCH(bool, whole);
        int calls = 0;
        // Stands in for a font: it computes the size of the line from the row's ratios and counts
        // how often it is asked.
        const auto measure = [&](int px) {
            ++calls;
            const double height = lineHeight * px;
            return QSizeF(chars * charWidth * px + lead, whole ? std::ceil(height) : height);
        };
        QCOMPARE(PublicFunction::fittingPixelSize(boxWidth, boxHeight, minPx, maxPx, measure), expected);
        // Every size measured is a font loaded: a text in proportion takes
        // the largest, the answer and the one above it; others a search, not
        // a walk over every size.
        const bool proportional = lead == 0 && !whole;
        // The widest range in the rows, 6 to 80, holds 75 sizes. Repeated halving settles that in
        // about seven steps, so a limit of 8 rules out trying them one after another.
        QVERIFY2(calls <= (proportional ? 3 : 8), qPrintable(QString::number(calls)));
    }
};

QTEST_GUILESS_MAIN(TestPublicFunction)
#include "tst_public_function.moc"
