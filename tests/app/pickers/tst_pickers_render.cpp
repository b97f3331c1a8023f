// The keypad, week view, hue-ring picker, expandable section and the pad and
// colour dialogs drawn offscreen in Persian, English and Arabic (dark and
// light): what must stay in place in every language stays, what follows the
// language flips, the ring's colours lie at their hues, and the pictures are
// kept for a look.

#include "toolkit/dialog_host.h"
#include "toolkit/view_parts.h"
#include "support/render_check.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>

namespace {

QString testFile(const char *name)
{
    return QUrl::fromLocalFile(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/app/pickers/") + name).toString();
}

QQuickItem *findItem(QQuickItem *item, const QString &name) { return RenderCheck::findIn(item, name, true); }

QQuickItem *within(QQuickItem *root, const char *name) { return findItem(root, QString::fromLatin1(name)); }

// An item of the newest open dialog, searched through the visual tree.
QQuickItem *inDialog(const char *name) { return RenderCheck::inNewestDialog(QString::fromLatin1(name), true); }

double centreX(const QQuickItem *item) { return RenderCheck::sceneCenter(item).x(); }

// The hue (degrees) of the pixel at a scene point; -1 for a colour without hue.
double hueAt(const QImage &image, QPointF p, double dpr)
{
    const QColor c = image.pixelColor(QPoint(int(std::lround(p.x() * dpr)), int(std::lround(p.y() * dpr))));
    return c.hslHueF() < 0 ? -1 : c.hslHueF() * 360.0;
}

double hueDistance(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

const char *const kLanguages[] = {"fa", "en", "ar"};

} // namespace

class TestPickersRender : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void dialogs_data();
    void dialogs();
};

void TestPickersRender::controls_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("dark");
    for (const char *lang : kLanguages)
        QTest::addRow("%s dark", lang) << lang << true;
    QTest::addRow("fa light") << "fa" << false;
}

void TestPickersRender::controls()
{
    QFETCH(QString, language);
    QFETCH(bool, dark);
    RenderCheck rc;
    const QString out = RenderCheck::outputPath(
        QStringLiteral("picker_controls_%1_%2.png").arg(language, dark ? "dark" : "light"));
    QQuickItem *root = rc.render(testFile("RenderPickers.qml"), {1000, 640}, language, dark, out);
    QVERIFY2(root, qPrintable(rc.error()));

    // The keypad reads left to right in every language; done shows when complete.
    QQuickItem *keypad = rc.find("renderKeypad");
    QVERIFY(keypad);
    QQuickItem *one = within(keypad, "keypadKey_1");
    QQuickItem *three = within(keypad, "keypadKey_3");
    QQuickItem *done = within(keypad, "keypadDone");
    QQuickItem *del = within(keypad, "keypadDelete");
    QVERIFY(one && three && done && del);
    QVERIFY(centreX(one) < centreX(three));
    QVERIFY(centreX(done) < centreX(del));

    // The week row runs right to left in every language: Saturday at the right end.
    QQuickItem *week = rc.find("renderWeekRow");
    QVERIFY(week);
    QQuickItem *saturday = within(week, "weekDay_0");
    QQuickItem *friday = within(week, "weekDay_6");
    QVERIFY(saturday && friday);
    QVERIFY(centreX(saturday) > centreX(friday));
    QVERIFY(centreX(saturday) > centreX(week));
    QQuickItem *column = rc.find("renderWeekColumn");
    QVERIFY(RenderCheck::sceneCenter(within(column, "weekDay_0")).y()
            < RenderCheck::sceneCenter(within(column, "weekDay_6")).y());

    // The ring's colours lie at their hues: 0 at the right, turning towards the bottom.
    QQuickItem *ring = within(rc.find("renderColorPicker"), "hueRing");
    QVERIFY(ring);
    const double dpr = rc.window()->effectiveDevicePixelRatio();
    const QPointF centre = RenderCheck::sceneCenter(ring);
    const double r = std::min(ring->width(), ring->height()) / 2 - 18;
    // Off the hue thumb (at the start colour's hue, about 207).
    for (double deg : {0.0, 45.0, 90.0, 135.0, 180.0, 270.0, 315.0}) {
        const double a = deg * M_PI / 180;
        const double h = hueAt(rc.image(), centre + QPointF(r * std::cos(a), r * std::sin(a)), dpr);
        QVERIFY2(h >= 0 && hueDistance(h, deg) < 8,
                 qPrintable(QStringLiteral("ring at %1 shows hue %2").arg(deg).arg(h)));
    }

    // The lightness slider stays dark at the left and light at the right.
    QQuickItem *track = within(rc.find("renderColorPicker"), "lightnessTrack");
    QVERIFY(track);
    const QPointF left = track->mapToScene({4, track->height() / 2});
    const QPointF right = track->mapToScene({track->width() - 4, track->height() / 2});
    const QColor dim = rc.image().pixelColor((left * dpr).toPoint());
    const QColor bright = rc.image().pixelColor((right * dpr).toPoint());
    QVERIFY2(dim.lightnessF() + 0.5 < bright.lightnessF(),
             qPrintable(QStringLiteral("%1 vs %2").arg(dim.name(), bright.name())));

    // The open section shows its whole content.
    QQuickItem *section = rc.find("renderSection");
    QVERIFY(section);
    QCOMPARE(section->height(), 100.0);
}

