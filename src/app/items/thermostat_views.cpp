/*
 * Draws a thermostat's temperature and humidity as picture-and-value rows in a single painted
 * item. Work goes through three stages. layOut() turns the item's state, the size and the settings
 * into row geometry and fitted text, and runs at once, so the properties are current when
 * laidOut() is emitted. updatePolish() then fetches the pictures for those rows into m_drawn, and
 * paint() only draws what the first two left behind. A change therefore has to end in polish() to
 * reach the screen.
 */
#include "items/thermostat_views.h"

#include "classes/images_list.h"
#include "models/items/thermostat/thermostat.h"
#include "items/kind_objects.h"
#include "toolkit/pictures.h"

#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>

#include <algorithm>
#include <cmath>


ThermostatFace::ThermostatFace(QQuickItem *parent) : QQuickPaintedItem(parent) {}

// Requests are merged: polish() only marks the item, so several setters called in a row cost one
// updatePolish() before the next frame.
void ThermostatFace::touch()
{
    emit changed();
    polish();
}

void ThermostatFace::setItem(ItemObject *item)
{
    if (m_item == item)
        return;
    // Drops the previous item's connection, or its updates would go on laying out this face. A
    // handle that was never connected is harmless here.
    disconnect(m_updated);
    m_item = item;
    if (item)
        m_updated = connect(item, &ItemObject::updated, this, &ThermostatFace::layOut);
    layOut();
    touch();
}

// Colour moves nothing, so layOut() is not called. The polish is still needed, because the
// pictures are rendered in the colour and have to be fetched again; the repaint it asks for
// recolours the values too.
void ThermostatFace::setColor(const QColor &colour)
{
    if (m_color == colour)
        return;
    m_color = colour;
    touch();
}

void ThermostatFace::setSpacing(double spacing)
{
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    layOut();
    touch();
}

void ThermostatFace::setMirrored(bool mirrored)
{
    if (m_mirrored == mirrored)
        return;
    m_mirrored = mirrored;
    layOut();
    touch();
}

void ThermostatFace::setMetrics(Metrics *metrics)
{
    if (m_metrics == metrics)
        return;
    m_metrics = metrics;
    layOut();
    touch();
}

void ThermostatFace::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move changes nothing, as all boxes are in the item's own coordinates.
    if (newGeometry.size() != oldGeometry.size()) {
        layOut();
        polish();
    }
}

void ThermostatFace::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    // Nothing is fetched out of a window or while hidden.
    if ((change == ItemSceneChange && value.window) || (change == ItemVisibleHasChanged && value.boolValue))
        polish();
}

