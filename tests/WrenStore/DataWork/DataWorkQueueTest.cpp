/*
 * Checks that DataWorkQueue runs its tasks one after another and reports their progress and
 * results. A task's body runs off the application's thread with a WorkControl and returns a
 * continuation, which runs on the application's thread and writes the log. The tests therefore
 * read the log without a lock. Gated tasks stop at each step until the test hands out a permit,
 * which pins the queue in a known state while it is inspected or cancelled.
 */
#include "support/EventLoop.h"
#include "support/WrenTest.h"

#include "WrenStore/DataWork/DataWorkQueue.h"
#include "WrenStore/DataWork/WorkCancelled.h"
#include "WrenStore/DataWork/WorkControl.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <semaphore>
#include <thread>

using namespace wren;
using Kind = DataWorkQueue::Kind;

namespace {

/// A task that reports `steps` steps, each waiting for the test to allow it: the slow disk, without the wait.
struct GatedTask
{
    // One permit lets one step through. Permits handed out before the task reaches its gate are
    // kept, so the test may release them early.
    std::counting_semaphore<1000> allowed{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> started{false};
    // Not owned. It has to be set before the continuation runs and must outlive the queue, so the
    // tests declare the log and the tasks ahead of the queue.
    QStringList* log = nullptr;

    // The returned task captures this object, which must stay alive until the continuation has
    // run.
    DataWorkQueue::Task make(Kind kind, const QString& name, bool cancellable, int steps)
    {
        return DataWorkQueue::Task{
            kind, name, cancellable, [this, name, steps](const WorkControl& control) -> DataWorkQueue::Continuation {
                // Set before the first checkpoint, so it tells the test that the body was entered,
                // even if the task is cancelled straight away.
                started = true;
                try {
                    control.checkpoint();
                    for (int step = 1; step <= steps; ++step) {
                        // Polls rather than blocking on the semaphore, so a cancel is noticed even
                        // when no further permit ever comes.
                        while (!allowed.try_acquire()) {
                            control.checkpoint();
                            std::this_thread::yield();
                        }
                        control.report(step, steps);
                    }
                } catch (const WorkCancelled&) {
                    // The exception ends here, so a cancelled task still hands back a continuation
                    // and leaves its line in the log.
                    cancelled = true;
                    return [this, name] { log->append(name + QStringLiteral(" cancelled")); };
                }
                EXPECT_NE(QThread::currentThread(), QCoreApplication::instance()->thread());
                return [this, name] {
                    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                    log->append(name + QStringLiteral(" done"));
                };
            }};
    }
};

// A task without steps that can't be cancelled by the student. It reads the cancel flag in the
// body and carries it by value to the continuation, so the log shows how the run itself saw it.
DataWorkQueue::Task instant(Kind kind, const QString& name, QStringList& log)
{
    return DataWorkQueue::Task{kind, name, false, [&log, name](const WorkControl& control) -> DataWorkQueue::Continuation {
                                   bool wasCancelled = control.isCancelled();
                                   return [&log, name, wasCancelled] {
                                       log.append(name + (wasCancelled ? QStringLiteral(" cancelled")
                                                                         : QStringLiteral(" done")));
                                   };
                               }};
}

TEST(DataWorkQueueTest, TasksRunInOrderAndTheRunningOneIsShownWithItsProgress)
{
    QStringList log;
    GatedTask slow;
    slow.log = &log;
    DataWorkQueue queue;
    std::vector<DataWorkQueue::State> seen;
    QObject::connect(&queue, &DataWorkQueue::currentChanged, [&] {
        // The signal can also arrive when nothing is current, and then there is no state to copy.
        if (queue.current())
            seen.push_back(*queue.current());
    });

    queue.enqueue(slow.make(Kind::exportData, QStringLiteral("/home/ana/Documents"), true, 100));
    queue.enqueue(instant(Kind::backup, QStringLiteral("backup"), log));
    EXPECT_TRUE(queue.contains(Kind::exportData));
    EXPECT_TRUE(queue.contains(Kind::backup)) << "waiting counts";
    EXPECT_FALSE(queue.contains(Kind::extraCopy));
    ASSERT_TRUE(queue.current());
    EXPECT_EQ(queue.current()->kind, Kind::exportData);
    EXPECT_EQ(queue.current()->percent(), std::nullopt) << "no total yet: no determinate bar";

    // 42 permits for 100 steps: the task reports step 42 and then stands at its gate, so the
    // percentage holds still while the test waits for it.
    slow.allowed.release(42);
    ASSERT_TRUE(test::waitUntil([&] { return queue.current() && queue.current()->percent() == 42; }));
    EXPECT_EQ(queue.current()->folder, QStringLiteral("/home/ana/Documents"));
    EXPECT_TRUE(queue.current()->cancellable);

    slow.allowed.release(58);
    ASSERT_TRUE(test::waitUntil([&] { return !queue.isBusy(); }));
    EXPECT_EQ(log, (QStringList{QStringLiteral("/home/ana/Documents done"), QStringLiteral("backup done")}));
    EXPECT_FALSE(queue.current());
    // One change per whole percent at most, never backwards.
    EXPECT_LE(seen.size(), 105u);
    for (std::size_t index = 1; index < seen.size(); ++index) {
        // Progress starts afresh with the next task, so only neighbours of the same kind are
        // compared.
        if (seen[index].kind == seen[index - 1].kind) {
            EXPECT_GE(seen[index].done, seen[index - 1].done);
        }
    }
}

TEST(DataWorkQueueTest, AContinuationMayQueueTheNextTask)
{
    QStringList log;
    DataWorkQueue queue;
    queue.enqueue(DataWorkQueue::Task{Kind::backup, {}, false, [&](const WorkControl&) -> DataWorkQueue::Continuation {
                                          return [&] {
                                              log.append(QStringLiteral("backup done"));
                                              queue.enqueue(instant(Kind::extraCopy, QStringLiteral("copy"), log));
                                              EXPECT_TRUE(queue.isBusy());
                                              // The task queued from inside the continuation is
                                              // already the current one when enqueue returns.
                                              EXPECT_EQ(queue.current()->kind, Kind::extraCopy);
                                          };
                                      }});
    ASSERT_TRUE(test::waitUntil([&] { return log.size() == 2; }));
    EXPECT_EQ(log.last(), QStringLiteral("copy done"));
    // The second log line is written inside the copy's own continuation, when the queue may still
    // count as busy, hence a separate wait.
    ASSERT_TRUE(test::waitUntil([&] { return !queue.isBusy(); }));
    EXPECT_FALSE(queue.current());
}

TEST(DataWorkQueueTest, CancelStopsOnlyWhatTheStudentMayCancel)
{
    QStringList log;
    GatedTask backup;
    backup.log = &log;
    GatedTask copy;
    copy.log = &log;
    DataWorkQueue queue;
    queue.enqueue(backup.make(Kind::backup, QStringLiteral("backup"), false, 1));
    queue.enqueue(copy.make(Kind::extraCopy, QStringLiteral("copy"), true, 10));

    queue.cancelCurrent(); // the backup: not the student's to cancel
    // Released only after the cancel call, so the backup was certainly unfinished when the call
    // was made.
    backup.allowed.release();
    ASSERT_TRUE(test::waitUntil([&] { return queue.current() && queue.current()->kind == Kind::extraCopy; }));
    // Three of ten steps: the copy then waits at its gate, where the cancel reaches it.
    copy.allowed.release(3);
    ASSERT_TRUE(test::waitUntil([&] { return queue.current() && queue.current()->done == 3; }));
    queue.cancelCurrent();
    ASSERT_TRUE(test::waitUntil([&] { return !queue.isBusy(); }));
    EXPECT_EQ(log, (QStringList{QStringLiteral("backup done"), QStringLiteral("copy cancelled")}));
}

TEST(DataWorkQueueTest, QuittingWaitsThenCancelsEverythingAndRunsTheContinuations)
{
    QStringList log;
    GatedTask exporting;
    exporting.log = &log;
    DataWorkQueue queue;
    queue.enqueue(instant(Kind::backup, QStringLiteral("backup"), log));
    queue.enqueue(exporting.make(Kind::exportData, QStringLiteral("export"), true, 10));
    queue.enqueue(instant(Kind::extraCopy, QStringLiteral("copy"), log));
    // Makes sure that the backup is over and the export is at work before the queue is told to
    // finish.
    ASSERT_TRUE(test::waitUntil([&] { return exporting.started.load(); }));

    // The export never gets its next step: after the wait it is cancelled, and the copy behind it too.
    EXPECT_FALSE(queue.finish(0));
    EXPECT_FALSE(queue.isBusy());
    EXPECT_TRUE(exporting.cancelled);
    // Read without waiting: the continuations have run by the time finish returns. The copy's body
    // ran too and found itself cancelled, although its task is marked as not cancellable.
    EXPECT_EQ(log, (QStringList{QStringLiteral("backup done"), QStringLiteral("export cancelled"),
                                QStringLiteral("copy cancelled")}));

    // Work that ends within the wait is not cancelled.
    queue.enqueue(instant(Kind::backup, QStringLiteral("last"), log));
    // The queue accepts new work after an earlier finish.
    EXPECT_TRUE(queue.finish(60'000));
    EXPECT_EQ(log.last(), QStringLiteral("last done"));
}

} // namespace
