/*
 * Encodes text into a square grid of QR modules with libqrencode and paints it. Setting the text
 * encodes at once and keeps the grid, so a colour change or a repaint reuses it.
 */
#include "toolkit/qr_code_item.h"

#include <QPainter>

#include <cmath>

#include <qrencode.h>

QrCodeItem::QrCodeItem(QQuickItem *parent) : QQuickPaintedItem(parent) {}

std::vector<bool> QrCodeItem::encode(const QString &text, int &size)
{
    size = 0;
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty())
        return {};
    // Version 0 lets the library pick the smallest symbol that fits the text.
    QRcode *code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    if (!code)
        return {};
    std::vector<bool> out(std::size_t(code->width) * std::size_t(code->width));
    // Only the lowest bit of each byte says whether the module is dark; the higher bits are the
    // library's own flags.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = (code->data[i] & 1) != 0;
    size = code->width;
    QRcode_free(code);
    return out;
}

void QrCodeItem::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Modules and size are replaced before the signal, which also announces `modules`.
    m_modules = encode(text, m_size);
    emit textChanged();
    update();
}

void QrCodeItem::setColor(const QColor &c)
{
    if (c == m_color)
        return;
    m_color = c;
    emit colorChanged();
    update();
}

void QrCodeItem::setBackground(const QColor &c)
{
    if (c == m_background)
        return;
    m_background = c;
    emit backgroundChanged();
    update();
}

bool QrCodeItem::dark(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_size || y >= m_size)
        return false;
    return m_modules[std::size_t(y) * std::size_t(m_size) + std::size_t(x)];
}

void QrCodeItem::paint(QPainter *painter)
{
    const qreal side = qMin(width(), height());
    painter->fillRect(QRectF(0, 0, side, side), m_background);
    if (m_size == 0)
        return;
    // Whole pixels a module where the item is large enough: modules of
    // unequal width, or seams between them, make a reader miss the timing
    // rows. What is left over widens the quiet zone, the code stays centred.
    const int span = m_size + 2 * quietZone;
    // With 25 modules the span is 33: a side of 200 gives cells of 6 and an origin of 25, just
    // over the 24 the quiet zone needs. Below 33 the cells become fractional so that the code
    // still fits.
    const qreal cell = side >= span ? qreal(int(side / span)) : side / span;
    const qreal origin = side >= span ? std::floor((side - cell * m_size) / 2) : (side - cell * m_size) / 2;
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x)
            if (dark(x, y))
                painter->drawRect(QRectF(origin + x * cell, origin + y * cell, cell, cell));
}
