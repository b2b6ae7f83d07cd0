/*
 * Hands back the windows the test set, or none while marked unavailable; the list itself is kept,
 * so it shows again once the source is available.
 */
#pragma once

#include "Platform/RunningAppsSource.h"

namespace wren::test {

/// Running windows set by the test.
class FakeRunningAppsSource final : public RunningAppsSource
{
public:
    bool isAvailable() const override { return m_available; }
    QList<WindowFacts> windows() const override { return m_available ? m_windows : QList<WindowFacts>(); }

    void setAvailable(bool available) { m_available = available; }
    void setWindows(QList<WindowFacts> windows) { m_windows = std::move(windows); }

private:
    bool m_available = true;
    QList<WindowFacts> m_windows;
};

} // namespace wren::test
