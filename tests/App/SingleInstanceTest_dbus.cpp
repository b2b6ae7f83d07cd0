#include "App/SingleInstance.h"

#include "support/EventLoop.h"
#include "support/WrenTest.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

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

// `wrenfold --capture` asks the running instance for the capture panel instead of its window.
TEST_F(SingleInstanceTest, ACaptureStartTogglesTheFirstsPanelAndStepsAside)
{
    auto running = first();
    ASSERT_EQ(running->start(), SingleInstance::Start::first);
    QSignalSpy activated(running.get(), &SingleInstance::activateRequested);
    QSignalSpy captured(running.get(), &SingleInstance::captureRequested);

    auto second = later();
    second->setRequest(SingleInstance::Request::capture);
    EXPECT_EQ(second->start(), SingleInstance::Start::activatedOther);
    EXPECT_EQ(captured.count(), 1);
    EXPECT_EQ(activated.count(), 0);
}

// The launch takes the lock without touching the bus and the name only once its window is up; a start in between
// waits as for a first instance still starting, and one after the name is given up is never answered again.
TEST_F(SingleInstanceTest, AFirstThatClaimsItsNameLaterIsAskedOnlyOnceItHasIt)
{
    int connectionsAsked = 0;
    SingleInstance running(
        lockPath(),
        [&connectionsAsked] {
            ++connectionsAsked;
            return QDBusConnection::sessionBus();
        },
        shortWait);
    ASSERT_EQ(running.start(SingleInstance::NameClaim::later), SingleInstance::Start::first);
    EXPECT_EQ(connectionsAsked, 0);
    QSignalSpy activated(&running, &SingleInstance::activateRequested);
    EXPECT_EQ(later()->start(), SingleInstance::Start::alreadyRunning);

    running.claimName();
    running.claimName();
    EXPECT_EQ(connectionsAsked, 1);
    EXPECT_EQ(later()->start(), SingleInstance::Start::activatedOther);
    EXPECT_EQ(activated.count(), 1);

    running.releaseName();
    running.claimName();
    EXPECT_EQ(later()->start(), SingleInstance::Start::alreadyRunning);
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

/// A first instance living on a thread of its own with a connection of its own, as another process would: it
/// holds a lock file of its own, so the test decides separately who holds the shared lock.
class ThreadedInstance
{
public:
    explicit ThreadedInstance(const QString& lockPath)
        : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("threaded")))
    {
        m_thread.start();
        m_instance = new SingleInstance(lockPath, m_connection, 0);
        m_instance->moveToThread(&m_thread);
    }
    ~ThreadedInstance()
    {
        m_unfreeze.release(1000);
        QMetaObject::invokeMethod(
            m_instance, [instance = m_instance] { delete instance; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("threaded"));
    }

    /// Starts (taking the bus name) on its thread after `delayMs`.
    void startAfter(int delayMs)
    {
        QTimer::singleShot(delayMs, m_instance, [instance = m_instance] { instance->start(); });
    }
    void startNow()
    {
        QMetaObject::invokeMethod(
            m_instance, [instance = m_instance] { instance->start(); }, Qt::BlockingQueuedConnection);
    }
    /// Blocks its thread until the instance goes, so it owns the name but never answers.
    void freeze()
    {
        QMetaObject::invokeMethod(m_instance, [this] { m_unfreeze.acquire(); });
    }
    SingleInstance* instance() const { return m_instance; }

private:
    QDBusConnection m_connection;
    QThread m_thread;
    SingleInstance* m_instance;
    QSemaphore m_unfreeze;
};

// Two starts at once: the first holds the lock but has not yet taken its bus name when the second asks. The
// second keeps asking while it waits, and hands over once the first answers.
TEST_F(SingleInstanceTest, AStartThatAsksBeforeTheFirstHasItsNameStillHandsOver)
{
    QLockFile firstsLock(lockPath());
    ASSERT_TRUE(firstsLock.tryLock(0));
    ThreadedInstance first(m_dir.filePath(QStringLiteral("first.lock")));
    QSignalSpy activated(first.instance(), &SingleInstance::activateRequested);
    first.startAfter(300);

    SingleInstance second(lockPath(), m_other, SingleInstance::lockWaitMilliseconds);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(second.start(), SingleInstance::Start::activatedOther);
    EXPECT_LT(timer.elapsed(), SingleInstance::lockWaitMilliseconds);
    EXPECT_TRUE(test::waitUntil([&] { return activated.count() == 1; }));
}

// A first instance that owns the name but never answers costs the second start no more than its whole wait.
TEST_F(SingleInstanceTest, AFrozenFirstCostsNoMoreThanTheWholeWait)
{
    QLockFile firstsLock(lockPath());
    ASSERT_TRUE(firstsLock.tryLock(0));
    ThreadedInstance first(m_dir.filePath(QStringLiteral("first.lock")));
    first.startNow();
    first.freeze();

    constexpr int wait = 600;
    SingleInstance second(lockPath(), m_other, wait);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(second.start(), SingleInstance::Start::alreadyRunning);
    EXPECT_LT(timer.elapsed(), wait + 500);
}

} // namespace
} // namespace wren::test
