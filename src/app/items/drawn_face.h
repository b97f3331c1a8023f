#pragma once
// What every tile face drawn as one item shares: the theme and metrics it is
// drawn with, following its item's reports, and fetching its pictures again
// when the palette or its size changes or it comes on screen.
//
// A face keeps its own typed `item` property (QML reads each kind's state
// through it) and hands the item to watch(); follow() reads the state once per
// report, fetch() takes the pictures from the engine's picture provider.

#include "toolkit/metrics.h"
#include "toolkit/theme.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class ItemObject;

class DrawnFace : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Theme *theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(Metrics *metrics READ metrics WRITE setMetrics NOTIFY changed)

public:
    Theme *theme() const { return m_theme; }
    void setTheme(Theme *theme);
    Metrics *metrics() const { return m_metrics; }
    void setMetrics(Metrics *metrics);

signals:
    void changed();

protected:
    explicit DrawnFace(QQuickItem *parent);

    // Follows `item`'s reports from now on (none when null) and reads it once.
    void watch(ItemObject *item);

    virtual void follow() = 0;
    virtual void fetch() = 0;
    // What a new theme, font, metrics or size asks of the state as laid out:
    // by default the whole state is read again.
    virtual void restyle() { follow(); }
    // Fetched at once rather than at the next polish: the tile shows its
    // pictures in the frame it is made in, as an Image from the provider does.
    void refresh();

    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

    QPointer<Theme> m_theme;
    QPointer<Metrics> m_metrics;

private:
    QMetaObject::Connection m_updated;
    QMetaObject::Connection m_palette;
    QMetaObject::Connection m_font;
};
