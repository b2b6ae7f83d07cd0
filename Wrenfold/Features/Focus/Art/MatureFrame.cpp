/*
 * Holds the stateless geometry that places mature plants on the ground line, moves their parts in
 * the wind and lets them droop. Heights count upward here, while the returned offsets and
 * transforms use painter coordinates with y downward.
 */
#include "Features/Focus/Art/MatureFrame.h"

#include "Features/Focus/Art/ArtTransform.h"

#include <algorithm>
#include <cmath>

namespace wren::MatureFrame {

QTransform groundTransform(const QRectF& box)
{
    const double side = std::min(box.width(), box.height()) / 200.0;
    QTransform ground = QTransform::fromScale(side * frameScale, side * frameScale);
    // Multiplying on the right applies the move after the scale, so the box position itself is not
    // scaled.
    ground *= QTransform::fromTranslate(box.center().x(), box.bottom());
    return ground;
}

double leanWeight(double y)
{
    // The negated test also catches NaN and keeps a negative base away from pow.
    if (!(y > 0))
        return 0;
    return std::pow(std::min(y, 200.0) / 170.0, 1.7);
}

QPointF sway(const WindSample& wind, double x, double y, double size, double seed)
{
    const QPointF flutter = wind.flutter(x, y, seed);
    const double k = std::max(1.15 - size / 150.0, 0.35);
    return {k * flutter.x() + wind.lean * leanWeight(y), k * flutter.y()};
}

double ramp(double m, double from, double to)
{
    const double span = to - from;
    // A zero span becomes a step at `to` instead of a division by zero.
    double u = span != 0 ? (m - from) / span : (m >= to ? 1.0 : 0.0);
    u = std::isnan(u) ? 0.0 : std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

QTransform wilt(double amount)
{
    const double a = std::isnan(amount) ? 0.0 : std::clamp(amount, 0.0, 1.0);
    if (a == 0)
        return {};
    return ArtTransform().offset(0, 10 * a).scale(1, 1 - 0.1 * a, {0, 0}).transform();
}

double wiltedHeight(double height, double amount)
{
    const double a = std::isnan(amount) ? 0.0 : std::clamp(amount, 0.0, 1.0);
    // Must mirror the order in wilt, move first and then squash: height 100 at amount 1 gives 90 ·
    // 0.9 = 81.
    return (height - 10 * a) * (1 - 0.1 * a);
}

} // namespace wren::MatureFrame
