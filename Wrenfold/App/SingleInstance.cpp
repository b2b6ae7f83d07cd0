#include "App/SingleInstance.h"

#include "WrenCore/Focus/AllowedApps.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QStandardPaths>

namespace wren {

const QString SingleInstance::busName = QString(AllowedApps::wrenfoldBundleID);
const QString SingleInstance::objectPath = QStringLiteral("/app/wrenfold/Wrenfold");
const QString SingleInstance::alreadyRunningMessage = QStringLiteral("Wrenfold is already running.");

namespace {

/// An answer to `Activate` comes at once; a hung instance must not hold up this start for long.
constexpr int activateTimeoutMilliseconds = 2000;

} // namespace

QString SingleInstance::standardLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("Wrenfold.lock"));
}

SingleInstance::SingleInstance(QString lockPath, QDBusConnection connection, int lockWait, QObject* parent)
    : QObject(parent), m_lock(lockPath), m_connection(std::move(connection)), m_lockWait(lockWait)
{
    // A lock left by a crashed instance is taken over at once.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    releaseName();
}

SingleInstance::Start SingleInstance::start()
{
    if (m_lock.tryLock(0)) {
        claimName();
        return Start::first;
    }
    if (askOtherToActivate())
        return Start::activatedOther;
    if (m_lock.tryLock(m_lockWait)) {
        claimName();
        return Start::first;
    }
    return Start::alreadyRunning;
}

void SingleInstance::releaseName()
{
    if (!m_ownsName)
        return;
    m_ownsName = false;
    m_connection.unregisterObject(objectPath);
    m_connection.unregisterService(busName);
}

void SingleInstance::Activate()
{
    Q_EMIT activateRequested();
}

bool SingleInstance::claimName()
{
    // Without a bus the lock alone keeps a second instance out; it then waits and gives up instead of activating.
    if (!m_connection.isConnected())
        return false;
    if (!m_connection.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots))
        return false;
    if (!m_connection.registerService(busName)) {
        m_connection.unregisterObject(objectPath);
        return false;
    }
    m_ownsName = true;
    return true;
}

bool SingleInstance::askOtherToActivate()
{
    if (!m_connection.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(busName, objectPath, busName, QStringLiteral("Activate"));
    // With the GUI loop running, an instance in this very process (the tests) can answer too.
    const QDBusMessage reply = m_connection.call(call, QDBus::BlockWithGui, activateTimeoutMilliseconds);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace wren
