/*
 * Converts between ARGB and HSL for the picker, maps pointer positions to a hue angle or a
 * lightness and back to thumb positions, and edits single channels for the sliders. The functions
 * are pure and share only the constants of the header. A press goes through a starts…Drag test,
 * then angleAt or lightnessAt gives the value, and thumbOffset or lightnessThumbX places the thumb
 * for it.
 */
#include "widgets/color_rules.h"

#include <algorithm>
#include <cmath>

namespace ColorRules {

namespace {

int shiftOf(Channel which)
{
    switch (which) {
    case Channel::Red:
        return 16;
    case Channel::Green:
        return 8;
    case Channel::Blue:
        return 0;
    }
    return 0;
}

// Clamped so that a rounding error can't yield 256 or -1, whose bits would spill into the
// neighbouring channels when shifted.
int toByte(double unit) { return int(std::clamp(std::round(unit * 255.0), 0.0, 255.0)); }

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

} // namespace

Hsl toHsl(quint32 argb)
{
    const double r = ((argb >> 16) & 0xff) / 255.0;
    const double g = ((argb >> 8) & 0xff) / 255.0;
    const double b = (argb & 0xff) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    Hsl hsl;
    hsl.lightness = (max + min) / 2.0;
    // Greys stop here with hue and saturation 0, which also keeps delta from being a zero divisor
    // below.
    if (delta <= 0)
        return hsl;
    double h;
    // The strongest channel picks the 120-degree sector. Red 255 with blue 128 gives about -0.5,
    // so -30 degrees, which is wrapped to 330.
    if (max == r)
        h = std::fmod((g - b) / delta, 6.0);
    else if (max == g)
        h = (b - r) / delta + 2.0;
    else
        h = (r - g) / delta + 4.0;
    h *= 60.0;
    if (h < 0)
        h += 360.0;
    hsl.hue = h >= 360.0 ? 0.0 : h;
    const double denom = 1.0 - std::abs(2.0 * hsl.lightness - 1.0);
    hsl.saturation = denom > 0 ? std::clamp(delta / denom, 0.0, 1.0) : 0.0;
    return hsl;
}

quint32 fromHsl(double hue, double saturation, double lightness)
{
    double h = std::fmod(finiteOr(hue, 0.0), 360.0);
    if (h < 0)
        h += 360.0;
    const double s = std::clamp(finiteOr(saturation, 0.0), 0.0, 1.0);
    const double l = std::clamp(finiteOr(lightness, 0.0), 0.0, 1.0);
    // Hue 30, saturation 1, lightness 0.5 gives chroma 1, x 0.5 and m 0, so red 255, green 128,
    // blue 0.
    const double chroma = (1.0 - std::abs(2.0 * l - 1.0)) * s;
    const double x = chroma * (1.0 - std::abs(std::fmod(h / 60.0, 2.0) - 1.0));
    const double m = l - chroma / 2.0;
    double r = 0, g = 0, b = 0;
    if (h < 60)
        r = chroma, g = x;
    else if (h < 120)
        r = x, g = chroma;
    else if (h < 180)
        g = chroma, b = x;
    else if (h < 240)
        g = x, b = chroma;
    else if (h < 300)
        r = x, b = chroma;
    else
        r = chroma, b = x;
    return 0xff000000u | quint32(toByte(r + m)) << 16 | quint32(toByte(g + m)) << 8 | quint32(toByte(b + m));
}

quint32 swatchBorder(double hue, double lightness)
{
    // The trip through the real colour matters at the ends: at lightness 1 the swatch is white,
    // its saturation reads 0, and the edge becomes grey 0xffcccccc instead of a tint.
    const Hsl shown = toHsl(pickerColor(hue, lightness));
    return fromHsl(shown.hue, shown.saturation, std::clamp(lightness, 0.0, 1.0) * 0.8);
}

double angleAt(QPointF point, QSizeF box)
{
    const double a = std::atan2(point.y() - box.height() / 2.0, point.x() - box.width() / 2.0);
    const double twoPi = 2.0 * kPi;
    // atan2 is negative above the centre; a point straight up gives -pi/2, which becomes 3pi/2.
    double wrapped = a - twoPi * std::floor(a / twoPi);
    // Written as a negation so that NaN also lands on 0.
    if (!(wrapped < twoPi)) // rounding of a tiny negative angle
        wrapped = 0;
    return finiteOr(wrapped, 0.0);
}

double clampHue(double degrees) { return std::clamp(finiteOr(degrees, 0.0), 0.0, 360.0); }

double ringRadius(QSizeF box, double strokeWidth)
{
    return std::min(box.width() - 2 * kRingInset, box.height() - 2 * kRingInset) / 2.0 - strokeWidth;
}

QPointF thumbOffset(double radians, QSizeF box, double thumbSize)
{
    // In a 200 by 200 box with a thumb of 20, r is 90; angle 0 puts the corner at (180, 90) and
    // the thumb's centre at (190, 100).
    const double r = std::min(box.width(), box.height()) / 2.0 - thumbSize / 2.0;
    return {r + r * std::cos(radians), r + r * std::sin(radians)};
}

bool startsHueDrag(QPointF point, QSizeF box, double hueRadians, double thumbSize)
{
    const bool inArea = point.x() >= kRingInset && point.x() <= box.width() - kRingInset
                        && point.y() >= kRingInset && point.y() <= box.height() - kRingInset;
    if (inArea)
        return true;
    // That centre lies outside the inset area, which ends at 186, so the thumb needs its own
    // circle test.
    const QPointF centre = thumbOffset(hueRadians, box, thumbSize) + QPointF(thumbSize / 2, thumbSize / 2);
    const QPointF d = point - centre;
    return d.x() * d.x() + d.y() * d.y() <= thumbSize * thumbSize / 4.0;
}

double lightnessAt(double x, double width)
{
    if (!(width > 0))
        return 0;
    return std::clamp(finiteOr(x / width, 0.0), 0.0, 1.0);
}

double lightnessThumbX(double lightness, double width)
{
    // The thumb travels the width less its own size: 226 wide and lightness 0.5 gives 100. A
    // slider narrower than the thumb keeps it at 0.
    return std::clamp(lightness, 0.0, 1.0) * std::max(0.0, width - kSliderThumb);
}

bool startsLightnessDrag(QPointF point, double width, double lightness)
{
    const double inset = kSliderThumb / 3.0;
    const double trackTop = (kSliderThumb - 12.0) / 2.0;
    if (point.x() >= inset && point.x() <= width - inset && point.y() >= trackTop
        && point.y() <= trackTop + 12.0)
        return true;
    // At lightness 0 this circle reaches x = 0, left of where the track's inset begins.
    const QPointF centre(lightnessThumbX(lightness, width) + kSliderThumb / 2, kSliderThumb / 2);
    const QPointF d = point - centre;
    return d.x() * d.x() + d.y() * d.y() <= kSliderThumb * kSliderThumb / 4.0;
}

int channel(quint32 argb, Channel which) { return int((argb >> shiftOf(which)) & 0xff); }

quint32 withChannel(quint32 argb, Channel which, double value)
{
    // Clamped while still a double, because converting a negative value to unsigned is undefined.
    // Green set to 300 in 0xff102030 gives 0xff10ff30.
    const double v = std::clamp(std::round(finiteOr(value, 0.0)), 0.0, 255.0);
    const int shift = shiftOf(which);
    return (argb & ~(0xffu << shift)) | (quint32(v) << shift);
}

} // namespace ColorRules
