#include "Audio/PulseClipPlayer.h"

#include "Audio/ClipSink.h"

#include <QObject>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace wren {

namespace {

constexpr qsizetype headerSize = 44;
constexpr qsizetype bytesPerFrame = 2;
constexpr qsizetype chunkFrames = 1024;

quint32 u32At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint16 u16At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

} // namespace

struct PulseClipPlayer::Voice
{
    std::vector<qint16> samples;
    double gain = 1.0;
    size_t position = 0;             // the stream's thread only
    std::atomic<bool> stopped{false}; // set when its clip is destroyed
};

namespace {

/// Stops its voice when destroyed; the player drops the voice at its next feed.
class MixedClip final : public AudioClip
{
public:
    explicit MixedClip(std::shared_ptr<PulseClipPlayer::Voice> voice) : m_voice(std::move(voice)) {}
    ~MixedClip() override { m_voice->stopped = true; }

private:
    std::shared_ptr<PulseClipPlayer::Voice> m_voice;
};

} // namespace

PulseClipPlayer::PulseClipPlayer(std::unique_ptr<ClipSinkFactory> sinks, Feeding feeding)
    : m_sinks(std::move(sinks))
{
    if (feeding == Feeding::byCaller)
        return;
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("wrenfold-clips"));
    m_streamContext = new QObject;
    m_streamContext->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, m_streamContext, &QObject::deleteLater);
    m_thread->start(QThread::TimeCriticalPriority);
    onStreamThread([this] {
        m_timer = new QTimer(m_streamContext);
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setInterval(feedIntervalMs);
        m_timer->callOnTimeout([this] { feed(); });
    });
}

PulseClipPlayer::~PulseClipPlayer()
{
    // The sink goes on the thread it was made on.
    onStreamThread([this] {
        const std::lock_guard lock(m_mutex);
        closeStream();
    });
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
}

void PulseClipPlayer::onStreamThread(const std::function<void()>& work)
{
    if (m_thread)
        QMetaObject::invokeMethod(m_streamContext, work, Qt::BlockingQueuedConnection);
    else
        work();
}

bool PulseClipPlayer::acceptsWav(const QByteArray& wav)
{
    if (wav.size() < headerSize)
        return false;
    const QByteArrayView bytes(wav);
    const quint32 dataSize = u32At(wav, 40);
    return bytes.sliced(0, 4) == "RIFF" && bytes.sliced(8, 4) == "WAVE" && bytes.sliced(12, 4) == "fmt "
           && bytes.sliced(36, 4) == "data" && u32At(wav, 16) == 16 && u16At(wav, 20) == 1 && u16At(wav, 22) == 1
           && u32At(wav, 24) == 44100 && u32At(wav, 28) == 88200 && u16At(wav, 32) == 2 && u16At(wav, 34) == 16
           && dataSize % 2 == 0 && quint64(u32At(wav, 4)) == 36ull + dataSize
           && quint64(wav.size()) == quint64(headerSize) + dataSize;
}

std::unique_ptr<AudioClip> PulseClipPlayer::play(const QByteArray& wav, double volume)
{
    if (!acceptsWav(wav))
        return nullptr;
    auto voice = std::make_shared<Voice>();
    const qsizetype count = (wav.size() - headerSize) / bytesPerFrame;
    voice->samples.resize(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        voice->samples[size_t(i)] = qFromLittleEndian<qint16>(wav.constData() + headerSize + i * bytesPerFrame);
    voice->gain = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 0.0;

    const QByteArray outputId = m_sinks->defaultOutputId();
    bool playing = false;
    onStreamThread([&] {
        const std::lock_guard lock(m_mutex);
        // A stream that broke (the server went away) took its clips with it: they do not come back over this one.
        if (m_sink && m_sink->hasFailed()) {
            closeStream();
            m_voices.clear();
        }
        // A stream on an output that is no longer the default would play the clip where nobody listens.
        if (m_sink && outputId != m_outputId)
            closeStream();
        if (!m_sink && !openStream(outputId))
            return;
        m_voices.push_back(voice);
        m_idleFrames = 0;
        // At once, so a clip on a stream that already runs is on its way before the next tick.
        feedLocked();
        playing = true;
    });
    if (!playing)
        return nullptr;
    return std::make_unique<MixedClip>(std::move(voice));
}

bool PulseClipPlayer::isStreamOpen() const
{
    const std::lock_guard lock(m_mutex);
    return m_sink != nullptr;
}

bool PulseClipPlayer::openStream(const QByteArray& outputId)
{
    if (outputId.isEmpty())
        return false;
    m_sink = m_sinks->open();
    if (!m_sink)
        return false;
    if (m_streamContext) {
        // The server's requests top the stream up at once; the timer's rounds are the fallback.
        QObject* context = m_streamContext;
        m_sink->setOnWanted(
            [this, context] { QMetaObject::invokeMethod(context, [this] { feed(); }, Qt::QueuedConnection); });
    }
    m_outputId = outputId;
    m_idleFrames = 0;
    if (m_timer)
        m_timer->start();
    return true;
}

void PulseClipPlayer::closeStream()
{
    if (m_timer)
        m_timer->stop();
    m_sink.reset();
    m_outputId.clear();
}

void PulseClipPlayer::feed()
{
    const std::lock_guard lock(m_mutex);
    feedLocked();
}

void PulseClipPlayer::feedLocked()
{
    if (!m_sink)
        return;
    if (m_sink->hasFailed()) {
        // The output went away, and the clips sounding on it with it; the next clip opens the new default.
        closeStream();
        m_voices.clear();
        return;
    }
    // Until the server plays the stream, what it is given may be dropped: only silence goes in, and the clips
    // wait at their first sample.
    const bool running = m_sink->isRunning();
    qint64 frames = m_sink->bytesFree() / bytesPerFrame;
    while (frames > 0) {
        const qsizetype chunk = qsizetype(std::min<qint64>(frames, chunkFrames));
        std::erase_if(m_voices, [](const auto& voice) { return voice->stopped.load(); });
        m_positions.clear();
        for (const auto& voice : m_voices)
            m_positions.push_back(voice->position);
        m_scratch.assign(size_t(chunk), 0);
        if (running)
            mix(m_scratch.data(), chunk);
        const qint64 written = m_sink->write(reinterpret_cast<const char*>(m_scratch.data()), chunk * bytesPerFrame);
        if (written != chunk * bytesPerFrame) {
            // The stream took less than it offered: the clips go on from the first sample it did not take.
            const size_t taken = written > 0 ? size_t(written / bytesPerFrame) : 0;
            for (size_t v = 0; v < m_voices.size(); ++v)
                m_voices[v]->position = std::min(m_positions[v] + taken, m_voices[v]->samples.size());
            break;
        }
        std::erase_if(m_voices, [](const auto& voice) { return voice->position >= voice->samples.size(); });
        if (m_voices.empty())
            m_idleFrames += chunk;
        frames -= chunk;
    }
    if (m_voices.empty() && m_idleFrames >= idleCloseFrames)
        closeStream();
}

void PulseClipPlayer::mix(qint16* out, qsizetype frames)
{
    if (m_voices.empty())
        return;
    for (qsizetype i = 0; i < frames; ++i) {
        double sum = 0.0;
        for (const auto& voice : m_voices) {
            if (voice->position < voice->samples.size())
                sum += voice->samples[voice->position++] * voice->gain;
        }
        out[i] = qint16(std::clamp(std::lround(sum), -32768l, 32767l));
    }
}

} // namespace wren
