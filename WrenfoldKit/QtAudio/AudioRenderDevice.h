#pragma once

#include "Platform/AudioEngine.h"

#include <QIODevice>

#include <vector>

namespace wren {

/// What a sink in pull mode reads on the audio thread: the render callback's mono samples copied into both
/// interleaved channels, as 32-bit float or clamped 16-bit integers. Always fills every whole frame asked for.
class AudioRenderDevice final : public QIODevice
{
public:
    /// Requests larger than this are rendered in pieces, so the buffer is made once and never grows.
    static constexpr int scratchFrames = 8192;

    enum class Encoding {
        float32,
        int16,
    };

    /// `render` must outlive the device. Opens itself for reading.
    AudioRenderDevice(const AudioEngine::RenderCallback& render, Encoding encoding, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    qint64 bytesPerFrame() const;

    const AudioEngine::RenderCallback& m_render;
    Encoding m_encoding;
    std::vector<float> m_scratch;
};

} // namespace wren
