#pragma once

#include "Platform/AudioBackend.h"
#include "Audio/EngineStream.h"

#include <QObject>

namespace wren {

class PulseOutputs;

/// The background sound's output: a stream on the sound server's default output that follows `PulseOutputs`.
/// When the stream breaks, or the default output changes, the stream is dropped and `configurationChanged` says
/// so; the next `start()` makes a new one, once there is a server again. A start asked for before the server's
/// first answer waits for it (nothing runs meanwhile); when that answer is that no output can play,
/// `configurationChanged` says so and the next `start()` gives the reason. Main thread only.
class PulseAudioEngine final : public AudioBackend::Engine
{
public:
    PulseAudioEngine(PulseOutputs& outputs, EngineStreamFactory makeStream, std::function<void()> configurationChanged);
    ~PulseAudioEngine() override;

    std::optional<QString> start() override;
    void pause() override;
    bool isRunning() const override;

private:
    void streamFailed();
    void outputsChanged();
    /// Lets go of the stream; it is destroyed from the event loop, as it may be inside one of its own calls.
    void dropStream();

    PulseOutputs& m_outputs;
    EngineStreamFactory m_makeStream;
    std::function<void()> m_configurationChanged;
    QObject m_context; // ends the outputs' reports and the deferred drops' targets with the engine
    std::unique_ptr<EngineStream> m_stream;
    QString m_outputId; // the default output the stream was made on
    quint64 m_generation = 0; // the stream's; its reports count only while it is the engine's
    bool m_starting = false;
    bool m_startWhenAnswered = false; // a start asked for before the server's first answer
    bool m_failed = false; // the stream reported a failure during `start()`
};

} // namespace wren
