#pragma once

#include <array>
#include <cstddef>

namespace wren {

namespace MiniReverbLines {

/// The highest sample rate the fixed buffer holds; a higher one is a programming error.
inline constexpr double maxSampleRate = 96000.0;

/// Line lengths at 44100 Hz: combs 0 to 3, then all-passes 4 and 5.
inline constexpr std::array<int, 6> baseLengths = {1116, 1188, 1277, 1356, 556, 441};

/// The length of one line at `sampleRate`: scaled, truncated, never below 8.
constexpr int length(int base, double sampleRate) noexcept
{
    const double scaled = double(base) * (sampleRate / 44100.0);
    if (!(scaled >= 8.0)) // also NaN
        return 8;
    return int(scaled);
}

/// All six lines together at the highest rate.
constexpr std::size_t capacity() noexcept
{
    std::size_t total = 0;
    for (int base : baseLengths)
        total += std::size_t(length(base, maxSampleRate));
    return total;
}

} // namespace MiniReverbLines

/// A small mono reverb: four low-pass-feedback combs in parallel into two all-passes in series (the first
/// half of the classic Freeverb layout). All six delay lines share one fixed buffer sized for the highest
/// supported rate, so building or resetting one never allocates.
class MiniReverb
{
public:
    static constexpr std::size_t capacity = MiniReverbLines::capacity();

    MiniReverb(double sampleRate, double feedback, double damping) noexcept;

    /// Exactly the state of `MiniReverb(sampleRate, feedback, damping)`, in place.
    void reset(double sampleRate, double feedback, double damping) noexcept;

    /// One input sample in, one reverberated sample out.
    double process(double x) noexcept;

    /// The samples all six lines use together.
    int size() const noexcept { return m_offsets[5] + m_lengths[5]; }
    int lineLength(int line) const noexcept { return m_lengths[std::size_t(line)]; }

private:
    std::array<double, capacity> m_buffer{};
    std::array<int, 6> m_lengths{};
    std::array<int, 6> m_offsets{};
    std::array<int, 6> m_positions{};
    std::array<double, 4> m_damped{};
    double m_feedback = 0.0;
    double m_damping = 0.0;
};

} // namespace wren
