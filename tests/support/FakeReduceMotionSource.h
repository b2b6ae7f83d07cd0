#pragma once

#include "Platform/ReduceMotionSource.h"

namespace wren::test {

/// Reduce Motion as the test sets it.
class FakeReduceMotionSource final : public ReduceMotionSource
{
public:
    bool reduceMotion() const override { return value; }

    void set(bool reduce)
    {
        value = reduce;
        Q_EMIT reduceMotionChanged(reduce);
    }

    bool value = false;
};

} // namespace wren::test
