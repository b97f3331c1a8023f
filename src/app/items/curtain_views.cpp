/*
 * Draws a shutter's tile from a snapshot of the curtain's state. follow() takes the snapshot,
 * chooses the names of picture and arrow and sets the glide going; fetch() turns the names into
 * images, and paint() lays the shade between them. While gliding, the animation changes only the
 * closed part and asks for a repaint, so neither the state nor the images are read again.
 */
#include "items/curtain_views.h"

#include "models/item_type.h"
#include "items/kind_views.h"
#include "toolkit/pictures.h"
#include "toolkit/tile_drawing.h"

#include <QPainter>
#include <QQmlEngine>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {
// The shades' opacity over the picture.
constexpr double kShadeOpacity = 0.45;
} // namespace

CurtainFace::CurtainFace(QQuickItem *parent) : DrawnFace(parent) {}

CurtainObject *CurtainFace::item() const { return m_item; }

void CurtainFace::setItem(CurtainObject *item)
{
    if (m_item == item)
        return;
    m_item = item;
    watch(item);
}

// Mirroring moves the arrow to the other corner and may flip it, both done while painting, so a
// repaint is enough and no image is fetched.
void CurtainFace::setMirrored(bool mirrored)
{
    if (m_mirrored == mirrored)
        return;
    m_mirrored = mirrored;
    emit changed();
    update();
}

void CurtainFace::setCovered(bool covered)
{
    if (m_covered == covered)
        return;
    m_covered = covered;
    emit changed();
    update();
}

// False until the first travel creates the animation, and also when a step of no length made the
// shade jump.
bool CurtainFace::gliding() const { return m_glide && m_glide->state() == QAbstractAnimation::Running; }

// Frames count from 1: of five, frame 1 gives 0, frame 3 gives 0.5 and frame 5 gives 1. Without an
// item or with fewer than two frames the part is 1, which also avoids a division by zero.
double CurtainFace::partOf(int frame) const
{
    return !m_item || m_state.frameCount < 2 ? 1 : double(frame - 1) / (m_state.frameCount - 1);
}

void CurtainFace::setClosedPart(double part)
{
    if (m_closedPart == part)
        return;
    m_closedPart = part;
    emit closedPartChanged();
    update();
}

// The state read once per report. A motion glides the shade from where it
// stands to the next picture's over one step period; at rest it matches the
// picture.
void CurtainFace::follow()
{
    m_state = m_item ? m_item->state() : CurtainState();
    m_animated = m_item && m_state.axisName == QLatin1String("horizontal_door");
    m_vertical = m_item && m_state.vertical;
    // The door keeps one fixed picture whatever its frame.
    m_picture = !m_item ? KindViews::pictureFor(ItemTypes::Curtain, false)
                        : m_animated ? QStringLiteral("Door_H_1") : m_state.picture();
    const bool moving = m_item && m_state.moving;
    // While moving, any state other than 2 shows the closing arrow.
    const bool opening = m_state.state == 2;
    m_motion = !moving ? QString()
               : m_vertical ? (opening ? QStringLiteral("arrowUp") : QStringLiteral("arrowDown"))
                            : (opening ? QStringLiteral("arrowBack") : QStringLiteral("arrowForward"));
    // Stopped first, or a glide under way could overwrite the place that a report at rest sets
    // below.
    if (m_glide)
        m_glide->stop();
    if (moving && !m_animated) {
        m_glideTo = partOf(m_state.nextFrame);
        m_glideMs = std::max(0, m_state.stepMs);
        if (!m_glide) {
            m_glide = new QVariantAnimation(this);
            connect(m_glide, &QVariantAnimation::valueChanged, this,
                    [this](const QVariant &value) { setClosedPart(value.toDouble()); });
        }
        // Starts where the shade stands, not at the current frame's place, so a report in
        // mid-glide causes no jump: caught at 0.4 with the next picture at 0.5, it runs from 0.4
        // to 0.5.
        m_glide->setStartValue(m_closedPart);
        m_glide->setEndValue(m_glideTo);
        m_glide->setDuration(m_glideMs);
        if (m_glideMs > 0)
            m_glide->start();
        else
            setClosedPart(m_glideTo);
    } else {
        // A moving door comes here too, but its part is never painted.
        setClosedPart(partOf(m_item ? m_state.frame : 1));
    }
    // Sent once all fields are set, so bindings read values that belong to one report.
    emit stateChanged();
    refresh();
    update();
}

