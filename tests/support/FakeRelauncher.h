#pragma once

#include "Platform/Relauncher.h"

namespace wren::test {

/// Counts the restarts asked for, the launchers it would have started and the new instances they would have
/// started, and starts nothing.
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
    /// Launchers started (each would wait for the word).
    int launchers() const { return m_launchers; }
    /// New instances started: launchers told "go".
    int starts() const { return m_starts; }

    /// Both steps of the process's end, as `Application::run` takes them with no quit in between.
    bool startIfWanted() { return startLauncherIfWanted() && confirmIfWanted(); }

protected:
    pid_t startLauncher(int) override
    {
        ++m_launchers;
        return 1; // stands for a process id; nothing ever signals or waits for it
    }
    bool tellGo(int) override
    {
        ++m_starts;
        return true;
    }

private:
    int m_count = 0;
    int m_launchers = 0;
    int m_starts = 0;
};

} // namespace wren::test
