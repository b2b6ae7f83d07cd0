/*
 * Picks the source of the idle time for the kind of desktop session and, on Wayland, puts several
 * behind one chain. The chain stores no choice: each reading collects the candidates' current
 * answers, lets DesktopSession::choose pick one and forwards to it, so a candidate that answers
 * late or drops out is taken into account at the next reading.
 */
#include "Platform/IdleTime.h"

#include "Platform/DesktopSession.h"
#include "WrenCore/Focus/SteadyClock.h"

namespace wren {

namespace {

class IdleTimeChain final : public IdleTime
{
public:
    explicit IdleTimeChain(std::vector<std::unique_ptr<IdleTime>> candidates) : m_candidates(std::move(candidates)) {}

    double seconds() const override
    {
        // Only the chosen candidate is read. A D-Bus candidate asks again only when read, so one
        // passed over keeps the answer of its last call.
        const IdleTime* chosen = this->chosen();
        return chosen ? chosen->seconds() : 0.0;
    }

    BackendAnswer answer() const override
    {
        return chainAnswer(chosen() != nullptr, m_candidates);
    }

private:
    const IdleTime* chosen() const
    {
        // Filled in candidate order, so the index chosen from it is also the index into
        // m_candidates.
        QList<BackendAnswer> answers;
        for (const auto& candidate : m_candidates)
            answers.append(candidate->answer());
        const std::optional<qsizetype> index = DesktopSession::choose(answers);
        return index ? m_candidates[static_cast<std::size_t>(*index)].get() : nullptr;
    }

    std::vector<std::unique_ptr<IdleTime>> m_candidates;
};

} // namespace

SteadySeconds steadySeconds()
{
    return [] { return static_cast<double>(SteadyClock::bootTimeNanoseconds()) / 1e9; };
}

std::unique_ptr<IdleTime> makeIdleTime()
{
    switch (DesktopSession::kind()) {
    case DesktopSession::Kind::x11:
        // Under XWayland the X server sees only input to X11 windows, so the idle time would grow while the
        // student types in a native Wayland window and pause a session in full work: X11 only in X11 sessions.
        if (std::unique_ptr<IdleTime> idle = makeX11IdleTime())
            return idle;
        // No X11 back-end could be made: go on to the null one, whose 0 never pauses a session.
        break;
    case DesktopSession::Kind::wayland: {
        std::vector<std::unique_ptr<IdleTime>> candidates;
        candidates.push_back(makeWaylandIdleTime(WaylandIdleProtocol::extIdleNotify));
        candidates.push_back(makeWaylandIdleTime(WaylandIdleProtocol::kdeIdle));
        candidates.push_back(makeDBusIdleTime(DBusIdleService::mutterIdleMonitor));
        candidates.push_back(makeDBusIdleTime(DBusIdleService::screenSaver));
        return makeIdleTimeChain(std::move(candidates));
    }
    case DesktopSession::Kind::other:
        break;
    }
    return makeNullIdleTime();
}

std::unique_ptr<IdleTime> makeIdleTimeChain(std::vector<std::unique_ptr<IdleTime>> candidates)
{
    return std::make_unique<IdleTimeChain>(std::move(candidates));
}

} // namespace wren
