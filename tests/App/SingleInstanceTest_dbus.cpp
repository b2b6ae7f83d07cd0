#include "App/SingleInstance.h"

#include "support/WrenTest.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace wren::test {
namespace {

/// Two starts on one private bus: the first instance on the usual session connection, later starts on a
/// connection of their own, as another process would be.
class SingleInstanceTest : public ::testing::Test
{
protected:
    SingleInstanceTest() : m_other(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other")))
    {
    }
    ~SingleInstanceTest() override { QDBusConnection::disconnectFromBus(QStringLiteral("other")); }

    QString lockPath() const { return m_dir.filePath(QStringLiteral("Wrenfold.lock")); }

    std::unique_ptr<SingleInstance> first()
    {
        return std::make_unique<SingleInstance>(lockPath(), QDBusConnection::sessionBus(), shortWait);
    }
    std::unique_ptr<SingleInstance> later() { return std::make_unique<SingleInstance>(lockPath(), m_other, shortWait); }

    static constexpr int shortWait = 50;
    QTemporaryDir m_dir;
    QDBusConnection m_other;
};

TEST_F(SingleInstanceTest, LaterStartActivatesTheFirstAndStepsAside)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    ASSERT_TRUE(m_other.isConnected());
    auto running = first();
    ASSERT_EQ(running->start(), SingleInstance::Start::first);
    QSignalSpy activated(running.get(), &SingleInstance::activateRequested);

    auto second = later();
    EXPECT_EQ(second->start(), SingleInstance::Start::activatedOther);
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(SingleInstanceTest, UnansweredLockHolderMeansAlreadyRunning)
{
    // A holder of the lock that owns no bus name: a quitting instance, or one without a bus.
    QLockFile holder(lockPath());
    ASSERT_TRUE(holder.tryLock(0));
    auto second = later();
    EXPECT_EQ(second->start(), SingleInstance::Start::alreadyRunning);

    holder.unlock();
    EXPECT_EQ(second->start(), SingleInstance::Start::first);
}

TEST_F(SingleInstanceTest, QuittingInstanceDropsItsNameBeforeItsLock)
{
    auto running = first();
    ASSERT_EQ(running->start(), SingleInstance::Start::first);
    running->releaseName();
    QSignalSpy activated(running.get(), &SingleInstance::activateRequested);

    // The name is gone: the later start waits for the lock instead of asking a quitting instance.
    EXPECT_EQ(later()->start(), SingleInstance::Start::alreadyRunning);
    EXPECT_EQ(activated.count(), 0);

    running.reset();
    EXPECT_EQ(later()->start(), SingleInstance::Start::first);
}

} // namespace
} // namespace wren::test
