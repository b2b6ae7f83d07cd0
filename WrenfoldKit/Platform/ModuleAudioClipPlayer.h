#pragma once

#include "Platform/AudioClipPlayer.h"

namespace wren {

class AudioModule;

/// Plays through the audio module's player, loading the module with the first clip; plays nothing when the
/// module cannot be loaded.
class ModuleAudioClipPlayer final : public AudioClipPlayer
{
public:
    /// `module` outlives this.
    explicit ModuleAudioClipPlayer(AudioModule& module);
    ~ModuleAudioClipPlayer() override;

    std::unique_ptr<AudioClip> play(const QByteArray& wav, double volume) override;

private:
    AudioModule& m_module;
    std::unique_ptr<AudioClipPlayer> m_player; // the module's, or a null player; made by the first clip
};

} // namespace wren
