/*
 * Scatters the stars by drawing x, y and radius for one star after another from a single seeded
 * generator, so adding or reordering draws moves every later star.
 */
#include "Features/Focus/Art/StarField.h"

#include <cmath>

namespace wren::StarField {

std::uint64_t Generator::next()
{
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return m_state;
}

double Generator::uniform(double lo, double hi)
{
    // Multiply-shift over 2^53 + 1 outcomes (0...2^53), rejecting the low products that would bias them.
    constexpr std::uint64_t outcomes = (std::uint64_t(1) << 53) + 1;
    // This is 2^64 mod `outcomes`: 2^64 = 2048 · (2^53 + 1) - 2048, which leaves 2^53 - 2047. With
    // those low products refused, each outcome comes from exactly 2047 values of `next`.
    constexpr std::uint64_t rejectBelow = (std::uint64_t(1) << 53) - 2047;
    unsigned __int128 product = static_cast<unsigned __int128>(next()) * outcomes;
    while (static_cast<std::uint64_t>(product) < rejectBelow)
        product = static_cast<unsigned __int128>(next()) * outcomes;
    const auto k = static_cast<std::uint64_t>(product >> 64);
    const double u = std::ldexp(static_cast<double>(k), -53);
    return u * (hi - lo) + lo;
}

const std::array<Star, starCount>& stars()
{
    static const std::array<Star, starCount> field = [] {
        std::array<Star, starCount> made{};
        Generator generator(7);
        for (Star& star : made) {
            star.x = generator.uniform(0, 1);
            star.y = generator.uniform(0, 0.55);
            star.r = generator.uniform(0.6, 1.6);
        }
        return made;
    }();
    return field;
}

} // namespace wren::StarField
