#pragma once
// What the colour-light and tunable-white dialogs send, for QML. Every
// command goes to each light of a list of ItemObjects (a group's members, or
// the light alone), one telegram per light in the list's order; objects of
// another kind in the list are passed over.
//   ColourLights.switchAll(d.members, true)
//   ColourLights.sendColor(d.members, ControlRules.withChannel(c, ControlRules.green, 128))
//   ColourLights.sendLevels(d.members, 72.5, 120)            // a tunable-white slider released
// The link's sensor, state and hold time go through LightCommands.setSensor.
// The ring's colours go through a RingSettle, one per dialog:
//   RingSettle { id: settle }
//   CircleColorPicker { onChanged: (c) => settle.pick(d.members, c) }

#include "item_object.h"
#include "models/items/rgb/rgb_ring_settle.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class ColourLights : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ColourLights *create(QQmlEngine *, QJSEngine *);

    // ----- Colour lights -----
    // Each light switches on in one colour: `color`.
    Q_INVOKABLE void sendColor(const QVariantList &lights, const QColor &color) const;
    // "st" 1 or 0 to every light (one decision, made by the caller).
    Q_INVOKABLE void switchAll(const QVariantList &lights, bool on) const;
    // Each light turns to the opposite of its own mode, with its own state.
    Q_INVOKABLE void toggleMode(const QVariantList &lights) const;
    Q_INVOKABLE void setChangeTime(const QVariantList &lights, int milliseconds) const;
    Q_INVOKABLE void setCount(const QVariantList &lights, int count) const;
    // Slot `index` of every light; then the master's slot takes the colour
    // (the other lights take it from the board's reports).
    Q_INVOKABLE void setSlot(const QVariantList &lights, ItemObject *master, int index, const QColor &color) const;
    // Presence (onColor) or absence (offColor) colour of the link.
    Q_INVOKABLE void setColourSensorColor(const QVariantList &lights, bool presence, const QColor &color) const;

    // ----- Tunable-white lights -----
    // Slider values at the end of a drag: rounded, sent with "st" 1.
    Q_INVOKABLE void sendLevels(const QVariantList &lights, double br, double temp) const;
    // Presence or absence levels of the link, rounded.
    Q_INVOKABLE void setWhiteSensorLevels(const QVariantList &lights, bool presence, double br, double temp) const;

private:
    ColourLights() = default;
};

// The ring's settle for one dialog: the last colour of a burst goes to the
// lights 250 ms after it (see RgbRingSettle).
class RingSettle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)

public:
    using QObject::QObject;
    Q_INVOKABLE void pick(const QVariantList &lights, const QColor &color);
    bool pending() const { return m_settle.pending(); }

signals:
    void pendingChanged();

private:
    RgbRingSettle m_settle;
};
