// The colour rules of the hue-ring picker and of the channel slider dialog as
// tables: HSL both ways, the ring's angles (0 right, growing towards the
// bottom), where presses start a drag, and channel replacement.

#include "widgets/color_rules.h"

#include <QTest>

using ColorRules::Channel;
using ColorRules::kPi;

// Makes Channel known to Qt's meta-type system, so that it can be a column type in channels_data()
// and be fetched again in channels(). The macro belongs at global scope, outside any namespace,
// and before the first use of the type in a table.
Q_DECLARE_METATYPE(Channel)

namespace {
// Colours are compared as text so that a failed QCOMPARE prints aarrggbb digits instead of a
// decimal number. The padding keeps leading zeros: 0x00ff0000 would otherwise come out as ff0000
// and hide its alpha byte.
QString hex(quint32 argb) { return QString::number(argb, 16).rightJustified(8, QLatin1Char('0')); }
} // namespace

// QtTest runs each private slot, and for a slot with a partner named with _data it first fills the
// table and then runs the slot once per row. The columns are looked up by name, so a QFETCH must
// repeat the name and type given to addColumn, and each row must stream its values in column
// order. The rules under test are free functions that take the box, width or colour as arguments,
// so no widget is built and no state passes between slots.
class TestColorRules : public QObject
{
    Q_OBJECT

private slots:
    void toHsl_data();
    void toHsl();
    void fromHsl_data();
    void fromHsl();
    void swatchBorder();
    void angles_data();
    void angles();
    void thumb_data();
    void thumb();
    void hueDragStart_data();
    void hueDragStart();
    void lightness_data();
    void lightness();
    void lightnessDragStart_data();
    void lightnessDragStart();
    void channels_data();
    void channels();
};

// Hue is in degrees, saturation and lightness run from 0 to 1. The expected values are rounded,
// which is why toHsl() compares with a tolerance.
void TestColorRules::toHsl_data()
{
    QTest::addColumn<quint32>("argb");
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<double>("lightness");
    QTest::newRow("red") << 0xffff0000u << 0.0 << 1.0 << 0.5;
    // 0x80 is 128 / 255 = 0.50196, a little over half, so the hue is 60 * (2 - 0.50196) = 89.88
    // and not a round 90.
    QTest::newRow("chartreuse") << 0xff80ff00u << 89.88 << 1.0 << 0.5;
    QTest::newRow("cyan") << 0xff00ffffu << 180.0 << 1.0 << 0.5;
    QTest::newRow("violet") << 0xff8000ffu << 270.12 << 1.0 << 0.5;
    // With red the largest channel the formula gives 60 * (0 - 0.50196) = -30.12, and a full turn
    // is added to bring it into range: 329.88.
    QTest::newRow("magenta-red below 0 wraps") << 0xffff0080u << 329.88 << 1.0 << 0.5;
    // Equal channels leave no difference to divide by, so hue and saturation are set to 0 instead
    // of being computed. Black and white below take the same path.
    QTest::newRow("grey has hue 0") << 0xff808080u << 0.0 << 0.0 << 0.502;
    QTest::newRow("black") << 0xff000000u << 0.0 << 0.0 << 0.0;
    QTest::newRow("white") << 0xffffffffu << 0.0 << 0.0 << 1.0;
    QTest::newRow("alpha ignored") << 0x00ff0000u << 0.0 << 1.0 << 0.5;
    // The channels are 16, 32 and 48: lightness (48 + 16) / 2 / 255 = 0.1255, saturation (48 - 16)
    // / (48 + 16) = 0.5, and hue 60 * (4 + (16 - 32) / 32) = 210.
    QTest::newRow("dark blue-grey") << 0xff102030u << 210.0 << 0.5 << 0.1255;
}

void TestColorRules::toHsl()
{
    QFETCH(quint32, argb);
    QFETCH(double, hue);
    QFETCH(double, saturation);
    QFETCH(double, lightness);
    const ColorRules::Hsl hsl = ColorRules::toHsl(argb);
    QVERIFY2(qAbs(hsl.hue - hue) < 0.01, qPrintable(QString::number(hsl.hue)));
    QVERIFY2(qAbs(hsl.saturation - saturation) < 0.001, qPrintable(QString::number(hsl.saturation)));
    QVERIFY2(qAbs(hsl.lightness - lightness) < 0.001, qPrintable(QString::number(hsl.lightness)));
}

