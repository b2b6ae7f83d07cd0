#include "Audio/PulseEngineStream.h"

#include "Audio/PulseContext.h"

#include <QMetaObject>

#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <cstring>

namespace wren {

namespace {

constexpr std::size_t engineScratchFrames = 8192;
constexpr std::size_t engineFrameBytes = 2 * sizeof(float);

const pa_sample_spec& engineFormat()
{
    static const pa_sample_spec value{PA_SAMPLE_FLOAT32LE, PulseEngineStream::sampleRate, 2};
    return value;
}

std::uint32_t engineBytesFor(int milliseconds)
{
    return std::uint32_t(std::size_t(PulseEngineStream::sampleRate) * std::size_t(milliseconds) / 1000 *
                         engineFrameBytes);
}

bool isBroken(pa_stream* stream)
{
    const pa_stream_state_t state = pa_stream_get_state(stream);
    return state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED;
}

} // namespace

struct PulseEngineStream::Callbacks
{
    static void write(pa_stream*, std::size_t bytes, void* self)
    {
        auto* engine = static_cast<PulseEngineStream*>(self);
        // Pausing: what is queued plays out (the end of the fade-out) and the stream runs dry. Held: nothing is
        // rendered that nobody would hear; the start writes what the server asked for meanwhile.
        if (!engine->m_pausing && !engine->m_corked)
            engine->fill(bytes);
    }

    static void underflow(pa_stream* stream, void* self)
    {
        auto* engine = static_cast<PulseEngineStream*>(self);
        if (!engine->m_pausing)
            return;
        engine->m_pausing = false;
        engine->m_corked = true;
        if (pa_operation* operation = pa_stream_cork(stream, 1, nullptr, nullptr))
            pa_operation_unref(operation);
    }

