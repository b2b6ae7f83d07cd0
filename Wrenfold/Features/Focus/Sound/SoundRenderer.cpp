/*
 * Fills audio buffers with the generator's sound, shaped by a gain ramp and a master gain. The
 * setters only store values in atomics, and `render` picks them up at its next block, so the two
 * sides share no lock. Each rendered block also leaves a span in a ring, recording where its ramp
 * began and how it moved. `rewind` uses those spans to put the gain back when queued frames are
 * dropped.
 */
#include "Features/Focus/Sound/SoundRenderer.h"

#include <QRandomGenerator>

#include <algorithm>
#include <bit>
#include <cstring>

namespace wren {

// The initial step moves the gain by 1 in two seconds' worth of frames. Target and master begin at
// 0, so nothing is heard until both are raised.
SoundRenderer::SoundRenderer(Soundscape scape)
    : m_targetBits(bits(0.0)),
      m_stepBits(bits(1.0 / (2.0 * sampleRate))),
      m_masterBits(bits(0.0)),
      m_scapeIndex(index(scape)),
      m_nextSeed(drawSeed()),
      m_generator(scape, sampleRate, drawSeed())
{
}

std::uint64_t SoundRenderer::drawSeed()
{
    std::uint64_t seed = 0;
    while (seed == 0)
        seed = QRandomGenerator::system()->generate64();
    return seed;
}

std::uint64_t SoundRenderer::bits(double value) noexcept
{
    return std::bit_cast<std::uint64_t>(value);
}

double SoundRenderer::value(std::uint64_t bits) noexcept
{
    return std::bit_cast<double>(bits);
}

void SoundRenderer::setTarget(double gain) noexcept
{
    m_targetBits.store(bits(gain), std::memory_order_relaxed);
}

void SoundRenderer::setStep(double step) noexcept
{
    m_stepBits.store(bits(step), std::memory_order_relaxed);
}

void SoundRenderer::setMaster(double gain) noexcept
{
    m_masterBits.store(bits(gain), std::memory_order_relaxed);
}

void SoundRenderer::setScapeIndex(int index)
{
    // Storing the index already in use draws a new seed but does not restart the sound, since
    // `render` resets only when the soundscape differs.
    m_nextSeed.store(drawSeed(), std::memory_order_relaxed);
    m_scapeIndex.store(index, std::memory_order_relaxed);
}

void SoundRenderer::restartFromSilence() noexcept
{
    m_restartFromSilence.store(true, std::memory_order_relaxed);
}

double SoundRenderer::target() const noexcept
{
    return value(m_targetBits.load(std::memory_order_relaxed));
}

double SoundRenderer::step() const noexcept
{
    return value(m_stepBits.load(std::memory_order_relaxed));
}

double SoundRenderer::master() const noexcept
{
    return value(m_masterBits.load(std::memory_order_relaxed));
}

void SoundRenderer::rewind(int frames) noexcept
{
    // A stream that drops what it queued plays on from the gain of the first frame it dropped: the new samples
    // replace those, instead of the rest of a fade-out playing to silence first.
    int left = frames;
    // Walks back from the newest span. Only the gain is restored, the generator keeps its
    // position; if more frames are dropped than the ring holds, the gain stops at the oldest
    // span's start.
    while (left > 0 && m_spansHeld > 0) {
        Span& span = m_spans[size_t((m_spanEnd + spanCount - 1) % spanCount)];
        if (span.frames <= left) {
            left -= span.frames;
            m_ramp.value = span.start;
            m_spanEnd = (m_spanEnd + spanCount - 1) % spanCount;
            --m_spansHeld;
            continue;
        }
        // The drop ends inside this span, so its kept part is replayed: 480 frames from 1.0
        // towards 0 at step 0.001, with 220 dropped, leave 260 frames and a gain of 0.74.
        span.frames -= left;
        const double moved = span.step * span.frames;
        m_ramp.value = span.start < span.target ? std::min(span.start + moved, span.target)
                                                : std::max(span.start - moved, span.target);
        left = 0;
    }
    // The gain now is the one heard, not a new stream's.
    m_restartFromSilence.store(false, std::memory_order_relaxed);
}

void SoundRenderer::render(int frames, float* left, float* right) noexcept
{
    if (frames < 0) {
        rewind(-frames);
        return;
    }
    // Returning here leaves a pending restart and the spans untouched.
    if (frames == 0 || !left)
        return;
    // Read once per block, so every frame uses the same target and step that the span records.
    const double target = this->target();
    const double step = this->step();
    const double master = this->master();
    const int position = std::clamp(m_scapeIndex.load(std::memory_order_relaxed), 0, int(allSoundscapes.size()) - 1);
    const Soundscape scape = allSoundscapes[size_t(position)];
    // The seed was drawn on the main thread, so switching soundscape here allocates nothing and makes no call.
    if (scape != m_generator.scape())
        m_generator.reset(scape, sampleRate, m_nextSeed.load(std::memory_order_relaxed));

    if (m_restartFromSilence.exchange(false, std::memory_order_relaxed))
        m_ramp.value = 0.0;
    // Recorded after a restart has zeroed the gain and before the ramp moves, so `start` is the
    // gain this block begins from. Silent blocks are recorded too, which keeps the frame count
    // right for `rewind`.
    m_spans[size_t(m_spanEnd)] = {m_ramp.value, target, step, frames};
    m_spanEnd = (m_spanEnd + 1) % spanCount;
    m_spansHeld = std::min(m_spansHeld + 1, spanCount);

    // Both channels may be the same buffer, which `memcpy` must not be given as source and
    // destination.
    const bool hasRight = right && right != left;
    // The generator is not advanced during silence, so the sound later continues where it stopped.
    if (target == 0.0 && m_ramp.value == 0.0) {
        m_silentFlag.store(true, std::memory_order_relaxed);
        std::memset(left, 0, size_t(frames) * sizeof(float));
        if (hasRight)
            std::memset(right, 0, size_t(frames) * sizeof(float));
        return;
    }
    m_silentFlag.store(false, std::memory_order_relaxed);
    for (int i = 0; i < frames; ++i) {
        m_ramp.move(target, step);
        const double sample = std::clamp(m_generator.next(), -0.95, 0.95);
        left[i] = float(m_ramp.value * master * sample);
    }
    if (hasRight)
        std::memcpy(right, left, size_t(frames) * sizeof(float));
}

} // namespace wren
