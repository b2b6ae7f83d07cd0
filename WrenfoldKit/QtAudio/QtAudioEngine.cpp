/*
 * Runs a pull-mode sink on a thread of its own and lets the engine's thread control it. The public
 * methods pass their work to the worker with blocking calls, so they must not be called from the
 * audio thread, which would wait for itself. A sink failure travels the other way as a queued
 * call, while a new default output is noticed on the engine's side. In both cases the sink is torn
 * down before `m_configurationChanged` runs, and the next `start()` builds a new one.
 */
#include "QtAudio/QtAudioEngine.h"

#include "QtAudio/AudioRenderDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace wren {

namespace {

constexpr int sampleRate = 44100;
// At 44100 Hz this is 8820 frames: 70560 bytes in stereo float, 35280 in 16-bit.
constexpr qint64 bufferMicroseconds = 200'000;

QString describe(QAudio::Error error)
{
    switch (error) {
    case QAudio::NoError:
        return {};
    case QAudio::OpenError:
        return QStringLiteral("the audio output could not be opened");
    case QAudio::IOError:
        return QStringLiteral("the audio output failed");
    case QAudio::UnderrunError:
        return QStringLiteral("the audio output ran out of data");
    case QAudio::FatalError:
        return QStringLiteral("the audio output is not usable");
    }
    return QStringLiteral("the audio output failed");
}

} // namespace

/// Owns the sink on the audio thread; every member runs there.
class QtAudioEngineWorker final : public QObject
{
public:
    QtAudioEngineWorker(const AudioEngine::RenderCallback& render, std::function<void()> failed)
        : m_render(render), m_failed(std::move(failed))
    {
    }

    std::optional<QString> start(const QAudioDevice& output)
    {
        if (m_sink && m_sink->state() == QAudio::SuspendedState) {
            m_sink->resume();
            if (m_sink->error() == QAudio::NoError || m_sink->error() == QAudio::UnderrunError)
                return std::nullopt;
            const QString error = describe(m_sink->error());
            teardown();
            return error;
        }
        // A sink that is already playing or idle is left alone, so a second start changes nothing.
        // Only a stopped one is replaced, on the output given now.
        if (m_sink && m_sink->state() != QAudio::StoppedState)
            return std::nullopt;
        teardown();
        if (output.isNull())
            return QStringLiteral("no audio output");

        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Float);
        // Float is tried first; the device's encoding below follows whichever format is left, so
        // the two must stay in step.
        if (!output.isFormatSupported(format))
            format.setSampleFormat(QAudioFormat::Int16);
        m_sink = new QAudioSink(output, format);
        // Background sound needs no low latency: a deeper buffer lets the sink and the sound server's client
        // thread wake a few times a second instead of every few milliseconds.
        m_sink->setBufferSize(format.bytesForDuration(bufferMicroseconds));
        // A child of the sink, so it outlives the sink's own teardown, which may still read from it.
        auto* device = new AudioRenderDevice(m_render,
                                             format.sampleFormat() == QAudioFormat::Float
                                                 ? AudioRenderDevice::Encoding::float32
                                                 : AudioRenderDevice::Encoding::int16,
                                             m_sink);
        QObject::connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State) { checkSink(); });
        m_sink->start(device);
        if (m_sink->error() != QAudio::NoError && m_sink->error() != QAudio::UnderrunError) {
            const QString error = describe(m_sink->error());
            teardown();
            return error;
        }
        return std::nullopt;
    }

    void pause()
    {
        if (m_sink)
            m_sink->suspend();
    }

    // An idle sink counts as running, so a short lack of data does not look like a stop.
    bool isRunning() const { return m_sink && m_sink->state() != QAudio::SuspendedState &&
                                    m_sink->state() != QAudio::StoppedState; }

    void teardown()
    {
        if (!m_sink)
            return;
        // Disconnected first, so the state change caused by `stop()` does not come back into
        // `checkSink`.
        QObject::disconnect(m_sink, nullptr, this, nullptr);
        m_sink->stop();
        m_sink->deleteLater(); // may be inside one of its own signals
        m_sink = nullptr;
    }

private:
    void checkSink()
    {
        if (!m_sink)
            return;
        const QAudio::Error error = m_sink->error();
        // An underrun is not a failure: the sink stays and plays on when data comes.
        if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError) {
            teardown();
            m_failed();
        }
    }

    const AudioEngine::RenderCallback& m_render;
    std::function<void()> m_failed;
    QAudioSink* m_sink = nullptr;
};

QtAudioEngine::QtAudioEngine(AudioEngine::RenderCallback renderCallback, std::function<void()> configurationChanged)
    : m_renderCallback(std::move(renderCallback)), m_configurationChanged(std::move(configurationChanged))
{
    // The worker keeps a reference to the callback, so it gets the member, not the parameter,
    // which has been moved from. Failures are queued to the engine's thread, where the listener
    // may call `start()` without blocking the audio thread on itself.
    m_worker = new QtAudioEngineWorker(m_renderCallback, [this] {
        QMetaObject::invokeMethod(this, [this] { m_configurationChanged(); }, Qt::QueuedConnection);
    });
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("wrenfold-audio"));
    m_thread.start(QThread::TimeCriticalPriority);

    m_devices = new QMediaDevices(this);
    m_defaultOutputId = QMediaDevices::defaultAudioOutput().id();
    connect(m_devices, &QMediaDevices::audioOutputsChanged, this, &QtAudioEngine::defaultOutputMayHaveChanged);
}

QtAudioEngine::~QtAudioEngine()
{
    // The sink must be stopped on its own thread, and before `quit()`: once the event loop has
    // ended, a blocking call would never return.
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->teardown(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

std::optional<QString> QtAudioEngine::start()
{
    // The device list belongs to the main thread; the sink is made on the audio thread.
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    // Remembered here too, so a late list change for the output just opened is not taken for a new
    // one.
    m_defaultOutputId = output.id();
    std::optional<QString> error;
    QMetaObject::invokeMethod(m_worker, [&] { error = m_worker->start(output); }, Qt::BlockingQueuedConnection);
    return error;
}

void QtAudioEngine::pause()
{
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->pause(); }, Qt::BlockingQueuedConnection);
}

bool QtAudioEngine::isRunning() const
{
    bool running = false;
    QMetaObject::invokeMethod(m_worker, [&] { running = m_worker->isRunning(); }, Qt::BlockingQueuedConnection);
    return running;
}

void QtAudioEngine::defaultOutputMayHaveChanged()
{
    const QByteArray id = QMediaDevices::defaultAudioOutput().id();
    // The signal comes for any change of the list. Plugging in a second device that does not
    // become the default leaves the sound untouched.
    if (id == m_defaultOutputId)
        return;
    m_defaultOutputId = id;
    // The old sink is gone before the listener hears of the change, so a `start()` from within it
    // opens the new output.
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->teardown(); }, Qt::BlockingQueuedConnection);
    m_configurationChanged();
}

} // namespace wren
