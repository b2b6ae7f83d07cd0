#include "WrenCore/Focus/CoinRule.h"

#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/TextRules.h"

#include <algorithm>

namespace wren::CoinRule {

namespace {

// Whole minutes of a duration. A stored state can be hand-edited, so NaN and negative durations count as none
// rather than as debt, and infinite ones saturate instead of overflowing.
qint64 wholeMinutes(double seconds)
{
    return std::max<qint64>(TextRules::saturatingInt64(seconds / 60.0), 0);
}

} // namespace

qint64 coins(bool completed, double plannedDuration, double focusedDuration)
{
    if (!completed)
        return wholeMinutes(focusedDuration) / 2;

    const qint64 minutes = wholeMinutes(plannedDuration);
    if (minutes < bonusThresholdMinutes)
        return minutes;
    // From the whole minutes, so 61 minutes and 59 seconds pay like 61 minutes.
    return TextRules::saturatingInt64(static_cast<double>(minutes) * bonusMultiplier);
}

qint64 coins(const TimerState& state)
{
    if (const auto* completed = state.as<TimerState::Completed>()) {
        const double duration = completed->session.duration();
        return coins(true, duration, duration);
    }
    if (const auto* failed = state.as<TimerState::Failed>())
        return coins(false, failed->session.duration(), failed->session.duration() - failed->remaining);
    return 0;
}

} // namespace wren::CoinRule
