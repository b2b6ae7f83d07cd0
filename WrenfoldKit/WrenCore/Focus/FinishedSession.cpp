/*
 * Turns an ended timer state into the session record to store, and any other state into nothing.
 * Both branches take the planned part from fromPlanned, then add their own end time, focused
 * seconds, outcome and coins.
 */
#include "WrenCore/Focus/FinishedSession.h"

#include "WrenCore/Focus/CoinRule.h"
#include "WrenCore/Focus/TimerState.h"

#include <cmath>

namespace wren::FinishedSession {

namespace {

FocusSession fromPlanned(const PlannedSession& planned)
{
    FocusSession session;
    session.id = planned.id();
    session.startedAt = planned.startDate();
    session.plannedSeconds = planned.duration();
    session.species = toString(planned.species());
    session.groupID = planned.groupID();
    return session;
}

FocusSession::Outcome outcomeOf(FailureReason reason)
{
    switch (reason) {
    case FailureReason::gaveUp:
        return FocusSession::Outcome::gaveUp;
    case FailureReason::leftAllowedApps:
        return FocusSession::Outcome::leftAllowedApps;
    }
    // Reached only by a value outside the enumeration; with no default case, compilers can warn
    // when a new reason is not handled above.
    return FocusSession::Outcome::gaveUp;
}

} // namespace

std::optional<FocusSession> record(const TimerState& state)
{
    if (const auto* completed = state.as<TimerState::Completed>()) {
        FocusSession session = fromPlanned(completed->session);
        session.endedAt = completed->completedAt;
        // The full planned duration counts as focused, whatever time lies between startedAt and
        // endedAt.
        session.focusedSeconds = completed->session.duration();
        session.outcome = FocusSession::Outcome::completed;
        session.coins = CoinRule::coins(state);
        return session;
    }
    if (const auto* failed = state.as<TimerState::Failed>()) {
        FocusSession session = fromPlanned(failed->session);
        session.endedAt = failed->failedAt;
        // With 1500 seconds planned and 600 remaining, 900 are recorded as focused, and CoinRule
        // pays half of those 15 minutes, rounded down to 7 coins.
        const double focused = failed->session.duration() - failed->remaining;
        // More time left than planned (or a damaged number) is no focus at all, never negative focus.
        session.focusedSeconds = std::isnan(focused) || focused < 0 ? 0.0 : focused;
        session.outcome = outcomeOf(failed->reason);
        session.coins = CoinRule::coins(state);
        return session;
    }
    return std::nullopt;
}

} // namespace wren::FinishedSession
