#pragma once

#include "Platform/AudioBackend.h"

namespace wren {

/// Qt Multimedia on the default output device: what the audio module hands out.
class QtAudioBackend final : public AudioBackend
{
public:
    std::unique_ptr<AudioClipPlayer> makeClipPlayer() override;
    std::unique_ptr<Engine> makeEngine(AudioEngine::RenderCallback render,
                                       std::function<void()> configurationChanged) override;
    std::unique_ptr<Outputs> makeOutputs(std::function<void()> changed) override;
};

} // namespace wren
