/*
 * Finds the pixel size at which one line of text fits a box by having
 * PublicFunction::fittingPixelSize probe sizes through a measuring callback, then keeps the answer
 * in a hash keyed by all the inputs.
 */
#include "qml/metrics.h"

#include "classes/public_function.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

int Metrics::fitPixelSize(const QString &text, const QString &family, bool bold, qreal width, qreal height,
                          int maxPx, int minPx)
{
    const FitKey key{text, family, bold, width, height, maxPx, minPx};
    if (const auto found = fitted_.constFind(key); found != fitted_.constEnd())
        return *found;
    QFont font = QGuiApplication::font();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setBold(bold);
    const int px = PublicFunction::fittingPixelSize(width, height, minPx, maxPx, [&](int size) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        return QSizeF(metrics.horizontalAdvance(text), metrics.height());
    });
    // Bounded: the keys are the few values and boxes the tiles show.
    if (fitted_.size() > 4096)
        fitted_.clear();
    // The size test comes before this insert, so the table peaks at 4097 entries and the next new
    // key empties it whole.
    fitted_.insert(key, px);
    return px;
}
