#pragma once
// What the thermostat, thermostatic controller, cooler and touch-key panel
// views ask of their items, and the rules those views show:
//
//   Climate.calibrate(item, "temp", -2)         // {"com" 1, "tempCal" -2.0, "humCal" null}
//   Climate.pickerWithDigit(-3.5, 2)            // -3.2
//   Climate.touchKeyCells(item, false)          // the panel's nine cells, once
//
// Each action does nothing for an item of another kind (or one that is gone).

#include "item_object.h"
#include "widgets/keyed_list_model.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The thermostat's kept log rows the chart shows, in time order, keyed by
// their time (a time logged twice keeps both rows). Roles t (seconds), temp,
// hum, label. Read when the item is set and on update(): the chart shows the
// history as it was when the dialog opened or another thermostat was chosen,
// and choosing another one changes only the rows that differ.
//   ThermostatLogRows { id: logRows; item: d.item }
class ThermostatLogRows : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ItemObject *item READ item WRITE setItem NOTIFY itemChanged)

public:
    enum Column { Time, Temp, Hum, Label };
    explicit ThermostatLogRows(QObject *parent = nullptr);
    ItemObject *item() const { return m_item; }
    void setItem(ItemObject *item);
    Q_INVOKABLE void update();
    // The rows of a log as update() shows them.
    static Rows rowsOf(const std::vector<Json> &log);

signals:
    void itemChanged();

private:
    QPointer<ItemObject> m_item;
};

// The touch-key panel's nine cells in names form, keyed by position: the
// cells stay while the panel shows, a report changes what they show, and
// only the cells that differ signal (a caption renamed, a key that became a
// scene key). Roles keyId (0: an empty cell), picture, caption, sceneKey.
// Follows the item's reports by itself.
//   TouchKeyCellRows { id: cells; item: root.item }
//   Repeater { model: cells; delegate: Item { required property string caption } }
class TouchKeyCellRows : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ItemObject *item READ item WRITE setItem NOTIFY itemChanged)

public:
    enum Column { KeyId, Picture, Caption, SceneKey };
    explicit TouchKeyCellRows(QObject *parent = nullptr);
    ItemObject *item() const { return m_item; }
    void setItem(ItemObject *item);
    // Reads the panel again.
    Q_INVOKABLE void update();

signals:
    void itemChanged();

private:
    QPointer<ItemObject> m_item;
    QMetaObject::Connection m_reports;
};

class ClimateActions : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Climate)
    QML_SINGLETON

public:
    static ClimateActions *create(QQmlEngine *, QJSEngine *) { return new ClimateActions; }

    // ----- Thermostat -----
    // "temp" or "hum" with the slider's whole value.
    Q_INVOKABLE void calibrate(ItemObject *item, const QString &which, int value) const;
    // The building's administrator or one of its support staff may calibrate.
    Q_INVOKABLE bool canCalibrate(ItemObject *item) const;
    // [temperature shown, humidity shown] when the chart is first drawn.
    Q_INVOKABLE QVariantList chartFlags(bool hasTemp, bool hasHumidity) const;
    // {min, max, ticks} of the values axis for data between low and high.
    Q_INVOKABLE QVariantMap chartValueAxis(double low, double high) const;

    // ----- Thermostatic controller -----
    // Any of "st", "isEnable" (whole numbers), "minValue", "maxValue",
    // "tolerance" (reals); the rest stay as reported.
    Q_INVOKABLE void controllerUpdate(ItemObject *item, const QVariantMap &change) const;
    // {min, max, step, divisions} of the tolerance slider.
    Q_INVOKABLE QVariantMap toleranceLimits(bool humidity) const;
    Q_INVOKABLE double tolerancePosition(double tolerance, bool humidity) const;
    // "single", "minimum" or "maximum": [lowest, highest] whole number.
    Q_INVOKABLE QVariantList pickerRange(const QString &button, bool humidity, double minValue,
                                         double maxValue) const;
    // [whole number, digit] the wheels show for a value.
    Q_INVOKABLE QVariantList pickerWheels(double value) const;
    Q_INVOKABLE double pickerWithInteger(double value, int n) const;
    Q_INVOKABLE double pickerWithDigit(double value, int d) const;

    // ----- Evaporative cooler -----
    // Any of "st", "speed", "pump"; kept at once, then sent with the rest.
    Q_INVOKABLE void coolerCommand(ItemObject *item, const QVariantMap &change) const;
    Q_INVOKABLE void coolerToggle(ItemObject *item) const;
    Q_INVOKABLE void coolerAutoOn(ItemObject *item) const;

    // ----- Touch-key panel -----
    // The nine cells: [{key, picture, caption, sceneKey}] (key 0: empty).
    Q_INVOKABLE QVariantList touchKeyCells(ItemObject *item, bool names) const;
    // The building's scenes as choices: [{key: id, label: name}].
    Q_INVOKABLE QVariantList scenes(ItemObject *item) const;
    // config 1 on colour, 2 off colour, 3 logo colour ("color"), 4 key
    // brightness, 5 logo brightness ("value").
    Q_INVOKABLE void touchKeyOption(ItemObject *item, int config, const QVariant &value) const;
    Q_INVOKABLE void touchKeyApply(ItemObject *item, bool all) const;
    Q_INVOKABLE void touchKeyScene(ItemObject *item, int key, const QString &sceneId, bool longPress) const;
};
