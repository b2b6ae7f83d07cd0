#pragma once

#include "Platform/AudioBackend.h"
#include "Platform/AudioOutputSource.h"

namespace wren {

class AudioModule;

/// The default output as the audio module reports it, without loading the module at start-up: until the module is
/// loaded (by `follow()` or by the first sound) there is no default output to report, as when the sound server
/// cannot be read; once it is, `changed()` says so and follows every change from then on.
class ModuleAudioOutputSource final : public AudioOutputSource
{
    Q_OBJECT

public:
    /// `module` outlives this.
    explicit ModuleAudioOutputSource(AudioModule& module, QObject* parent = nullptr);
    ~ModuleAudioOutputSource() override;

    QString defaultOutputId() const override;
    QString defaultOutputDescription() const override;
    std::optional<OutputPort> defaultOutputPort() const override;

    /// Starts following the outputs: loads the module on a thread of its own unless a sound already has, then
    /// reports the outputs as a change. The app calls it once the window is on screen. Does nothing the second time.
    void follow();

private:
    void connectOutputs();

    AudioModule& m_module;
    std::unique_ptr<AudioBackend::Outputs> m_outputs;
};

} // namespace wren
