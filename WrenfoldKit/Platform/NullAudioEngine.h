#pragma once

#include "Platform/AudioEngine.h"

namespace wren {

/// An engine that never starts: "no audio output".
class NullAudioEngine final : public AudioEngine
{
public:
    using AudioEngine::AudioEngine;

    std::optional<QString> start() override;
    void pause() override {}
    bool isRunning() const override { return false; }
};

} // namespace wren
