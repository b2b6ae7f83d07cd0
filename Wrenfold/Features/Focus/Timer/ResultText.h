#pragma once

#include <QString>

namespace wren {
class TimerState;
}

namespace wren::ResultText {

/// "Your tree has grown!" or "Your tree didn't make it".
QString title(const TimerState& state);
/// The planned length and how it ended: "25 min of focus.", "You gave up on a 25 min session.", "You left your
/// allowed apps for too long."; empty without a session. The length is the planned one in whole minutes, cut down.
QString detail(const TimerState& state);
/// "Done" after a completed session, "Try Again" after a failed one.
QString buttonTitle(const TimerState& state);

} // namespace wren::ResultText
