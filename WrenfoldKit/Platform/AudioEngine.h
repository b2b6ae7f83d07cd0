#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wren {

/// Pulls generated sound from a render callback on a real-time thread and plays it on the default output.
/// Controlled from the main thread; once made it is paused, never torn down.
class AudioEngine : public QObject
{
    Q_OBJECT

public:
    /// Called on the audio thread: fill `frames` samples at `left` (and at `right` when not null). Must not
    /// allocate, lock or wait. A negative `frames` (with no buffers) says that many of the frames filled last were
    /// dropped unheard.
    using RenderCallback = std::function<void(int frames, float* left, float* right)>;

    explicit AudioEngine(RenderCallback renderCallback, QObject* parent = nullptr)
        : QObject(parent), m_renderCallback(std::move(renderCallback))
    {
    }

    /// Starts or resumes the output; the reason when it cannot. On a running output it drops what is queued
    /// (see `RenderCallback`), for a resume during a fade-out.
    virtual std::optional<QString> start() = 0;
    /// Holds the output without releasing it.
    virtual void pause() = 0;
    virtual bool isRunning() const = 0;

Q_SIGNALS:
    /// The output device changed or failed: the engine stopped, and the next `start()` uses the new default.
    void configurationChanged();

protected:
    const RenderCallback& renderCallback() const { return m_renderCallback; }

private:
    RenderCallback m_renderCallback;
};

/// Makes an engine for a render callback; the controller makes its engine the first time sound should play.
using AudioEngineFactory = std::function<std::unique_ptr<AudioEngine>(AudioEngine::RenderCallback)>;

/// The audio module's engine on the default output device, loading the module now (see `AudioModule`); an
/// engine that never starts when the module cannot be loaded.
std::unique_ptr<AudioEngine> makeAudioEngine(AudioEngine::RenderCallback renderCallback);

} // namespace wren
