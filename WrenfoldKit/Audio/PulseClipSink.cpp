/*
 * Opens and runs one playback stream on the sound server for the clip player, behind the
 * `ClipSink` interface. The factory notes the default output's name when asked for it and opens
 * streams on that name, so `defaultOutputId()` has to come before `open()`. The stream's callbacks
 * run on the PulseAudio loop's thread and pass their news on through two atomic flags and one
 * callback; the sink's own calls into the stream take the loop's lock first.
 */
#include "Audio/PulseClipSink.h"

#include "Audio/PulseContext.h"
#include "Audio/PulseOutputs.h"

#include <pulse/stream.h>

#include <atomic>

namespace wren {

namespace {

// About 100 ms at 44100 Hz mono: how far ahead of the ear the player writes, so a clip starts that soon after it
// is asked for.
constexpr std::uint32_t clipBufferBytes = 2 * 4410;

class PulseClipSink final : public ClipSink
{
public:
    // With no ready context `m_stream` stays null, and a refused connect sets `m_failed`: either
    // way `isOpen()` is false and the factory discards the sink.
    PulseClipSink(PulseContext& pulse, const QByteArray& outputId) : m_pulse(pulse)
    {
        static const pa_sample_spec clipFormat{PA_SAMPLE_S16LE, 44100, 1};
        m_pulse.lock();
        if (pa_context* context = m_pulse.readyContext())
            m_stream = pa_stream_new(context, "Session sounds", &clipFormat, nullptr);
        if (m_stream) {
            pa_stream_set_state_callback(m_stream, &PulseClipSink::stateChanged, this);
            pa_stream_set_started_callback(m_stream, &PulseClipSink::started, this);
            pa_stream_set_write_callback(m_stream, &PulseClipSink::requested, this);
            pa_buffer_attr attributes;
            attributes.maxlength = std::uint32_t(-1);
            attributes.tlength = clipBufferBytes;
            attributes.prebuf = std::uint32_t(-1); // the whole buffer: the stream starts once it is full
            attributes.minreq = std::uint32_t(-1);
            attributes.fragsize = std::uint32_t(-1);
            if (pa_stream_connect_playback(m_stream, outputId.constData(), &attributes, PA_STREAM_NOFLAGS, nullptr,
                                           nullptr) < 0)
                m_failed = true;
        }
        m_pulse.unlock();
    }

    ~PulseClipSink() override
    {
        if (!m_stream)
            return;
        m_pulse.lock();
        // Cleared under the lock, so the loop's thread can't call into a sink that is being
        // destroyed; the disconnect below would otherwise report a state change to it.
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_started_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        if (pa_stream_get_state(m_stream) == PA_STREAM_READY || pa_stream_get_state(m_stream) == PA_STREAM_CREATING)
            pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_pulse.unlock();
    }

    bool isOpen() const { return m_stream && !m_failed; }

    qint64 bytesFree() const override
    {
        m_pulse.lock();
        // Still connecting counts as no room, so the player's feed writes nothing until the stream
        // is ready.
        const std::size_t free =
            pa_stream_get_state(m_stream) == PA_STREAM_READY ? pa_stream_writable_size(m_stream) : 0;
        m_pulse.unlock();
        return free == std::size_t(-1) ? 0 : qint64(free);
    }

    // All or nothing: `size` when the stream took the data, -1 when it is not ready or refused it.
    // On -1 the player puts its clips back to where they were before the mix.
    qint64 write(const char* data, qint64 size) override
    {
        m_pulse.lock();
        qint64 written = -1;
        if (pa_stream_get_state(m_stream) == PA_STREAM_READY &&
            pa_stream_write(m_stream, data, std::size_t(size), nullptr, 0, PA_SEEK_RELATIVE) == 0)
            written = size;
        m_pulse.unlock();
        return written;
    }

    // Once set it stays set for the sink's life.
    bool isRunning() const override { return m_started.load(std::memory_order_relaxed); }
    bool hasFailed() const override { return m_failed.load(std::memory_order_relaxed); }

    void setOnWanted(std::function<void()> wanted) override
    {
        m_pulse.lock();
        m_wanted = std::move(wanted);
        m_pulse.unlock();
    }

private:
    static void stateChanged(pa_stream* stream, void* self)
    {
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
            static_cast<PulseClipSink*>(self)->m_failed = true;
    }

    static void started(pa_stream*, void* self) { static_cast<PulseClipSink*>(self)->m_started = true; }

    // Called with the loop's lock held, so `wanted` must only post. Feeding from here would take
    // the player's mutex after the loop's lock, the reverse of `feed()`, and could deadlock.
    static void requested(pa_stream*, std::size_t, void* self)
    {
        if (const auto& wanted = static_cast<PulseClipSink*>(self)->m_wanted)
            wanted();
    }

    PulseContext& m_pulse;
    pa_stream* m_stream = nullptr;
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_failed{false};
    std::function<void()> m_wanted; // with the loop held
};

} // namespace

PulseClipSinkFactory::PulseClipSinkFactory(PulseOutputs& outputs, PulseContext& pulse)
    : m_outputs(outputs), m_pulse(pulse)
{
}

QByteArray PulseClipSinkFactory::defaultOutputId()
{
    // Empty while the server is down or has no default sink, which makes `open()` refuse.
    m_outputId = m_outputs.isServerUp() && m_outputs.sink() ? m_outputs.sink()->name.toUtf8() : QByteArray();
    return m_outputId;
}

std::unique_ptr<ClipSink> PulseClipSinkFactory::open()
{
    if (m_outputId.isEmpty())
        return nullptr;
    auto sink = std::make_unique<PulseClipSink>(m_pulse, m_outputId);
    if (!sink->isOpen())
        return nullptr;
    return sink;
}

} // namespace wren
