#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

namespace wren {

/// A stream of 16-bit mono samples at 44100 Hz, kept open on one output, that the clip player writes into.
class ClipSink
{
public:
    virtual ~ClipSink() = default;

    /// Bytes the stream takes now without waiting.
    virtual qint64 bytesFree() const = 0;
    /// Writes up to `size` bytes and returns how many were taken (-1 when the stream broke).
    virtual qint64 write(const char* data, qint64 size) = 0;
    /// Whether the sound server has begun to play the stream. What is written before may be dropped, so the
    /// player writes only silence until then.
    virtual bool isRunning() const = 0;
    /// The stream broke (its output went away); the player opens another.
    virtual bool hasFailed() const = 0;
    /// `wanted` is called, from any thread, whenever the stream asks for more, so the player tops it up before
    /// its next round. Streams that never ask are fed on the player's rounds alone.
    virtual void setOnWanted(std::function<void()> wanted) { (void)wanted; }
};

/// Opens clip sinks on the system's default output.
class ClipSinkFactory
{
public:
    virtual ~ClipSinkFactory() = default;

    /// The default output's id, empty when there is none; also the output the next `open()` opens. Main thread.
    virtual QByteArray defaultOutputId() = 0;
    /// A stream on the output that `defaultOutputId()` named last; null when it refuses the format. Called on
    /// the thread the stream is then used and destroyed on.
    virtual std::unique_ptr<ClipSink> open() = 0;
};

} // namespace wren
