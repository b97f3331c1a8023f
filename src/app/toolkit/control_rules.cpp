/*
 * Carries calls from QML to the core rules and converts at the border: colours to packed 32-bit
 * ARGB and back, hues from degrees to radians, channel numbers to an enum, and key actions to
 * strings. The object holds no state, so a caller passes in the present value and stores the one
 * returned.
 */
#include "toolkit/control_rules.h"

#include "widgets/color_rules.h"
#include "widgets/expand_motion.h"
#include "widgets/keypad_rules.h"
#include "widgets/week_mask.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace {

// Numbers other than 1 and 2 mean red, so an unknown channel number still gives a valid channel.
ColorRules::Channel toChannel(int which)
{
    switch (which) {
    case 1:
        return ColorRules::Channel::Green;
    case 2:
        return ColorRules::Channel::Blue;
    default:
        return ColorRules::Channel::Red;
    }
}

quint32 argbOf(const QColor &color) { return color.rgba(); }
// fromRgba() keeps the alpha byte, where building a QColor straight from the number would make it
// opaque.
QColor colorOf(quint32 argb) { return QColor::fromRgba(argb); }

} // namespace

// The constructor is private, so the QML engine makes the singleton through this function.
ControlRules *ControlRules::create(QQmlEngine *, QJSEngine *) { return new ControlRules(); }

int ControlRules::expandDuration() const { return ExpandMotion::kDurationMs; }

QString ControlRules::initialText(const QString &prefix) const { return KeypadRules::initialText(prefix); }
QString ControlRules::maskedText(const QString &text, const QString &prefix) const
{
    return KeypadRules::maskedText(text, prefix);
}
bool ControlRules::isComplete(const QString &text, int length) const
{
    return KeypadRules::isComplete(text, length);
}
QString ControlRules::typeDigit(const QString &text, const QString &digit, int length) const
{
    // QML has no character type, so the digit comes as a string. An empty one has no front() to
    // take, and a longer one such as "12" is no single key; both leave the text as it was.
    if (digit.size() != 1)
        return text;
    return KeypadRules::typeDigit(text, digit.front(), length);
}
QString ControlRules::deleteLast(const QString &text, const QString &prefix) const
{
    return KeypadRules::deleteLast(text, prefix);
}
QVariantMap ControlRules::keyPress(int key, const QString &text, bool complete) const
{
    const KeypadRules::Key k = KeypadRules::keyPress(key, text, complete);
    QString action;
    switch (k.action) {
    case KeypadRules::KeyAction::Delete:
        action = QStringLiteral("delete");
        break;
    case KeypadRules::KeyAction::Done:
        action = QStringLiteral("done");
        break;
    case KeypadRules::KeyAction::Digit:
        action = QStringLiteral("digit");
        break;
    // The action stays empty, which tells the view that the key means nothing here.
    case KeypadRules::KeyAction::None:
        break;
    }
    // A null character becomes an empty string, not a string holding a NUL. A digit key 7 gives
    // {action: "digit", digit: "7"}.
    return {{QStringLiteral("action"), action},
            {QStringLiteral("digit"), k.digit.isNull() ? QString() : QString(k.digit)}};
}

QVariantList ControlRules::weekFlags(int mask) const
{
    QVariantList out;
    for (bool on : WeekMask::flags(mask))
        out.append(on);
    return out;
}
int ControlRules::weekPress(int mask, int position, bool editable) const
{
    return WeekMask::press(mask, position, editable);
}

double ControlRules::expandCurve(double progress) const { return ExpandMotion::curve(progress); }
int ControlRules::expandRemainingMs(double progress, bool opening) const
{
    return ExpandMotion::remainingMs(progress, opening);
}

QColor ControlRules::pickerColor(double hue, double lightness) const
{
    return colorOf(ColorRules::pickerColor(hue, lightness));
}
double ControlRules::hueOf(const QColor &color) const { return ColorRules::toHsl(argbOf(color)).hue; }
double ControlRules::lightnessOf(const QColor &color) const
{
    return ColorRules::toHsl(argbOf(color)).lightness;
}
QColor ControlRules::swatchBorder(double hue, double lightness) const
{
    return colorOf(ColorRules::swatchBorder(hue, lightness));
}
// The core measures angles in radians, while QML sees hues in degrees.
double ControlRules::hueAt(QPointF point, QSizeF box) const
{
    return ColorRules::degrees(ColorRules::angleAt(point, box));
}
double ControlRules::clampHue(double hue) const { return ColorRules::clampHue(hue); }
double ControlRules::ringRadius(QSizeF box, double strokeWidth) const
{
    return ColorRules::ringRadius(box, strokeWidth);
}
QPointF ControlRules::thumbOffset(double hue, QSizeF box, double thumbSize) const
{
    return ColorRules::thumbOffset(ColorRules::radians(hue), box, thumbSize);
}
bool ControlRules::startsHueDrag(QPointF point, QSizeF box, double hue, double thumbSize) const
{
    return ColorRules::startsHueDrag(point, box, ColorRules::radians(hue), thumbSize);
}
double ControlRules::lightnessAt(double x, double width) const { return ColorRules::lightnessAt(x, width); }
double ControlRules::lightnessThumbX(double lightness, double width) const
{
    return ColorRules::lightnessThumbX(lightness, width);
}
bool ControlRules::startsLightnessDrag(QPointF point, double width, double lightness) const
{
    return ColorRules::startsLightnessDrag(point, width, lightness);
}

int ControlRules::channel(const QColor &color, int which) const
{
    return ColorRules::channel(argbOf(color), toChannel(which));
}
QColor ControlRules::withChannel(const QColor &color, int which, double value) const
{
    return colorOf(ColorRules::withChannel(argbOf(color), toChannel(which), value));
}
// Starts from opaque black and fills one channel, so channel 1 gives 0xff00ff00.
QColor ControlRules::channelColor(int which) const
{
    return colorOf(ColorRules::withChannel(0xff000000u, toChannel(which), 255));
}
// An opaque colour exceeds a signed 32-bit int: opaque red is 4294901760. A double holds each
// 32-bit value exactly.
double ControlRules::argb(const QColor &color) const { return double(argbOf(color)); }
QColor ControlRules::fromArgb(double argb) const
{
    // NaN passes through std::clamp unchanged and has no defined conversion to an integer, so it
    // is caught first; it and the infinities become opaque black.
    if (!std::isfinite(argb))
        return colorOf(0xff000000u);
    // Clamped before the cast, since converting a double outside the range of quint32 is
    // undefined. For example, 5000000000 becomes 4294967295, opaque white; a fraction is cut off.
    return colorOf(quint32(std::clamp(argb, 0.0, 4294967295.0)));
}
