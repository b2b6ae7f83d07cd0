#include "Platform/AudioClipPlayer.h"

#include "Platform/AudioModule.h"
#include "Platform/ModuleAudioClipPlayer.h"

namespace wren {

std::unique_ptr<AudioClipPlayer> makeAudioClipPlayer()
{
    // Without an output device the module's player refuses each clip by itself, so no null choice is needed here.
    return std::make_unique<ModuleAudioClipPlayer>(AudioModule::shared());
}

} // namespace wren
