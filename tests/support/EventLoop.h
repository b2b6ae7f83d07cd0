#pragma once

#include <chrono>
#include <functional>

namespace wren::test {

/// How long a wait for a state gives it before the test fails. Generous on purpose: the suite runs beside other
/// builds and several copies of itself, where a delivery can take many times as long as on a quiet machine; a wait
/// returns as soon as its state holds, so the ceiling costs nothing when the state comes.
inline constexpr std::chrono::milliseconds waitCeiling{120'000};

/// Runs the event loop until `condition` holds (queued deliveries from worker threads arrive this way); false
/// when it still does not after `waitCeiling`, which means the awaited delivery never came.
bool waitUntil(const std::function<bool()>& condition);

} // namespace wren::test
