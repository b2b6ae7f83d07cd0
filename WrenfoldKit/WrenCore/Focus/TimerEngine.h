#pragma once

#include "WrenCore/Instant.h"
#include "WrenCore/Focus/FailureReason.h"
#include "WrenCore/Focus/TimerError.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QUuid>
#include <QtGlobal>

#include <optional>

namespace wren {

/// The focus timer's state machine: one `TimerState` changed only by the operations below. It never reads a
/// clock; every time comes from the caller, who may pass a backdated moment. A refused operation throws
/// `TimerError` and leaves the state exactly as it was.
class TimerEngine
{
public:
    /// Idle.
    TimerEngine() = default;
    explicit TimerEngine(TimerState state) : m_state(std::move(state)) {}
    /// For a state read back at launch: a running state whose end is at or before `now` completes at its end;
    /// every other state, a paused one included, stays as it is.
    static TimerEngine restoring(TimerState state, Instant now);

    const TimerState& state() const { return m_state; }

    /// Seconds of focus still to go at `at`; never negative for a running state.
    double remaining(Instant at) const;
    /// The share of the planned length already focused, 0 to 1. A failed session keeps the progress it had.
    double progress(Instant at) const;
    /// Running, and `at` is at or after the end.
    bool isTimeUp(Instant at) const;

    /// Starts a new session from idle, completed or failed. Throws `invalidDuration` for a refused length (in
    /// any state, before anything else) and `invalidTransition` while a session is running or paused.
    void start(qint64 minutes, Instant now, const QUuid& id, TreeSpecies species,
               std::optional<QUuid> groupID = std::nullopt);
    /// Running only; at or after the end it completes the session instead.
    void pause(Instant now);
    /// Paused only; the time spent paused does not count as focus.
    void resume(Instant now);
    /// `fail(FailureReason::gaveUp, now)`.
    void giveUp(Instant now);
    /// Running or paused. A running session at or after its end completes instead, without error.
    void fail(FailureReason reason, Instant now);
    /// Completed, failed or idle become idle; a session in progress cannot be reset.
    void reset();
    /// Completes a running session whose end has come; true when it did.
    bool update(Instant now);

    bool operator==(const TimerEngine&) const = default;

private:
    TimerState m_state;
};

} // namespace wren
