#pragma once

#include "Platform/Relauncher.h"

namespace wren::test {

/// Counts the restarts asked for and the new instances it would have started, and starts nothing.
class FakeRelauncher final : public Relauncher
{
public:
    explicit FakeRelauncher(std::function<void()> requestQuit = {}) : Relauncher(QString(), 0, std::move(requestQuit)) {}

    void relaunch() override
    {
        ++m_count;
        Relauncher::relaunch();
    }

    /// Restarts asked for.
    int count() const { return m_count; }
    /// New instances started.
    int starts() const { return m_starts; }

protected:
    bool startChild() override
    {
        ++m_starts;
        return true;
    }

private:
    int m_count = 0;
    int m_starts = 0;
};

} // namespace wren::test
