#pragma once

#include <QtGlobal>

#include <atomic>
#include <mutex>

namespace wren {

/// One run of a child process that another thread may cancel. The runner records the child's pid here while
/// it runs; `cancel()` keeps a run from ever starting, or ends it at the runner's next poll.
class ScriptRun
{
public:
    ScriptRun() = default;
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }
    /// The running child's pid; 0 before it starts and after it ended.
    qint64 pid() const;

    /// For the runner: records the child once started, unless the run was cancelled first (then false and the
    /// runner must not start). `start` runs under the lock and returns the pid, or 0 when it failed.
    template <class Start> bool begin(Start&& start)
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled.load())
            return false;
        m_pid = start();
        return true;
    }
    /// For the runner: the child is gone.
    void end();

private:
    mutable std::mutex m_mutex;
    qint64 m_pid = 0;
    std::atomic<bool> m_cancelled{false};
};

} // namespace wren
