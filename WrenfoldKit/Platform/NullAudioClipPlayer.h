#pragma once

#include "Platform/AudioClipPlayer.h"

namespace wren {

/// Plays nothing and says so: every clip is refused.
class NullAudioClipPlayer final : public AudioClipPlayer
{
public:
    std::unique_ptr<AudioClip> play(const QByteArray& wav, double volume) override;
};

} // namespace wren
