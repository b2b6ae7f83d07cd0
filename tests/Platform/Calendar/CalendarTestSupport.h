#pragma once

#include "Platform/Calendar/CalendarFolderPrompt.h"
#include "Platform/Calendar/ExpansionClock.h"
#include "WrenCore/ScheduleEvent.h"
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QList>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace wren::test {

/// Runs the event loop until `done` holds or `timeoutMs` pass (the suite's wait ceiling unless told); false on
/// time-out.
inline bool spinUntil(const std::function<bool()>& done, int timeoutMs = int(waitCeiling.count()))
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

/// The distinct titles of `events`, sorted: which events a read shows, whatever their order and repeats.
inline QStringList titlesOf(const QList<ScheduleEvent>& events)
{
    QStringList titles;
    for (const ScheduleEvent& event : events) {
        if (!titles.contains(event.title))
            titles.append(event.title);
    }
    titles.sort();
    return titles;
}

/// The result of a service future; continuations on the main thread need the event loop to run.
template<class T>
T awaited(QFuture<T> future)
{
    // Generous: only a service that never answers reaches it, and a sanitized build on a busy machine is slow.
    EXPECT_TRUE(spinUntil([&] { return future.isFinished(); })) << "the calendar service did not answer";
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

/// A prompt that answers with a fixed folder (or cancels) and records what it was asked.
class RecordingFolderPrompt final : public CalendarFolderPrompt
{
public:
    explicit RecordingFolderPrompt(std::optional<QString> answer = std::nullopt) : m_answer(std::move(answer)) {}

    std::optional<QString> chooseFolder(const QString& defaultFolder) override
    {
        m_asked.append(defaultFolder);
        return m_answer;
    }

    const QStringList& asked() const { return m_asked; }

private:
    std::optional<QString> m_answer;
    QStringList m_asked;
};

/// A clock for the calendar reader's log lines that moves only when it is read, `tickMs` each time: a machine as
/// slow as a test likes. What the reader shows must not change with it.
class SteppingExpansionClock final : public ExpansionClock
{
public:
    explicit SteppingExpansionClock(double tickMs) : m_tickNs(qint64(tickMs * 1e6)) {}

    qint64 wallNs() override { return m_wallNs.fetch_add(m_tickNs); }

private:
    qint64 m_tickNs;
    std::atomic<qint64> m_wallNs{0};
};

} // namespace wren::test
