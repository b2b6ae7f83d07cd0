#pragma once

#include "Platform/AudioEngine.h"
#include "Audio/EngineStream.h"

#include <QObject>

#include <vector>

struct pa_stream;

namespace wren {

class PulseContext;

/// The background sound as a float stereo stream at 44100 Hz on the server's default output. The server asks
/// for samples on the loop's thread, which renders them there: no thread or timer of its own. Its buffer is
/// deep (it is not interactive), so the loop wakes a few times a second. It is made held (corked) and plays from
/// its first start, with nothing dropped. Pausing lets what is queued play out (the
/// end of a fade-out is still in the buffer) and then corks the stream; a start while it plays out, or while it
/// runs, drops what is queued and tells the render callback so, and resuming a corked stream drops what was left
/// in it.
class PulseEngineStream final : public EngineStream
{
public:
    static constexpr int sampleRate = 44100;
    /// How far ahead of the ear the server keeps the stream, and how much it asks for at a time.
    static constexpr int bufferMilliseconds = 400;
    static constexpr int requestMilliseconds = 100;

    /// `render` outlives the stream. Null when the server cannot take a stream now.
    static std::unique_ptr<EngineStream> make(PulseContext& pulse, const AudioEngine::RenderCallback& render,
                                              std::function<void()> failed);

    PulseEngineStream(PulseContext& pulse, const AudioEngine::RenderCallback& render, std::function<void()> failed);
    ~PulseEngineStream() override;

    std::optional<QString> start() override;
    void pause() override;
    bool isRunning() const override;

private:
    struct Callbacks; // libpulse's, on the loop's thread
    void fill(std::size_t bytes);
    /// With the loop held: drops what is queued, tells the render callback how many frames that was (as a
    /// negative count) and writes what the server is owed.
    void dropQueued();

    PulseContext& m_pulse;
    const AudioEngine::RenderCallback& m_render;
    std::function<void()> m_failed;
    QObject m_main; // what the loop posts the failure to
    pa_stream* m_stream = nullptr;
    // With the loop held.
    bool m_corked = false;  // held by the server, or to be once ready; so from its making to its first start
    bool m_pausing = false; // left to run dry, then corked
    std::vector<float> m_scratch; // the loop's thread only; made once
};

} // namespace wren
