/*
 * Turns a region's fractional position into a rectangle in area coordinates, in three layers: the
 * plan's scaled rectangle, the marker placed from it, and the marker shifted to fit. Each layer
 * calls the one before it and nothing is stored. The last step moves the square but keeps its
 * size.
 */
#include "views/building/region_placement.h"

#include <algorithm>
#include <cmath>

namespace region_placement {
namespace {
double unit(double v)
{
    // std::clamp would hand a NaN back unchanged, so it is caught first; an infinite value also
    // becomes 0, not 1.
    if (!std::isfinite(v))
        return 0.0;
    return std::clamp(v, 0.0, 1.0);
}
} // namespace

QRectF drawnPlan(const QSizeF &area, const QSizeF &plan)
{
    const double W = area.width(), H = area.height();
    const double w = plan.width(), h = plan.height();
    if (!(W > 0) || !(H > 0) || !(w > 0) || !(h > 0))
        return QRectF(std::max(W, 0.0) / 2, std::max(H, 0.0) / 2, 0, 0);
    // The smaller ratio fits both sides: an 800 x 400 plan in a 400 x 300 area gives 0.5, drawn
    // 400 x 200 at (0, 50).
    const double s = std::min(W / w, H / h);
    return QRectF((W - w * s) / 2, (H - h * s) / 2, w * s, h * s);
}

QRectF marker(double x, double y, const QSizeF &area, const QSizeF &plan)
{
    const QRectF drawn = drawnPlan(area, plan);
    const double side = std::max(area.width(), 0.0) * 0.1;
    return QRectF(drawn.left() + unit(x) * drawn.width(), drawn.top() + unit(y) * drawn.height(), side,
                  side);
}

QRectF reachableMarker(double x, double y, const QSizeF &area, const QSizeF &plan)
{
    QRectF m = marker(x, y, area, plan);
    // Into the plan first, along each side the plan is wide enough for: a
    // region at the plan's right edge lay beside a narrow plan, off it.
    const QRectF drawn = drawnPlan(area, plan);
    // The test also keeps std::clamp's bounds in order. With that plan, x = 1 puts the 40 wide
    // marker at 400 and this moves it to 360.
    if (drawn.width() >= m.width())
        m.moveLeft(std::clamp(m.left(), drawn.left(), drawn.right() - m.width()));
    if (drawn.height() >= m.height())
        m.moveTop(std::clamp(m.top(), drawn.top(), drawn.bottom() - m.height()));
    const double W = std::max(area.width(), 0.0), H = std::max(area.height(), 0.0);
    // Taking the maximum last pins a marker larger than the area to 0, its left or top edge
    // showing.
    m.moveLeft(std::max(0.0, std::min(m.left(), W - m.width())));
    m.moveTop(std::max(0.0, std::min(m.top(), H - m.height())));
    return m;
}

} // namespace region_placement
