#pragma once

#include "WrenCore/Clock.h"

#include <cstdint>
#include <functional>
#include <mutex>

namespace wren {

/// The focus session's clock: a wall-clock anchor advanced by a monotonic nanosecond counter, so a session's
/// countdown does not jump when the system clock is set. It re-reads the wall clock only when the two have
/// drifted more than `resyncTolerance` apart and `canResync` agrees.
///
/// Shared by reference (not copyable). `now()` may be called from any thread; `wall`, `ticks` and `canResync`
/// run under the clock's lock and must not call back into it.
class SteadyClock final : public Clock
{
public:
    using WallFunction = std::function<Instant()>;
    using TicksFunction = std::function<std::uint64_t()>;
    using ResyncRule = std::function<bool()>;

    static constexpr double resyncTolerance = 2.0;

    /// The system wall clock and `bootTimeNanoseconds`.
    SteadyClock();
    /// Reads `wall` once, then `ticks` once, for the first anchor.
    SteadyClock(WallFunction wall, TicksFunction ticks);

    SteadyClock(const SteadyClock&) = delete;
    SteadyClock& operator=(const SteadyClock&) = delete;

    Instant now() const override;

    /// Asked only when the drift exceeds the tolerance. Initially always true.
    void setCanResync(ResyncRule rule);

    /// CLOCK_BOOTTIME in nanoseconds: monotonic, and unlike CLOCK_MONOTONIC it keeps counting through suspend,
    /// so a session that spans a sleep still ends on time.
    static std::uint64_t bootTimeNanoseconds();

private:
    const WallFunction m_wall;
    const TicksFunction m_ticks;
    mutable std::mutex m_mutex;
    mutable Instant m_anchorDate;
    mutable std::uint64_t m_anchorTicks = 0;
    ResyncRule m_canResync;
};

} // namespace wren