void TestColorRules::fromHsl_data()
{
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<double>("lightness");
    QTest::addColumn<quint32>("argb");
    QTest::newRow("hue 0 is red") << 0.0 << 1.0 << 0.5 << 0xffff0000u;
    // Red is halfway up here: 0.5 * 255 = 127.5, which must become 128 (0x80). Truncating would
    // give 0x7f.
    QTest::newRow("hue 90, 127.5 rounds up") << 90.0 << 1.0 << 0.5 << 0xff80ff00u;
    QTest::newRow("hue 180 is cyan") << 180.0 << 1.0 << 0.5 << 0xff00ffffu;
    QTest::newRow("hue 270") << 270.0 << 1.0 << 0.5 << 0xff8000ffu;
    // The ring closes on itself, so 360 must land on the same colour as 0 and not fall outside the
    // last sector of the hue circle.
    QTest::newRow("hue 360 is red again") << 360.0 << 1.0 << 0.5 << 0xffff0000u;
    // At lightness 0 and 1 the spread between the channels is zero, so the hue of 123 must not
    // show in the result.
    QTest::newRow("lightness 0 is black") << 123.0 << 1.0 << 0.0 << 0xff000000u;
    QTest::newRow("lightness 1 is white") << 123.0 << 1.0 << 1.0 << 0xffffffffu;
    // Full saturation at lightness 0.25 gives a green of 2 * 0.25 * 255 = 127.5, rounded up to
    // 0x80.
    QTest::newRow("dark green") << 120.0 << 1.0 << 0.25 << 0xff008000u;
    QTest::newRow("no saturation is grey") << 40.0 << 0.0 << 0.5 << 0xff808080u;
    QTest::newRow("lightness above 1 clamps") << 0.0 << 1.0 << 1.5 << 0xffffffffu;
}

void TestColorRules::fromHsl()
{
    QFETCH(double, hue);
    QFETCH(double, saturation);
    QFETCH(double, lightness);
    QFETCH(quint32, argb);
    // The conversion takes no alpha, and the table expects ff in the top byte of each result.
    QCOMPARE(hex(ColorRules::fromHsl(hue, saturation, lightness)), hex(argb));
}

// The border is worked out from hue and lightness alone. For red at 0.5 the lightness drops to
// 0.4, so the red channel is 2 * 0.4 * 255 = 204, or 0xcc.
void TestColorRules::swatchBorder()
{
    // Four fifths of the lightness, same hue and saturation.
    QCOMPARE(hex(ColorRules::swatchBorder(0, 0.5)), hex(0xffcc0000u));
    // The saturation is that of the finished colour, not a constant 1. Keeping 1 at lightness 0.8
    // would give the green tint 0xff99ff99 instead of a grey.
    QCOMPARE(hex(ColorRules::swatchBorder(120, 1.0)), hex(0xffcccccc)); // white has no saturation
    QCOMPARE(hex(ColorRules::swatchBorder(200, 0.0)), hex(0xff000000u));
}

void TestColorRules::angles_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("degrees");
    // A 200 x 200 box, centre (100, 100).
    QTest::newRow("right is 0 (red)") << QPointF(190, 100) << 0.0;
    // Widget coordinates have y growing downwards, so a point below the centre has a positive y
    // offset and the angle grows clockwise on screen.
    QTest::newRow("below is 90") << QPointF(100, 190) << 90.0;
    QTest::newRow("left is 180 (cyan)") << QPointF(10, 100) << 180.0;
    QTest::newRow("above is 270") << QPointF(100, 10) << 270.0;
    QTest::newRow("lower right is 45") << QPointF(150, 150) << 45.0;
    // The offset is (90, -0.001), an angle of about -0.00064 degrees, which has to wrap to
    // 359.99936 instead of staying negative.
    QTest::newRow("just above the right wraps below 360") << QPointF(190, 99.999) << 359.99936;
    QTest::newRow("outside the box still by its angle") << QPointF(-300, 100) << 180.0;
    // The centre has no direction, yet a press there is possible, so the angle must be a defined
    // number, 0.
    QTest::newRow("the centre itself") << QPointF(100, 100) << 0.0;
}

