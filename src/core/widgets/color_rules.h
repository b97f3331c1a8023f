#pragma once
// The colour rules of the hue-ring picker and of the red/green/blue slider
// dialog. Colours are 32-bit ARGB values (alpha in bits 24-31, then red,
// green, blue), as the lights keep them. The ring's angle is measured on the
// screen: 0 points right from the centre and grows towards the bottom, so the
// angle of a colour on the ring equals its HSL hue.

#include <QPointF>
#include <QSizeF>
#include <QtGlobal>

namespace ColorRules {

// ----- HSL -----
struct Hsl
{
    double hue = 0;        // degrees, 0..360
    double saturation = 0; // 0..1
    double lightness = 0;  // 0..1
};
// The standard RGB-to-HSL conversion of the colour's red, green and blue
// (alpha ignored). A colour without saturation (grey, black, white) has hue 0.
Hsl toHsl(quint32 argb);
// The standard HSL-to-RGB conversion, each channel rounded to the nearest
// integer in 0..255; hue is taken modulo 360, saturation and lightness are
// clamped into 0..1. The result is opaque.
quint32 fromHsl(double hue, double saturation, double lightness);
// The picker's colour: full saturation, opaque.
inline quint32 pickerColor(double hue, double lightness) { return fromHsl(hue, 1.0, lightness); }
// The swatch's edge: the picker's colour taken back to HSL with its lightness
// replaced by 4/5 of the picker's lightness (a darker shade of it).
quint32 swatchBorder(double hue, double lightness);

// ----- The hue ring -----
inline constexpr double kRingInset = 14;    // the ring's drawing area inside its box
inline constexpr double kPi = 3.14159265358979323846;
// The angle (radians, in [0, 2pi)) of a point about the centre of a box of
// `box` size; the point is relative to the box's top-left corner and may lie
// outside it.
double angleAt(QPointF point, QSizeF box);
inline double degrees(double radians) { return radians * 180.0 / kPi; }
inline double radians(double degrees) { return degrees * kPi / 180.0; }
// A hue kept inside the ring's bounds 0..360.
double clampHue(double degrees);
// The centre-line radius of the ring drawn in a box: min(W, H)/2 - 14 - strokeWidth.
double ringRadius(QSizeF box, double strokeWidth);
// The hue thumb's top-left corner for an angle: (r + r cos t, r + r sin t) with
// r = min(W, H)/2 - thumbSize/2, so its centre lies on the ring's centre line.
QPointF thumbOffset(double radians, QSizeF box, double thumbSize);
// Whether a press at `point` (relative to the ring's box) starts a hue drag:
// inside the ring's drawing area (box inset by 14), or on the thumb.
bool startsHueDrag(QPointF point, QSizeF box, double hueRadians, double thumbSize);

// ----- The lightness slider (always dark at the left, light at the right) -----
inline constexpr double kSliderThumb = 26;
// The lightness at x pixels from the slider's left edge of a slider `width` wide.
double lightnessAt(double x, double width);
// The slider thumb's left edge for a lightness.
double lightnessThumbX(double lightness, double width);
// Whether a press at `point` (relative to the slider's 26-high band) starts a
// drag: on the 12-high track inset by 26/3 at both ends, or on the thumb.
bool startsLightnessDrag(QPointF point, double width, double lightness);

// ----- Channels of the slider dialog -----
enum class Channel { Red, Green, Blue };
// The channel's value 0..255 (red: bits 16-23, green: 8-15, blue: 0-7).
int channel(quint32 argb, Channel which);
// The same colour with one channel replaced by a slider value, rounded to the
// nearest integer (halves away from zero) and kept inside 0..255; the alpha
// and the other channels stay.
quint32 withChannel(quint32 argb, Channel which, double value);

} // namespace ColorRules
