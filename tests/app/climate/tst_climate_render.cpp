// The thermostat's dialog drawn offscreen: both history series carry points
// and show in their colours, the values axis never repeats a label, and the
// two value columns stand evenly about the dialog's middle.

#include "models/building.h"
#include "models/item.h"
#include "models/knx_device.h"
#include "support/kind_fixture.h"
#include "support/render_check.h"

#include <QCalendar>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <vector>

namespace {

// The macro must expand to a quoted literal, since it is joined to the path at compile time. The
// file is then found whatever directory the test is run from.
QString climateRenderFile(const char *name)
{
    return QUrl::fromLocalFile(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/app/climate/") + name).toString();
}

// A null chart, a missing property or a value that is no QObject all come back as null, so the
// caller can check several parts in one QVERIFY.
QObject *climateChartPart(QQuickItem *chart, const char *name)
{
    return chart ? chart->property(name).value<QObject *>() : nullptr;
}

// Pixels of `image` inside `area` within 24 of `colour` on every channel.
int climateColourPixels(const QImage &image, const QRectF &area, const QColor &colour)
{
    // The rectangle is rounded to whole pixels. Any part of it beyond the image is filled with
    // zero pixels, which count only for a colour close to black.
    const QImage part = image.copy(area.toRect()).convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            const QColor c = QColor::fromRgba(part.pixel(x, y));
            // A red of 200 accepts 176 to 224. One channel outside its range rejects the pixel, so
            // strongly blended line edges are left out.
            if (std::abs(c.red() - colour.red()) <= 24 && std::abs(c.green() - colour.green()) <= 24
                && std::abs(c.blue() - colour.blue()) <= 24)
                ++count;
        }
    return count;
}

} // namespace

class TestClimateRender : public QObject
{
    Q_OBJECT

private slots:
    void thermostatChart_data();
    void thermostatChart();
};

void TestClimateRender::thermostatChart_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<std::vector<double>>("temps");
    QTest::addColumn<std::vector<double>>("hums");
    QTest::addColumn<int>("points");
    // The points column is what each line must hold, not how many samples are logged: five samples
    // give 3 points in the apart rows, two give 2 in the narrow ones.
    for (const char *language : {"fa", "en"}) {
        // Far apart: temperature near 20, humidity near 50.
        QTest::addRow("apart %s", language) << language << std::vector<double>{20.0, 20.5, 21.6, 21.9, 23.0}
                                            << std::vector<double>{40, 41, 42, 43, 55} << 3;
        // Within two degrees of each other: fractional ticks would read "20" twice.
        QTest::addRow("narrow %s", language) << language << std::vector<double>{20.0, 21.0}
                                             << std::vector<double>{20.5, 21.0} << 2;
    }
}

