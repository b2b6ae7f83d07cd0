/*
 * Refuses every clip by returning no clip object, whatever its bytes or volume.
 */
#include "Platform/NullAudioClipPlayer.h"

namespace wren {

std::unique_ptr<AudioClip> NullAudioClipPlayer::play(const QByteArray&, double)
{
    return nullptr;
}

} // namespace wren
