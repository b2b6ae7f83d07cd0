/*
 * Reads the system clock as fractional seconds since the epoch, sub-second part included.
 */
#include "WrenCore/Clock.h"

#include <chrono>

namespace wren {

Instant SystemClock::now() const
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return Instant(std::chrono::duration<double>(since).count());
}

} // namespace wren
