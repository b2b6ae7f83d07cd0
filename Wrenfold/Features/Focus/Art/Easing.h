#pragma once

namespace wren::Easing {

/// The timing curve cubic-bezier(x1, y1, x2, y2) at time fraction `x` (clamped to 0...1; NaN gives 0).
double cubicBezier(double x1, double y1, double x2, double y2, double x);

/// The three standard curves: (0.42, 0, 1, 1), (0, 0, 0.58, 1) and (0.42, 0, 0.58, 1).
double easeIn(double x);
double easeOut(double x);
double easeInOut(double x);

/// A spring animation is treated as finished, and lands exactly on its target, this many seconds after it starts.
inline constexpr double springSettleSeconds = 1.5;

/// How far a spring with `response` seconds (ω₀ = 2π / response) and `dampingFraction` (ζ, below 1 overshoots)
/// has moved from 0 toward 1 after `elapsed` seconds, starting at rest: 0 before it starts, exactly 1 from
/// `springSettleSeconds` on. Values above 1 are its overshoot.
double spring(double response, double dampingFraction, double elapsed);

} // namespace wren::Easing
