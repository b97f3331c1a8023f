#pragma once
// The rules of the keypad, the week view, the expandable section, the hue-ring
// picker and the channel slider dialog for QML (the rules themselves live in
// the core, where they are tested as tables):
//   text = ControlRules.typeDigit(text, "7", length)
//   days = ControlRules.weekPress(days, position, editable)
//   color = ControlRules.withChannel(color, ControlRules.red, slider.value)

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class ControlRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Channel numbers for channel() and withChannel().
    Q_PROPERTY(int red READ red CONSTANT)
    Q_PROPERTY(int green READ green CONSTANT)
    Q_PROPERTY(int blue READ blue CONSTANT)
    Q_PROPERTY(int expandDuration READ expandDuration CONSTANT)

public:
    static ControlRules *create(QQmlEngine *, QJSEngine *);

    int red() const { return 0; }
    int green() const { return 1; }
    int blue() const { return 2; }
    int expandDuration() const;

    // ----- Keypad -----
    Q_INVOKABLE QString initialText(const QString &prefix) const;
    Q_INVOKABLE bool isComplete(const QString &text, int length) const;
    Q_INVOKABLE QString typeDigit(const QString &text, const QString &digit, int length) const;
    Q_INVOKABLE QString maskedText(const QString &text, const QString &prefix) const;
    Q_INVOKABLE QString deleteLast(const QString &text, const QString &prefix) const;
    // {action: "" | "delete" | "done" | "digit", digit: "7"} for a key event's key and text.
    Q_INVOKABLE QVariantMap keyPress(int key, const QString &text, bool complete) const;

    // ----- Week view -----
    Q_INVOKABLE QVariantList weekFlags(int mask) const;
    Q_INVOKABLE int weekPress(int mask, int position, bool editable) const;

    // ----- Expandable section -----
    Q_INVOKABLE double expandCurve(double progress) const;
    Q_INVOKABLE int expandRemainingMs(double progress, bool opening) const;

    // ----- Hue ring and lightness slider (hues in degrees) -----
    Q_INVOKABLE QColor pickerColor(double hue, double lightness) const;
    Q_INVOKABLE double hueOf(const QColor &color) const;
    Q_INVOKABLE double lightnessOf(const QColor &color) const;
    Q_INVOKABLE QColor swatchBorder(double hue, double lightness) const;
    Q_INVOKABLE double hueAt(QPointF point, QSizeF box) const;
    Q_INVOKABLE double clampHue(double hue) const;
    Q_INVOKABLE double ringRadius(QSizeF box, double strokeWidth) const;
    Q_INVOKABLE QPointF thumbOffset(double hue, QSizeF box, double thumbSize) const;
    Q_INVOKABLE bool startsHueDrag(QPointF point, QSizeF box, double hue, double thumbSize) const;
    Q_INVOKABLE double lightnessAt(double x, double width) const;
    Q_INVOKABLE double lightnessThumbX(double lightness, double width) const;
    Q_INVOKABLE bool startsLightnessDrag(QPointF point, double width, double lightness) const;

    // ----- Channels -----
    Q_INVOKABLE int channel(const QColor &color, int which) const;
    Q_INVOKABLE QColor withChannel(const QColor &color, int which, double value) const;
    // The pure colour a channel's slider is drawn in.
    Q_INVOKABLE QColor channelColor(int which) const;
    // The colour as one 32-bit ARGB number and back (what the lights keep).
    Q_INVOKABLE double argb(const QColor &color) const;
    Q_INVOKABLE QColor fromArgb(double argb) const;

private:
    ControlRules() = default;
};
