/*
 * Draws the key pictures of a touch panel, or its single thumbnail picture, in one painted item.
 * Setters, item updates, resizing and becoming visible all lead to polish(). updatePolish() then
 * collects the picture names, fetches the images and pairs each with its box from keyRect(), and
 * paint() draws the stored pairs. The position of a name in the list is its cell number, which
 * ties the two halves together.
 */
#include "items/touch_key_views.h"

#include "classes/images_list.h"
#include "models/items/touch_key_toggle/touch_key_toggle.h"
#include "items/item_object.h"
#include "toolkit/pictures.h"

#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>

#include <algorithm>
#include <cmath>

TouchKeyFace::TouchKeyFace(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void TouchKeyFace::touch()
{
    emit changed();
    polish();
}

void TouchKeyFace::setItem(ItemObject *item)
{
    if (m_item == item)
        return;
    disconnect(m_updated);
    m_item = item;
    // An update of the item can alter the pictures but none of the properties set from outside, so
    // it goes straight to polish() without changed().
    if (item)
        m_updated = connect(item, &ItemObject::updated, this, &TouchKeyFace::polish);
    touch();
}

void TouchKeyFace::setColor(const QColor &colour)
{
    if (m_color == colour)
        return;
    m_color = colour;
    touch();
}

void TouchKeyFace::setMargin(double margin)
{
    if (m_margin == margin)
        return;
    m_margin = margin;
    touch();
}

void TouchKeyFace::setThumbnail(bool thumbnail)
{
    if (m_thumbnail == thumbnail)
        return;
    m_thumbnail = thumbnail;
    touch();
}

void TouchKeyFace::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void TouchKeyFace::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    // Nothing is fetched out of a window or while hidden (the names form).
    if ((change == ItemSceneChange && value.window) || (change == ItemVisibleHasChanged && value.boolValue))
        polish();
}

// Rows are spaced by the width as well, so the cells are square whatever the height. With width
// 120 and margin 6 a cell is 36 and its key 32; cell 5 is column 2, row 1, and lands at x = 6 + 72
// + 2 = 80, y = 6 + 36 + 2 = 44. The key never goes below 8, even in a smaller cell. A cell
// without a place gets an empty rectangle.
QRectF TouchKeyFace::keyRect(int cell) const
{
    if (m_thumbnail) {
        const double side = std::min(width(), height());
        return cell == 0 ? QRectF(0, 0, side, side) : QRectF();
    }
    if (cell < 0 || cell > 8)
        return {};
    const double box = (width() - 2 * m_margin) / 3;
    const double key = std::max(8.0, box - 4);
    return {m_margin + (cell % 3) * box + (box - key) / 2, m_margin + (cell / 3) * box + 2, key, key};
}

void TouchKeyFace::updatePolish()
{
    QStringList names;
    if (m_thumbnail) {
        names.append(QStringLiteral("TouchKey"));
    } else if (const auto panel = m_item ? std::dynamic_pointer_cast<TouchKeyToggle>(m_item->item()) : nullptr) {
        for (const TouchKeyCell &cell : panel->cells(false))
            names.append(cell.picture);
    }
    std::vector<Key> keys;
    if (isVisible() && width() > 0 && height() > 0) {
        for (int cell = 0; cell < names.size(); ++cell) {
            if (names.at(cell).isEmpty())
                continue;
            const QRectF box = keyRect(cell);
            const QImage image = Pictures::rendered(qmlEngine(this), Pictures::iconPath(names.at(cell)), m_color,
                                                   int(std::ceil(box.width() * 2)));
            // An empty box comes from a cell beyond the ninth, which has no place in the grid.
            if (!box.isEmpty() && !image.isNull())
                keys.push_back({box, image});
        }
    }
    m_keys = std::move(keys);
    update();
    // Compared after the images are in place, so drawn() is emitted only when the names differ; a
    // new colour or size repaints without it.
    if (names != m_pictures) {
        m_pictures = names;
        emit drawn();
    }
}

void TouchKeyFace::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Key &key : m_keys)
        painter->drawImage(key.box, key.image);
}
