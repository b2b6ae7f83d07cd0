/*
 * Picks a play flag and fade seconds from the timer state's kind alone.
 */
#include "Features/Focus/Sound/MusicRule.h"

#include "WrenCore/Focus/TimerState.h"

namespace wren::MusicRule {

MusicCue cue(const TimerState& state)
{
    switch (state.kind()) {
    case TimerState::Kind::Running:
        return {true, 2.0};
    case TimerState::Kind::Paused:
        return {false, 0.8};
    case TimerState::Kind::Completed:
        return {false, 5.0};
    case TimerState::Kind::Failed:
        return {false, 0.25};
    case TimerState::Kind::Idle:
        return {false, 0.8};
    }
    // Reached only by a kind without a case above, which then fades out like idle.
    return {false, 0.8};
}

} // namespace wren::MusicRule
