/*
 * Paints a mode symbol and a turning fan from two images fetched beforehand. Reports pass through
 * follow(), which compares the new state with the stored one, signals a difference and refreshes
 * the pictures only when the mode changed. Colour and size changes also end in fetch(), which
 * skips a request equal to the last one. paint() fetches nothing: it places the images by
 * modeRect() and fanRect() and takes the fan's angle from m_turn.
 */
#include "items/fan_coil_views.h"

#include "items/kind_objects.h"
#include "toolkit/pictures.h"

#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>

#include <algorithm>
#include <cmath>

FanCoilFace::FanCoilFace(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void FanCoilFace::touch()
{
    emit changed();
    refresh();
}

// Fetched at once rather than at the next polish: the tile shows its
// pictures in the frame it is made in, as an Image from this provider does.
void FanCoilFace::refresh()
{
    if (isComponentComplete())
        fetch();
}

void FanCoilFace::setItem(FanCoilObject *item)
{
    if (m_item == item)
        return;
    disconnect(m_updated);
    m_item = item;
    if (item)
        m_updated = connect(item, &ItemObject::updated, this, &FanCoilFace::follow);
    emit changed();
    follow();
}

void FanCoilFace::setCoolColor(const QColor &colour)
{
    if (m_cool == colour)
        return;
    m_cool = colour;
    touch();
}

void FanCoilFace::setHeatColor(const QColor &colour)
{
    if (m_heat == colour)
        return;
    m_heat = colour;
    touch();
}

void FanCoilFace::setFanColor(const QColor &colour)
{
    if (m_fan == colour)
        return;
    m_fan = colour;
    touch();
}

void FanCoilFace::setMirrored(bool mirrored)
{
    if (m_mirrored == mirrored)
        return;
    m_mirrored = mirrored;
    // Mirroring moves the boxes but changes neither the size nor the colours of the pictures, so a
    // repaint is enough.
    emit changed();
    update();
}

QString FanCoilFace::mode() const { return m_cooling ? QStringLiteral("snowflake") : QStringLiteral("sun"); }

// The state read once per report; the fan follows st as the fan tile's does.
void FanCoilFace::follow()
{
    const FanCoilState state = m_item ? m_item->state() : FanCoilState();
    const int power = m_item ? state.st : 0;
    const bool cooling = m_item && state.mode == 1;
    const int middle = m_item ? state.middle() : 25;
    // Compared before the fields below are overwritten; afterwards the old state is lost.
    const bool moved = power != m_power || cooling != m_cooling || middle != m_middle;
    const bool modeMoved = cooling != m_cooling;
    m_power = power;
    m_cooling = cooling;
    m_middle = middle;
    // Called for each report, even one that changes no field, and its result alone is enough to
    // emit stateChanged, which `turning` depends on.
    const bool turned = m_turn.follow(power, this, [this] {
        emit fanAngleChanged();
        update();
    });
    if (!moved && !turned)
        return;
    emit stateChanged();
    // Power and middle are not part of a picture request, so only a new mode needs another fetch.
    if (modeMoved)
        refresh();
}

void FanCoilFace::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    // The mode is there as the tile is made, not a frame later.
    fetch();
}

void FanCoilFace::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        refresh();
}

void FanCoilFace::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if ((change == ItemSceneChange && value.window) || (change == ItemVisibleHasChanged && value.boolValue))
        refresh();
}

// The largest square that fits a cell a quarter of the width wide and half the height high: a 200
// by 80 face gives min(50, 40) = 40.
double FanCoilFace::iconSize() const { return std::min(width() / 4, height() / 2); }

QRectF FanCoilFace::modeRect() const
{
    const double side = width() / 4;
    const double icon = iconSize();
    // Centres the icon in its quarter. At 200 by 80, side is 50 and icon 40, so x is 5, or 150 + 5
    // = 155 when mirrored.
    const double x = (m_mirrored ? width() - side : 0) + (side - icon) / 2;
    return {x, (height() / 2 - icon) / 2, icon, icon};
}

QRectF FanCoilFace::fanRect() const
{
    const QRectF mode = modeRect();
    return {mode.x(), height() / 2 + (height() / 2 - mode.height()) / 2, mode.width(), mode.height()};
}

void FanCoilFace::fetch()
{
    const bool was = ready();
    // Rounded up so that the picture is never smaller than twice the icon: an icon of 33.3 asks
    // for 67 pixels.
    const int pixels = int(std::ceil(iconSize() * 2));
    const Fetched wanted{pixels, m_cooling, m_cool.rgba(), m_heat.rgba(), m_fan.rgba()};
    // The first call always passes, as m_fetched starts with -1 pixels. Anything new that affects
    // the pictures must join Fetched, or its change would be skipped here.
    if (wanted == m_fetched)
        return;
    m_fetched = wanted;
    if (width() > 0 && height() > 0 && pixels > 0) {
        m_modeImage = Pictures::rendered(qmlEngine(this), QStringLiteral("symbol/") + mode(), m_cooling ? m_cool : m_heat, pixels);
        m_fanImage = Pictures::rendered(qmlEngine(this), QStringLiteral("AirConditionerFan"), m_fan, pixels);
    } else {
        // A face without area drops its pictures, so ready() turns false until it has a size
        // again.
        m_modeImage = {};
        m_fanImage = {};
    }
    update();
    // Emitted when readiness changes in either direction, not for each new picture.
    if (ready() != was)
        emit drawn();
}

void FanCoilFace::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_modeImage.isNull())
        painter->drawImage(modeRect(), m_modeImage);
    if (!m_fanImage.isNull()) {
        const QRectF box = fanRect();
        painter->save();
        // Moves the origin to the centre of the box, turns, and moves back, so the fan spins in
        // place instead of around the face's corner.
        painter->translate(box.center());
        painter->rotate(m_turn.angle());
        painter->translate(-box.center());
        painter->drawImage(box, m_fanImage);
        painter->restore();
    }
}
