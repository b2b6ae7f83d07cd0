/*
 * Picks the class behind each part of the audio backend; nothing is kept here, so each call makes
 * a new object that the caller owns.
 */
#include "QtAudio/QtAudioBackend.h"

#include "QtAudio/QtAudioClipPlayer.h"
#include "QtAudio/QtAudioEngine.h"
#include "QtAudio/PulseOutputs.h"
#include "QtAudio/QtAudioOutputSource.h"

namespace wren {

std::unique_ptr<AudioClipPlayer> QtAudioBackend::makeClipPlayer()
{
    return std::make_unique<QtAudioClipPlayer>();
}

std::unique_ptr<AudioBackend::Engine> QtAudioBackend::makeEngine(AudioEngine::RenderCallback render,
                                                                 std::function<void()> configurationChanged)
{
    return std::make_unique<QtAudioEngine>(std::move(render), std::move(configurationChanged));
}

std::unique_ptr<AudioBackend::Outputs> QtAudioBackend::makeOutputs(std::function<void()> changed)
{
    // `PulseOutputs` calls this in its constructor, and `fallbackChanged` is its own filter around
    // `changed`, not `changed` itself.
    return std::make_unique<PulseOutputs>(std::move(changed), [](std::function<void()> fallbackChanged) {
        return std::make_unique<QtAudioOutputSource>(std::move(fallbackChanged));
    });
}

} // namespace wren
