#pragma once

#include <cstdint>

namespace wren::StableHash {

/// A repeatable pseudo-random fraction in [0, 1) for `seed`: the first SplitMix64 output, top 53 bits. The
/// drawings use it for jitter that must be identical on every frame, run and machine, so the steps are fixed
/// and use unsigned 64-bit arithmetic only (wrap-around is defined; a negative seed is its bit pattern).
constexpr double unit(std::int64_t seed) noexcept
{
    std::uint64_t z = static_cast<std::uint64_t>(seed) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z = z ^ (z >> 31);
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

} // namespace wren::StableHash
