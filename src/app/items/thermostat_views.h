#pragma once
// The thermostat's tile drawn as one item.
//
//   ThermostatFace { item: root.item; color: Theme.textColor; spacing: Metrics.spacing / 2
//                    metrics: Metrics; mirrored: LayoutMirroring.enabled }

#include "toolkit/metrics.h"
#include "toolkit/tile_drawing.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

class ItemObject;

// The rows of a thermostat's tile, the temperature's over the humidity's,
// each its picture then its value in the reading direction; a sensor that
// measures neither shows the single temperature-and-humidity picture over
// the whole square. The pictures and values are drawn here, the rows'
// geometry and values worked out once on the kind's state: three Image
// items, two Text items and the bindings that placed them cost a tile more
// than four bare ones. Each value is drawn as a Text in the application's
// font would show it, fitted to its row beside the picture and aligned to
// the reading side.
class ThermostatFace : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ItemObject *item READ item WRITE setItem NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY changed)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY changed)
    Q_PROPERTY(Metrics *metrics READ metrics WRITE setMetrics NOTIFY changed)
    Q_PROPERTY(bool hasTemp READ hasTemp NOTIFY laidOut)
    Q_PROPERTY(bool hasHumidity READ hasHumidity NOTIFY laidOut)
    Q_PROPERTY(QString tempText READ tempText NOTIFY laidOut)
    Q_PROPERTY(QString humText READ humText NOTIFY laidOut)
    // The values' common box: x, width and height; the humidity's row
    // starts at humY. And the values' pixel sizes.
    Q_PROPERTY(double textX READ textX NOTIFY laidOut)
    Q_PROPERTY(double textWidth READ textWidth NOTIFY laidOut)
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY laidOut)
    Q_PROPERTY(double humY READ humY NOTIFY laidOut)
    Q_PROPERTY(int tempPixelSize READ tempPixelSize NOTIFY laidOut)
    Q_PROPERTY(int humPixelSize READ humPixelSize NOTIFY laidOut)
    // The pictures drawn, in order: what the tests read.
    Q_PROPERTY(QStringList pictures READ pictures NOTIFY drawn)

public:
    explicit ThermostatFace(QQuickItem *parent = nullptr);

    ItemObject *item() const { return m_item; }
    void setItem(ItemObject *item);
    QColor color() const { return m_color; }
    void setColor(const QColor &colour);
    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);
    bool mirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);
    Metrics *metrics() const { return m_metrics; }
    void setMetrics(Metrics *metrics);

    bool hasTemp() const { return m_hasTemp; }
    bool hasHumidity() const { return m_hasHumidity; }
    QString tempText() const { return m_tempText; }
    QString humText() const { return m_humText; }
    double textX() const { return m_textX; }
    double textWidth() const { return m_textWidth; }
    double rowHeight() const { return m_rowHeight; }
    double humY() const { return m_humY; }
    int tempPixelSize() const { return m_tempLine.pixelSize(); }
    int humPixelSize() const { return m_humLine.pixelSize(); }
    QStringList pictures() const { return m_pictures; }

    void paint(QPainter *painter) override;

signals:
    void changed();
    void laidOut();
    void drawn();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void touch();
    void layOut();

    QPointer<ItemObject> m_item;
    QMetaObject::Connection m_updated;
    QColor m_color;
    double m_spacing = 0;
    bool m_mirrored = false;
    QPointer<Metrics> m_metrics;

    bool m_hasTemp = false;
    bool m_hasHumidity = false;
    QString m_tempText, m_humText;
    double m_textX = 0, m_textWidth = 0, m_rowHeight = 0, m_humY = 0;
    TileLine m_tempLine, m_humLine;
    QStringList m_pictures;
    struct Picture
    {
        QRectF box;
        QImage image;
    };
    // Fetched in the GUI thread when polished; painting (maybe in the
    // window's render thread, the GUI thread waiting) only draws them.
    std::vector<Picture> m_drawn;
};