    static void state(pa_stream* stream, void* self)
    {
        auto* engine = static_cast<PulseEngineStream*>(self);
        if (pa_stream_get_state(stream) == PA_STREAM_READY) {
            // Made held: it stays so until its first start. Paused before the server had it ready: nothing of it
            // has played, and it is held again. Started before: it plays now.
            if (engine->m_pausing)
                engine->m_corked = true;
            engine->m_pausing = false;
            if (pa_operation* operation = pa_stream_cork(stream, engine->m_corked ? 1 : 0, nullptr, nullptr))
                pa_operation_unref(operation);
        }
        if (!isBroken(stream))
            return;
        QMetaObject::invokeMethod(
            &engine->m_main, [engine] { engine->m_failed(); }, Qt::QueuedConnection);
    }
};

std::unique_ptr<EngineStream> PulseEngineStream::make(PulseContext& pulse, const AudioEngine::RenderCallback& render,
                                                      std::function<void()> failed)
{
    auto stream = std::make_unique<PulseEngineStream>(pulse, render, std::move(failed));
    if (!stream->m_stream)
        return nullptr;
    return stream;
}

PulseEngineStream::PulseEngineStream(PulseContext& pulse, const AudioEngine::RenderCallback& render,
                                     std::function<void()> failed)
    : m_pulse(pulse), m_render(render), m_failed(std::move(failed)), m_scratch(engineScratchFrames)
{
    m_pulse.lock();
    if (pa_context* context = m_pulse.readyContext()) {
        m_stream = pa_stream_new(context, "Background sound", &engineFormat(), nullptr);
        if (m_stream) {
            pa_stream_set_state_callback(m_stream, &Callbacks::state, this);
            pa_stream_set_write_callback(m_stream, &Callbacks::write, this);
            pa_stream_set_underflow_callback(m_stream, &Callbacks::underflow, this);
            // Held until the first start: a stream that ran before it would have its first sound dropped as
            // though a fade-out were queued.
            m_corked = true;
            pa_buffer_attr attributes;
            attributes.maxlength = std::uint32_t(-1);
            attributes.tlength = engineBytesFor(bufferMilliseconds);
            attributes.prebuf = std::uint32_t(-1);
            attributes.minreq = engineBytesFor(requestMilliseconds);
            attributes.fragsize = std::uint32_t(-1);
            if (pa_stream_connect_playback(m_stream, nullptr, &attributes, PA_STREAM_START_CORKED, nullptr, nullptr) < 0) {
                pa_stream_set_state_callback(m_stream, nullptr, nullptr);
                pa_stream_set_write_callback(m_stream, nullptr, nullptr);
                pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
                pa_stream_unref(m_stream);
                m_stream = nullptr;
            }
        }
    }
    m_pulse.unlock();
}

PulseEngineStream::~PulseEngineStream()
{
    if (!m_stream)
        return;
    m_pulse.lock();
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
    if (!isBroken(m_stream))
        pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_pulse.unlock();
}

std::optional<QString> PulseEngineStream::start()
{
    std::optional<QString> error;
    m_pulse.lock();
    if (isBroken(m_stream)) {
        error = QStringLiteral("the audio output failed");
    } else if (m_pausing) {
        // Still playing out its last samples, the end of a fade-out down to silence: those are dropped, and the
        // sound comes back at once from the level heard now.
        m_pausing = false;
        dropQueued();
    } else if (!m_corked) {
        // Started again while it runs: a resume during a fade-out, whose rest is queued.
        if (pa_stream_get_state(m_stream) == PA_STREAM_READY)
            dropQueued();
    } else if (m_corked) {
        m_corked = false;
        // Not ready yet: the server has never held it, and it plays once ready.
        if (pa_stream_get_state(m_stream) == PA_STREAM_READY) {
            // What was queued before the pause would play first: the fade-in starts at once instead.
            if (pa_operation* operation = pa_stream_flush(m_stream, nullptr, nullptr))
                pa_operation_unref(operation);
            // The server asks for bytes once: what it asked for while the stream ran dry is still owed, and
            // unless it is written now the server waits for it and never asks again.
            const std::size_t room = pa_stream_writable_size(m_stream);
            if (room != std::size_t(-1) && room > 0)
                fill(room);
            if (pa_operation* operation = pa_stream_cork(m_stream, 0, nullptr, nullptr))
                pa_operation_unref(operation);
            else
                error = QStringLiteral("the audio output failed");
        }
    }
    m_pulse.unlock();
    return error;
}

void PulseEngineStream::pause()
{
    m_pulse.lock();
    if (!m_corked) {
        if (pa_stream_get_state(m_stream) == PA_STREAM_READY)
            m_pausing = true; // corked once what is queued has played
        else
            m_corked = true; // corked once ready
    }
    m_pulse.unlock();
}

bool PulseEngineStream::isRunning() const
{
    m_pulse.lock();
    const bool running = !m_corked && !m_pausing && !isBroken(m_stream);
    m_pulse.unlock();
    return running;
}

void PulseEngineStream::dropQueued()
{
    // The server keeps about the target length queued; what it asked for and was not given is not queued.
    const pa_buffer_attr* attributes = pa_stream_get_buffer_attr(m_stream);
    std::size_t room = pa_stream_writable_size(m_stream);
    if (!attributes || room == std::size_t(-1))
        return;
    const std::size_t queued = attributes->tlength > room ? attributes->tlength - room : 0;
    if (queued >= engineFrameBytes) {
        pa_operation* operation = pa_stream_flush(m_stream, nullptr, nullptr);
        if (!operation)
            return;
        pa_operation_unref(operation);
        m_render(-int(std::min<std::size_t>(queued / engineFrameBytes, std::size_t(sampleRate))), nullptr, nullptr);
    }
    // What the server asked for is still owed, and is written at once.
    room = pa_stream_writable_size(m_stream);
    if (room != std::size_t(-1) && room > 0)
        fill(room);
}

void PulseEngineStream::fill(std::size_t bytes)
{
    std::size_t frames = bytes / engineFrameBytes;
    while (frames > 0) {
        void* data = nullptr;
        std::size_t size = std::min(frames, engineScratchFrames) * engineFrameBytes;
        if (pa_stream_begin_write(m_stream, &data, &size) < 0 || !data)
            return;
        const std::size_t chunk = std::min(size / engineFrameBytes, std::min(frames, engineScratchFrames));
        if (chunk == 0) {
            pa_stream_cancel_write(m_stream);
            return;
        }
        m_render(int(chunk), m_scratch.data(), nullptr);
        auto* out = static_cast<char*>(data);
        for (std::size_t i = 0; i < chunk; ++i) {
            const float sample = m_scratch[i];
            std::memcpy(out + i * engineFrameBytes, &sample, sizeof(float));
            std::memcpy(out + i * engineFrameBytes + sizeof(float), &sample, sizeof(float));
        }
        if (pa_stream_write(m_stream, data, chunk * engineFrameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        frames -= chunk;
    }
}

} // namespace wren
