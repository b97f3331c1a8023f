#pragma once
// Where a region's marker sits on a floor plan. The plan is drawn scaled to
// fit its area with its aspect kept and centred; a region's x and y are
// fractions of the drawn plan's width and height from its top-left corner,
// and its marker is a square one tenth of the area's width wide.

#include <QRectF>
#include <QSizeF>

namespace region_placement {

// The plan as drawn inside an area (scaled to fit, centred). An empty plan
// or area gives an empty rectangle at the area's centre.
QRectF drawnPlan(const QSizeF &area, const QSizeF &plan);

// The marker of a region at (x, y) on a plan of pixel size `plan` drawn in
// `area`. x and y outside 0..1 (or not numbers) are clamped into the plan so a
// misplaced region stays reachable instead of leaving the screen.
QRectF marker(double x, double y, const QSizeF &area, const QSizeF &plan);

// The marker as the page draws it: moved back inside the drawn plan where it
// would reach past its right or bottom edge (a region placed at the plan's
// edge) and the plan is large enough to hold it, and in any case inside the
// area, so that no part of it lies beside the plan, under the bar beside it
// or off the window.
QRectF reachableMarker(double x, double y, const QSizeF &area, const QSizeF &plan);

} // namespace region_placement
