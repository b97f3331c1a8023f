#include "views/building/region_placement.h"

#include <QTest>

#include <cmath>
#include <limits>

// A region's marker on the floor plan: the plan drawn scaled to fit and
// centred, x and y as fractions of the drawn plan, a square a tenth of the
// area's width.
class TestRegionPlacement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void marker_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QSizeF>("plan");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QRectF>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();

        // Plan exactly fills the area (s = 1).
        QTest::newRow("exact fit, origin") << QSizeF(1000, 500) << QSizeF(1000, 500) << 0.0 << 0.0
                                           << QRectF(0, 0, 100, 100);
        QTest::newRow("exact fit, middle") << QSizeF(1000, 500) << QSizeF(1000, 500) << 0.5 << 0.5
                                           << QRectF(500, 250, 100, 100);
        // Scaled down by 2 (s = 0.5), same aspect.
        QTest::newRow("scaled") << QSizeF(1000, 500) << QSizeF(2000, 1000) << 0.25 << 0.4
                                << QRectF(250, 200, 100, 100);
        // Square plan in a wide area: letterboxed left and right (drawn 500 x 500 at x 250).
        QTest::newRow("pillarboxed, origin sits on the plan's corner")
            << QSizeF(1000, 500) << QSizeF(800, 800) << 0.0 << 0.0 << QRectF(250, 0, 100, 100);
        QTest::newRow("pillarboxed, far corner") << QSizeF(1000, 500) << QSizeF(800, 800) << 1.0 << 1.0
                                                 << QRectF(750, 500, 100, 100);
        // Wide plan in a tall area: bands above and below (drawn 600 x 300 at y 350).
        QTest::newRow("letterboxed") << QSizeF(600, 1000) << QSizeF(1200, 600) << 0.5 << 0.0
                                     << QRectF(300, 350, 60, 60);
        // Small plan scaled up (s = 2).
        QTest::newRow("scaled up") << QSizeF(800, 600) << QSizeF(400, 300) << 0.7 << 0.3
                                   << QRectF(560, 180, 80, 80);
        // Out of range and unreadable fractions stay on the plan.
        QTest::newRow("beyond the plan is clamped") << QSizeF(1000, 500) << QSizeF(1000, 500) << 1.5 << -0.2
                                                    << QRectF(1000, 0, 100, 100);
        QTest::newRow("not a number counts as 0") << QSizeF(1000, 500) << QSizeF(1000, 500) << nan << 0.5
                                                  << QRectF(0, 250, 100, 100);
        // No plan size yet: the marker sits at the area's centre.
        QTest::newRow("plan not resolved") << QSizeF(1000, 500) << QSizeF(0, 0) << 0.3 << 0.3
                                           << QRectF(500, 250, 100, 100);
    }

    void marker()
    {
        QFETCH(QSizeF, area);
        QFETCH(QSizeF, plan);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QRectF, expected);
        const QRectF got = region_placement::marker(x, y, area, plan);
        QVERIFY2(std::abs(got.x() - expected.x()) < 1e-9 && std::abs(got.y() - expected.y()) < 1e-9
                     && std::abs(got.width() - expected.width()) < 1e-9
                     && std::abs(got.height() - expected.height()) < 1e-9,
                 qPrintable(QStringLiteral("got %1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
    }

    void drawnPlanIsCentredAndFits()
    {
        const QRectF d = region_placement::drawnPlan(QSizeF(1280, 744), QSizeF(1024, 768));
        QVERIFY(d.width() <= 1280 + 1e-9 && d.height() <= 744 + 1e-9);
        QCOMPARE(d.height(), 744.0);
        QCOMPARE(d.width(), 992.0);
        QCOMPARE(d.x(), (1280 - 992) / 2.0);
        QCOMPARE(d.y(), 0.0);
    }
};

QTEST_APPLESS_MAIN(TestRegionPlacement)
#include "tst_region_placement.moc"
