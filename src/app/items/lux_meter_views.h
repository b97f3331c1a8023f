#pragma once
// The lux meter's tile drawn as one item.
//
//   LuxMeterFace { item: root.item; theme: Theme; metrics: Metrics }

#include "items/kind_objects.h"
#include "items/drawn_face.h"
#include "toolkit/tile_drawing.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The dial over the bottom fifth, its pointer (six tenths of the dial,
// centred on it as an anchor centres it) turned clockwise by the level's
// angle, and the level in percent along the bottom fifth: the same in every
// language. A page draws many of these tiles, and two Image items and a Text
// with their bindings cost a tile four bare ones. The pictures come from the
// engine's picture provider at twice their size, as an Image with that
// source size would show them.
class LuxMeterFace : public DrawnFace
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LuxMeterObject *item READ item WRITE setItem NOTIFY changed)
    Q_PROPERTY(double pointerAngle READ pointerAngle NOTIFY stateChanged)
    // The level as drawn and its pixel size.
    Q_PROPERTY(QString labelText READ labelText NOTIFY stateChanged)
    Q_PROPERTY(int labelPixelSize READ labelPixelSize NOTIFY stateChanged)
    // Both pictures fetched: what the tests read.
    Q_PROPERTY(bool ready READ ready NOTIFY drawn)

public:
    explicit LuxMeterFace(QQuickItem *parent = nullptr);

    LuxMeterObject *item() const;
    void setItem(LuxMeterObject *item);

    double pointerAngle() const { return m_angle; }
    QString labelText() const { return m_label.text(); }
    int labelPixelSize() const { return m_label.pixelSize(); }
    bool ready() const { return !m_dialImage.isNull() && !m_pointerImage.isNull(); }

    // The boxes of the dial, of the pointer (unturned), of the level's row
    // and of the level's glyphs in it, in the item's coordinates.
    Q_INVOKABLE QRectF dialRect() const;
    Q_INVOKABLE QRectF pointerRect() const;
    Q_INVOKABLE QRectF labelRect() const;
    Q_INVOKABLE QRectF labelTextRect() const { return m_label.textRect(); }

    void paint(QPainter *painter) override;

signals:
    void stateChanged();
    void drawn();

private:
    void follow() override;
    void fetch() override;

    QPointer<LuxMeterObject> m_item;
    double m_angle = 0;
    TileLine m_label;
    QColor m_labelColor;
    // Fetched in the GUI thread; painting (maybe in the window's render
    // thread, the GUI thread waiting) only draws them.
    struct Fetched
    {
        int dialPixels = -1;
        int pointerPixels = -1;
        QRgb dial = 0;
        QRgb pointer = 0;
        bool operator==(const Fetched &) const = default;
    };
    Fetched m_fetched;
    QImage m_dialImage;
    QImage m_pointerImage;
};
