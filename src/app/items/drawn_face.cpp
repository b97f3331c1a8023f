/*
 * Keeps a painted tile up to date for its subclasses, which supply follow() and fetch(). A report
 * of the watched item leads to follow(), while a change of theme, palette, metrics or size leads
 * to restyle() and then refresh(). Until the component is complete refresh() does nothing, and
 * componentComplete() makes the first fetch.
 */
#include "items/drawn_face.h"

#include "items/item_object.h"

DrawnFace::DrawnFace(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void DrawnFace::watch(ItemObject *item)
{
    // Dropped before the new connection is made, so the face follows one item at a time and none
    // after a null.
    disconnect(m_updated);
    if (item)
        m_updated = connect(item, &ItemObject::updated, this, [this] { follow(); });
    emit changed();
    follow();
}

void DrawnFace::setTheme(Theme *theme)
{
    if (m_theme == theme)
        return;
    disconnect(m_palette);
    disconnect(m_font);
    m_theme = theme;
    if (theme) {
        m_palette = connect(theme, &Theme::paletteChanged, this, [this] {
            restyle();
            refresh();
        });
        m_font = connect(theme, &Theme::fontChanged, this, [this] { restyle(); });
    }
    emit changed();
    restyle();
    refresh();
}

void DrawnFace::setMetrics(Metrics *metrics)
{
    if (m_metrics == metrics)
        return;
    m_metrics = metrics;
    emit changed();
    restyle();
    refresh();
}

void DrawnFace::refresh()
{
    if (isComponentComplete())
        fetch();
}

void DrawnFace::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    fetch();
}

void DrawnFace::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        restyle();
        refresh();
    }
}

void DrawnFace::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    // A scene change also comes when the item leaves its window; value.window is null then and
    // nothing is fetched.
    if ((change == ItemSceneChange && value.window) || (change == ItemVisibleHasChanged && value.boolValue))
        refresh();
}
