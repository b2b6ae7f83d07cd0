#pragma once

#include "Platform/AudioClip.h"

#include <QByteArray>

#include <memory>

namespace wren {

/// Plays short in-memory WAV sounds (16-bit mono PCM at 44100 Hz). Lives on the main thread.
class AudioClipPlayer
{
public:
    virtual ~AudioClipPlayer() = default;

    /// Starts `wav` at `volume` (0 to 1) and returns the playing clip; empty when the data or the output
    /// device is refused, in which case nothing plays.
    virtual std::unique_ptr<AudioClip> play(const QByteArray& wav, double volume) = 0;
};

/// The player for this machine: the default audio output through the audio module, loaded with the first clip.
std::unique_ptr<AudioClipPlayer> makeAudioClipPlayer();

} // namespace wren
