/*
 * Computes where and how a firefly or burst particle looks from its index and the clock alone,
 * with no state kept between calls. Both functions draw fixed traits from magicJitter, where each
 * pair of multiplier and offset picks a trait, and then move them by time or progress. Changing a
 * pair therefore moves existing particles.
 */
#include "Features/Focus/Art/Magic.h"

#include "WrenCore/Focus/StableHash.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wren::Magic {

namespace {

/// u(a · i + b) with the seed computed in wrapping 64-bit arithmetic.
double magicJitter(std::uint64_t a, std::int64_t index, std::uint64_t b)
{
    // Unsigned arithmetic wraps for huge or negative indices, where signed overflow would be
    // undefined. For a = 7, index 2 and b = 1 the seed is 15.
    return StableHash::unit(static_cast<std::int64_t>(a * static_cast<std::uint64_t>(index) + b));
}

} // namespace

Firefly firefly(std::int64_t index, double t)
{
    if (!std::isfinite(t))
        t = 0;
    constexpr double twoPi = 2 * std::numbers::pi;
    const double speedX = 0.35 * magicJitter(7, index, 1) + 0.25;
    const double speedY = 0.4 * magicJitter(7, index, 2) + 0.3;
    const double phaseX = twoPi * magicJitter(3, index, 1);
    const double phaseY = twoPi * magicJitter(3, index, 2);
    const double phaseGlow = twoPi * magicJitter(3, index, 3);
    const double homeX = 144 * magicJitter(5, index, 1) - 72;
    const double homeY = 135 * magicJitter(5, index, 2) + 45;
    const double swayX = 22 * magicJitter(5, index, 3) + 14;
    const double swayY = 18 * magicJitter(5, index, 4) + 10;

    Firefly fly;
    // Home, sway and wobble can add up to 72 + 36 + 6 = 114, so the clamp does cut some paths at
    // the edge.
    fly.x = std::clamp(homeX + swayX * std::sin(phaseX + t * speedX) + 6 * std::sin(t * speedX * 1.7), -96.0, 96.0);
    fly.y = std::clamp(homeY + swayY * std::sin(phaseY + t * speedY), 12.0, 196.0);
    const double glow = std::max(std::sin(0.9 * t + phaseGlow), 0.0);
    fly.brightness = 0.75 * glow * glow * glow + 0.25;
    fly.size = 1.6 * magicJitter(11, index, 5) + 2.4;
    return fly;
}

BurstParticle burst(std::int64_t index, double progress)
{
    const double p = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    BurstParticle particle;
    // The remainder of a negative index is taken as its positive counterpart so the three shapes still cycle.
    const std::int64_t kind = ((index % 3) + 3) % 3;
    particle.shape = kind == 0 ? BurstShape::orb : kind == 1 ? BurstShape::star : BurstShape::leaf;
    const double drift = particle.shape == BurstShape::orb ? -30 * p : 26 * p * p;
    // Full until 0.55, then linear: p = 0.775 gives 0.225 / -0.45 + 1 = 0.5.
    particle.opacity = p < 0.55 ? 1.0 : std::max((p - 0.55) / -0.45 + 1, 0.0);
    const double rest = 1 - p;
    const double ease = 1 - rest * rest * rest;
    const double distance = 100 * magicJitter(13, index, 1) + 55;
    const double angle = static_cast<double>(index) * 2.399963;
    particle.x = ease * std::cos(angle) * distance;
    particle.y = ease * std::sin(angle) * distance * 0.8 + drift;
    // The sine swells to its peak near p = 0.417 and is back at about 0 from p = 0.833, which
    // leaves the base 0.35.
    particle.scale = (0.9 * std::sin(std::numbers::pi * std::min(1.2 * p, 1.0)) + 0.35) *
                     (0.6 * magicJitter(17, index, 2) + 0.7);
    particle.rotation = 31 * static_cast<double>(index) + p * (160 * magicJitter(19, index, 3) + 200);
    return particle;
}

} // namespace wren::Magic
