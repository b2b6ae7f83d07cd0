#include "App/SingleInstance.h"

#include "WrenCore/Focus/AllowedApps.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

namespace wren {

const QString SingleInstance::busName = QString(AllowedApps::wrenfoldBundleID);
const QString SingleInstance::objectPath = QStringLiteral("/app/wrenfold/Wrenfold");
const QString SingleInstance::alreadyRunningMessage = QStringLiteral("Wrenfold is already running.");

namespace {

/// An answer to `Activate` comes at once; a hung instance must not hold up this start for long.
constexpr int activateTimeoutMilliseconds = 2000;
/// Between two asks, the lock is waited for this long: a first instance that has its lock but not yet its bus
/// name gets it within a moment.
constexpr int lockPollMilliseconds = 100;

} // namespace

QString SingleInstance::standardLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("Wrenfold.lock"));
}

SingleInstance::SingleInstance(QString lockPath, QDBusConnection connection, int lockWait, QObject* parent)
    : SingleInstance(
          std::move(lockPath), [connection] { return connection; }, lockWait, parent)
{
}

SingleInstance::SingleInstance(QString lockPath, std::function<QDBusConnection()> connection, int lockWait,
                               QObject* parent)
    : QObject(parent), m_lock(lockPath), m_connect(std::move(connection)), m_lockWait(lockWait)
{
    // A lock left by a crashed instance is taken over at once.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    releaseName();
}

SingleInstance::Start SingleInstance::start(NameClaim claim)
{
    const auto first = [this, claim] {
        m_holdsLock = true;
        if (claim == NameClaim::atStart)
            ownName();
        return Start::first;
    };
    if (m_lock.tryLock(0))
        return first();
    // Two starts at once: the other may hold the lock but not yet its name, so asking once is not enough. Ask
    // and wait for the lock in turn until one succeeds, all within the one wait.
    const QDeadlineTimer deadline(m_lockWait);
    while (true) {
        const int left = int(std::max<qint64>(deadline.remainingTime(), 0));
        if (askOtherToActivate(std::min(activateTimeoutMilliseconds, std::max(left, 1))))
            return Start::activatedOther;
        if (m_lock.tryLock(std::min(lockPollMilliseconds, int(std::max<qint64>(deadline.remainingTime(), 0)))))
            return first();
        if (deadline.hasExpired())
            return Start::alreadyRunning;
    }
}

void SingleInstance::claimName()
{
    if (m_holdsLock && !m_ownsName && !m_released)
        ownName();
}

void SingleInstance::releaseName()
{
    m_released = true;
    if (!m_ownsName)
        return;
    m_ownsName = false;
    connection().unregisterObject(objectPath);
    connection().unregisterService(busName);
}

void SingleInstance::Activate()
{
    Q_EMIT activateRequested();
}

void SingleInstance::Capture()
{
    Q_EMIT captureRequested();
}

bool SingleInstance::ownName()
{
    // Without a bus the lock alone keeps a second instance out; it then waits and gives up instead of activating.
    QDBusConnection& bus = connection();
    if (!bus.isConnected())
        return false;
    if (!bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots))
        return false;
    if (!bus.registerService(busName)) {
        bus.unregisterObject(objectPath);
        return false;
    }
    m_ownsName = true;
    return true;
}

QDBusConnection& SingleInstance::connection()
{
    if (!m_connection)
        m_connection = m_connect();
    return *m_connection;
}

bool SingleInstance::askOtherToActivate(int timeoutMilliseconds)
{
    if (!connection().isConnected())
        return false;
    const QString method = m_request == Request::capture ? QStringLiteral("Capture") : QStringLiteral("Activate");
    const QDBusMessage call = QDBusMessage::createMethodCall(busName, objectPath, busName, method);
    // Waited for in an event loop, so an instance in this very process (the tests) can answer too. Not through a
    // blocking call with the GUI loop: an answer that comes before that call starts waiting can go unnoticed, and it
    // then waits for good, time limit or not. The watcher hears an early answer, and the timer ends the wait anyway.
    QDBusPendingCallWatcher watcher(connection().asyncCall(call, timeoutMilliseconds));
    if (!watcher.isFinished()) {
        QEventLoop wait;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &wait, &QEventLoop::quit);
        QTimer::singleShot(timeoutMilliseconds, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return watcher.isFinished() && watcher.reply().type() == QDBusMessage::ReplyMessage;
}

} // namespace wren
