/*
 * Maps linear progress to eased progress and works out how long a run still lasts, treating NaN or
 * infinite progress as 0.
 */
#include "widgets/expand_motion.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace ExpandMotion {

double curve(double progress)
{
    static const QEasingCurve standard = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    const double t = std::clamp(std::isfinite(progress) ? progress : 0.0, 0.0, 1.0);
    if (t <= 0 || t >= 1)
        return t;
    return standard.valueForProgress(t);
}

int remainingMs(double progress, bool opening)
{
    const double t = std::clamp(std::isfinite(progress) ? progress : 0.0, 0.0, 1.0);
    // At progress 0.3, opening takes 500 * 0.7 = 350 ms and closing 500 * 0.3 = 150 ms.
    return int(std::lround(kDurationMs * (opening ? 1.0 - t : t)));
}

} // namespace ExpandMotion
