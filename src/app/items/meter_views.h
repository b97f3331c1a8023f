#pragma once
// The meters, the voltage manager and the GSM module for QML: their rules
// (from the core, tested as tables there), their send operations on an
// ItemObject, the dialogs' polls and the GSM dialog's controller.
//
//   MeterRules.numberFilter(text)                   // "1,5" -> "1.5"
//   MeterRules.multiMeterApply(item, {type: 1})      // sends, then shows it
//   MeterPoll { item: d.item; voltage: true; running: d.opened }
//   GsmDialogModel { id: gsm; item: d.item }

#include "models/items/meters/dialog_poll.h"
#include "toolkit/metrics.h"
#include "toolkit/tile_drawing.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <memory>

class GsmDialogController;
class ItemObject;
class QQuickItem;
class QImage;
class QTextLayout;
class QQmlEngine;
class QJSEngine;

class MeterRulesObject : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MeterRules)
    QML_SINGLETON

    Q_PROPERTY(int highFirst READ highFirst CONSTANT)
    Q_PROPERTY(int highLast READ highLast CONSTANT)
    Q_PROPERTY(int lowFirst READ lowFirst CONSTANT)
    Q_PROPERTY(int lowLast READ lowLast CONSTANT)
    Q_PROPERTY(double gaugeStart READ gaugeStart CONSTANT)
    Q_PROPERTY(double gaugeSweep READ gaugeSweep CONSTANT)
    Q_PROPERTY(QStringList operatorPictures READ operatorPictures CONSTANT)
    // The gauge's numbers on a scale without length (no item yet).
    Q_PROPERTY(QStringList emptyScale READ emptyScale CONSTANT)

public:
    static MeterRulesObject *create(QQmlEngine *, QJSEngine *);

    int highFirst() const;
    int highLast() const;
    int lowFirst() const;
    int lowLast() const;
    double gaugeStart() const;
    double gaugeSweep() const;
    QStringList operatorPictures() const;
    QStringList emptyScale() const;

    Q_INVOKABLE QString realText(double value) const;
    Q_INVOKABLE QString oneDecimal(double value) const;
    Q_INVOKABLE QString numberFilter(const QString &text) const;
    Q_INVOKABLE bool isNumber(const QString &text) const;
    // The text's number; NaN when it holds none.
    Q_INVOKABLE double number(const QString &text) const;
    Q_INVOKABLE int takeHigh(int reported, int shown) const;
    Q_INVOKABLE int takeLow(int reported, int shown) const;
    Q_INVOKABLE int pickerValue(bool changed, int picked, int limit) const;
    // The duration text of a delay in milliseconds.
    Q_INVOKABLE QString delayText(double milliseconds) const;

    // The view stands inside an item thumbnail (ItemThumbnailView).
    Q_INVOKABLE bool insideThumbnail(QQuickItem *view) const;
    // The building of the item has it among its administrators' buildings.
    Q_INVOKABLE bool isAdmin(ItemObject *item) const;

    // Multimeter: sends the configuration with the given fields (type, ac,
    // range, max, maxDisplay; the rest from the meter), then shows them at
    // once (the dialog's buttons do not wait for the board).
    Q_INVOKABLE void multiMeterApply(ItemObject *item, const QVariantMap &config) const;
    // Lux meter: the calibration offset.
    Q_INVOKABLE void luxCalibrate(ItemObject *item, int offset) const;
    // Distance meter: the whole window, mode, output and delay.
    Q_INVOKABLE void rangeOptions(ItemObject *item, bool autoSpacing, bool output, double timeout, double min,
                                  double max) const;
    // Voltage manager: the limits whose pickers were touched.
    Q_INVOKABLE void powerLimits(ItemObject *item, bool highChanged, int high, bool lowChanged, int low) const;
};

// A dialog's poll: the distance meter's full-state request every second
// (paused while `dragging`), or with `voltage` the voltage manager's read
// request at start and every 3 seconds (none while a scene is recorded).
// Runs while `running` and the object lives.
class MeterPoll : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ItemObject *item READ item WRITE setItem NOTIFY changed)
    Q_PROPERTY(bool voltage READ voltage WRITE setVoltage NOTIFY changed)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY changed)
    Q_PROPERTY(bool dragging READ dragging WRITE setDragging NOTIFY changed)

public:
    explicit MeterPoll(QObject *parent = nullptr);
    ~MeterPoll() override;

    ItemObject *item() const { return m_item; }
    void setItem(ItemObject *item);
    bool voltage() const { return m_voltage; }
    void setVoltage(bool voltage);
    bool running() const { return m_running; }
    void setRunning(bool running);
    bool dragging() const { return m_dragging; }
    void setDragging(bool dragging);

signals:
    void changed();

private:
    void rebuild();

    QPointer<ItemObject> m_item;
    bool m_voltage = false;
    bool m_running = false;
    bool m_dragging = false;
    std::unique_ptr<RangeMeterPoll> m_range;
    std::unique_ptr<PowerPoll> m_power;
};

