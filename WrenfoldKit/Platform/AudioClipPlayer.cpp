#include "Platform/AudioClipPlayer.h"

#include "Platform/QtAudioClipPlayer.h"

namespace wren {

std::unique_ptr<AudioClipPlayer> makeAudioClipPlayer()
{
    // Without an output device the Qt player refuses each clip by itself, so no null choice is needed here.
    return std::make_unique<QtAudioClipPlayer>();
}

} // namespace wren
