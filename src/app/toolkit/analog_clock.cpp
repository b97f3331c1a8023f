/*
 * Paints an analog clock scaled to the item, with hour numbers, a digital readout and three hands.
 * The setters store a value and ask for a repaint; the clock has no timer here, so it moves only
 * when setTime is called. The angle methods give degrees clockwise from twelve, which paint() uses
 * directly as rotations.
 */
#include "toolkit/analog_clock.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

AnalogClock::AnalogClock(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

// An equal value returns early, sparing a repaint and a needless signal. Otherwise changed serves
// the bindings and update() schedules the paint.
#define CLOCK_SETTER(name, member, type)                                                                               \
    void AnalogClock::name(type v)                                                                                     \
    {                                                                                                                  \
        if (member == v)                                                                                               \
            return;                                                                                                    \
        member = v;                                                                                                    \
        emit changed();                                                                                                \
        update();                                                                                                      \
    }
CLOCK_SETTER(setTime, m_time, const QDateTime &)
CLOCK_SETTER(setDiscColor, m_disc, const QColor &)
CLOCK_SETTER(setFaceColor, m_face, const QColor &)
CLOCK_SETTER(setSecondColor, m_second, const QColor &)
CLOCK_SETTER(setReadoutColor, m_readout, const QColor &)
CLOCK_SETTER(setFontFamily, m_family, const QString &)
#undef CLOCK_SETTER

QString AnalogClock::readout() const
{
    return m_time.isValid() ? m_time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

double AnalogClock::hourAngle() const
{
    const QTime t = m_time.time();
    // 30 degrees an hour, plus the drift within it: 15:30:00 gives 3 * 30 + 30 * 0.5 = 105,
    // halfway between three and four.
    return (t.hour() % 12) * 30.0 + t.minute() * 0.5 + t.second() / 120.0;
}

double AnalogClock::minuteAngle() const
{
    const QTime t = m_time.time();
    // At 30 minutes and 15 seconds this is 180 + 1.5 = 181.5 degrees.
    return t.minute() * 6.0 + t.second() * 0.1;
}

double AnalogClock::secondAngle() const { return m_time.time().second() * 6.0; }

void AnalogClock::paint(QPainter *painter)
{
    // Half the shorter side, so the disc fits an item that isn't square; every size below is a
    // share of it.
    const double r = std::min(width(), height()) / 2;
    if (r <= 0)
        return;
    const QPointF c(width() / 2, height() / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_disc);
    painter->drawEllipse(c, r, r);

    // The hour numbers on a ring inside the rim.
    QFont font(m_family.isEmpty() ? painter->font().family() : m_family);
    font.setPixelSize(std::max(8, int(r * 0.16)));
    painter->setFont(font);
    painter->setPen(m_face);
    const double ring = r * 0.8;
    for (int h = 1; h <= 12; ++h) {
        const double a = h * 30.0 * M_PI / 180.0;
        // Sine goes with x and the cosine is subtracted from y because y grows downwards: with r =
        // 100, three o'clock lies 80 to the right of the centre and twelve lies 80 above it.
        const QPointF at(c.x() + ring * std::sin(a), c.y() - ring * std::cos(a));
        const QRectF box(at.x() - r * 0.15, at.y() - r * 0.12, r * 0.3, r * 0.24);
        painter->drawText(box, Qt::AlignCenter, QString::number(h));
    }
    // Without a valid time the face stays empty of hands; hour, minute and second would each read
    // -1.
    if (!m_time.isValid())
        return;

    // The readout under the centre.
    QFont small = font;
    small.setPixelSize(std::max(8, int(r * 0.14)));
    painter->setFont(small);
    painter->setPen(m_readout);
    painter->drawText(QRectF(c.x() - r * 0.5, c.y() + r * 0.22, r, r * 0.22), Qt::AlignCenter, readout());

    // Turns the painter about the centre and draws the hand straight up, with a short tail behind
    // the pivot. The save and restore keep one hand's rotation from adding to the next.
    auto hand = [&](double angle, double length, double widthPx, const QColor &colour) {
        painter->save();
        painter->translate(c);
        painter->rotate(angle);
        painter->setPen(QPen(colour, widthPx, Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(QPointF(0, r * 0.08), QPointF(0, -length));
        painter->restore();
    };
    hand(hourAngle(), r * 0.5, std::max(2.0, r * 0.05), m_face);
    hand(minuteAngle(), r * 0.72, std::max(1.5, r * 0.035), m_face);
    hand(secondAngle(), r * 0.8, std::max(1.0, r * 0.015), m_second);
    // Drawn last so that the cap covers the point where the hands cross.
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_second);
    painter->drawEllipse(c, r * 0.04, r * 0.04);
}