void TestColorRules::angles()
{
    QFETCH(QPointF, point);
    QFETCH(double, degrees);
    const double a = ColorRules::angleAt(point, QSizeF(200, 200));
    // The range is half open: a full turn has to be reported as 0, never as 2 * kPi.
    QVERIFY(a >= 0 && a < 2 * kPi);
    QVERIFY2(qAbs(ColorRules::degrees(a) - degrees) < 0.001, qPrintable(QString::number(ColorRules::degrees(a))));
    // An angle taken from the ring is already a valid hue, so clampHue() must hand it back
    // unchanged.
    QCOMPARE(ColorRules::clampHue(ColorRules::degrees(a)), ColorRules::degrees(a));
}

void TestColorRules::thumb_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QPointF>("topLeft");
    // Box 200 x 200, thumb 36: r = 82, the thumb's centre on the ring's centre line (radius 82).
    QTest::newRow("0") << 0.0 << QPointF(164, 82);
    // The thumb's centre is at (100, 100 + 82), and half the thumb, 18, comes off both
    // coordinates: (82, 164).
    QTest::newRow("90") << 90.0 << QPointF(82, 164);
    QTest::newRow("180") << 180.0 << QPointF(0, 82);
    QTest::newRow("270") << 270.0 << QPointF(82, 0);
}

void TestColorRules::thumb()
{
    QFETCH(double, degrees);
    QFETCH(QPointF, topLeft);
    const QPointF p = ColorRules::thumbOffset(ColorRules::radians(degrees), QSizeF(200, 200), 36);
    // The sine and cosine of these angles are not exactly 0 or 1 in floating point, hence a
    // tolerance in place of QCOMPARE.
    QVERIFY2(qAbs(p.x() - topLeft.x()) < 1e-9 && qAbs(p.y() - topLeft.y()) < 1e-9,
             qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    QCOMPARE(ColorRules::ringRadius(QSizeF(200, 200), 4), 82.0);
    // Widening the box to 300 leaves the radius at 82, so the shorter side decides it and the ring
    // stays a circle.
    QCOMPARE(ColorRules::ringRadius(QSizeF(300, 200), 4), 82.0);
}

void TestColorRules::hueDragStart_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("hue");
    QTest::addColumn<bool>("starts");
    // The thumb for hue 180 is at the far left, so this press starts a drag by its place alone,
    // without touching the thumb.
    QTest::newRow("inside the ring's area") << QPointF(100, 100) << 180.0 << true;
    QTest::newRow("on the area's edge") << QPointF(14, 100) << 180.0 << true;
    QTest::newRow("outer margin, off the thumb") << QPointF(5, 100) << 0.0 << false;
    // At hue 0 the thumb covers x 164 to 200 and y 82 to 118, so the press at x 198 hits it
    // although it lies in the margin.
    QTest::newRow("outer margin, on the thumb") << QPointF(198, 100) << 0.0 << true;
    // Hue 225 puts the thumb up and to the left, in the direction of this corner, but its box only
    // begins near (24, 24), so (2, 2) misses it.
    QTest::newRow("outer corner") << QPointF(2, 2) << 225.0 << false;
}

void TestColorRules::hueDragStart()
{
    QFETCH(QPointF, point);
    QFETCH(double, hue);
    QFETCH(bool, starts);
    QCOMPARE(ColorRules::startsHueDrag(point, QSizeF(200, 200), ColorRules::radians(hue), 36), starts);
}

void TestColorRules::lightness_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("lightness");
    QTest::addColumn<double>("thumbX");
    // A slider 226 wide: the thumb's left edge runs 0..200.
    QTest::newRow("past the left end") << -40.0 << 0.0 << 0.0;
    QTest::newRow("left end") << 0.0 << 0.0 << 0.0;
    // The press is measured over the full 226, 113 / 226 = 0.5, while the thumb travels only 226 -
    // 26 = 200, so its left edge is at 100 and its middle is right under the press.
    QTest::newRow("middle") << 113.0 << 0.5 << 100.0;
    QTest::newRow("right end") << 226.0 << 1.0 << 200.0;
    QTest::newRow("past the right end") << 500.0 << 1.0 << 200.0;
}

