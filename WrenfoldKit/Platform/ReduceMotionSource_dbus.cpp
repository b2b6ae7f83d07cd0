/*
 * Reads one desktop setting from the settings portal over D-Bus, then follows its change signal.
 * The blocking and the asynchronous factory send the same call and judge the reply with the same
 * function, and both create a source only once a usable value has come back. The portal says
 * whether animations are enabled, so the value is negated on its way in, from the first reply and
 * from later signals alike.
 */
#include "Platform/ReduceMotionSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QUuid>

#include <optional>

namespace wren {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");
constexpr int reduceMotionSource_dbusCallTimeoutMs = 1000;

/// Older portals wrap the value of `Read` in a second variant.
std::optional<bool> animationsEnabled(QVariant value)
{
    // Unwraps at most three layers: a Bool inside two variants comes out after two rounds, and a
    // value still wrapped after the third fails the type check below.
    for (int depth = 0; depth < 3 && value.userType() == qMetaTypeId<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

class PortalReduceMotionSource final : public ReduceMotionSource
{
    Q_OBJECT

public:
    PortalReduceMotionSource(const QDBusConnection& bus, bool reduceMotion) : m_bus(bus), m_reduceMotion(reduceMotion)
    {
        // The slot is looked up by its text at run time, so its name and parameter types must stay
        // in step with this string and the destructor's.
        m_bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                      SLOT(settingChanged(QString, QString, QDBusVariant)));
    }

    ~PortalReduceMotionSource() override
    {
        // Bus connections live on after us; a signal must not reach a deleted object.
        m_bus.disconnect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                         SLOT(settingChanged(QString, QString, QDBusVariant)));
    }

    bool reduceMotion() const override { return m_reduceMotion; }

    static std::optional<bool> read(QDBusConnection& bus)
    {
        return fromReply(bus.call(readCall(), QDBus::Block, reduceMotionSource_dbusCallTimeoutMs));
    }

    static QDBusMessage readCall()
    {
        QDBusMessage call =
            QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
        call << interfaceNamespace << animationsKey;
        return call;
    }

    static std::optional<bool> fromReply(const QDBusMessage& reply)
    {
        // A timeout or a D-Bus error comes back as an error message instead of a reply, and so
        // gives none.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        const std::optional<bool> enabled = animationsEnabled(reply.arguments().constFirst());
        if (!enabled)
            return std::nullopt;
        return !*enabled;
    }

private Q_SLOTS:
    void settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value)
    {
        if (nameSpace != interfaceNamespace || key != animationsKey)
            return;
        const std::optional<bool> enabled = animationsEnabled(value.variant());
        // Compares the negated value: with motion already reduced, a signal carrying false gives
        // true == true and is dropped, so listeners hear only of real changes.
        if (!enabled || !*enabled == m_reduceMotion)
            return;
        m_reduceMotion = !*enabled;
        Q_EMIT reduceMotionChanged(m_reduceMotion);
    }

private:
    QDBusConnection m_bus;
    bool m_reduceMotion = false;
};

} // namespace

std::unique_ptr<ReduceMotionSource> makePortalReduceMotionSource(const QString& busAddress)
{
    // Stays empty for the session bus, which the whole process shares and which must not be closed
    // on failure below; only a connection opened here gets a name.
    QString name;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!busAddress.isEmpty()) {
        name = QStringLiteral("wrenfold-reduce-motion-") + QUuid::createUuid().toString(QUuid::Id128);
        bus = QDBusConnection::connectToBus(busAddress, name);
    }
    const std::optional<bool> reduceMotion = bus.isConnected() ? PortalReduceMotionSource::read(bus) : std::nullopt;
    if (!reduceMotion) {
        if (!name.isEmpty())
            QDBusConnection::disconnectFromBus(name);
        return nullptr;
    }
    return std::make_unique<PortalReduceMotionSource>(bus, *reduceMotion);
}

void readPortalReduceMotionSource(QObject* context, std::function<void(std::unique_ptr<ReduceMotionSource>)> done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Without a bus `done` runs before this function returns; otherwise it runs later, from
        // the event loop.
        done(nullptr);
        return;
    }
    // As a child of `context` the watcher is destroyed with it, which is what drops a late reply.
    auto* watcher = new QDBusPendingCallWatcher(
        bus.asyncCall(PortalReduceMotionSource::readCall(), reduceMotionSource_dbusCallTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, bus, done = std::move(done)]() mutable {
                         // Deferred because the watcher is still emitting this signal and its
                         // reply is read next.
                         watcher->deleteLater();
                         const std::optional<bool> reduceMotion = PortalReduceMotionSource::fromReply(watcher->reply());
                         done(reduceMotion ? std::make_unique<PortalReduceMotionSource>(bus, *reduceMotion) : nullptr);
                     });
}

} // namespace wren

#include "ReduceMotionSource_dbus.moc"
