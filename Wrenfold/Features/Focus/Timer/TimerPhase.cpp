/*
 * Groups the five timer states into three views and tells which view changes fade.
 */
#include "Features/Focus/Timer/TimerPhase.h"

#include "WrenCore/Focus/TimerState.h"

namespace wren {

namespace TimerPhase {

Kind of(const TimerState& state)
{
    switch (state.kind()) {
    case TimerState::Kind::Idle:
        return Kind::setup;
    case TimerState::Kind::Running:
    case TimerState::Kind::Paused:
        return Kind::session;
    case TimerState::Kind::Completed:
    case TimerState::Kind::Failed:
        return Kind::result;
    }
    // Reached only by a value outside the enum; without a default label the compiler can warn
    // about an unhandled state.
    return Kind::setup;
}

bool fades(Kind from, Kind to)
{
    // True when exactly one side is the session; pausing compares session with session and gives
    // false.
    return (from == Kind::session) != (to == Kind::session);
}

} // namespace TimerPhase

QString toString(TimerPhase::Kind kind)
{
    switch (kind) {
    case TimerPhase::Kind::setup:
        return QStringLiteral("setup");
    case TimerPhase::Kind::session:
        return QStringLiteral("session");
    case TimerPhase::Kind::result:
        return QStringLiteral("result");
    }
    return {};
}

} // namespace wren
