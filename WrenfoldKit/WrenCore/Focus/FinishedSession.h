#pragma once

#include "WrenCore/FocusSession.h"

#include <optional>

namespace wren {
class TimerState;
}

namespace wren::FinishedSession {

/// The record the store inserts when a session ends: completed and failed states give one under the planned
/// session's id (so recording the same state twice gives the same record), with the coins of `CoinRule`, so the
/// result view and the store agree. Idle, running and paused states give none.
std::optional<FocusSession> record(const TimerState& state);

} // namespace wren::FinishedSession
