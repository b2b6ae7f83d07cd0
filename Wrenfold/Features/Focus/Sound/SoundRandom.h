#pragma once

#include <cstdint>

namespace wren {

/// The xorshift64* generator all sound synthesis draws from: inline and allocation-free for the audio
/// thread, and the same sequence for the same state on every machine. The state must never be 0.
struct SoundRandom
{
    std::uint64_t state = 0x9e3779b97f4a7c15ull;

    std::uint64_t next() noexcept
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545f4914f6cdd1dull;
    }

    /// The top 53 bits of `next()`, in [0, 1).
    double unit() noexcept { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    /// A white-noise value in [-1, 1).
    double white() noexcept { return 2.0 * unit() - 1.0; }

    bool operator==(const SoundRandom&) const = default;
};

} // namespace wren
