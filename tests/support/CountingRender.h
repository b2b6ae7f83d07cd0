#pragma once

#include "Platform/AudioEngine.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <functional>

namespace wren::test {

/// A render callback for tests that drive a real output, counting on the audio thread what the output pulled and
/// what it said it dropped. A negative frame count comes with no buffers (see `AudioEngine::RenderCallback`):
/// it is counted as dropped and nothing is written.
class CountingRender
{
public:
    /// Each frame's sample, from the frame's place in everything rendered so far.
    using Sample = std::function<float(qint64 frame)>;

    /// A callback that fills the left channel with `sample` (a constant level when none). It refers to this
    /// object, which must outlive the stream it is given to; a stream refers to its callback too, so keep the
    /// callback in a variable that outlives the stream.
    AudioEngine::RenderCallback callback(Sample sample = {}, float level = 0.1f)
    {
        return [this, sample = std::move(sample), level](int frames, float* left, float*) {
            if (frames < 0) {
                m_dropped.fetch_add(-qint64(frames));
                return;
            }
            const qint64 first = m_rendered.fetch_add(frames);
            if (!sample) {
                std::fill(left, left + frames, level);
                return;
            }
            for (int i = 0; i < frames; ++i)
                left[i] = sample(first + i);
        };
    }

    qint64 rendered() const { return m_rendered.load(); }
    qint64 dropped() const { return m_dropped.load(); }

private:
    std::atomic<qint64> m_rendered{0};
    std::atomic<qint64> m_dropped{0};
};

} // namespace wren::test
