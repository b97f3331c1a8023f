#pragma once
// A switched light for the views: its reported state and the light's actions.
//   SwlView { item: swlObject }      // the lamp picture: item.on
//   item.toggle()                   // what the dialog's lamp does

#include "item_object.h"

class Swl;

class SwlObject : public ItemObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")

    Q_PROPERTY(int st READ st NOTIFY updated)
    // Any reported state other than 0 shows as on.
    Q_PROPERTY(bool on READ on NOTIFY updated)
    Q_PROPERTY(int keyId READ keyId NOTIFY updated)
    Q_PROPERTY(bool byKey READ byKey NOTIFY updated)
    Q_PROPERTY(bool hasSchedule READ hasSchedule NOTIFY updated)
    // The presence-sensor link as reported: sensor item id (0 none), link
    // state, hold time in milliseconds.
    Q_PROPERTY(int sensorId READ sensorId NOTIFY updated)
    Q_PROPERTY(int sensorStatus READ sensorStatus NOTIFY updated)
    Q_PROPERTY(int sensorTimeout READ sensorTimeout NOTIFY updated)

public:
    using ItemObject::ItemObject;

    QString contentType() const override { return QStringLiteral("SwlView"); }

    int st() const;
    bool on() const { return st() != 0; }
    int keyId() const;
    bool byKey() const;
    bool hasSchedule() const;
    int sensorId() const;
    int sensorStatus() const;
    int sensorTimeout() const;

    // Switches the light over (the board's report shows the change).
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void sendOnOff(bool on);

private:
    std::shared_ptr<Swl> light() const;
};
