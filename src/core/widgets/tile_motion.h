#pragma once
// The rocking of an item tile whose item already has a step in the scene being
// recorded: each 500 ms cycle the content turns about its centre by
// kAmplitude * shake(v) radians, v running 0..1, and jumps back upright.

namespace TileMotion {

constexpr int kPeriodMs = 500;
constexpr double kAmplitude = 0.3;

// The standard bounce-out easing curve on 0..1.
double bounceOut(double v);
// 0.3 - |0.3 - bounceOut(v)|: 0 at v = 0, at most 0.3, -0.4 at v = 1.
double shake(double v);
// The rotation in radians: kAmplitude * shake(v) (0 .. +0.09, down to -0.12).
double angle(double v);

} // namespace TileMotion
