#pragma once

#include "Platform/OutputPort.h"
#include "WrenCore/Scheduler.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace wren {

/// The one place that knows whether there is a sound server (PulseAudio, or PipeWire serving its protocol) and
/// what its default output is. It keeps one connection and, whenever there is none (the server is not running
/// yet, went away or restarted), tries again after 1 s, 2 s, 5 s and then every 10 s. The background engine,
/// the clip player and the app's output list all follow it. Main thread only.
class PulseOutputs final
{
public:
    /// What the server said of its default sink.
    struct Sink
    {
        QString name;
        QString description;
        OutputPort port;

        bool operator==(const Sink&) const = default;
    };

    /// One connection to the server at a time. Reports arrive on the main thread, never from inside `connect()`.
    class Link
    {
    public:
        virtual ~Link() = default;
        /// Drops the connection there is and begins a new one; false when that failed at once.
        virtual bool connect() = 0;

        /// The connection is up and this is its default sink (absent: the server has none); again on each change.
        std::function<void(std::optional<Sink>)> heard;
        /// The connection failed or ended; nothing more comes from it.
        std::function<void()> lost;
    };

    /// The waits before each new attempt while the server stays away; the last one repeats.
    static constexpr std::int64_t retryMilliseconds[] = {1'000, 2'000, 5'000, 10'000};

    /// Begins the first attempt at once.
    PulseOutputs(std::unique_ptr<Link> link, Scheduler& scheduler);
    ~PulseOutputs();

    bool isServerUp() const { return m_up; }
    /// Whether the first attempt has had its answer: the server's sink, or that there is no server. Until then
    /// nothing is known of the server either way.
    bool hasAnswered() const { return m_answered; }
    /// The default sink while the server is up and has one.
    const std::optional<Sink>& sink() const { return m_sink; }
    Link& link() { return *m_link; }

    /// `changed` runs after every change of the server's presence (also the first answer that there is none) or
    /// of its default sink, until `context` is deleted.
    void addListener(QObject* context, std::function<void()> changed);

    /// The port's kind from the server's port type (`pa_device_port_type`).
    static OutputPort::Kind portKind(std::uint32_t type);
    /// Availability from the server's `pa_port_available`.
    static OutputPort::Availability portAvailability(int available);

private:
    void attempt();
    void heard(std::optional<Sink> sink);
    void lost();
    void notify();

    struct Listener
    {
        QPointer<QObject> context;
        std::function<void()> changed;
    };

    std::unique_ptr<Link> m_link;
    Scheduler& m_scheduler;
    bool m_up = false;
    bool m_answered = false;
    std::optional<Sink> m_sink;
    int m_failures = 0; // attempts in a row that did not reach the server
    std::unique_ptr<QObject> m_retry; // the pending attempt; deleting it cancels the attempt
    std::vector<Listener> m_listeners;
};

} // namespace wren
