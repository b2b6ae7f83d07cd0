#pragma once

#include "Platform/Relauncher.h"

namespace wren::test {

/// Counts relaunches instead of starting anything.
class FakeRelauncher final : public Relauncher
{
public:
    FakeRelauncher() : Relauncher(QString(), 0, {}) {}

    bool relaunch() override
    {
        ++m_count;
        return true;
    }

    int count() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace wren::test
