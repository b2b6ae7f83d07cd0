#pragma once

#include "Platform/SessionEventsSource.h"

namespace wren::test {

/// Sleep and lock events sent by the test.
class FakeSessionEventsSource final : public SessionEventsSource
{
public:
    bool isLocked() const override { return locked; }

    void wake() { Q_EMIT didWake(); }
    void setLocked(bool value)
    {
        locked = value;
        Q_EMIT lockedChanged(value);
    }

    bool locked = false;
};

} // namespace wren::test
