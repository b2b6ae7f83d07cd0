#pragma once

#include "Features/Focus/Sound/MusicCue.h"

namespace wren {

class TimerState;

/// How the background sound follows the focus timer.
namespace MusicRule {

/// Fade in over 2 s while running; out over 0.8 s when paused or idle, over 5 s after a completed session and
/// almost at once (0.25 s) when the plant dies. Reads nothing of the states' payloads.
MusicCue cue(const TimerState& state);

} // namespace MusicRule

} // namespace wren
