#include "toolkit/metrics.h"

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
    const auto measure = [&](int size) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        return QSizeF(metrics.horizontalAdvance(text), metrics.height());
    };
    int px = PublicFunction::fittingPixelSize(width, height, minPx, maxPx, measure);
    // A value never runs over its neighbours: where even the smallest size
    // meant to be read does not fit (a cell on the plan of a small window),
    // it shrinks further.
    if (width > 0 && height > 0 && px > 1) {
        const QSizeF line = measure(px);
        if (line.width() > width || line.height() > height)
            px = PublicFunction::fittingPixelSize(width, height, 1, px, measure);
    }
    // Bounded: the keys are the few values and boxes the tiles show.
    if (fitted_.size() > 4096)
        fitted_.clear();
    fitted_.insert(key, px);
    return px;
}
