#pragma once

#include "Platform/AudioClipPlayer.h"

#include <QByteArray>

namespace wren {

/// Plays WAV data through a `QAudioSink` on the default output device (Int16, mono, 44100 Hz).
class QtAudioClipPlayer final : public AudioClipPlayer
{
public:
    std::unique_ptr<AudioClip> play(const QByteArray& wav, double volume) override;

    /// Whether `wav` is exactly a 44-byte header of 16-bit mono PCM at 44100 Hz whose sizes match the data
    /// that follows. Anything else (another format, a truncated or padded file) is refused.
    static bool acceptsWav(const QByteArray& wav);
};

} // namespace wren
