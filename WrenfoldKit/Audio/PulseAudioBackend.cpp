#include "Audio/PulseAudioBackend.h"

#include "Audio/PulseAudioEngine.h"
#include "Audio/PulseClipSink.h"
#include "Audio/PulseContext.h"
#include "Audio/PulseEngineStream.h"
#include "Audio/PulseOutputs.h"
#include "Audio/PulseClipPlayer.h"

#include <QTimer>

#include <algorithm>

namespace wren {

namespace {

/// Qt's single-shot timers on the main thread's loop.
class TimerScheduler final : public Scheduler
{
public:
    void after(qint64 milliseconds, QObject* context, std::function<void()> action) override
    {
        QTimer::singleShot(std::chrono::milliseconds(milliseconds), context, std::move(action));
    }
};

/// The default output as `PulseOutputs` knows it, with the app's change callback.
class ServerOutputs final : public AudioBackend::Outputs
{
public:
    ServerOutputs(PulseOutputs& outputs, std::function<void()> changed) : m_outputs(outputs)
    {
        m_outputs.addListener(&m_context, std::move(changed));
    }

    QString defaultOutputId() const override { return m_outputs.sink() ? m_outputs.sink()->name : QString(); }
    QString defaultOutputDescription() const override
    {
        return m_outputs.sink() ? m_outputs.sink()->description : QString();
    }
    std::optional<OutputPort> defaultOutputPort() const override
    {
        return m_outputs.sink() ? std::optional<OutputPort>(m_outputs.sink()->port) : std::nullopt;
    }

private:
    PulseOutputs& m_outputs;
    QObject m_context; // ends the reports with this
};

/// Mutes a process's streams through the app's connection to the server.
class ServerStreamHold final : public PlayerStreamHold
{
public:
    explicit ServerStreamHold(PulseContext& pulse) : m_pulse(pulse) {}
    // The hold lives as long as the start it serves.
    ~ServerStreamHold() override { m_pulse.endHold(this); }

    bool isAvailable() const override { return true; }
    void hold(qint64 pid) override { m_pulse.holdStreams(this, pid); }
    void letOut(double ceiling) override { m_pulse.letOutStreams(this, ceiling); }
    void guard(qint64 pid, double ceiling) override { m_pulse.guardStreams(this, pid, ceiling); }
    void release() override { m_pulse.releaseStreams(this); }
    Streams streams() override
    {
        const std::optional<std::vector<double>> levels = m_pulse.heldStreamLevels(this, answerWait);
        if (!levels)
            return {};
        Streams streams{true, int(levels->size()), 0};
        for (const double level : *levels)
            streams.loudest = std::max(streams.loudest, level);
        return streams;
    }
    void renewStoredLevels() override { m_pulse.renewStoredLevels(); }
    std::optional<QList<StoredStreamLevel>> storedLevels() override { return m_pulse.storedBeforeHolds(); }
    void keepMutedAtQuit(qint64 pid) override { m_pulse.keepMutedAtQuit(pid); }

private:
    // A server that does not answer this soon is taken as not knowing: the start keeps the stream held.
    static constexpr std::chrono::milliseconds answerWait{500};

    PulseContext& m_pulse;
};

} // namespace

PulseAudioBackend::PulseAudioBackend() : m_scheduler(std::make_unique<TimerScheduler>()) {}

PulseAudioBackend::~PulseAudioBackend()
{
    // The process's backend goes with the static objects at exit, after whatever the app made from it may still
    // hold the connection: the connection stays, and the process's end closes it.
    (void)m_outputs.release();
}

PulseOutputs& PulseAudioBackend::outputs()
{
    if (!m_outputs) {
        auto pulse = std::make_unique<PulseContext>();
        m_pulse = pulse.get();
        m_outputs = std::make_unique<PulseOutputs>(std::move(pulse), *m_scheduler);
    }
    return *m_outputs;
}

std::unique_ptr<AudioClipPlayer> PulseAudioBackend::makeClipPlayer()
{
    PulseOutputs& server = outputs();
    return std::make_unique<PulseClipPlayer>(std::make_unique<PulseClipSinkFactory>(server, *m_pulse),
                                               PulseClipPlayer::Feeding::onThread);
}

std::unique_ptr<AudioBackend::Engine> PulseAudioBackend::makeEngine(AudioEngine::RenderCallback render,
                                                                 std::function<void()> configurationChanged)
{
    PulseOutputs& server = outputs();
    PulseContext* pulse = m_pulse;
    // The engine's streams read the callback on the loop's thread; the engine owns both and drops its streams first.
    auto callback = std::make_shared<const AudioEngine::RenderCallback>(std::move(render));
    return std::make_unique<PulseAudioEngine>(
        server,
        [pulse, callback](std::function<void()> failed) {
            return PulseEngineStream::make(*pulse, *callback, std::move(failed));
        },
        std::move(configurationChanged));
}

std::unique_ptr<AudioBackend::Outputs> PulseAudioBackend::makeOutputs(std::function<void()> changed)
{
    return std::make_unique<ServerOutputs>(outputs(), std::move(changed));
}

std::unique_ptr<PlayerStreamHold> PulseAudioBackend::makeStreamHold()
{
    (void)outputs(); // the connection the hold speaks over
    return std::make_unique<ServerStreamHold>(*m_pulse);
}

} // namespace wren
