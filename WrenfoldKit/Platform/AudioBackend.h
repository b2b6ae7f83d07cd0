#pragma once

#include "Platform/AudioClipPlayer.h"
#include "Platform/AudioEngine.h"
#include "Platform/OutputPort.h"
#include "Platform/PlayerStreamHold.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wren {

/// What the audio module (a library loaded on first use, see `AudioModule`) makes: the sound server's players behind
/// plain C++ interfaces. Nothing handed across is a Platform QObject: a meta-object compiled into both the app and
/// the module would be two different classes to Qt, so the app's connections would never hear the module's
/// signals. Changes come back through callbacks instead; `ModuleAudioEngine` and `ModuleAudioOutputSource` turn
/// the objects into the app's `AudioEngine` and `AudioOutputSource`. Main thread only, like those.
class AudioBackend
{
public:
    /// The output side of an `AudioEngine`: a sink pulling from the render callback on an audio thread of its own.
    class Engine
    {
    public:
        virtual ~Engine() = default;
        virtual std::optional<QString> start() = 0;
        virtual void pause() = 0;
        virtual bool isRunning() const = 0;
    };

    /// The default output of an `AudioOutputSource`.
    class Outputs
    {
    public:
        virtual ~Outputs() = default;
        virtual QString defaultOutputId() const = 0;
        virtual QString defaultOutputDescription() const = 0;
        virtual std::optional<OutputPort> defaultOutputPort() const = 0;
    };

    /// The module's one exported function, with the version of these interfaces in its name: a module from
    /// another build of the app is refused rather than called through a different layout.
    using EntryPoint = AudioBackend* (*)();
    static constexpr const char* entryPointName = "wrenfold_audio_backend_v3";

    virtual ~AudioBackend() = default;

    virtual std::unique_ptr<AudioClipPlayer> makeClipPlayer() = 0;
    /// `configurationChanged` is called on the main thread when the output device changed or failed: the engine
    /// stopped, and the next `start()` uses the new default.
    virtual std::unique_ptr<Engine> makeEngine(AudioEngine::RenderCallback render,
                                               std::function<void()> configurationChanged) = 0;
    /// `changed` is called on the main thread whenever the list of outputs or the default output changes.
    virtual std::unique_ptr<Outputs> makeOutputs(std::function<void()> changed) = 0;
    /// A hold on another program's streams over the same connection; the hold itself may be used on any thread.
    virtual std::unique_ptr<PlayerStreamHold> makeStreamHold() = 0;
};

} // namespace wren
