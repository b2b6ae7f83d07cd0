#pragma once

#include <cstdint>

namespace wren {

/// One firefly of the fireflies drawing at a moment.
struct Firefly
{
    /// Points right of the drawing's vertical centre line, −96...96.
    double x = 0;
    /// Points above the drawing's bottom edge, 12...196.
    double y = 0;
    /// Glow strength, 0.25...1.
    double brightness = 0;
    /// The size unit, 2.4...4: the halo's radius is 3.4 · size, the core's 0.45 · size.
    double size = 0;

    bool operator==(const Firefly&) const = default;
};

enum class BurstShape : std::uint8_t {
    star = 0,
    leaf = 1,
    orb = 2,
};

/// One particle of the legendary celebration at a progress.
struct BurstParticle
{
    /// Points from the burst centre, x right and y down.
    double x = 0;
    double y = 0;
    /// Size factor of the particle's shape.
    double scale = 0;
    /// 0...1; callers skip a particle at or below 0.01 (the fade ends at about 1e-16, not 0).
    double opacity = 0;
    /// Degrees clockwise.
    double rotation = 0;
    BurstShape shape = BurstShape::orb;

    bool operator==(const BurstParticle&) const = default;
};

/// The particles that are placed by a pure function of their index and the time or progress, so a frame can be
/// drawn from the clock alone and looks the same on every run. All jitter comes from `StableHash::unit`.
namespace Magic {

inline constexpr int maxFireflies = 14;
inline constexpr int burstParticleCount = 36;

/// Firefly `index` at `t` seconds: a slow wander about its own home point with a quick sideways wobble, pulsing
/// on a cycle of about 7 s. A time that is not finite reads as 0.
Firefly firefly(std::int64_t index, double t);

/// Particle `index` of the legendary burst at `progress`, clamped to 0...1 (NaN reads 0): orbs (index mod 3 = 0)
/// rise, stars (1) and leaves (2) fall, all spread on an ease-out cubic along the golden angle and fade out after
/// 55 %.
BurstParticle burst(std::int64_t index, double progress);

} // namespace Magic

} // namespace wren
