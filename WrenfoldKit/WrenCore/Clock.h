#pragma once

#include "WrenCore/Instant.h"

namespace wren {

/// The wall clock, injected wherever "now" is needed so tests can fix it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual Instant now() const = 0;
};

/// The real wall clock.
class SystemClock final : public Clock
{
public:
    Instant now() const override;
};

} // namespace wren
