/*
 * Shares the measuring and text drawing that tiles need when they paint themselves. A TileLine
 * works in two steps: set() fits the text to its box and stores the font, and draw() only uses
 * what set() left, drawing nothing until a fit has succeeded.
 */
#include "qml/tile_drawing.h"

#include "qml/metrics.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <limits>

double tiledrawing::centred(double outer, double inner)
{
    const auto half = [](double side) { return int(std::trunc(side)) % 2 ? (side + 1) / 2 : side / 2; };
    return half(outer) - half(inner);
}

QString tiledrawing::oneDecimal(double value) { return QString::number(value == 0 ? 0.0 : value, 'f', 1); }

QRectF tiledrawing::fitted(const QRectF &box, const QSizeF &size)
{
    // An empty size has no shape to keep, so the whole box is used. Otherwise a 20 by 20 picture
    // in a 100 by 50 box becomes 50 by 50, starting 25 from the left.
    if (size.isEmpty())
        return box;
    const QSizeF fit = size.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.x() + (box.width() - fit.width()) / 2, box.y() + (box.height() - fit.height()) / 2, fit.width(),
            fit.height()};
}

bool TileLine::set(Metrics *metrics, const QString &text, const Style &style, const QRectF &box)
{
    // A size of 0 means the last fit failed, for want of metrics or of room, so the same input is
    // then tried again instead of being taken as unchanged.
    if (text == m_text && style == m_style && box == m_box && m_pixelSize > 0)
        return false;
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
    if (pixelSize > 0)
        m_font.setPixelSize(pixelSize);
    return true;
}

void TileLine::draw(QPainter *painter, const QColor &colour) const
{
    if (m_text.isEmpty() || m_pixelSize <= 0)
        return;
    QTextLayout layout(m_text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    // The line is given practically endless width so that its natural width can be read. Alignment
    // is therefore worked out by hand below: a 60 wide text centred in a 100 wide box starts 20
    // in.
    line.setLineWidth(std::numeric_limits<float>::max() / 4);
    layout.endLayout();
    const double width = line.naturalTextWidth();
    double x = m_box.x();
    if (m_style.alignment & Qt::AlignHCenter)
        x += (m_box.width() - width) / 2;
    else if (m_style.alignment & Qt::AlignRight)
        x += m_box.width() - width;
    double y = m_box.y();
    if (m_style.alignment & Qt::AlignVCenter)
        y += (m_box.height() - line.height()) / 2;
    else if (m_style.alignment & Qt::AlignBottom)
        y += m_box.height() - line.height();
    painter->setPen(colour);
    layout.draw(painter, QPointF(x, y));
}
