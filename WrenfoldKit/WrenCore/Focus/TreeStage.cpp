/*
 * Turns a session's progress into a stage, and progress or maturity into the weights a drawing
 * uses. The curves share no state: interpolate maps progress to maturity through its knots, and
 * the cluster, extras and bloom curves then take that maturity as input.
 */
#include "WrenCore/Focus/TreeStage.h"

#include "WrenCore/Focus/StableHash.h"

#include <cmath>
#include <cstdint>

namespace wren {

namespace {

/// Clamped to 0...1; NaN gives 0.
double unitClamped(double value)
{
    if (std::isnan(value) || value < 0)
        return 0.0;
    return value > 1 ? 1.0 : value;
}

double smoothstep(double t)
{
    // Expects t within 0 to 1, so callers clamp first; the slope is zero at both ends.
    return t * t * (3 - 2 * t);
}

} // namespace

QString TreeStage::name() const
{
    switch (m_value) {
    case seed:
        return QStringLiteral("Seed");
    case sprout:
        return QStringLiteral("Sprout");
    case young:
        return QStringLiteral("Young plant");
    case growing:
        return QStringLiteral("Growing");
    case grown:
        return QStringLiteral("Fully grown");
    }
    Q_UNREACHABLE();
    return {};
}

TreeStage TreeStage::forProgress(double progress)
{
    // At-least comparisons from the top, so NaN falls through to seed.
    if (progress >= starts[grown])
        return grown;
    if (progress >= starts[growing])
        return growing;
    if (progress >= starts[young])
        return young;
    if (progress >= starts[sprout])
        return sprout;
    return seed;
}

double TreeStage::representativeProgress() const
{
    switch (m_value) {
    case seed:
        return 0.0;
    case grown:
        return 1.0;
    case sprout:
    case young:
    case growing:
        break;
    }
    // Late in the stage, so a preview shows it well developed.
    return rangeStart() + (rangeEnd() - rangeStart()) * 0.85;
}

double TreeStage::fraction(double progress) const
{
    const double lo = rangeStart();
    const double hi = rangeEnd();
    if (!(lo < hi))
        return 1.0;
    // Progress outside the stage clamps to 0 or 1. Within growing, 0.7 gives (0.7 - 0.6) / 0.2 =
    // 0.5.
    return unitClamped((progress - lo) / (hi - lo));
}

double TreeStage::interpolate(double progress, std::span<const Knot> knots)
{
    if (knots.empty())
        return 0.0;
    if (progress <= knots.front().x)
        return knots.front().y;
    // The negated comparison is also true for NaN, which therefore never reaches the segment
    // search.
    if (!(progress < knots.back().x) || knots.size() == 1)
        return knots.back().y;
    for (size_t i = 1; i < knots.size(); ++i) {
        if (progress <= knots[i].x) {
            const Knot& a = knots[i - 1];
            const Knot& b = knots[i];
            // With the trunk knots, progress 0.7 gives 0.6 + 0.1 × 0.25 / 0.2 = 0.725.
            return a.y + (progress - a.x) * (b.y - a.y) / (b.x - a.x);
        }
    }
    return knots.back().y;
}

double TreeStage::clusterReveal(qint64 index, double maturity)
{
    if (maturity >= 1)
        return 1.0;
    // 13 × index + 5 wraps like the 64-bit arithmetic it stands for; signed overflow would be undefined.
    const auto hashInput = static_cast<std::int64_t>(static_cast<std::uint64_t>(index) * 13u + 5u);
    const double delay = index == 0 ? 0.0 : 0.5 * StableHash::unit(hashInput);
    // A delay of 0.3 at maturity 0.55 gives 2 × 0.25 = 0.5, which smoothstep leaves at 0.5.
    return smoothstep(unitClamped(2 * (maturity - delay)));
}

double TreeStage::extrasOpacity(double maturity)
{
    return unitClamped((maturity - 0.7) * 4);
}

double TreeStage::bloom(double maturity)
{
    return smoothstep(unitClamped(2 * (maturity - 0.25)));
}

} // namespace wren
