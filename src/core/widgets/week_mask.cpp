/*
 * Maps Saturday-first display positions to mask bits; reading and flipping a day both go through
 * bitOfPosition.
 */
#include "widgets/week_mask.h"

namespace WeekMask {

int bitOfPosition(int position)
{
    if (position < 0 || position >= kDays)
        return -1;
    return position == 0 ? 6 : position - 1;
}

bool isSelected(int mask, int position)
{
    const int bit = bitOfPosition(position);
    return bit >= 0 && (mask >> bit) & 1;
}

QList<bool> flags(int mask)
{
    QList<bool> out;
    out.reserve(kDays);
    for (int p = 0; p < kDays; ++p)
        out.append(isSelected(mask, p));
    return out;
}

int press(int mask, int position, bool editable)
{
    const int bit = bitOfPosition(position);
    if (!editable || bit < 0)
        return mask;
    // Mask 1 pressed at position 0 flips bit 6 and gives 65; a second press gives 1 again.
    return mask ^ (1 << bit);
}

} // namespace WeekMask
