/*
 * Reports the default output through the audio module, with empty values until the module is
 * loaded. A load started elsewhere arrives by the loaded signal, while follow() covers a module
 * that is loaded already. Both end in connectOutputs, which creates m_outputs once and ignores
 * later arrivals.
 */
#include "Platform/ModuleAudioOutputSource.h"

#include "Platform/AudioModule.h"

namespace wren {

ModuleAudioOutputSource::ModuleAudioOutputSource(AudioModule& module, QObject* parent)
    : AudioOutputSource(parent), m_module(module)
{
    connect(&m_module, &AudioModule::loaded, this, &ModuleAudioOutputSource::connectOutputs);
}

ModuleAudioOutputSource::~ModuleAudioOutputSource() = default;

QString ModuleAudioOutputSource::defaultOutputId() const
{
    return m_outputs ? m_outputs->defaultOutputId() : QString();
}

QString ModuleAudioOutputSource::defaultOutputDescription() const
{
    return m_outputs ? m_outputs->defaultOutputDescription() : QString();
}

std::optional<OutputPort> ModuleAudioOutputSource::defaultOutputPort() const
{
    return m_outputs ? m_outputs->defaultOutputPort() : std::nullopt;
}

void ModuleAudioOutputSource::follow()
{
    if (m_module.isLoaded())
        connectOutputs();
    else
        m_module.loadInBackground();
}

void ModuleAudioOutputSource::connectOutputs()
{
    if (m_outputs)
        return;
    AudioBackend* backend = m_module.backend();
    if (!backend)
        return;
    m_outputs = backend->makeOutputs([this] { Q_EMIT changed(); });
    // Sent after m_outputs is set, so a listener that calls the getters at once reads the module's
    // values rather than the empty ones.
    Q_EMIT changed();
}

} // namespace wren
