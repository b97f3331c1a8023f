#pragma once
// How an expandable section opens and closes: a 500 ms run of a linear
// progress 0..1 (0 closed, 1 open) seen through the standard easing curve,
// cubic (0.4, 0.0, 0.2, 1.0). A run that turns round midway starts from where
// the progress is, so it takes only the time that is left of the way.

namespace ExpandMotion {

inline constexpr int kDurationMs = 500;

// The shown fraction of the content's height at a linear progress 0..1.
double curve(double progress);
// How long a run from `progress` towards open (or closed) takes.
int remainingMs(double progress, bool opening);

} // namespace ExpandMotion
