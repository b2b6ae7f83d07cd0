#pragma once

#include <QtGlobal>

#include <memory>

namespace wren {

/// The clock the calendar reader's log lines say how long a slow event took by. It decides nothing: which events
/// show is counted in steps (ExpansionAllowance). Read on the reading thread; tests pass their own.
class ExpansionClock
{
public:
    virtual ~ExpansionClock() = default;

    /// Nanoseconds on a monotonic clock.
    virtual qint64 wallNs() = 0;

    /// The machine's monotonic clock.
    static std::shared_ptr<ExpansionClock> system();
};

} // namespace wren
