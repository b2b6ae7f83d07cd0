#include "WrenCore/Focus/SteadyClock.h"

#include <cmath>
#include <ctime>

namespace wren {

SteadyClock::SteadyClock() : SteadyClock([] { return SystemClock().now(); }, &SteadyClock::bootTimeNanoseconds) {}

SteadyClock::SteadyClock(WallFunction wall, TicksFunction ticks)
    : m_wall(std::move(wall)), m_ticks(std::move(ticks)), m_canResync([] { return true; })
{
    m_anchorDate = m_wall();
    m_anchorTicks = m_ticks();
}

Instant SteadyClock::now() const
{
    std::lock_guard lock(m_mutex);
    // Unsigned difference: the counter only moves forward, and wrap-around stays defined.
    const std::uint64_t elapsed = m_ticks() - m_anchorTicks;
    const Instant steady = m_anchorDate + static_cast<double>(elapsed) / 1'000'000'000.0;
    const Instant wall = m_wall();
    // A non-finite anchor (a broken first wall reading) counts as drift, so a good reading can replace it; a
    // non-finite wall reading is never taken.
    const double drift = wall - steady;
    const bool drifted = std::isfinite(wall.unixSeconds()) && !(std::abs(drift) <= resyncTolerance);
    if (drifted && m_canResync && m_canResync()) {
        m_anchorDate = wall;
        m_anchorTicks = m_ticks();
        return wall;
    }
    return steady;
}

void SteadyClock::setCanResync(ResyncRule rule)
{
    std::lock_guard lock(m_mutex);
    m_canResync = std::move(rule);
}

std::uint64_t SteadyClock::bootTimeNanoseconds()
{
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        clock_gettime(CLOCK_MONOTONIC, &ts); // kernels without CLOCK_BOOTTIME; never fails
    return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

} // namespace wren
