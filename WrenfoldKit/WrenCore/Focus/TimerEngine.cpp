/*
 * Carries out the timer's transitions: each operation checks the current phase, then either throws
 * before touching `m_state` or replaces it whole. While running, the state holds the end moment
 * and the seconds left are worked out from the caller's time; pausing turns that moment into a
 * number of seconds, and resuming turns the number back into a new end. pause, fail and update
 * share one rule: at or after the end, the session completes and is dated at its end, not at the
 * caller's time.
 */
#include "WrenCore/Focus/TimerEngine.h"

#include "WrenCore/Focus/SessionDuration.h"

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

TimerError refused(const TimerState& state, const char* action)
{
    return TimerError::invalidTransition(state.name(), QString::fromLatin1(action));
}

} // namespace

TimerEngine TimerEngine::restoring(TimerState state, Instant now)
{
    TimerEngine engine(std::move(state));
    engine.update(now);
    return engine;
}

double TimerEngine::remaining(Instant at) const
{
    if (const auto* running = m_state.as<TimerState::Running>()) {
        const double left = running->endDate - at;
        // NaN fails the comparison and falls through to 0 as well.
        return left > 0 ? left : 0.0;
    }
    if (const auto* paused = m_state.as<TimerState::Paused>())
        return paused->remaining;
    if (const auto* failed = m_state.as<TimerState::Failed>())
        return failed->remaining;
    return 0.0;
}

double TimerEngine::progress(Instant at) const
{
    switch (m_state.kind()) {
    case TimerState::Kind::Idle:
        return 0.0;
    case TimerState::Kind::Completed:
        return 1.0;
    case TimerState::Kind::Running:
    case TimerState::Kind::Paused:
    case TimerState::Kind::Failed:
        break;
    }
    // The optional holds a value here, because idle, the one state without a session, has already
    // returned.
    const double duration = m_state.session()->duration();
    if (duration <= 0)
        return 1.0;
    // With 1500 s planned and 600 s remaining this is 900 / 1500 = 0.6. A moment before the start
    // leaves more remaining than planned, which makes the share negative and reads as 0.
    const double share = (duration - remaining(at)) / duration;
    if (std::isnan(share) || share < 0)
        return 0.0;
    return std::min(share, 1.0);
}

bool TimerEngine::isTimeUp(Instant at) const
{
    const auto* running = m_state.as<TimerState::Running>();
    return running && at >= running->endDate;
}

void TimerEngine::start(qint64 minutes, Instant now, const QUuid& id, TreeSpecies species,
                        std::optional<QUuid> groupID)
{
    // The length is judged before the state, so a refused length reports as such in every state.
    if (!SessionDuration::isValid(minutes))
        throw TimerError::invalidDuration(minutes);
    if (m_state.isActive())
        throw refused(m_state, "start");
    // The session stores seconds: 25 minutes become 1500, and the end is set 1500 s after `now`.
    const PlannedSession session(id, now, static_cast<double>(minutes) * 60.0, species, groupID);
    m_state = TimerState::running(session, now + session.duration());
}

void TimerEngine::pause(Instant now)
{
    const auto* running = m_state.as<TimerState::Running>();
    if (!running)
        throw refused(m_state, "pause");
    const double left = running->endDate - now;
    // The next state is built completely before the assignment, because `running` points into
    // `m_state` and the assignment overwrites what it points at. The other transitions out of a
    // session follow the same order.
    TimerState next = left <= 0 ? TimerState::completed(running->session, running->endDate)
                                : TimerState::paused(running->session, left);
    m_state = std::move(next);
}

void TimerEngine::resume(Instant now)
{
    const auto* paused = m_state.as<TimerState::Paused>();
    if (!paused)
        throw refused(m_state, "resume");
    // Paused with 600 s left, the new end is 600 s after `now`, however long the pause was. The
    // planned session, its start date included, is carried over unchanged.
    TimerState next = TimerState::running(paused->session, now + paused->remaining);
    m_state = std::move(next);
}

void TimerEngine::giveUp(Instant now)
{
    fail(FailureReason::gaveUp, now);
}

void TimerEngine::fail(FailureReason reason, Instant now)
{
    if (const auto* running = m_state.as<TimerState::Running>()) {
        // Giving up or running out of grace at the very end still earns the session.
        TimerState next = now >= running->endDate
                              ? TimerState::completed(running->session, running->endDate)
                              : TimerState::failed(running->session, now, running->endDate - now, reason);
        m_state = std::move(next);
        return;
    }
    if (const auto* paused = m_state.as<TimerState::Paused>()) {
        // A paused session has no end moment to compare with, so it fails however late `now` is
        // and keeps its seconds left.
        TimerState next = TimerState::failed(paused->session, now, paused->remaining, reason);
        m_state = std::move(next);
        return;
    }
    throw refused(m_state, "fail");
}

void TimerEngine::reset()
{
    if (m_state.isActive())
        throw refused(m_state, "reset");
    m_state = TimerState::idle();
}

bool TimerEngine::update(Instant now)
{
    const auto* running = m_state.as<TimerState::Running>();
    if (!running || !(now >= running->endDate))
        return false;
    TimerState next = TimerState::completed(running->session, running->endDate);
    m_state = std::move(next);
    return true;
}

} // namespace wren
