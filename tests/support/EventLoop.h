#pragma once

#include <functional>

namespace wren::test {

/// Runs the event loop until `condition` holds (queued deliveries from worker threads arrive this way); false
/// when it still does not after 20 s, which means the awaited delivery never came.
bool waitUntil(const std::function<bool()>& condition);

} // namespace wren::test
