/*
 * Computes a tile's rocking angle from its progress through the cycle, by folding a bounce curve
 * back at kAmplitude.
 */
#include "widgets/tile_motion.h"

#include <algorithm>
#include <cmath>

namespace TileMotion {

double bounceOut(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    constexpr double n = 7.5625, d = 2.75;
    if (v < 1 / d)
        return n * v * v;
    if (v < 2 / d) {
        v -= 1.5 / d;
        return n * v * v + 0.75;
    }
    if (v < 2.5 / d) {
        v -= 2.25 / d;
        return n * v * v + 0.9375;
    }
    v -= 2.625 / d;
    return n * v * v + 0.984375;
}

// A bounceOut of 0.2 stays 0.2, 0.5 folds back to 0.1 and 1 gives -0.4.
double shake(double v) { return kAmplitude - std::abs(kAmplitude - bounceOut(v)); }

double angle(double v) { return kAmplitude * shake(v); }

} // namespace TileMotion