// The rows and values: done as soon as anything they hang on changes, so
// that what reads them never finds a stale row.
void ThermostatFace::layOut()
{
    const auto *thermostat = qobject_cast<const ThermostatObject *>(m_item.data());
    const ThermostatState state = thermostat ? thermostat->state() : ThermostatState{};
    const int rows = (state.hasTemp ? 1 : 0) + (state.hasHumidity ? 1 : 0);
    // With no rows the height is 0 rather than a division by zero. Temperature and humidity in a
    // height of 90 give rows of 45.
    const double rowHeight = rows > 0 ? height() / rows : 0;
    // The picture takes at most a third of the width and the text two thirds less the spacing, so
    // a row never outgrows the item. With width 120, rows of 45 and spacing 4, the picture is
    // min(36, 40) = 36 and the text 76 wide. It starts at 40, or mirrored at 120 - 36 - 4 - 76 =
    // 4, leaving the picture the right edge from 84.
    const double pictureSize = std::min(rowHeight * 0.8, width() / 3);
    const double textWidth = width() * 2 / 3 - m_spacing;
    const double textX = m_mirrored ? width() - pictureSize - m_spacing - textWidth : pictureSize + m_spacing;
    // Humidity alone moves up into the first row.
    const double humY = state.hasTemp ? rowHeight : 0;
    const QString tempText = tiledrawing::oneDecimal(state.temp);
    const QString humText = tiledrawing::oneDecimal(state.hum);
    // Aligned to the reading side, as a mirrored layout aligns a Text.
    TileLine::Style style;
    style.maxPx = m_metrics ? m_metrics->fontHeadline : 0;
    style.minPx = m_metrics ? m_metrics->fontCaption : 0;
    style.alignment = (m_mirrored ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    bool lines = false;
    // For a value that is measured, set() tells whether the line changed. For one that is not, the
    // line counts as changed only while it still holds old text, which is then cleared once.
    if (state.hasTemp ? m_tempLine.set(m_metrics, tempText, style, QRectF(textX, 0, textWidth, rowHeight))
                      : !m_tempLine.text().isEmpty()) {
        if (!state.hasTemp)
            m_tempLine.clear();
        lines = true;
    }
    if (state.hasHumidity ? m_humLine.set(m_metrics, humText, style, QRectF(textX, humY, textWidth, rowHeight))
                          : !m_humLine.text().isEmpty()) {
        if (!state.hasHumidity)
            m_humLine.clear();
        lines = true;
    }
    if (lines)
        update();
    // This return is what lets polishing settle: updatePolish() calls layOut(), and layOut() asks
    // for another polish whenever something differs. A new value used in the layout must be
    // compared here and stored below, or its change goes unannounced.
    if (!lines && state.hasTemp == m_hasTemp && state.hasHumidity == m_hasHumidity && tempText == m_tempText
        && humText == m_humText && textX == m_textX && textWidth == m_textWidth && rowHeight == m_rowHeight
        && humY == m_humY)
        return;
    m_hasTemp = state.hasTemp;
    m_hasHumidity = state.hasHumidity;
    m_tempText = tempText;
    m_humText = humText;
    m_textX = textX;
    m_textWidth = textWidth;
    m_rowHeight = rowHeight;
    m_humY = humY;
    // Emitted after all the members are stored, so a handler reads one consistent set of rows.
    emit laidOut();
    polish();
}

void ThermostatFace::updatePolish()
{
    // Some callers ask for a polish alone, as setColor() and itemChange() do, so the rows are
    // checked again before pictures are placed by them.
    layOut();
    QStringList names;
    std::vector<QRectF> boxes;
    if (!m_hasTemp && !m_hasHumidity) {
        const double side = std::min(width(), height());
        names.append(QStringLiteral("TempHumidity"));
        boxes.emplace_back(tiledrawing::centred(width(), side), tiledrawing::centred(height(), side), side, side);
    } else {
        // Must stay the same formula as in layOut(), which placed the text beside a picture of
        // this size.
        const double pictureSize = std::min(m_rowHeight * 0.8, width() / 3);
        const double x = m_mirrored ? width() - pictureSize : 0;
        const double y = tiledrawing::centred(m_rowHeight, pictureSize);
        if (m_hasTemp) {
            names.append(QStringLiteral("Temperature"));
            boxes.emplace_back(x, y, pictureSize, pictureSize);
        }
        if (m_hasHumidity) {
            names.append(QStringLiteral("Humidity"));
            boxes.emplace_back(x, m_humY + y, pictureSize, pictureSize);
        }
    }
    std::vector<Picture> pictures;
    // While hidden or without a size the new list stays empty, so replacing m_drawn also lets go
    // of the images held before. The names are gathered all the same, and the pictures property
    // keeps reporting them.
    if (isVisible() && width() > 0 && height() > 0) {
        QQmlEngine *engine = qmlEngine(this);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QRectF box = boxes.at(size_t(i));
            if (box.isEmpty())
                continue;
            // Asks for twice the box width, rounded up to whole pixels: a box of 36.3 gives 72.6
            // and so 73. A picture that comes back null is left out, and the others are still
            // drawn.
            const QImage image = Pictures::rendered(engine, Pictures::iconPath(names.at(i)), m_color, int(std::ceil(box.width() * 2)));
            if (image.isNull())
                continue;
            pictures.push_back({tiledrawing::fitted(box, image.size()), image});
        }
    }
    m_drawn = std::move(pictures);
    update();
    if (names != m_pictures) {
        m_pictures = names;
        emit drawn();
    }
}

void ThermostatFace::paint(QPainter *painter)
{
    // The images are about twice as large as their boxes, so they are scaled down here and need
    // the smooth transform.
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Picture &picture : m_drawn)
        painter->drawImage(picture.box, picture.image);
    m_tempLine.draw(painter, m_color);
    m_humLine.draw(painter, m_color);
}
