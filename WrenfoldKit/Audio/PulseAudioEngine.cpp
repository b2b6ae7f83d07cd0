#include "Audio/PulseAudioEngine.h"

#include "Audio/PulseOutputs.h"

#include <QMetaObject>

namespace wren {

namespace {

const QString noOutput = QStringLiteral("no audio output");

} // namespace

PulseAudioEngine::PulseAudioEngine(PulseOutputs& outputs, EngineStreamFactory makeStream,
                                   std::function<void()> configurationChanged)
    : m_outputs(outputs), m_makeStream(std::move(makeStream)), m_configurationChanged(std::move(configurationChanged))
{
    m_outputs.addListener(&m_context, [this] { outputsChanged(); });
}

PulseAudioEngine::~PulseAudioEngine() = default;

std::optional<QString> PulseAudioEngine::start()
{
    if (!m_stream) {
        // At launch the connection is still on its way: whether there is an output is not known yet.
        if (!m_outputs.hasAnswered()) {
            m_startWhenAnswered = true;
            return std::nullopt;
        }
        if (!m_outputs.isServerUp() || !m_outputs.sink())
            return noOutput;
        const quint64 generation = ++m_generation;
        m_stream = m_makeStream([this, generation] {
            if (generation == m_generation)
                streamFailed();
        });
        if (!m_stream)
            return noOutput;
        m_outputId = m_outputs.sink()->name;
    }
    m_starting = true;
    m_failed = false;
    std::optional<QString> error = m_stream->start();
    m_starting = false;
    if (m_failed && !error)
        error = QStringLiteral("the audio output failed");
    if (error)
        dropStream();
    return error;
}

void PulseAudioEngine::pause()
{
    m_startWhenAnswered = false;
    if (m_stream)
        m_stream->pause();
}

bool PulseAudioEngine::isRunning() const
{
    return m_stream && m_stream->isRunning();
}

void PulseAudioEngine::streamFailed()
{
    if (m_starting) {
        // `start()` is still inside the stream: it drops it and returns the failure itself.
        m_failed = true;
        return;
    }
    if (!m_stream)
        return;
    dropStream();
    m_configurationChanged();
}

void PulseAudioEngine::outputsChanged()
{
    if (m_startWhenAnswered && m_outputs.hasAnswered()) {
        m_startWhenAnswered = false;
        // The caller heard that the start went ahead: a start the answer made impossible is a change for it.
        if (start())
            m_configurationChanged();
        return;
    }
    if (!m_stream)
        return;
    const QString id = m_outputs.isServerUp() && m_outputs.sink() ? m_outputs.sink()->name : QString();
    if (id == m_outputId)
        return;
    // A stream on an output that is no longer the default plays where nobody listens, or nowhere.
    dropStream();
    m_configurationChanged();
}

void PulseAudioEngine::dropStream()
{
    if (!m_stream)
        return;
    std::shared_ptr<EngineStream> stream(std::move(m_stream));
    ++m_generation; // what the dropped stream still reports is not about the next one
    m_outputId.clear();
    stream->pause();
    QMetaObject::invokeMethod(
        &m_context, [stream] {}, Qt::QueuedConnection);
}

} // namespace wren
