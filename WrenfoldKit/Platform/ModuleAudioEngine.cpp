/*
 * Wraps the audio module's engine as an AudioEngine, forwarding calls to it and re-emitting its
 * configuration changes as a signal; the factories fall back to a null engine when the module
 * gives no backend.
 */
#include "Platform/ModuleAudioEngine.h"

#include "Platform/AudioModule.h"
#include "Platform/NullAudioEngine.h"

namespace wren {

// The parameter has already been moved into the base when the body runs, so the callback is read
// back through the base's accessor; this-> is needed because the parameter hides that method.
ModuleAudioEngine::ModuleAudioEngine(AudioBackend& backend, RenderCallback renderCallback, QObject* parent)
    : AudioEngine(std::move(renderCallback), parent)
{
    // Called on the main thread by the module's engine, which this owns: it never outlives `this`.
    m_engine = backend.makeEngine(this->renderCallback(), [this] { Q_EMIT configurationChanged(); });
}

ModuleAudioEngine::~ModuleAudioEngine() = default;

std::optional<QString> ModuleAudioEngine::start()
{
    return m_engine->start();
}

void ModuleAudioEngine::pause()
{
    m_engine->pause();
}

bool ModuleAudioEngine::isRunning() const
{
    return m_engine->isRunning();
}

std::unique_ptr<AudioEngine> makeAudioEngine(AudioModule& module, AudioEngine::RenderCallback renderCallback)
{
    if (AudioBackend* backend = module.backend())
        return std::make_unique<ModuleAudioEngine>(*backend, std::move(renderCallback));
    return std::make_unique<NullAudioEngine>(std::move(renderCallback));
}

std::unique_ptr<AudioEngine> makeAudioEngine(AudioEngine::RenderCallback renderCallback)
{
    return makeAudioEngine(AudioModule::shared(), std::move(renderCallback));
}

} // namespace wren
