#include "WrenCore/Scheduler.h"

#include "support/WrenTest.h"

#include <QCoreApplication>

namespace wren {
namespace {

TEST(FakeSchedulerTest, RunsDueActionsByTimeThenByScheduling)
{
    test::FakeScheduler scheduler;
    QObject context;
    QStringList log;
    scheduler.after(200, &context, [&] { log << QStringLiteral("b"); });
    scheduler.after(100, &context, [&] {
        log << QStringLiteral("a");
        // Scheduled while advancing and due inside the same advance: runs after what was already due then.
        scheduler.after(100, &context, [&] { log << QStringLiteral("c"); });
    });
    scheduler.after(300, nullptr, [&] { log << QStringLiteral("d"); });

    scheduler.advance(199);
    EXPECT_EQ(log, QStringList{QStringLiteral("a")});
    scheduler.advance(1);
    EXPECT_EQ(log, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(scheduler.pendingCount(), 1);
    scheduler.advance(1000);
    EXPECT_EQ(log.last(), QStringLiteral("d"));
    EXPECT_EQ(scheduler.elapsed(), 1200);
}

TEST(FakeSchedulerTest, DeletingTheContextCancels)
{
    test::FakeScheduler scheduler;
    auto context = std::make_unique<QObject>();
    QObject other;
    int ran = 0;
    scheduler.after(10, context.get(), [&] { ++ran; });
    scheduler.after(10, &other, [&] { ran += 10; });
    context.reset();
    EXPECT_EQ(scheduler.pendingCount(), 1);
    scheduler.advance(10);
    EXPECT_EQ(ran, 10);
}

TEST(QtSchedulerTest, DeletingTheContextCancels)
{
    QtScheduler scheduler;
    auto doomed = std::make_unique<QObject>();
    QObject kept;
    int ran = 0;
    scheduler.after(0, doomed.get(), [&] { ran += 1; });
    scheduler.after(-5, &kept, [&] { ran += 10; }); // a negative delay runs at once, like zero
    doomed.reset();
    // Zero-delay timers fire on the next pass of the event loop: no waiting on the wall clock.
    for (int i = 0; i < 10 && ran == 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ran, 10);
}

} // namespace
} // namespace wren
