#pragma once

#include "QtAudio/PulseOutputs.h"

#include <QObject>

#include <cstdint>

struct pa_context;
struct pa_threaded_mainloop;

namespace wren {

/// The connection to the sound server through libpulse: one loop thread for the whole process, which every
/// stream of the app shares (the background sound renders on it), and one context on it at a time. The loop's
/// callbacks post what they learn to the main thread; nothing else is shared with it.
class PulseContext final : public PulseOutputs::Link
{
public:
    /// The loop thread's name: it is the thread that renders and feeds the sound.
    static constexpr const char* threadName = "wrenfold-audio";

    PulseContext();
    ~PulseContext() override;

    bool connect() override;

    /// Holds the loop while a stream is made, fed or dropped from another thread. Not from the loop's thread.
    void lock();
    void unlock();
    /// The context when it is ready for streams, else null. With the loop held.
    pa_context* readyContext() const;
    /// The loop, to wait on with the loop held.
    pa_threaded_mainloop* loop() const { return m_loop; }

private:
    struct Callbacks; // libpulse's, on the loop's thread
    void askServer();
    /// With the loop held: ends the context there is, so nothing more comes from it.
    void dropContext();
    /// From the loop's thread: runs `report` on the main thread unless the context changed by then.
    void post(std::function<void()> report);

    QObject m_main; // what the loop posts to, on the main thread
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::uint64_t m_generation = 0; // the context's; written with the loop held
};

} // namespace wren
