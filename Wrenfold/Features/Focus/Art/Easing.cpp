/*
 * Turns elapsed time into progress from 0 to 1, by Bézier timing curves or by a damped spring. The
 * curves are given as x and y over a shared parameter, so the parameter is first solved from x and
 * then put into y; the spring has a closed formula.
 */
#include "Features/Focus/Art/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wren::Easing {

namespace {

// The end point 0 drops out and the end point 1 leaves t³. With 0.42 and 0.58 at t = 0.5 this
// gives 0.1575 + 0.2175 + 0.125 = 0.5.
double bezierComponent(double p1, double p2, double t)
{
    // B(t) of a cubic with end points 0 and 1.
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

double bezierSlope(double p1, double p2, double t)
{
    const double u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

} // namespace

double cubicBezier(double x1, double y1, double x2, double y2, double x)
{
    if (!(x > 0))
        return 0.0;
    if (x >= 1)
        return 1.0;
    // Newton's method for the curve parameter whose x is `x`, bisection when the slope is too flat.
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double error = bezierComponent(x1, x2, t) - x;
        if (std::abs(error) < 1e-9)
            return bezierComponent(y1, y2, t);
        const double slope = bezierSlope(x1, x2, t);
        if (std::abs(slope) < 1e-6)
            break;
        t -= error / slope;
    }
    // Also reached when eight Newton steps were not enough. Halving relies on x rising with t, as
    // it does for x1 and x2 within 0...1.
    double lo = 0;
    double hi = 1;
    t = x;
    for (int i = 0; i < 60; ++i) {
        const double value = bezierComponent(x1, x2, t);
        if (std::abs(value - x) < 1e-9)
            break;
        (value < x ? lo : hi) = t;
        t = (lo + hi) / 2;
    }
    return bezierComponent(y1, y2, t);
}

double easeIn(double x)
{
    return cubicBezier(0.42, 0, 1, 1, x);
}

double easeOut(double x)
{
    return cubicBezier(0, 0, 0.58, 1, x);
}

double easeInOut(double x)
{
    return cubicBezier(0.42, 0, 0.58, 1, x);
}

double spring(double response, double dampingFraction, double elapsed)
{
    if (!(elapsed > 0))
        return 0.0;
    if (elapsed >= springSettleSeconds || !(response > 0))
        return 1.0;
    const double omega = 2 * std::numbers::pi / response;
    // Damping that is not finite counts as critical, negative damping as none.
    const double zeta = std::isfinite(dampingFraction) ? std::max(dampingFraction, 0.0) : 1.0;
    const double decay = std::exp(-zeta * omega * elapsed);
    if (zeta < 1) {
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        // The sine term makes the starting speed zero. With response 1 and ζ 0.5 the peak is about
        // 1.163, near 0.577 seconds.
        return 1 - decay * (std::cos(damped * elapsed) + zeta * omega / damped * std::sin(damped * elapsed));
    }
    // Critically damped (and, as an approximation, overdamped) springs.
    return 1 - decay * (1 + omega * elapsed);
}

} // namespace wren::Easing