void TestClimateRender::thermostatChart()
{
    QFETCH(QString, language);
    QFETCH(std::vector<double>, temps);
    QFETCH(std::vector<double>, hums);
    QFETCH(int, points);

    KindFixture f(9, 5);
    std::shared_ptr<Item> hall = f.addItem(ItemTypes::Thermostat, 60, 1,
                                           Json{{"type", "AM2301"}, {"has_temp", 1}, {"has_humidity", 1}},
                                           QStringLiteral("Hall thermostat"));
    hall->onUpdateItem(Json{{"temp", 21.4}, {"hum", 45.2}, {"valid", true}});
    // A fixed day, 27 September 2023, keeps the samples independent of the date of the run.
    const QDate day(1402, 7, 5, QCalendar(QCalendar::System::Jalali));
    // Local time turned into epoch seconds. Samples follow an hour apart, so five of them run from
    // 9:03 to 13:03 and stay within one day.
    const qint64 start = QDateTime(day, QTime(9, 3, 0)).toSecsSinceEpoch();
    for (size_t i = 0; i < temps.size(); ++i)
        hall->setLog(Json{{"id", 60}, {"t", start + qint64(i) * 3600}, {"temp", temps[i]}, {"hum", hums[i]}});

    RenderCheck rc;
    QVERIFY2(rc.render(climateRenderFile("RenderThermostatDialog.qml"), {900, 900}, language, true),
             qPrintable(rc.error()));
    // The dialog may appear some time after render returns, so it is polled for up to five seconds
    // before the chart is fetched.
    QVERIFY(QTest::qWaitFor([] { return RenderCheck::inNewestDialog("thermostatChart") != nullptr; }, 5000));
    QQuickItem *chart = RenderCheck::inNewestDialog("thermostatChart");
    // Drawn at once rather than through the growing animation.
    chart->setProperty("animate", false);
    // Must follow the change of animate, so that the lines are built again with the animation off.
    // The check fails if the chart has no such method to call.
    QVERIFY(QMetaObject::invokeMethod(chart, "rebuild"));
    QVERIFY(rc.settle());

    QObject *tempLine = climateChartPart(chart, "temperatureLine");
    QObject *humLine = climateChartPart(chart, "humidityLine");
    QObject *axis = climateChartPart(chart, "valueAxis");
    QVERIFY(tempLine && humLine && axis);
    QCOMPARE(tempLine->property("count").toInt(), points);
    QCOMPARE(humLine->property("count").toInt(), points);

    // The values axis: every label read once, the data inside.
    const double min = axis->property("min").toDouble();
    const double max = axis->property("max").toDouble();
    const int ticks = axis->property("tickCount").toInt();
    // Kept in a variable so that the pointer handed to asprintf stays valid through the loop. The
    // format is applied to a double.
    const QByteArray format = axis->property("labelFormat").toString().toLatin1();
    // The loop below divides by ticks - 1, which would be zero for a single tick.
    QVERIFY(ticks >= 2);
    QSet<QString> labels;
    // Repeated labels collapse in the set. An axis from 20 to 21 with 5 ticks and the format
    // "%.0f" would read 20, 20, 20, 21, 21, leaving 2 entries against 5 ticks.
    for (int i = 0; i < ticks; ++i)
        labels.insert(QString::asprintf(format.constData(), min + (max - min) * i / (ticks - 1)));
    QVERIFY2(labels.size() == ticks, qPrintable(QStringList(labels.values()).join(QLatin1Char(' '))));
    // The bounds are strict, so no point may lie on the edge: the narrow rows need a minimum below
    // 20.0 and a maximum above 21.0.
    for (size_t i = 0; i < temps.size(); ++i)
        QVERIFY(min < std::min(temps[i], hums[i]) && std::max(temps[i], hums[i]) < max);

    // Both series show in their own colours inside the chart.
    QQuickItem *view = qobject_cast<QQuickItem *>(climateChartPart(chart, "view"));
    QVERIFY(view);
    // Items are measured in logical units but the grabbed frame in device pixels. At a ratio of 2,
    // a view of 300 by 200 at (10, 20) is searched as 600 by 400 at (20, 40).
    const qreal ratio = rc.window()->devicePixelRatio();
    const QRectF r = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    const QRectF area(r.topLeft() * ratio, r.size() * ratio);
    // Taken from the lines themselves, so the check follows a change of palette.
    const QColor tempColour = tempLine->property("color").value<QColor>();
    const QColor humColour = humLine->property("color").value<QColor>();
    // Each try grabs a new frame, as the lines may not be painted in the first one.
    QVERIFY(QTest::qWaitFor([&] {
        const QImage frame = rc.window()->grabWindow();
        return climateColourPixels(frame, area, tempColour) > 40 && climateColourPixels(frame, area, humColour) > 40;
    }, 5000));

    // The temperature and humidity columns stand evenly about the middle.
    QQuickItem *values = RenderCheck::inNewestDialog("thermostatValues");
    QQuickItem *temp = RenderCheck::inNewestDialog("thermostatValueTemp");
    QQuickItem *hum = RenderCheck::inNewestDialog("thermostatValueHum");
    QVERIFY(values && temp && hum);
    const qreal middle = RenderCheck::sceneCenter(values).x();
    // Only the mean of the two centres counts, so a mirrored order passes as well. Centres 300 and
    // 602 about a middle of 450 give 451 and pass; 300 and 604 give 452 and fail.
    QVERIFY2(qAbs((RenderCheck::sceneCenter(temp).x() + RenderCheck::sceneCenter(hum).x()) / 2 - middle) < 2,
             qPrintable(QStringLiteral("%1 %2 %3")
                            .arg(RenderCheck::sceneCenter(temp).x())
                            .arg(RenderCheck::sceneCenter(hum).x())
                            .arg(middle)));
    QVERIFY(rc.settle());
    // The first word of the row's tag goes into the name: "narrow fa" gives
    // thermostat_chart_narrow_fa.png, so no row overwrites another's picture.
    const QString png = RenderCheck::outputPath(QStringLiteral("thermostat_chart_%1_%2.png")
                                                    .arg(QString::fromLatin1(QTest::currentDataTag()).section(' ', 0, 0),
                                                         language));
    // QImage::save does not create directories, so the folder has to exist first.
    QVERIFY(QDir().mkpath(QFileInfo(png).absolutePath()));
    QVERIFY(rc.image().save(png));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file,
// not a header.
QTEST_MAIN(TestClimateRender)
#include "tst_climate_render.moc"
