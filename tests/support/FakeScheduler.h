#pragma once

#include "WrenCore/Scheduler.h"

#include <QPointer>

#include <vector>

namespace wren::test {

/// A scheduler whose time moves only through `advance`; due actions run in order of their due time, then of
/// scheduling.
class FakeScheduler final : public Scheduler
{
public:
    void after(qint64 milliseconds, QObject* context, std::function<void()> action) override;

    /// Moves time forward and runs every action that falls due, including ones scheduled while advancing.
    void advance(qint64 milliseconds);
    /// Actions still waiting whose context is alive.
    int pendingCount() const;
    qint64 elapsed() const { return m_now; }

private:
    struct Entry
    {
        qint64 due;
        quint64 order;
        QPointer<QObject> context;
        bool hadContext;
        std::function<void()> action;
    };
    std::vector<Entry> m_entries;
    qint64 m_now = 0;
    quint64 m_nextOrder = 0;
};

} // namespace wren::test
