#pragma once

#include <QPointF>

namespace wren {

/// The wind of one frame, handed to every part of a plant.
struct WindSample
{
    /// Seconds since 2001-01-01 UTC; also the phase of the flutter.
    double t = 0;
    /// 0 is calm (a plant that does not sway); the plant view makes 0...1.8.
    double strength = 0;
    /// The sway: degrees of tilt for the sprout, points of sideways shift for trunks and crowns.
    double lean = 0;

    /// The strength cap after the weather's scaling.
    static constexpr double maxStrength = 1.8;

    /// A still, upright frame.
    static WindSample calm() { return {}; }
    /// The live wind at `t` for a plant that sways: strength = min(windScale · Wind::strength(t), 1.8) (a
    /// negative or NaN product gives 0) and lean = (5·sin(1.15t + 0.6·sin 0.37t) + 5.5) · strength.
    static WindSample swaying(double t, double windScale);

    /// True when all three fields are finite.
    bool isFinite() const;

    /// The small flutter of a point at x (points right of the centre line) and y (points above the ground) for
    /// this frame; `seed` separates neighbouring leaves. Exactly (0, 0) when the strength is not positive.
    QPointF flutter(double x, double y, double seed) const;

    bool operator==(const WindSample&) const = default;
};

} // namespace wren
