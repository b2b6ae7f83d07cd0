#pragma once

#include <QString>

namespace wren {

class TimerState;

/// Which view the timer tab shows for a state, and whether a change of view fades.
namespace TimerPhase {

enum class Kind {
    /// Idle: the set-up view.
    setup,
    /// Running or paused: one session view for both.
    session,
    /// Completed or failed: the result view.
    result,
};

Kind of(const TimerState& state);
/// True when the change starts or ends an active session (set-up to session, session to result); result to
/// set-up and pause or resume switch at once.
bool fades(Kind from, Kind to);

} // namespace TimerPhase

QString toString(TimerPhase::Kind kind);

} // namespace wren
