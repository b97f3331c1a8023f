/*
 * Places pictures and single text lines for tiles that paint themselves. TileLine::set measures a
 * text and stores the font and pixel size; textRect and draw each rebuild the same layout from
 * that state, so the reported rectangle matches the painted glyphs. A pixel size of 0 marks a line
 * with nothing to show.
 */
#include "toolkit/tile_drawing.h"

#include "toolkit/metrics.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <limits>

// Each side is halved on its own, an odd one rounded up: 24 around 7 gives 12 - 4 = 8, where plain
// halving gives 8.5.
double tiledrawing::centred(double outer, double inner)
{
    const auto half = [](double side) { return int(std::trunc(side)) % 2 ? (side + 1) / 2 : side / 2; };
    return half(outer) - half(inner);
}

// -0.0 compares equal to 0, so the test swaps it for a positive zero before formatting.
QString tiledrawing::oneDecimal(double value) { return QString::number(value == 0 ? 0.0 : value, 'f', 1); }

QRectF tiledrawing::fitted(const QRectF &box, const QSizeF &size)
{
    // An empty size has no ratio to keep. Otherwise 200 x 100 in a 100 x 100 box becomes 100 x 50,
    // moved down by 25.
    if (size.isEmpty())
        return box;
    const QSizeF fit = size.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.x() + (box.width() - fit.width()) / 2, box.y() + (box.height() - fit.height()) / 2, fit.width(),
            fit.height()};
}

QImage tiledrawing::withoutPainter(const QImage &painted)
{
    // A copy is new image data: the engine goes with the painted one.
    QImage copy = painted.copy();
    copy.setDevicePixelRatio(painted.devicePixelRatio());
    return copy;
}

bool TileLine::set(Metrics *metrics, const QString &text, const Style &style, const QRectF &box)
{
    // Without m_laidOut, a first call with default arguments would match the empty members and
    // count as no change.
    if (m_laidOut && metrics == m_metrics && text == m_text && style == m_style && box == m_box)
        return false;
    m_laidOut = true;
    m_metrics = metrics;
    const int pixelSize = metrics && box.width() > 0 && box.height() > 0
                              ? metrics->fitPixelSize(text, style.family, style.bold, box.width(), box.height(),
                                                      style.maxPx, style.minPx)
                              : 0;
    m_text = text;
    m_style = style;
    m_box = box;
    m_pixelSize = pixelSize;
    // The font a Text of that family gets: the application's, as the fitting
    // measured it.
    m_font = QGuiApplication::font();
    if (!style.family.isEmpty())
        m_font.setFamily(style.family);
    m_font.setBold(style.bold);
    // QFont rejects a pixel size of 0 or less with a warning.
    if (pixelSize > 0)
        m_font.setPixelSize(pixelSize);
    return true;
}

namespace {
// The line laid out as a Text lays out one line: the glyphs' own widths,
// no wrapping.
bool layOutLine(QTextLayout &layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The width is practically unlimited, so the line keeps its natural width and alignedLine does
    // the aligning.
    if (line.isValid())
        line.setLineWidth(std::numeric_limits<float>::max() / 4);
    layout.endLayout();
    return line.isValid();
}

// Left and top are the fallback. A text wider than the box sticks out: 120 centred in 100 starts
// at x - 10.
QRectF alignedLine(const QRectF &box, Qt::Alignment alignment, double width, double height)
{
    double x = box.x();
    if (alignment & Qt::AlignHCenter)
        x += (box.width() - width) / 2;
    else if (alignment & Qt::AlignRight)
        x += box.width() - width;
    double y = box.y();
    if (alignment & Qt::AlignVCenter)
        y += (box.height() - height) / 2;
    else if (alignment & Qt::AlignBottom)
        y += box.height() - height;
    return {x, y, width, height};
}
} // namespace

QRectF TileLine::textRect() const
{
    if (m_text.isEmpty() || m_pixelSize <= 0)
        return {};
    QTextLayout layout(m_text, m_font);
    if (!layOutLine(layout))
        return {};
    const QTextLine line = layout.lineAt(0);
    return alignedLine(m_box, m_style.alignment, line.naturalTextWidth(), line.height());
}

void TileLine::draw(QPainter *painter, const QColor &colour) const
{
    if (m_text.isEmpty() || m_pixelSize <= 0)
        return;
    QTextLayout layout(m_text, m_font);
    if (!layOutLine(layout))
        return;
    const QTextLine line = layout.lineAt(0);
    painter->setPen(colour);
    layout.draw(painter, alignedLine(m_box, m_style.alignment, line.naturalTextWidth(), line.height()).topLeft());
}
