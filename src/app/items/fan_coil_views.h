#pragma once
// The fan-coil tile's pictures drawn as one item: the mode over the fan.
//
//   FanCoilFace { item: root.item; coolColor: Theme.accent; heatColor: Theme.warning; fanColor: Theme.textColor }

#include "items/kind_objects.h"
#include "toolkit/tile_drawing.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The sun (heating) or snowflake (cooling) in the first half of the first
// quarter (the first in the reading direction), the fan in its second half,
// turning once a second while the unit runs. A region draws many of these
// tiles, and two Image items with a rotation animation each cost a tile more
// than the rest of it. The pictures come from the engine's picture provider
// at twice their size, as an Image with that source size would show them.
class FanCoilFace : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FanCoilObject *item READ item WRITE setItem NOTIFY changed)
    Q_PROPERTY(QColor coolColor READ coolColor WRITE setCoolColor NOTIFY changed)
    Q_PROPERTY(QColor heatColor READ heatColor WRITE setHeatColor NOTIFY changed)
    Q_PROPERTY(QColor fanColor READ fanColor WRITE setFanColor NOTIFY changed)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY changed)
    // The middle of the wanted band (25 without a unit).
    Q_PROPERTY(int middle READ middle NOTIFY stateChanged)
    // "sun" or "snowflake": the mode symbol drawn.
    Q_PROPERTY(QString mode READ mode NOTIFY stateChanged)
    Q_PROPERTY(bool turning READ turning NOTIFY stateChanged)
    Q_PROPERTY(double fanAngle READ fanAngle NOTIFY fanAngleChanged)
    // Both pictures fetched: what the tests read.
    Q_PROPERTY(bool ready READ ready NOTIFY drawn)

public:
    explicit FanCoilFace(QQuickItem *parent = nullptr);

    FanCoilObject *item() const { return m_item; }
    void setItem(FanCoilObject *item);
    QColor coolColor() const { return m_cool; }
    void setCoolColor(const QColor &colour);
    QColor heatColor() const { return m_heat; }
    void setHeatColor(const QColor &colour);
    QColor fanColor() const { return m_fan; }
    void setFanColor(const QColor &colour);
    bool mirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);
    int middle() const { return m_middle; }
    QString mode() const;
    bool turning() const { return m_turn.turning(); }
    double fanAngle() const { return m_turn.angle(); }
    bool ready() const { return !m_modeImage.isNull() && !m_fanImage.isNull(); }

    // The boxes of the mode and of the fan (unturned), in the item's coordinates.
    Q_INVOKABLE QRectF modeRect() const;
    Q_INVOKABLE QRectF fanRect() const;

    void paint(QPainter *painter) override;

signals:
    void changed();
    void stateChanged();
    void fanAngleChanged();
    void drawn();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void touch();
    void refresh();
    void follow();
    void fetch();
    double iconSize() const;

    QPointer<FanCoilObject> m_item;
    QMetaObject::Connection m_updated;
    QColor m_cool;
    QColor m_heat;
    QColor m_fan;
    bool m_mirrored = false;
    int m_power = 0;
    bool m_cooling = false;
    int m_middle = 25;
    TileFan m_turn;
    // Fetched in the GUI thread; painting (maybe in the window's render
    // thread, the GUI thread waiting) only draws them.
    struct Fetched
    {
        int pixels = -1;
        bool cooling = false;
        QRgb cool = 0;
        QRgb heat = 0;
        QRgb fan = 0;
        bool operator==(const Fetched &) const = default;
    };
    Fetched m_fetched;
    QImage m_modeImage;
    QImage m_fanImage;
};
