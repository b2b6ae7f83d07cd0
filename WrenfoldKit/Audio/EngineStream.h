#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wren {

/// One playback stream pulling the background sound from the render callback. Main thread.
class EngineStream
{
public:
    virtual ~EngineStream() = default;
    /// Begins or resumes playing; the reason when it cannot. May report `failed` before it returns.
    virtual std::optional<QString> start() = 0;
    /// Holds the stream without releasing it.
    virtual void pause() = 0;
    virtual bool isRunning() const = 0;
};

/// Makes a stream on the default output; `failed` is called on the main thread, at most once, when the stream
/// broke (its output or the whole server went away), possibly from inside one of the stream's own calls. Null
/// when no stream can be made now.
using EngineStreamFactory = std::function<std::unique_ptr<EngineStream>(std::function<void()> failed)>;

} // namespace wren