void TestColorRules::lightness()
{
    QFETCH(double, x);
    QFETCH(double, lightness);
    QFETCH(double, thumbX);
    const double l = ColorRules::lightnessAt(x, 226);
    QCOMPARE(l, lightness);
    QCOMPARE(ColorRules::lightnessThumbX(l, 226), thumbX);
    // A slider that has no width yet must give 0 and not divide by it.
    QCOMPARE(ColorRules::lightnessAt(10, 0), 0.0);
}

void TestColorRules::lightnessDragStart_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("lightness");
    QTest::addColumn<bool>("starts");
    // Band 226 x 26; track 12 high (y 7..19) from x 8.67 to 217.33.
    QTest::newRow("on the track") << QPointF(100, 13) << 0.0 << true;
    QTest::newRow("above the track, off the thumb") << QPointF(100, 2) << 0.0 << false;
    // x = 3 is left of the track, but at lightness 0 the thumb covers x 0 to 26 and takes the
    // press.
    QTest::newRow("on the thumb at the left end") << QPointF(3, 13) << 0.0 << true;
    // The same point as the row before: at lightness 1 the thumb has moved to x 200 to 226, so
    // nothing is left here to grab.
    QTest::newRow("left of the track, thumb elsewhere") << QPointF(3, 13) << 1.0 << false;
    QTest::newRow("thumb's top at the right") << QPointF(213, 2) << 1.0 << true;
}

void TestColorRules::lightnessDragStart()
{
    QFETCH(QPointF, point);
    QFETCH(double, lightness);
    QFETCH(bool, starts);
    QCOMPARE(ColorRules::startsLightnessDrag(point, 226, lightness), starts);
}

void TestColorRules::channels_data()
{
    QTest::addColumn<quint32>("argb");
    QTest::addColumn<Channel>("channel");
    QTest::addColumn<double>("value");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("red to 255") << 0xff102030u << Channel::Red << 255.0 << 0xffff2030u;
    QTest::newRow("blue to 0") << 0xffff2030u << Channel::Blue << 0.0 << 0xffff2000u;
    // 127.5 becomes 128 (0x80), and the next row's 127.4 becomes 127 (0x7f), which pins the
    // rounding from both sides of the half.
    QTest::newRow("green, half rounds up") << 0xff000000u << Channel::Green << 127.5 << 0xff008000u;
    QTest::newRow("green, below half rounds down") << 0xff000000u << Channel::Green << 127.4 << 0xff007f00u;
    QTest::newRow("alpha below 255 kept") << 0x80102030u << Channel::Red << 254.5 << 0x80ff2030u;
    // 300 is 0x12c and does not fit into eight bits, so it has to be limited before it is put into
    // the colour.
    QTest::newRow("above 255 clamps") << 0xff102030u << Channel::Blue << 300.0 << 0xff1020ffu;
    QTest::newRow("below 0 clamps") << 0xff102030u << Channel::Green << -3.0 << 0xff100030u;
}

void TestColorRules::channels()
{
    QFETCH(quint32, argb);
    QFETCH(Channel, channel);
    QFETCH(double, value);
    QFETCH(quint32, expected);
    QCOMPARE(hex(ColorRules::withChannel(argb, channel, value)), hex(expected));
    QCOMPARE(ColorRules::channel(expected, Channel::Red), int((expected >> 16) & 0xff));
    // The three bytes differ from one another, so reading the wrong channel cannot pass unnoticed.
    QCOMPARE(ColorRules::channel(0xff102030u, Channel::Red), 0x10);
    QCOMPARE(ColorRules::channel(0xff102030u, Channel::Green), 0x20);
    QCOMPARE(ColorRules::channel(0xff102030u, Channel::Blue), 0x30);
}

// No application object is created, which is enough for functions that only calculate. The moc
// include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestColorRules)
#include "tst_color_rules.moc"
