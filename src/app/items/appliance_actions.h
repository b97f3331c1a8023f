#pragma once
// What the socket, shutter, door, lock, fan-coil and transfer-switch views
// ask of their items, and the few rules those views show:
//
//   Appliances.outletProtect(item)            // flips the protection ("com" 3)
//   Appliances.fanCoilBand(21.6)              // [20, 22]... the band a release asks for
//
// Each action does nothing for an item of another kind (or one that is gone).

#include "item_object.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class ApplianceActions : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Appliances)
    QML_SINGLETON
    // The longest delay a socket keeps (ms): its picker offers no more.
    Q_PROPERTY(int outletMaxDelay READ outletMaxDelay CONSTANT)

public:
    static ApplianceActions *create(QQmlEngine *, QJSEngine *) { return new ApplianceActions; }

    // Socket: switch the other way, flip the protection, set the delay (ms).
    Q_INVOKABLE void outletSwitch(ItemObject *item) const;
    Q_INVOKABLE void outletProtect(ItemObject *item) const;
    Q_INVOKABLE void outletDelay(ItemObject *item, int milliseconds) const;
    int outletMaxDelay() const;

    // Shutter and door: 2 open, 3 stop, 1 close; the shutter's travel time.
    Q_INVOKABLE void motion(ItemObject *item, int state) const;
    Q_INVOKABLE void curtainTimer(ItemObject *item, int milliseconds) const;

    // Door lock: the opening pulse.
    Q_INVOKABLE void openLock(ItemObject *item) const;

    // Fan coil / air conditioner: any of "st", "mode", "speed", "minTemp",
    // "maxTemp", "auto" (whole numbers); the rest stay as reported.
    Q_INVOKABLE void fanCoilUpdate(ItemObject *item, const QVariantMap &change) const;
    Q_INVOKABLE QVariantList fanCoilBand(double sliderValue) const;
    Q_INVOKABLE int fanCoilSpeedAt(double sliderValue, int maxSpeed) const;
    Q_INVOKABLE int fanCoilSpeedPosition(int speed, int maxSpeed) const;
    Q_INVOKABLE int fanCoilSpeedTop(int maxSpeed) const;

    // Transfer switch: any of "st", "standbyTimeout", "startCount".
    Q_INVOKABLE void atsCommand(ItemObject *item, const QVariantMap &change) const;

    // A duration as the views write it ("1 minute 30 seconds"), in the
    // current language.
    Q_INVOKABLE QString durationText(double milliseconds) const;
    // Redraws every view of the item (Item::stateChanged), as after a report:
    // the socket's tile after its appliance picture was chosen.
    Q_INVOKABLE void redrawViews(ItemObject *item) const;
};
