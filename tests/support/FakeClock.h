#pragma once

#include "WrenCore/Clock.h"

namespace wren::test {

/// A wall clock that stands still until told to move.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(Instant start = Instant(1741773600.0)) : m_now(start) {}

    Instant now() const override { return m_now; }
    void set(Instant instant) { m_now = instant; }
    void advance(double seconds) { m_now += seconds; }

private:
    Instant m_now;
};

} // namespace wren::test
