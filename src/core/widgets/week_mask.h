#pragma once
// The weekday mask of schedules and repeat rules (bit 0 Sunday ... bit 6
// Saturday) as the week view shows it: seven positions starting on Saturday.
// Bits above 6 are not days; they are shown as nothing and kept as they are.

#include <QList>

namespace WeekMask {

inline constexpr int kDays = 7;

// The mask bit of display position 0..6: Saturday (bit 6) first, then Sunday
// (bit 0) to Friday (bit 5). -1 outside 0..6.
int bitOfPosition(int position);

// Whether the day at a display position is in the mask (false outside 0..6).
bool isSelected(int mask, int position);

// The seven flags in display order.
QList<bool> flags(int mask);

// A press on a display position: with `editable` the day's bit flips and every
// other bit (the higher ones included) stays; without it, or outside 0..6, the
// mask is returned unchanged.
int press(int mask, int position, bool editable);

} // namespace WeekMask
