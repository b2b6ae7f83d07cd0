#pragma once

#include "Platform/AudioBackend.h"

#include <memory>

namespace wren {

class PulseContext;
class PulseOutputs;
class Scheduler;

/// The sound server through libpulse: what the audio module hands out. Everything it makes shares one connection
/// to the server, which `PulseOutputs` keeps up, made with the first thing asked for. Main thread only.
class PulseAudioBackend final : public AudioBackend
{
public:
    PulseAudioBackend();
    ~PulseAudioBackend() override;

    std::unique_ptr<AudioClipPlayer> makeClipPlayer() override;
    std::unique_ptr<Engine> makeEngine(AudioEngine::RenderCallback render,
                                       std::function<void()> configurationChanged) override;
    std::unique_ptr<Outputs> makeOutputs(std::function<void()> changed) override;
    std::unique_ptr<PlayerStreamHold> makeStreamHold() override;

private:
    PulseOutputs& outputs();

    std::unique_ptr<Scheduler> m_scheduler;
    PulseContext* m_pulse = nullptr; // owned by m_outputs
    std::unique_ptr<PulseOutputs> m_outputs;
};

} // namespace wren
