/*
 * Turns a controller's state into stored drawing data and paints from that alone. follow() stores
 * the quantity, tone, value and colour and lays out the text; fetch() renders the two pictures
 * when their size, quantity or colour differs from the last fetch; paint() reads what both left
 * behind.
 */
#include "items/th_control_views.h"

#include "toolkit/pictures.h"

#include <QPainter>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

THControlFace::THControlFace(QQuickItem *parent) : DrawnFace(parent) {}

THControlObject *THControlFace::item() const { return m_item; }

void THControlFace::setItem(THControlObject *item)
{
    if (m_item == item)
        return;
    m_item = item;
    watch(item);
}

QString THControlFace::quantity() const
{
    return m_humidity ? QStringLiteral("Humidity") : QStringLiteral("Temperature");
}

// The state read once per report, and the value laid out on it.
void THControlFace::follow()
{
    const THControlState state = m_item ? m_item->state() : THControlState();
    const bool humidity = m_item && state.humidity;
    const int tone = m_item ? state.toneValue() : -1;
    const double env = m_item ? state.env : 25;
    // A tone of 0 or more picks the theme's text colour for it; -1, the tone without a controller,
    // picks the "off" one.
    const QColor colour = !m_theme ? QColor() : tone >= 0 ? m_theme->toneText(tone) : m_theme->valueOnTile(m_theme->off());
    // Compared before the assignments below overwrite the old values.
    bool moved = humidity != m_humidity || tone != m_tone || env != m_env || colour != m_valueColor;
    const bool quantityMoved = humidity != m_humidity;
    m_humidity = humidity;
    m_tone = tone;
    m_env = env;
    m_valueColor = colour;
    TileLine::Style style;
    if (m_theme)
        style.family = m_theme->sevenSegmentFamily();
    style.bold = true;
    style.maxPx = m_metrics ? m_metrics->fontDisplay * 2 : 0;
    style.minPx = m_metrics ? m_metrics->fontCaption : 0;
    style.alignment = Qt::AlignCenter;
    // The layout call is the condition itself, so it runs even when `moved` is already true.
    if (m_value.set(m_metrics, tiledrawing::oneDecimal(env) + (humidity ? QStringLiteral("%") : QStringLiteral("°")),
                    style, valueRect()))
        moved = true;
    // Each turn of the fan repaints and reports the angle alone, without stateChanged.
    if (m_fan.follow(m_item ? state.st : 0, this, [this] {
            emit fanAngleChanged();
            update();
        }))
        moved = true;
    if (!moved)
        return;
    update();
    emit stateChanged();
    // Of the state, only the quantity decides a picture; a new value or tone needs just the
    // repaint.
    if (quantityMoved)
        refresh();
}

// An item of 200 by 80 gives min(50, 40) = 40.
double THControlFace::pictureSize() const { return std::min(width() / 4, height() / 2); }

QRectF THControlFace::quantityRect() const
{
    const double size = pictureSize();
    return {tiledrawing::centred(width() / 4, size), tiledrawing::centred(height() / 2, size), size, size};
}

QRectF THControlFace::fanRect() const { return quantityRect().translated(0, height() / 2); }

QRectF THControlFace::valueRect() const { return {width() / 4, 0, width() * 3 / 4, height()}; }

void THControlFace::fetch()
{
    const bool was = ready();
    // Rounded up to whole pixels: a size of 40.3 asks for 81.
    const int pixels = int(std::ceil(pictureSize() * 2));
    const QColor colour = m_theme ? m_theme->textColor() : QColor();
    const Fetched wanted{pixels, m_humidity, colour.rgba()};
    if (wanted == m_fetched)
        return;
    m_fetched = wanted;
    if (width() > 0 && height() > 0 && pixels > 0 && m_theme) {
        QQmlEngine *engine = qmlEngine(this);
        m_quantityImage = Pictures::rendered(engine, Pictures::iconPath(quantity()), colour, pixels);
        m_fanImage = Pictures::rendered(engine, Pictures::iconPath(QStringLiteral("AirConditionerFan")), colour, pixels);
    } else {
        m_quantityImage = {};
        m_fanImage = {};
    }
    update();
    // Emitted only when readiness flips, not when one pair of pictures replaces another.
    if (ready() != was)
        emit drawn();
}

void THControlFace::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_quantityImage.isNull())
        painter->drawImage(tiledrawing::fitted(quantityRect(), m_quantityImage.size()), m_quantityImage);
    if (!m_fanImage.isNull()) {
        const QRectF box = fanRect();
        // Turns about the box's centre instead of the item's origin; restoring keeps the value
        // below upright.
        painter->save();
        painter->translate(box.center());
        painter->rotate(m_fan.angle());
        painter->translate(-box.center());
        painter->drawImage(tiledrawing::fitted(box, m_fanImage.size()), m_fanImage);
        painter->restore();
    }
    m_value.draw(painter, m_valueColor);
}
