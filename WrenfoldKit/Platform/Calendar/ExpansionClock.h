#pragma once

#include <QtGlobal>

#include <memory>

namespace wren {

/// The clocks the calendar reader times its work by: how long working out an event's occurrences took, and how
/// much of that the reading thread itself ran. A busy machine stretches the first without the second, so only
/// the pair tells an event that is slow from one that was read while other programs held the processor. Read on
/// the reading thread; tests pass their own.
class ExpansionClock
{
public:
    virtual ~ExpansionClock() = default;

    /// Nanoseconds on a monotonic clock.
    virtual qint64 wallNs() = 0;
    /// Nanoseconds the calling thread has run.
    virtual qint64 threadCpuNs() = 0;

    /// The machine's clocks (CLOCK_MONOTONIC and CLOCK_THREAD_CPUTIME_ID).
    static std::shared_ptr<ExpansionClock> system();
};

} // namespace wren
