/*
 * `reset` lays the delay lines out in the buffer and `process` runs each sample through them,
 * moving every line's position on by one. A cell is read before it is overwritten, so what is
 * written returns one full line length later.
 */
#include "Features/Focus/Sound/MiniReverb.h"

#include <algorithm>
#include <cassert>

namespace wren {

MiniReverb::MiniReverb(double sampleRate, double feedback, double damping) noexcept
{
    reset(sampleRate, feedback, damping);
}

void MiniReverb::reset(double sampleRate, double feedback, double damping) noexcept
{
    assert(sampleRate <= MiniReverbLines::maxSampleRate);
    // Should a release build get a higher rate anyway, the lines stay inside the buffer.
    const double rate = std::min(sampleRate, MiniReverbLines::maxSampleRate);
    int offset = 0;
    for (std::size_t i = 0; i < m_lengths.size(); ++i) {
        m_lengths[i] = MiniReverbLines::length(MiniReverbLines::baseLengths[i], rate);
        // Lines lie back to back: at 44100 Hz they start at 0, 1116, 2304 and so on.
        m_offsets[i] = offset;
        m_positions[i] = 0;
        offset += m_lengths[i];
    }
    m_buffer.fill(0.0);
    m_damped.fill(0.0);
    m_feedback = feedback;
    m_damping = damping;
}

double MiniReverb::process(double x) noexcept
{
    double combSum = 0.0;
    for (std::size_t i = 0; i < 4; ++i) {
        double& cell = m_buffer[std::size_t(m_offsets[i] + m_positions[i])];
        const double y = cell;
        // Low-passes the feedback: a higher damping weighs the previous value more, so highs die
        // away sooner.
        m_damped[i] = (1.0 - m_damping) * y + m_damping * m_damped[i];
        cell = x + m_feedback * m_damped[i];
        if (++m_positions[i] == m_lengths[i])
            m_positions[i] = 0;
        combSum += y;
    }
    // Averages the four combs, so their sum does not raise the level fourfold.
    const double s = 0.25 * combSum;

    double& cell4 = m_buffer[std::size_t(m_offsets[4] + m_positions[4])];
    const double b = cell4;
    cell4 = s + 0.5 * b;
    if (++m_positions[4] == m_lengths[4])
        m_positions[4] = 0;
    const double o = b - s;

    double& cell5 = m_buffer[std::size_t(m_offsets[5] + m_positions[5])];
    const double b5 = cell5;
    cell5 = o + 0.5 * b5;
    if (++m_positions[5] == m_lengths[5])
        m_positions[5] = 0;
    return b5 - o;
}

} // namespace wren
