#pragma once

#include "Features/Focus/Sound/GainRamp.h"
#include "Features/Focus/Sound/SoundGenerator.h"
#include "Features/Focus/Sound/Soundscape.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace wren {

/// Renders the generated background sound on the audio thread. The main thread steers it only through relaxed
/// atomic stores (target gain, ramp step, master gain, soundscape index, next seed); the render thread alone
/// owns the generator and the ramp, and never allocates, locks or waits.
class SoundRenderer
{
public:
    static constexpr double sampleRate = 44100.0;

    /// Silent, with the generator for `scape` seeded from the system random source.
    explicit SoundRenderer(Soundscape scape);

    SoundRenderer(const SoundRenderer&) = delete;
    SoundRenderer& operator=(const SoundRenderer&) = delete;

    // Main thread.
    void setTarget(double gain) noexcept;
    void setStep(double step) noexcept;
    void setMaster(double gain) noexcept;
    /// Draws the seed for the coming generator reset first, so the render thread never needs the random source.
    void setScapeIndex(int index);
    /// The next render call starts the ramp from silence: a new output stream begins at 0 whatever the gain
    /// reached on the old one, so it fades in instead of starting with a click.
    void restartFromSilence() noexcept;
    double target() const noexcept;
    double step() const noexcept;
    double master() const noexcept;
    int scapeIndex() const noexcept { return m_scapeIndex.load(std::memory_order_relaxed); }
    /// Whether the last render call wrote silence.
    bool isSilent() const noexcept { return m_silentFlag.load(std::memory_order_relaxed); }

    // Render thread.
    /// Fills `frames` samples at `left` and the same samples at `right` when given and not `left` itself. A
    /// negative `frames`: that many of the frames rendered last were dropped unheard; the gain goes back to where
    /// it was at the first of them (as far as the last calls reach), so a resume ramps up from the level heard.
    void render(int frames, float* left, float* right) noexcept;
    const SoundGenerator& generator() const noexcept { return m_generator; }
    const GainRamp& ramp() const noexcept { return m_ramp; }

    /// A seed from the system random source, uniform over 1 ... 2^64 - 1.
    static std::uint64_t drawSeed();

private:
    static std::uint64_t bits(double value) noexcept;
    static double value(std::uint64_t bits) noexcept;

    std::atomic<std::uint64_t> m_targetBits;
    std::atomic<std::uint64_t> m_stepBits;
    std::atomic<std::uint64_t> m_masterBits;
    std::atomic<int> m_scapeIndex;
    std::atomic<std::uint64_t> m_nextSeed;
    SoundGenerator m_generator;
    GainRamp m_ramp;
    std::atomic<bool> m_silentFlag{true};
    /// The render thread's last calls, newest last in a ring: where the gain was, where it went and how fast.
    struct Span
    {
        double start = 0.0;
        double target = 0.0;
        double step = 0.0;
        int frames = 0;
    };
    static constexpr int spanCount = 64;
    std::array<Span, spanCount> m_spans{};
    int m_spanEnd = 0;  // one past the newest
    int m_spansHeld = 0;
    void rewind(int frames) noexcept;
    std::atomic<bool> m_restartFromSilence{false};
};

} // namespace wren
