/*
 * Draws a light level as a dial, a turned pointer and a percent label in one painted item.
 * follow() takes angle, text and colour from the item and theme and asks for a repaint only when
 * one of them changed. fetch() renders the two pictures for the current size and colours, and
 * paint() puts the kept results together. Fetching and painting use the same box methods, so the
 * pictures are rendered for the boxes they are drawn in.
 */
#include "items/lux_meter_views.h"

#include "toolkit/pictures.h"

#include <QPainter>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

LuxMeterFace::LuxMeterFace(QQuickItem *parent) : DrawnFace(parent) {}

LuxMeterObject *LuxMeterFace::item() const { return m_item; }

void LuxMeterFace::setItem(LuxMeterObject *item)
{
    if (m_item == item)
        return;
    m_item = item;
    watch(item);
}

// The state read once per report, and the level laid out on it.
void LuxMeterFace::follow()
{
    const LuxMeterState state = m_item ? m_item->state() : LuxMeterState();
    const double angle = m_item ? state.pointerAngle() : 0;
    const QColor colour = m_theme ? m_theme->textColor() : QColor();
    bool moved = angle != m_angle || colour != m_labelColor;
    m_angle = angle;
    m_labelColor = colour;
    TileLine::Style style;
    if (m_theme)
        style.family = m_theme->fontFamily();
    style.maxPx = m_metrics ? m_metrics->fontTitle : 0;
    style.minPx = 6;
    style.alignment = Qt::AlignCenter;
    if (m_label.set(m_metrics, QString::number(m_item ? state.lux : 0) + QLatin1Char('%'), style, labelRect()))
        moved = true;
    if (!moved)
        return;
    update();
    emit stateChanged();
}

QRectF LuxMeterFace::labelRect() const { return {0, height() - height() / 5, width(), height() / 5}; }

QRectF LuxMeterFace::dialRect() const
{
    const double label = height() / 5;
    // The largest square that fits above the label row. In an item 100 wide and 120 high the row
    // takes 24, so the side is min(100, 96) = 96 and the dial starts at x = 2, y = 0.
    const double size = std::min(width(), height() - label);
    return {(width() - size) / 2, (height() - label - size) / 2, size, size};
}

QRectF LuxMeterFace::pointerRect() const
{
    const QRectF dial = dialRect();
    const double size = dial.width() * 0.6;
    return {dial.x() + tiledrawing::centred(dial.width(), size), dial.y() + tiledrawing::centred(dial.height(), size),
            size, size};
}

void LuxMeterFace::fetch()
{
    const bool was = ready();
    const int dialPixels = int(std::ceil(dialRect().width() * 2));
    const int pointerPixels = int(std::ceil(pointerRect().width() * 2));
    const QColor dial = m_theme ? m_theme->textColor36() : QColor();
    const QColor pointer = m_theme ? m_theme->warning() : QColor();
    const Fetched wanted{dialPixels, pointerPixels, dial.rgba(), pointer.rgba()};
    // Nothing is rendered again while sizes and colours stay the same. The -1 sizes of a fresh
    // m_fetched match no real size, so the first call goes through.
    if (wanted == m_fetched)
        return;
    m_fetched = wanted;
    if (m_theme && dialPixels > 0 && pointerPixels > 0) {
        QQmlEngine *engine = qmlEngine(this);
        m_dialImage = Pictures::rendered(engine, Pictures::iconPath(QStringLiteral("LuxMeterMain")), dial, dialPixels);
        m_pointerImage =
            Pictures::rendered(engine, Pictures::iconPath(QStringLiteral("LuxMeterGage")), pointer, pointerPixels);
    } else {
        m_dialImage = {};
        m_pointerImage = {};
    }
    update();
    // Sent only when readiness flips, not for each new rendering.
    if (ready() != was)
        emit drawn();
}

void LuxMeterFace::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_dialImage.isNull())
        painter->drawImage(tiledrawing::fitted(dialRect(), m_dialImage.size()), m_dialImage);
    if (!m_pointerImage.isNull()) {
        const QRectF box = pointerRect();
        painter->save();
        // Turns about the pointer's centre instead of the item's corner; restore() then keeps the
        // label upright.
        painter->translate(box.center());
        painter->rotate(m_angle);
        painter->translate(-box.center());
        painter->drawImage(tiledrawing::fitted(box, m_pointerImage.size()), m_pointerImage);
        painter->restore();
    }
    m_label.draw(painter, m_labelColor);
}
