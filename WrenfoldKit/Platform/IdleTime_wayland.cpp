/*
 * Turns a compositor's idle and resume notices into a running count of idle seconds. Once the
 * connection has listed its globals, arm() binds the seat and the notifier of the one requested
 * protocol and settles the answer, which is asking until then. The notices only set or clear the
 * start time kept in m_notices; seconds() works out the reading from that and the clock. Input to
 * the application's own windows clears the start too, and losing the connection turns the answer
 * to refused.
 */
#include "Platform/IdleTime.h"

#include "Platform/IdleNotices.h"
#include "Platform/WaylandConnection.h"

#include <QCoreApplication>
#include <QEvent>

#include <wayland-client.h>

#include "ext-idle-notify-v1-client-protocol.h"
#include "kde-idle-client-protocol.h"

#include <cmath>

namespace wren {

namespace {

/// Input that reaches our own windows is activity whatever the compositor said: a compositor that never sends
/// "resumed" would otherwise keep every later session paused. Starting a session takes input of ours, so an idle
/// pause never outlives the session it paused.
class OwnInputWatcher final : public QObject
{
public:
    explicit OwnInputWatcher(std::function<void()> input) : m_input(std::move(input))
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
    }

    // Installed on the application object, so it sees events before their receivers do. It only
    // observes: the base class returns false and the event goes on. Pointer motion is not counted.
    // One input may pass here several times on its way through the receivers, which is harmless,
    // since clearing the start twice is the same as once.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
            m_input();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_input;
};

class WaylandIdleTime final : public IdleTime
{
public:
    WaylandIdleTime(std::unique_ptr<WaylandConnection> connection, WaylandIdleProtocol protocol, SteadySeconds clock,
                    double armSeconds)
        : m_connection(std::move(connection)), m_protocol(protocol), m_clock(std::move(clock)), m_notices(armSeconds)
    {
        // Without a connection the object still exists but refuses at once, so arm() never runs
        // and every reading is 0.
        if (!m_connection) {
            m_answer = BackendAnswer::refused;
            return;
        }
        // The connection is also the context object, so these lambdas, which capture this, go away
        // with it, and this object owns it.
        QObject::connect(m_connection.get(), &WaylandConnection::globalsListed, m_connection.get(),
                         [this] { arm(); });
        QObject::connect(m_connection.get(), &WaylandConnection::lost, m_connection.get(), [this] {
            // Notices from a compositor that is gone would never resume: forget them.
            m_answer = BackendAnswer::refused;
            m_notices.resumed();
        });
    }

    // Each object goes before the one it was made from, and all go before m_connection, which is
    // destroyed only after this body has run. Whatever was never bound is still null and is
    // skipped.
    ~WaylandIdleTime() override
    {
        if (m_extNotification)
            ext_idle_notification_v1_destroy(m_extNotification);
        if (m_extNotifier)
            ext_idle_notifier_v1_destroy(m_extNotifier);
        if (m_kdeTimeout)
            org_kde_kwin_idle_timeout_release(m_kdeTimeout);
        if (m_kdeIdle)
            org_kde_kwin_idle_destroy(m_kdeIdle);
        if (m_seat)
            wl_seat_destroy(m_seat);
    }

    double seconds() const override
    {
        // Armed at 60 s, with the notice at clock 100, a reading at clock 130 gives 60 + 30 = 90.
        return m_answer == BackendAnswer::works ? m_notices.seconds(m_clock()) : 0.0;
    }

    BackendAnswer answer() const override { return m_answer; }

private:
    void arm()
    {
        // The protocols take whole milliseconds: 2.5 s becomes 2500.
        const auto timeout = static_cast<quint32>(std::lround(m_notices.armedSeconds() * 1000.0));
        m_seat = static_cast<wl_seat*>(m_connection->bind(&wl_seat_interface, 1));
        if (m_seat && m_protocol == WaylandIdleProtocol::extIdleNotify) {
            // Static because libwayland keeps the pointer to the listener rather than a copy. The
            // callbacks get this object back through the data pointer given when the listener is
            // added.
            static const ext_idle_notification_v1_listener listener = {
                .idled = [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdleTime*>(data)->idled(); },
                .resumed = [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdleTime*>(data)->resumed(); },
            };
            m_extNotifier = static_cast<ext_idle_notifier_v1*>(m_connection->bind(&ext_idle_notifier_v1_interface, 1));
            if (m_extNotifier) {
                m_extNotification = ext_idle_notifier_v1_get_idle_notification(m_extNotifier, timeout, m_seat);
                ext_idle_notification_v1_add_listener(m_extNotification, &listener, this);
            }
        } else if (m_seat && m_protocol == WaylandIdleProtocol::kdeIdle) {
            static const org_kde_kwin_idle_timeout_listener listener = {
                .idle = [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleTime*>(data)->idled(); },
                .resumed = [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleTime*>(data)->resumed(); },
            };
            m_kdeIdle = static_cast<org_kde_kwin_idle*>(m_connection->bind(&org_kde_kwin_idle_interface, 1));
            if (m_kdeIdle) {
                m_kdeTimeout = org_kde_kwin_idle_get_idle_timeout(m_kdeIdle, m_seat, timeout);
                org_kde_kwin_idle_timeout_add_listener(m_kdeTimeout, &listener, this);
            }
        }
        // Without a seat or the requested protocol neither object was made, and the answer is
        // refused.
        m_answer = (m_extNotification || m_kdeTimeout) ? BackendAnswer::works : BackendAnswer::refused;
        // Requests wait in a client-side buffer; unflushed, the compositor might not learn of the
        // timeout until something else is sent.
        m_connection->flush();
    }

    void idled() { m_notices.idled(m_clock()); }
    void resumed() { m_notices.resumed(); }

    std::unique_ptr<WaylandConnection> m_connection;
    OwnInputWatcher m_ownInput{[this] { m_notices.resumed(); }};
    WaylandIdleProtocol m_protocol;
    SteadySeconds m_clock;
    IdleNotices m_notices;
    BackendAnswer m_answer = BackendAnswer::asking;
    wl_seat* m_seat = nullptr;
    ext_idle_notifier_v1* m_extNotifier = nullptr;
    ext_idle_notification_v1* m_extNotification = nullptr;
    org_kde_kwin_idle* m_kdeIdle = nullptr;
    org_kde_kwin_idle_timeout* m_kdeTimeout = nullptr;
};

} // namespace

std::unique_ptr<IdleTime> makeWaylandIdleTime(WaylandIdleProtocol protocol, const QByteArray& display,
                                              SteadySeconds clock, std::optional<double> armSeconds)
{
    return std::make_unique<WaylandIdleTime>(WaylandConnection::open(display), protocol, std::move(clock),
                                             armSeconds.value_or(IdleNotices::armSeconds()));
}

} // namespace wren
