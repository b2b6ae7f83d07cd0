#pragma once

#include "Platform/AudioEngine.h"

#include <QStringList>

#include <functional>

#include <optional>

namespace wren::test {

/// An engine that records its calls and starts or fails as the test says; no sound card involved.
class FakeAudioEngine final : public AudioEngine
{
public:
    using AudioEngine::AudioEngine;

    std::optional<QString> start() override
    {
        calls.append(QStringLiteral("start"));
        if (failure)
            return failure;
        running = true;
        if (onStart)
            onStart();
        return std::nullopt;
    }
    void pause() override
    {
        calls.append(QStringLiteral("pause"));
        running = false;
    }
    bool isRunning() const override { return running; }

    /// The device went away: the engine stops and says so.
    void changeConfiguration()
    {
        running = false;
        Q_EMIT configurationChanged();
    }
    /// Pulls `frames` from the render callback as the audio thread would.
    void pull(int frames, float* left, float* right) { renderCallback()(frames, left, right); }

    /// Runs inside a successful `start()`, as a real output renders what its server is owed there.
    std::function<void()> onStart;
    std::optional<QString> failure;
    bool running = false;
    QStringList calls;
};

} // namespace wren::test