// What the GSM dialog keeps while it is open (the last USSD code typed, the
// operator row) and what it does. Registers the process's one GSM dialog
// controller while it lives.
class GsmDialogModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ItemObject *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QString ussd READ ussd NOTIFY changed)
    Q_PROPERTY(bool showOperators READ showOperators WRITE setShowOperators NOTIFY changed)
    Q_PROPERTY(QString mobile READ mobile NOTIFY changed)
    // USSD codes and the Internet switch: the building's messaging right.
    Q_PROPERTY(bool mayUseMessaging READ mayUseMessaging NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    explicit GsmDialogModel(QObject *parent = nullptr);
    ~GsmDialogModel() override;

    ItemObject *item() const { return m_item; }
    void setItem(ItemObject *item);
    QString ussd() const;
    bool showOperators() const;
    void setShowOperators(bool show);
    QString mobile() const;
    bool mayUseMessaging() const;
    bool saving() const { return m_saving > 0; }

    Q_INVOKABLE void runUssd(const QString &code);
    Q_INVOKABLE void chargeInquiry(int operatorIndex);
    Q_INVOKABLE bool setInternet(bool enable);
    // Saves through the cloud; numberSaved(true) once the server said "ok".
    Q_INVOKABLE void saveNumber(const QString &number);

signals:
    void itemChanged();
    void changed();
    void numberSaved(bool saved);

private:
    QPointer<ItemObject> m_item;
    std::unique_ptr<GsmDialogController> m_controller;
    int m_saving = 0;
};

// The multimeter's radial gauge drawn as one item: the axis (not in a
// thumbnail), the band in the quantity's colour, the ticks and the scale's
// numbers inside them (not in a thumbnail), the needle at `fraction` of the
// 240-degree arc and its knob, and (not in a thumbnail) the `label` centred
// in its box, whose bottom centre stands a tenth of the radius above the
// scale's lowest point, fitted to it with `metrics`. A region cell draws many gauges, and the same
// picture of shapes and texts cost a tile a dozen items and their bindings.
//   GaugeDial { anchors.fill: parent; fraction: 0.25; scaleLabels: item.scaleLabels ... }
class GaugeDial : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double fraction READ fraction WRITE setFraction NOTIFY changed)
    Q_PROPERTY(QStringList scaleLabels READ scaleLabels WRITE setScaleLabels NOTIFY changed)
    Q_PROPERTY(QColor bandColor READ bandColor WRITE setBandColor NOTIFY changed)
    Q_PROPERTY(QColor axisColor READ axisColor WRITE setAxisColor NOTIFY changed)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY changed)
    Q_PROPERTY(double labelPixelSize READ labelPixelSize WRITE setLabelPixelSize NOTIFY changed)
    Q_PROPERTY(bool thumbnail READ thumbnail WRITE setThumbnail NOTIFY changed)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed)
    Q_PROPERTY(Metrics *metrics READ metrics WRITE setMetrics NOTIFY changed)
    // The label's pixel size as drawn (0 when none is drawn).
    Q_PROPERTY(int labelValuePixelSize READ labelValuePixelSize NOTIFY changed)
    // The geometry, in the item's coordinates.
    Q_PROPERTY(double radius READ radius NOTIFY geometryChanged)
    Q_PROPERTY(double cx READ cx NOTIFY geometryChanged)
    Q_PROPERTY(double cy READ cy NOTIFY geometryChanged)
    Q_PROPERTY(double tickInner READ tickInner NOTIFY geometryChanged)
    Q_PROPERTY(double needleAngle READ needleAngle NOTIFY changed)

public:
    explicit GaugeDial(QQuickItem *parent = nullptr);

    double fraction() const { return m_fraction; }
    void setFraction(double fraction);
    QStringList scaleLabels() const { return m_labels; }
    void setScaleLabels(const QStringList &labels);
    QColor bandColor() const { return m_band; }
    void setBandColor(const QColor &colour);
    QColor axisColor() const { return m_axis; }
    void setAxisColor(const QColor &colour);
    QColor textColor() const { return m_text; }
    void setTextColor(const QColor &colour);
    QString fontFamily() const { return m_family; }
    void setFontFamily(const QString &family);
    double labelPixelSize() const { return m_labelPixelSize; }
    void setLabelPixelSize(double size);
    bool thumbnail() const { return m_thumbnail; }
    void setThumbnail(bool thumbnail);
    QString label() const { return m_labelText; }
    void setLabel(const QString &label);
    Metrics *metrics() const;
    void setMetrics(Metrics *metrics);
    int labelValuePixelSize() const { return m_label.pixelSize(); }
    // The label's box (empty in a thumbnail).
    Q_INVOKABLE QRectF labelBox() const;

    double radius() const { return std::min(width(), height()) / 2 * 0.95; }
    double cx() const { return width() / 2; }
    double cy() const { return height() / 2; }
    // The axis, band and ticks keep their widths on a gauge of 80 or more of
    // radius and shrink with a smaller one, so that the scale's numbers keep
    // a readable size inside the ticks rather than under the arc.
    double ring() const { return std::min(1.0, radius() / 80); }
    double tickInner() const { return radius() - 22 * ring(); }
    double needleAngle() const;

    // The scale number `index` (0..4) and its box; "" and an empty box in a
    // thumbnail or outside the scale.
    Q_INVOKABLE QString labelText(int index) const;
    Q_INVOKABLE QRectF labelRect(int index) const;

    void paint(QPainter *painter) override;

signals:
    void changed();
    void geometryChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void setLabelFont();
    // Everything but the needle and its knob, drawn once per look and size
    // in a window and shared by its gauges.
    void paintFace(QPainter *painter) const;
    QImage face() const;
    QRectF layOutLabel(int index, QTextLayout &layout) const;
    void touch();

    double m_fraction = 0;
    QStringList m_labels;
    QColor m_band, m_axis, m_text;
    QString m_family;
    double m_labelPixelSize = 10;
    QFont m_font;
    // The faces its window's gauges share.
    QPointer<QObject> m_faces;
    bool m_thumbnail = false;
    void layOutValue();
    QString m_labelText;
    QPointer<Metrics> m_metrics;
    TileLine m_label;
};
