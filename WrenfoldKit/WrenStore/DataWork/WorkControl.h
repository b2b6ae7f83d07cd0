#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>

namespace wren {

/// What a long data operation shares with whoever started it: a cancel flag set from any thread, and a progress
/// report called on the operation's own thread. The operation calls `report` (or `checkpoint`) between slices of
/// its work; once cancelled, the next call throws WorkCancelled, so the operation stops at a point where it can
/// remove what it made.
class WorkControl
{
public:
    /// `done` of `total` units (bytes, rows or pages; the operation says which); `total` is 0 when unknown.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    WorkControl() = default;
    explicit WorkControl(Progress progress);

    WorkControl(const WorkControl&) = delete;
    WorkControl& operator=(const WorkControl&) = delete;

    /// Safe from any thread; the operation stops at its next checkpoint.
    void cancel() noexcept { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const noexcept { return m_cancelled.load(std::memory_order_relaxed); }

    /// Throws WorkCancelled once cancelled.
    void checkpoint() const;
    /// Passes the figures on, then checkpoints.
    void report(qint64 done, qint64 total) const;

    /// `control`'s checkpoint, or nothing for no control.
    static void checkpoint(const WorkControl* control)
    {
        if (control)
            control->checkpoint();
    }

private:
    std::atomic<bool> m_cancelled{false};
    Progress m_progress;
};

} // namespace wren
