/*
 * Turns the link's reports into one current state and tells listeners when it changes. heard()
 * stores the sink and clears the failure count; lost() forgets the sink and schedules attempt()
 * again. While m_retry is set, a failure is already counted and its next attempt is waiting.
 */
#include "Audio/PulseOutputs.h"

#include <pulse/def.h>

#include <algorithm>
#include <iterator>

namespace wren {

PulseOutputs::PulseOutputs(std::unique_ptr<Link> link, Scheduler& scheduler)
    : m_link(std::move(link)), m_scheduler(scheduler)
{
    m_link->heard = [this](std::optional<Sink> sink) { heard(std::move(sink)); };
    m_link->lost = [this] {
        // An attempt already counted as failed (its `connect()` said so) and waiting for the next one.
        if (m_retry)
            return;
        lost();
    };
    attempt();
}

PulseOutputs::~PulseOutputs()
{
    // Both go while the other members still exist, since the retry and the link's reports call
    // back into this object.
    m_retry.reset();
    m_link.reset();
}

void PulseOutputs::addListener(QObject* context, std::function<void()> changed)
{
    m_listeners.push_back({context, std::move(changed)});
}

void PulseOutputs::attempt()
{
    // Cleared before connecting, or a later loss of this connection would be ignored as one
    // already counted.
    m_retry.reset();
    if (!m_link->connect())
        lost();
}

void PulseOutputs::heard(std::optional<Sink> sink)
{
    m_failures = 0;
    m_answered = true;
    // The first report after a loss gets through even without a sink, since m_up is still false.
    if (m_up && sink == m_sink)
        return;
    m_up = true;
    m_sink = std::move(sink);
    notify();
}

void PulseOutputs::lost()
{
    const bool wasUp = m_up;
    const bool firstAnswer = !m_answered;
    m_answered = true;
    m_up = false;
    m_sink.reset();
    const auto last = std::size(retryMilliseconds) - 1;
    // With m_failures at 0 the wait is 1000 ms; from 3 on the index stays at 3, giving 10000 ms.
    const std::int64_t wait = retryMilliseconds[std::min<std::size_t>(std::size_t(m_failures), last)];
    ++m_failures;
    m_retry = std::make_unique<QObject>();
    m_scheduler.after(wait, m_retry.get(), [this] { attempt(); });
    // Further failures in a row change nothing a listener can see.
    if (wasUp || firstAnswer)
        notify();
}

void PulseOutputs::notify()
{
    std::erase_if(m_listeners, [](const Listener& listener) { return listener.context.isNull(); });
    // A listener may add another while it runs.
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& listener : listeners) {
        // Checked again, as an earlier listener in this round may have deleted the context.
        if (listener.context)
            listener.changed();
    }
}

OutputPort::Kind PulseOutputs::portKind(std::uint32_t type)
{
    switch (type) {
    case PA_DEVICE_PORT_TYPE_UNKNOWN:
        return OutputPort::Kind::unknown;
    case PA_DEVICE_PORT_TYPE_SPEAKER:
        return OutputPort::Kind::speaker;
    case PA_DEVICE_PORT_TYPE_HEADPHONES:
    case PA_DEVICE_PORT_TYPE_HEADSET:
    case PA_DEVICE_PORT_TYPE_HANDSET:
    case PA_DEVICE_PORT_TYPE_EARPIECE:
    case PA_DEVICE_PORT_TYPE_HANDSFREE:
        return OutputPort::Kind::headphones;
    case PA_DEVICE_PORT_TYPE_SPDIF:
    case PA_DEVICE_PORT_TYPE_HDMI:
    case PA_DEVICE_PORT_TYPE_TV:
        return OutputPort::Kind::digital;
    default:
        return OutputPort::Kind::other;
    }
}

OutputPort::Availability PulseOutputs::portAvailability(int available)
{
    switch (available) {
    case PA_PORT_AVAILABLE_YES:
        return OutputPort::Availability::available;
    case PA_PORT_AVAILABLE_NO:
        return OutputPort::Availability::unavailable;
    default:
        return OutputPort::Availability::unknown;
    }
}

} // namespace wren
