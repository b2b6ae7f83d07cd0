/*
 * Lets an audio sink pull sound from a render callback as if it read an endless file. `readData`
 * has the callback fill the mono scratch buffer piece by piece and writes each sample twice, once
 * for each channel, in the chosen encoding.
 */
#include "QtAudio/AudioRenderDevice.h"

#include <algorithm>
#include <cstring>

namespace wren {

AudioRenderDevice::AudioRenderDevice(const AudioEngine::RenderCallback& render, Encoding encoding, QObject* parent)
    : QIODevice(parent), m_render(render), m_encoding(encoding), m_scratch(scratchFrames)
{
    open(QIODevice::ReadOnly);
}

qint64 AudioRenderDevice::bytesAvailable() const
{
    // Sound is made on demand, so a full scratch buffer is always announced, 8192 * 8 = 65536
    // bytes for float; a reader that checks first would otherwise see nothing to read.
    return qint64(scratchFrames) * bytesPerFrame() + QIODevice::bytesAvailable();
}

qint64 AudioRenderDevice::bytesPerFrame() const
{
    return m_encoding == Encoding::float32 ? 2 * qint64(sizeof(float)) : 2 * qint64(sizeof(qint16));
}

qint64 AudioRenderDevice::readData(char* data, qint64 maxSize)
{
    const qint64 frameBytes = bytesPerFrame();
    // Rounds down to whole frames: 100 bytes of float hold 12 frames, so 96 is returned.
    const qint64 frames = maxSize / frameBytes;
    qint64 done = 0;
    while (done < frames) {
        // A request for 20000 frames is rendered as 8192, 8192 and 3616.
        const int chunk = int(std::min<qint64>(frames - done, scratchFrames));
        m_render(chunk, m_scratch.data(), nullptr);
        char* out = data + done * frameBytes;
        // The sink's buffer need not be aligned for floats: copy bytes.
        if (m_encoding == Encoding::float32) {
            for (int i = 0; i < chunk; ++i) {
                const float sample = m_scratch[size_t(i)];
                std::memcpy(out + i * 8, &sample, 4);
                std::memcpy(out + i * 8 + 4, &sample, 4);
            }
        } else {
            for (int i = 0; i < chunk; ++i) {
                // Clamped first because converting an out-of-range float is undefined: 1.5 gives
                // 32767, and -1.0 gives -32767.
                const auto sample = qint16(std::clamp(m_scratch[size_t(i)], -1.0f, 1.0f) * 32767.0f);
                std::memcpy(out + i * 4, &sample, 2);
                std::memcpy(out + i * 4 + 2, &sample, 2);
            }
        }
        done += chunk;
    }
    return frames * frameBytes;
}

qint64 AudioRenderDevice::writeData(const char*, qint64)
{
    return -1;
}

} // namespace wren
