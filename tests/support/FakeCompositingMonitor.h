#pragma once

#include "Platform/CompositingMonitor.h"

namespace wren::test {

/// A compositing manager the test starts and stops.
class FakeCompositingMonitor final : public CompositingMonitor
{
public:
    explicit FakeCompositingMonitor(bool active) : m_active(active) {}

    bool isActive() const override { return m_active; }
    void setActive(bool active)
    {
        m_active = active;
        Q_EMIT activeChanged(active);
    }

private:
    bool m_active;
};

} // namespace wren::test
