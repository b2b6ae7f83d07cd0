/*
 * Supplies monotonic time in nanoseconds through one process-wide clock object.
 */
#include "Platform/Calendar/ExpansionClock.h"

#include <time.h>

namespace wren {

namespace {

qint64 nanoseconds(clockid_t clock)
{
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0)
        return 0;
    // Widened before multiplying, so a narrower time_t cannot overflow: 2 s and 5 ns give
    // 2000000005.
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

class SystemExpansionClock final : public ExpansionClock
{
public:
    qint64 wallNs() override { return nanoseconds(CLOCK_MONOTONIC); }
};

} // namespace

std::shared_ptr<ExpansionClock> ExpansionClock::system()
{
    // Built on the first call, once even when threads race.
    static const std::shared_ptr<ExpansionClock> clock = std::make_shared<SystemExpansionClock>();
    return clock;
}

} // namespace wren
