#pragma once
// The thermostatic controller's tile drawn as one item.
//
//   THControlFace { item: root.item; theme: Theme; metrics: Metrics }

#include "items/kind_objects.h"
#include "items/drawn_face.h"
#include "toolkit/tile_drawing.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The measured quantity's picture over the fan in the first quarter, each
// centred in its half as an anchor centres it, left to right in every
// language; the fan turns once a second while the output is on. The rest
// holds the measured value in seven-segment figures in its status colour
// (the theme's "off" without a controller). A page draws many of these
// tiles, and two Image items, a rotation animation and a Text with their
// bindings cost a tile more than four bare ones. The pictures come from the
// engine's picture provider at twice their size, as an Image with that
// source size would show them.
class THControlFace : public DrawnFace
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(THControlObject *item READ item WRITE setItem NOTIFY changed)
    // "Temperature" or "Humidity": the quantity's picture.
    Q_PROPERTY(QString quantity READ quantity NOTIFY stateChanged)
    Q_PROPERTY(bool turning READ turning NOTIFY stateChanged)
    Q_PROPERTY(double fanAngle READ fanAngle NOTIFY fanAngleChanged)
    // The value as drawn, with its unit, its colour and pixel size.
    Q_PROPERTY(QString valueText READ valueText NOTIFY stateChanged)
    Q_PROPERTY(QColor valueColor READ valueColor NOTIFY stateChanged)
    Q_PROPERTY(int valuePixelSize READ valuePixelSize NOTIFY stateChanged)
    // Both pictures fetched: what the tests read.
    Q_PROPERTY(bool ready READ ready NOTIFY drawn)

public:
    explicit THControlFace(QQuickItem *parent = nullptr);

    THControlObject *item() const;
    void setItem(THControlObject *item);

    QString quantity() const;
    bool turning() const { return m_fan.turning(); }
    double fanAngle() const { return m_fan.angle(); }
    QString valueText() const { return m_value.text(); }
    QColor valueColor() const { return m_valueColor; }
    int valuePixelSize() const { return m_value.pixelSize(); }
    bool ready() const { return !m_quantityImage.isNull() && !m_fanImage.isNull(); }

    // The boxes of the quantity's picture, of the fan (unturned) and of the
    // value, in the item's coordinates.
    Q_INVOKABLE QRectF quantityRect() const;
    Q_INVOKABLE QRectF fanRect() const;
    Q_INVOKABLE QRectF valueRect() const;

    void paint(QPainter *painter) override;

signals:
    void stateChanged();
    void fanAngleChanged();
    void drawn();

private:
    void follow() override;
    void fetch() override;
    double pictureSize() const;

    QPointer<THControlObject> m_item;
    bool m_humidity = false;
    int m_tone = -1; // -1 without a controller
    double m_env = 25;
    QColor m_valueColor;
    TileLine m_value;
    TileFan m_fan;
    // Fetched in the GUI thread; painting (maybe in the window's render
    // thread, the GUI thread waiting) only draws them.
    struct Fetched
    {
        int pixels = -1;
        bool humidity = false;
        QRgb colour = 0;
        bool operator==(const Fetched &) const = default;
    };
    Fetched m_fetched;
    QImage m_quantityImage;
    QImage m_fanImage;
};
