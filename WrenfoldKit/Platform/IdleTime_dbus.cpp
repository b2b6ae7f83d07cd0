#include "Platform/IdleTime.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>

namespace wren {

namespace {

constexpr int idleTime_dbusCallTimeoutMs = 2000;

struct IdleQuery
{
    QString service;
    QString path;
    QString interface;
    QString method;
    /// The answer's unit in seconds.
    double unit;
};

IdleQuery idleQuery(DBusIdleService service)
{
    switch (service) {
    case DBusIdleService::mutterIdleMonitor:
        return {QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("GetIdletime"), 0.001};
    case DBusIdleService::screenSaver:
        break;
    }
    return {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetSessionIdleTime"), 1.0};
}

/// Each reading gives the last answer and asks anew (one call at a time), so the main thread never waits on the
/// bus; readings come once a second while a session runs, so the answer is at most that old.
class DBusIdleTime final : public QObject, public IdleTime
{
public:
    DBusIdleTime(const QDBusConnection& bus, IdleQuery query) : m_bus(bus), m_query(std::move(query))
    {
        if (!m_bus.isConnected()) {
            m_answer = BackendAnswer::refused;
            return;
        }
        ask();
    }

    double seconds() const override
    {
        if (m_answer == BackendAnswer::refused)
            return 0.0;
        const_cast<DBusIdleTime*>(this)->ask();
        return m_seconds;
    }

    BackendAnswer answer() const override { return m_answer; }

private:
    void ask()
    {
        if (m_asking)
            return;
        m_asking = true;
        const QDBusMessage call =
            QDBusMessage::createMethodCall(m_query.service, m_query.path, m_query.interface, m_query.method);
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, idleTime_dbusCallTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            m_asking = false;
            answered(finished->reply());
        });
    }

    void answered(const QDBusMessage& reply)
    {
        const QVariant value = reply.arguments().value(0);
        const bool unsignedNumber = value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong;
        if (reply.type() != QDBusMessage::ReplyMessage || !unsignedNumber) {
            // No such service, an error, or a reply of another shape: the next candidate answers instead.
            m_answer = BackendAnswer::refused;
            m_seconds = 0.0;
            return;
        }
        m_answer = BackendAnswer::works;
        m_seconds = static_cast<double>(value.toULongLong()) * m_query.unit;
    }

    QDBusConnection m_bus;
    IdleQuery m_query;
    BackendAnswer m_answer = BackendAnswer::asking;
    bool m_asking = false;
    double m_seconds = 0.0;
};

} // namespace

std::unique_ptr<IdleTime> makeDBusIdleTime(DBusIdleService service, const QString& busAddress)
{
    const QDBusConnection bus = busAddress.isEmpty()
        ? QDBusConnection::sessionBus()
        : QDBusConnection::connectToBus(busAddress, QStringLiteral("wren-idle-time"));
    return std::make_unique<DBusIdleTime>(bus, idleQuery(service));
}

} // namespace wren
