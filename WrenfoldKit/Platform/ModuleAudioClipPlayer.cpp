/*
 * Delays choosing the real or the silent player until a clip needs it, then hands clips straight
 * on.
 */
#include "Platform/ModuleAudioClipPlayer.h"

#include "Platform/AudioBackend.h"
#include "Platform/AudioModule.h"
#include "Platform/NullAudioClipPlayer.h"

namespace wren {

ModuleAudioClipPlayer::ModuleAudioClipPlayer(AudioModule& module) : m_module(module) {}

ModuleAudioClipPlayer::~ModuleAudioClipPlayer() = default;

std::unique_ptr<AudioClip> ModuleAudioClipPlayer::play(const QByteArray& wav, double volume)
{
    // The choice is made once and kept, the null player included, so later clips do not ask the
    // module again.
    if (!m_player) {
        AudioBackend* backend = m_module.backend();
        m_player = backend ? backend->makeClipPlayer() : std::make_unique<NullAudioClipPlayer>();
    }
    return m_player->play(wav, volume);
}

} // namespace wren
