// The shell's small helpers: the random name part, the byte copy, the
// relative Persian date, de-duplication and the fraction of a number.

#include "classes/app_localizations.h"
#include "classes/public_function.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QTest>

#include <vector>

class TestPublicFunction : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppLocalizations::setCurrent(Language::en); }

    void randomString()
    {
        const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9]{4}$"));
        QSet<QString> seen;
        for (int i = 0; i < 50; ++i) {
            const QString s = PublicFunction::getRandomString();
            QVERIFY2(allowed.match(s).hasMatch(), qPrintable(s));
            seen.insert(s);
        }
        QVERIFY(seen.size() > 40); // drawn afresh, not one fixed text
    }

    void copyList()
    {
        const QByteArray source("abcdef");
        QByteArray target(5, '.');
        PublicFunction::copyList(source, 2, target, 1, 3);
        QCOMPARE(target, QByteArray(".cde."));
        std::vector<int> ints{1, 2};
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, PublicFunction::copyList(source, 4, ints, 0, 3));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, PublicFunction::copyList(source, 0, ints, 1, 2));
    }

    void jalali_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("text");
        const QDateTime now(QDate(2023, 9, 27), QTime(15, 0));
        QTest::newRow("today 00:01") << QDateTime(QDate(2023, 9, 27), QTime(0, 1)) << QStringLiteral("امروز");
        QTest::newRow("yesterday 23:59") << QDateTime(QDate(2023, 9, 26), QTime(23, 59)) << QStringLiteral("دیروز");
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
        QCOMPARE(PublicFunction::jalaliDateHandller(date, QDateTime(QDate(2023, 9, 27), QTime(15, 0))), text);
        const auto j = PublicFunction::toJalali(QDate(2023, 9, 27));
        QCOMPARE(QString("%1/%2/%3").arg(j.year).arg(j.month).arg(j.day), QStringLiteral("1402/7/5"));
    }

    void uniqueAndFractions()
    {
        QCOMPARE(unique(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
        struct R { int key; QString name; };
        const std::vector<R> rows{{1, "a"}, {2, "b"}, {1, "c"}};
        const auto kept = unique(rows, [](const R &r) { return r.key; });
        QCOMPARE(int(kept.size()), 2);
        QCOMPARE(kept[0].name, QStringLiteral("a"));
        QCOMPARE(kept[1].name, QStringLiteral("b"));
        QCOMPARE(decimalPoints(25.0), 0.0);
        QVERIFY(qAbs(decimalPoints(2.7) - 0.7) < 1e-9);
        QVERIFY(qAbs(decimalPoints(-2.7) + 0.7) < 1e-9);
        QCOMPARE(PeakQuadraticCurve::transform(0.0), 1.0);
        QCOMPARE(PeakQuadraticCurve::transform(0.5), 1.0);
        QCOMPARE(flightShuttleScale(0.0), 0.0);
        QCOMPARE(flightShuttleScale(0.3), 1.0);
        QCOMPARE(flightShuttleScale(1.0), 1.0);
    }

    void gradientTrack()
    {
        // The reading direction always starts light blue and ends orange.
        QCOMPARE(GradientRectSliderTrackShape::colors(false)[0], 0xFF40C4FFu);
        QCOMPARE(GradientRectSliderTrackShape::colors(true)[0], 0xFFFF9800u);
        QCOMPARE(GradientRectSliderTrackShape::colors(true)[2], 0xFF40C4FFu);
        const QRectF zero(10, 0, 200, 4), atOffset(30, 50, 200, 4);
        QCOMPARE(GradientRectSliderTrackShape::trackRect(zero, atOffset, false), QRectF(10, 49, 200, 6));
        QCOMPARE(GradientRectSliderTrackShape::trackRect(zero, atOffset, true), QRectF(10, 50, 200, 4));
        QCOMPARE(GradientRectSliderTrackShape::radius(4, true), 2.0);
        QCOMPARE(GradientRectSliderTrackShape::radius(4, false), 3.0);
    }
};

QTEST_GUILESS_MAIN(TestPublicFunction)
#include "tst_public_function.moc"
