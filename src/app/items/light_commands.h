#pragma once
// What the dialogs of dimmers, switched lights and fans send, for one item or
// for every member of a group: each command is one telegram per item, in the
// order given. Items of another kind than the command's are passed over, so a
// group that mixes kinds works for the members that can take it. The items
// change only when their boards report.
//
//   LightCommands.dimmerLevel(d.members, ring.value)       // on release
//   LightCommands.setSensor(d.members, {sensorId: 12})
//   LightCommands.setKey(d.members, 0)                     // unbinds the key
//   var ids = LightCommands.sensors(d.item)                // pickers' candidates

#include "item_object.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class LightCommands : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static LightCommands *create(QQmlEngine *, QJSEngine *);

    // DC_UPDATE_OUTPUT st 1 at the value rounded (halves away from zero).
    Q_INVOKABLE void dimmerLevel(const QVariantList &members, double value) const;
    // SET_SENSOR with the change {sensorId, status, timeout, onBrightness,
    // offBrightness} (each optional) made to every item's own record.
    Q_INVOKABLE void setSensor(const QVariantList &members, const QVariantMap &change) const;
    // SET_KEY; 0 removes the binding.
    Q_INVOKABLE void setKey(const QVariantList &members, int keyId) const;

    // The ids of the presence sensors, and of the wall keys (with inputs when
    // asked), of the item's building, in the building's order: the item
    // selector's candidates.
    Q_INVOKABLE QVariantList sensors(ItemObject *item) const;
    Q_INVOKABLE QVariantList keys(ItemObject *item, bool withInputs) const;
    // The name of the item's building's item `id`; "" when none has it.
    Q_INVOKABLE QString itemName(ItemObject *item, int id) const;
    // A hold time as the dialogs write durations.
    Q_INVOKABLE QString durationText(double milliseconds) const;

    // Switched-light schedules, as maps {name, isOn, days, hasNext, first,
    // next} with steps {sen, type, sign, minutes, key, st}.
    // A new schedule: on, all zero, named from the schedule clock.
    Q_INVOKABLE QVariantMap newSchedule() const;
    // ITEM_SAVE_SCHEDULE; false (and nothing sent) for an incomplete map.
    Q_INVOKABLE bool saveSchedule(const QVariantList &members, const QVariantMap &schedule) const;
    // ITEM_SCHEDULE: the board answers with that schedule in full.
    Q_INVOKABLE void requestSchedule(const QVariantList &members, const QString &name) const;
    Q_INVOKABLE void deleteSchedule(const QVariantList &members, const QString &name) const;
    // The lines that describe a step; "" for an incomplete step.
    Q_INVOKABLE QString programText(const QVariantMap &step) const;
};
