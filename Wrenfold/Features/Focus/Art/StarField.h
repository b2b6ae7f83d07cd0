#pragma once

#include <array>
#include <cstdint>

namespace wren::StarField {

/// One star: its bounding square's top-left corner at (x·W, y·H) and its radius in points.
struct Star
{
    double x = 0;
    double y = 0;
    double r = 0;
};

inline constexpr int starCount = 40;

/// Every garden's 40 stars: x in 0...1, y in 0...0.55, r in 0.6...1.6, from a generator seeded with 7. Built on
/// first use and kept for the whole run.
const std::array<Star, starCount>& stars();

/// The stars' generator: a 64-bit linear congruential generator whose uniform values in a closed range come from
/// 53-bit draws with rejection, so every build places the stars alike.
class Generator
{
public:
    explicit Generator(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    /// A value in [lo, hi]; the largest draw gives `hi` exactly.
    double uniform(double lo, double hi);

private:
    std::uint64_t m_state;
};

} // namespace wren::StarField