// A tile of 120 by 100 leaves 100 by 80, so the square's side is 80 * 0.9 = 72.
QRectF CurtainFace::pictureRect() const
{
    const double side = std::min(width() - 20, height() - 20) * 0.9;
    return {tiledrawing::centred(width(), side), tiledrawing::centred(height(), side), side, side};
}

QRectF CurtainFace::motionRect() const
{
    const double size = m_metrics ? m_metrics->iconSmall : 0;
    return {m_mirrored ? 0 : width() - size, height() - size, size, size};
}

void CurtainFace::fetch()
{
    const QRectF box = pictureRect();
    // A tile under 20 in either direction gives a negative side; it counts as 0 pixels and no
    // picture is rendered.
    const int pixels = box.width() > 0 ? int(std::ceil(box.width() * 2)) : 0;
    const int motionPixels = int(std::ceil(motionRect().width() * 2));
    const QColor colour = m_theme ? m_theme->textColor() : QColor();
    // Set before the early return because the shade's colour is not part of the comparison.
    m_shade = m_theme ? m_theme->muted() : QColor();
    const Fetched wanted{m_picture, m_motion, pixels, motionPixels, colour.rgba()};
    // Rendering is skipped unless a name, a size or the text colour differs from the last fetch.
    if (wanted == m_fetched)
        return;
    m_fetched = wanted;
    QQmlEngine *engine = qmlEngine(this);
    // Without a theme, a size or a name the image stays null, and paint() passes over it.
    m_pictureImage = m_theme && pixels > 0 && !m_picture.isEmpty()
                         ? Pictures::rendered(engine, Pictures::iconPath(m_picture), colour, pixels)
                         : QImage();
    m_motionImage = m_theme && motionPixels > 0 && !m_motion.isEmpty()
                        ? Pictures::rendered(engine, QStringLiteral("symbol/") + m_motion, colour, motionPixels)
                        : QImage();
    update();
}

void CurtainFace::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = pictureRect();
    if (!m_covered && !m_pictureImage.isNull())
        painter->drawImage(tiledrawing::fitted(box, m_pictureImage.size()), m_pictureImage);
    if (!m_animated && m_item && m_shade.isValid()) {
        painter->save();
        painter->setOpacity(kShadeOpacity);
        if (m_vertical) {
            painter->fillRect(QRectF(box.x(), box.y(), box.width(), box.height() * m_closedPart), m_shade);
        } else {
            // Each side takes half the closed part: a box 72 wide at 0.5 gets 18 on either side
            // and 36 open between. At 1 the two meet in the middle.
            const double w = box.width() / 2 * m_closedPart;
            painter->fillRect(QRectF(box.x(), box.y(), w, box.height()), m_shade);
            painter->fillRect(QRectF(box.x() + box.width() - w, box.y(), w, box.height()), m_shade);
        }
        painter->restore();
    }
    if (!m_motionImage.isNull()) {
        const QRectF arrow = tiledrawing::fitted(motionRect(), m_motionImage.size());
        painter->save();
        // The reading direction's arrows turn round in a right-to-left layout.
        if (m_mirrored && (m_motion == QLatin1String("arrowBack") || m_motion == QLatin1String("arrowForward"))) {
            // Together these map x to twice the centre less x, which flips the arrow within its
            // own box: from 0 to 24, the left edge lands on 24.
            painter->translate(arrow.center().x() * 2, 0);
            painter->scale(-1, 1);
        }
        painter->drawImage(arrow, m_motionImage);
        painter->restore();
    }
}
