/*
 * Maps rows of values to item coordinates, joins them with a smooth curve and paints grid, fills
 * and outlines in that order. Each setter goes through assign(), which signals and schedules a
 * repaint only on a real change. paint() calls paintSeries() once per layer and series, and each
 * call computes the points afresh, so no geometry is kept between paints.
 */
#include "thermostat_plot.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

ThermostatPlot::ThermostatPlot(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

template <class T>
void ThermostatPlot::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
    update();
}

void ThermostatPlot::setTemperatures(const QList<qreal> &values) { assign(m_temperatures, values); }
void ThermostatPlot::setHumidities(const QList<qreal> &values) { assign(m_humidities, values); }
void ThermostatPlot::setTemperatureColor(const QColor &c) { assign(m_temperatureColor, c); }
void ThermostatPlot::setHumidityColor(const QColor &c) { assign(m_humidityColor, c); }
void ThermostatPlot::setGridColor(const QColor &c) { assign(m_gridColor, c); }
void ThermostatPlot::setLineWidth(qreal width) { assign(m_lineWidth, width); }
void ThermostatPlot::setXMin(qreal v) { assign(m_xMin, v); }
void ThermostatPlot::setXMax(qreal v) { assign(m_xMax, v); }
void ThermostatPlot::setYMin(qreal v) { assign(m_yMin, v); }
void ThermostatPlot::setYMax(qreal v) { assign(m_yMax, v); }
void ThermostatPlot::setYTicks(int ticks) { assign(m_yTicks, ticks); }
// Clamped before the comparison, so 1.2 on a fully grown plot changes nothing and repaints
// nothing.
void ThermostatPlot::setGrow(qreal grow) { assign(m_grow, std::clamp(grow, qreal(0), qreal(1))); }

QPainterPath ThermostatPlot::splineThrough(const QList<QPointF> &points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    const qsizetype n = points.size();
    // At either end the missing neighbour is replaced by the point itself, so the tangent there is
    // half the one adjoining segment.
    auto tangent = [&](qsizetype i) {
        const QPointF before = points[std::max<qsizetype>(0, i - 1)];
        const QPointF after = points[std::min(n - 1, i + 1)];
        return (after - before) * 0.5;
    };
    // A cubic piece's control points lie a third of the tangent from its ends. For (0,0), (10,6),
    // (20,0) the tangents at the first two are (5,3) and (10,0), so the first piece has controls
    // near (1.67,1) and (6.67,6). A single point adds no piece.
    for (qsizetype i = 0; i + 1 < n; ++i)
        path.cubicTo(points[i] + tangent(i) / 3, points[i + 1] - tangent(i + 1) / 3, points[i + 1]);
    return path;
}

QList<QPointF> ThermostatPlot::pointsOf(const QList<qreal> &values) const
{
    QList<QPointF> points;
    const qreal xSpan = m_xMax - m_xMin;
    const qreal ySpan = m_yMax - m_yMin;
    // An empty or reversed range would divide by zero or mirror the plot; with no points the
    // series is not drawn.
    if (xSpan <= 0 || ySpan <= 0)
        return points;
    points.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Growth scales the distance from yMin, not from zero: with yMin 18, a value of 24 at grow
        // 0.5 stands at 21.
        const qreal value = m_yMin + (values[i] - m_yMin) * m_grow;
        // Item y runs downwards, hence the subtraction. With xMin -0.5, xMax 1.5 and a width of
        // 200, rows 0 and 1 land at 50 and 150.
        points.append({(qreal(i) - m_xMin) / xSpan * width(), height() - (value - m_yMin) / ySpan * height()});
    }
    return points;
}

void ThermostatPlot::paintSeries(QPainter *painter, const QList<qreal> &values, const QColor &colour,
                                 Layer layer) const
{
    const QList<QPointF> points = pointsOf(values);
    if (points.isEmpty())
        return;
    if (points.size() == 1) {
        // One row has no curve: its point stands for it.
        if (layer == Layer::Outline) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(colour);
            painter->drawEllipse(points.first(), m_lineWidth, m_lineWidth);
        }
        return;
    }
    const QPainterPath curve = splineThrough(points);
    if (layer == Layer::Fill) {
        QPainterPath area = curve;
        area.lineTo(points.last().x(), height());
        area.lineTo(points.first().x(), height());
        area.closeSubpath();
        QColor fill = colour;
        fill.setAlphaF(colour.alphaF() * 0.3f);
        painter->fillPath(area, fill);
        return;
    }
    QPen pen(colour, m_lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->strokePath(curve, pen);
}

void ThermostatPlot::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Two ticks at least, as the spacing divides by m_yTicks - 1. At height 100, three ticks give
    // 99.5, 50.5 and 0.5.
    if (m_yTicks >= 2) {
        painter->setPen(QPen(m_gridColor, 1));
        for (int i = 0; i < m_yTicks; ++i) {
            // On the pixel's middle, the top and bottom lines inside the item.
            const qreal y = std::clamp(std::round(height() - height() * i / (m_yTicks - 1)) + 0.5, 0.5,
                                       height() - 0.5);
            painter->drawLine(QPointF(0, y), QPointF(width(), y));
        }
        painter->drawLine(QPointF(0.5, 0), QPointF(0.5, height()));
    }
    // Set after the grid, so it cuts only the series: rows outside the visible range and strokes
    // wider than the edge.
    painter->setClipRect(QRectF(0, 0, width(), height()));
    // Both fills first: an outline under the other series' fill would change its colour.
    for (const Layer layer : {Layer::Fill, Layer::Outline}) {
        paintSeries(painter, m_temperatures, m_temperatureColor, layer);
        paintSeries(painter, m_humidities, m_humidityColor, layer);
    }
}