void TestPickersRender::dialogs_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("dialog");
    for (const char *lang : kLanguages)
        for (const char *dialog : {"CodePadDialog", "MobilePadDialog", "ColorPickerDialog"})
            QTest::addRow("%s %s", dialog, lang) << lang << dialog;
}

void TestPickersRender::dialogs()
{
    QFETCH(QString, language);
    QFETCH(QString, dialog);
    RenderCheck rc;
    const char *file = dialog == "CodePadDialog"     ? "RenderCodePad.qml"
                       : dialog == "MobilePadDialog" ? "RenderMobilePad.qml"
                                                     : "RenderColorDialog.qml";
    QQuickItem *root = rc.render(testFile(file), {900, 700}, language, true);
    QVERIFY2(root, qPrintable(rc.error()));
    // The render has waited for the dialog's opening fade: its colours are true.
    QVERIFY(inDialog("dialogCloseButton"));
    QCOMPARE(RenderCheck::views().dialogs().openDialogs().last()->property("opacity").toDouble(), 1.0);
    QVERIFY(rc.image().save(RenderCheck::outputPath(dialog.toLower() + "_" + language + ".png")));

    // The header follows the language: the close button at the right in Persian and Arabic.
    QQuickItem *close = inDialog("dialogCloseButton");
    QQuickItem *title = inDialog("dialogTitle");
    QVERIFY(close && title);
    const bool rtl = language != "en";
    QCOMPARE(centreX(close) > centreX(title), rtl);

    if (dialog == "ColorPickerDialog") {
        // The sliders grow from the left in every language: red 255 far right, blue 0 far left.
        QQuickItem *red = inDialog("channelSlider_red");
        QQuickItem *blue = inDialog("channelSlider_blue");
        QVERIFY(red && blue);
        QCOMPARE(red->property("value").toInt(), 255);
        QCOMPARE(blue->property("value").toInt(), 0);
        auto *redHandle = qvariant_cast<QQuickItem *>(red->property("handle"));
        auto *blueHandle = qvariant_cast<QQuickItem *>(blue->property("handle"));
        QVERIFY(centreX(redHandle) > centreX(red));
        QVERIFY(centreX(blueHandle) < centreX(blue));
        QQuickItem *preview = inDialog("colorPreview");
        QVERIFY(preview);
        const double dpr = rc.window()->effectiveDevicePixelRatio();
        const QColor shown = rc.image().pixelColor((RenderCheck::sceneCenter(preview) * dpr).toPoint());
        // Within rounding of the last blended frame.
        QVERIFY2(std::abs(shown.red() - 0xff) <= 3 && std::abs(shown.green() - 0x80) <= 3 && shown.blue() <= 3,
                 qPrintable(shown.name()));
    } else {
        QQuickItem *one = inDialog("keypadKey_1");
        QQuickItem *three = inDialog("keypadKey_3");
        QVERIFY(one && three);
        QVERIFY(centreX(one) < centreX(three));
        QQuickItem *text = inDialog("keypadText");
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(),
                 dialog == "MobilePadDialog" ? QStringLiteral("09") : QStringLiteral(" "));
    }
}

QTEST_MAIN(TestPickersRender)
#include "tst_pickers_render.moc"
