#pragma once

#include <QtGlobal>

namespace wren {
class TimerState;
}

namespace wren::CoinRule {

/// Whole planned minutes from which a completed session earns the bonus.
inline constexpr qint64 bonusThresholdMinutes = 60;
/// Applied to the whole planned minutes of such a session.
inline constexpr double bonusMultiplier = 1.2;

/// The coins of one finished session. A completed one is paid by its whole planned minutes (with the bonus from
/// an hour) and `focusedDuration` is ignored; any other by half its whole focused minutes, and `plannedDuration`
/// is ignored. A NaN or negative duration earns 0; a huge one saturates.
qint64 coins(bool completed, double plannedDuration, double focusedDuration);

/// What a timer state is worth: completed and failed states by the rule above, running, paused and idle 0. The
/// result view and the stored record both use this, so they always show the same number.
qint64 coins(const TimerState& state);

} // namespace wren::CoinRule
