#pragma once

#include "Platform/AudioBackend.h"
#include "Platform/AudioEngine.h"

namespace wren {

class AudioModule;

/// The audio module's engine as an `AudioEngine`. `makeAudioEngine` makes one once the module is loaded.
class ModuleAudioEngine final : public AudioEngine
{
    Q_OBJECT

public:
    /// `backend` is the loaded module's; only used here.
    ModuleAudioEngine(AudioBackend& backend, RenderCallback renderCallback, QObject* parent = nullptr);
    ~ModuleAudioEngine() override;

    std::optional<QString> start() override;
    void pause() override;
    bool isRunning() const override;

private:
    std::unique_ptr<AudioBackend::Engine> m_engine;
};

/// The engine of `module` (loading it now), or a `NullAudioEngine` when it cannot be loaded.
std::unique_ptr<AudioEngine> makeAudioEngine(AudioModule& module, AudioEngine::RenderCallback renderCallback);

} // namespace wren
