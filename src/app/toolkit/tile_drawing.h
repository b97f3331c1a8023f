#pragma once
// What the drawn tiles (one C++ item instead of pictures, texts and
// animations) share: a value's line fitted to its box, the turning fan of
// the climate tiles, and where an anchor centres a box.

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantAnimation>

class Metrics;
class QPainter;

namespace tiledrawing {
// Where an anchor centres a box of `inner` in one of `outer` (on a whole
// pixel, as the anchors round).
double centred(double outer, double inner);
// A value to one decimal as the script's toFixed(1) gives it, but no "-0.0"
// for a zero of either sign.
QString oneDecimal(double value);
// Where an Image with PreserveAspectFit shows a picture of `size` in `box`.
QRectF fitted(const QRectF &box, const QSizeF &size);
// A picture painted once and then kept (in a cache, or by Qt Quick's image
// cache for the life of the process): the painted image without the paint
// engine QImage keeps for its next painter, which with its stroking buffers
// is as big as a small picture and never used again.
QImage withoutPainter(const QImage &painted);
} // namespace tiledrawing

// One line of a tile's value, as a Text of the same font would show it with
// its pixel size from Metrics.fitPixelSize(text, family, bold, box, maxPx,
// minPx): a page makes many tiles, and a Text with its bindings costs one
// more than the rest of the tile.
class TileLine
{
public:
    struct Style
    {
        QString family; // "" the application's font
        bool bold = false;
        int maxPx = 0;
        int minPx = 0;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        friend bool operator==(const Style &, const Style &) = default;
    };

    // Whether the line is another than it was.
    bool set(Metrics *metrics, const QString &text, const Style &style, const QRectF &box);
    void clear() { *this = {}; }
    QString text() const { return m_text; }
    QRectF box() const { return m_box; }
    int pixelSize() const { return m_pixelSize; }
    // Where the line's glyphs stand: its natural width and line height
    // placed in the box by the alignment (empty without a text).
    QRectF textRect() const;
    // Drawn as a Text draws it: one line, the box's alignment, the glyphs'
    // own widths (not the screen's hinted ones).
    void draw(QPainter *painter, const QColor &colour) const;

private:
    bool m_laidOut = false;
    const Metrics *m_metrics = nullptr;
    QString m_text;
    Style m_style;
    QRectF m_box;
    int m_pixelSize = 0;
    QFont m_font;
};

// A climate tile's fan, turning once a second while the unit runs: a report
// of 1 starts it from 0, one of 0 stops it where it is, any other leaves it.
// The animation is made the first time it turns, parented to the tile's item:
// most tiles of a page never turn.
class TileFan
{
public:
    bool turning() const { return m_turning; }
    double angle() const { return m_angle; }

    // Whether it started or stopped; `turned` is called (in `owner`'s
    // context) with every new angle, and once at the start.
    template <class Turned>
    bool follow(int power, QObject *owner, Turned turned)
    {
        if (power == 1 && !m_turning) {
            m_angle = 0;
            m_turning = true;
            if (!m_spin) {
                m_spin = new QVariantAnimation(owner);
                m_spin->setStartValue(0.0);
                m_spin->setEndValue(360.0);
                m_spin->setDuration(1000);
                m_spin->setLoopCount(-1);
                QObject::connect(m_spin, &QVariantAnimation::valueChanged, owner, [this, turned](const QVariant &v) {
                    m_angle = v.toDouble();
                    turned();
                });
            }
            m_spin->start();
            turned();
            return true;
        }
        if (power == 0 && m_turning) {
            m_turning = false;
            if (m_spin)
                m_spin->stop();
            return true;
        }
        return false;
    }

private:
    bool m_turning = false;
    double m_angle = 0;
    QPointer<QVariantAnimation> m_spin;
};
