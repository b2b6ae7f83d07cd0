#pragma once

#include <QThreadPool>

#include <functional>

namespace wren {

/// The one thread that backups, copies, restore checks and exports run on, one after another in the order they
/// were asked for, so none of them holds up the window and two never write into the same folder at once. The
/// owner hears of results through the jobs themselves (a queued call back to its own thread).
class DataWorker final
{
public:
    DataWorker();
    /// Waits for the running job and every waiting one.
    ~DataWorker();

    DataWorker(const DataWorker&) = delete;
    DataWorker& operator=(const DataWorker&) = delete;

    /// Runs `job` on the worker's thread after every job submitted before it. A job must not throw.
    void submit(std::function<void()> job);
    /// Waits at most `milliseconds` (negative: without limit) for every job to end; true when none is left.
    bool waitForDone(int milliseconds);

private:
    QThreadPool m_pool;
};

} // namespace wren
