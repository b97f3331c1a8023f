/*
 * Keeps a thermostat's readings and the boxes for their texts ready for QML, and paints the
 * matching pictures itself. Control runs one way: a setter, a resize or the item's updated signal
 * calls layOut(), which stores rows and texts and asks for a polish; updatePolish() then renders
 * the pictures into m_drawn, and paint() draws that list. The layout has to be current before the
 * pictures are made, because their boxes come from m_rowHeight and m_humY.
 */
#include "qml/thermostat_views.h"

#include "classes/images_list.h"
#include "models/items/thermostat/thermostat.h"
#include "qml/kind_objects.h"
#include "qml/pictures.h"

#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>

#include <algorithm>
#include <cmath>

namespace {
// Where an anchor centres a box of `inner` in one of `outer` (on a whole
// pixel, as the anchors round).
double centred(double outer, double inner)
{
    // An odd side counts as one pixel longer before halving, so whole sides give a whole offset:
    // 10 around 7 gives 5 - 4 = 1, and 9 around 4 gives 5 - 2 = 3.
    const auto half = [](double side) { return int(std::trunc(side)) % 2 ? (side + 1) / 2 : side / 2; };
    return half(outer) - half(inner);
}
} // namespace

ThermostatFace::ThermostatFace(QQuickItem *parent) : QQuickPaintedItem(parent) {}

QString ThermostatFace::valueText(double value)
{
    // As the script's toFixed(1): no "-0.0" for a zero of either sign.
    return QString::number(value == 0 ? 0.0 : value, 'f', 1);
}

void ThermostatFace::touch()
{
    emit changed();
    polish();
}

void ThermostatFace::setItem(ItemObject *item)
{
    if (m_item == item)
        return;
    // The old item's connection goes first, or its updates would still run layOut() on this face.
    // A null item is allowed: the layout then falls back to a default state.
    disconnect(m_updated);
    m_item = item;
    if (item)
        m_updated = connect(item, &ItemObject::updated, this, &ThermostatFace::layOut);
    layOut();
    touch();
}

void ThermostatFace::setColor(const QColor &colour)
{
    if (m_color == colour)
        return;
    // Colour moves no row, so layOut() is not needed; the polish from touch() renders the pictures
    // again in the new colour.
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

void ThermostatFace::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move changes nothing here. The polish is asked for separately because layOut() stops
    // early when its values are unchanged: with no rows, a new height alters only the placeholder
    // picture's box.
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

// The rows and values, for the texts to bind to: done as soon as anything
// they hang on changes, so that the texts never show a stale row.
void ThermostatFace::layOut()
{
    const auto *thermostat = qobject_cast<const ThermostatObject *>(m_item.data());
    const ThermostatState state = thermostat ? thermostat->state() : ThermostatState{};
    const int rows = (state.hasTemp ? 1 : 0) + (state.hasHumidity ? 1 : 0);
    // With 90 by 60, spacing 5 and both readings, a row is 30 high, the picture is min(24, 30) =
    // 24, and the text is 60 - 5 = 55 wide from x = 29. Mirrored, the text starts at 90 - 24 - 5 -
    // 55 = 6 and the picture at 66.
    const double rowHeight = rows > 0 ? height() / rows : 0;
    const double pictureSize = std::min(rowHeight * 0.8, width() / 3);
    const double textWidth = width() * 2 / 3 - m_spacing;
    const double textX = m_mirrored ? width() - pictureSize - m_spacing - textWidth : pictureSize + m_spacing;
    const double humY = state.hasTemp ? rowHeight : 0;
    const QString tempText = valueText(state.temp);
    const QString humText = valueText(state.hum);
    if (state.hasTemp == m_hasTemp && state.hasHumidity == m_hasHumidity && tempText == m_tempText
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
    emit laidOut();
    polish();
}

void ThermostatFace::updatePolish()
{
    layOut();
    QStringList names;
    std::vector<QRectF> boxes;
    // Without any reading a single square placeholder is centred in the whole face in place of the
    // rows.
    if (!m_hasTemp && !m_hasHumidity) {
        const double side = std::min(width(), height());
        names.append(QStringLiteral("TempHumidity"));
        boxes.emplace_back(centred(width(), side), centred(height(), side), side, side);
    } else {
        const double pictureSize = std::min(m_rowHeight * 0.8, width() / 3);
        const double x = m_mirrored ? width() - pictureSize : 0;
        const double y = centred(m_rowHeight, pictureSize);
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
    if (isVisible() && width() > 0 && height() > 0) {
        QQmlEngine *engine = qmlEngine(this);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QRectF box = boxes.at(size_t(i));
            if (box.isEmpty())
                continue;
            // Rendered at twice the box width, so a 24 wide box asks for 48 pixels. A null image
            // is skipped, leaving that picture out of this pass.
            const QImage image = Pictures::rendered(engine, Pictures::iconPath(names.at(i)), m_color, int(std::ceil(box.width() * 2)));
            if (image.isNull())
                continue;
            // Fitted keeping its shape and centred, as an Image fits it.
            QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            pictures.push_back({QRectF(box.x() + (box.width() - fitted.width()) / 2,
                                    box.y() + (box.height() - fitted.height()) / 2, fitted.width(),
                                    fitted.height()),
                             image});
        }
    }
    m_drawn = std::move(pictures);
    update();
    // The signal tells of a change in which pictures are called for, not of each repaint, so a new
    // colour or size alone does not emit it.
    if (names != m_pictures) {
        m_pictures = names;
        emit drawn();
    }
}

void ThermostatFace::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Picture &picture : m_drawn)
        painter->drawImage(picture.box, picture.image);
}
