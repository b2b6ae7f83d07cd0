/*
 * Keeps the list of the compositor's globals and drives the display from Qt's event loop. The
 * constructor asks for the registry and a sync; after that the notifier calls `readable`, which
 * reads the socket and goes on to `dispatched`. That runs the static listener functions, emits
 * `eventsHandled` and flushes. An error in reading, dispatching or sending ends in `markLost`.
 */
#include "Platform/WaylandConnection.h"

#include <QSocketNotifier>

#include <wayland-client.h>

#include <algorithm>

namespace wren {

std::unique_ptr<WaylandConnection> WaylandConnection::open(const QByteArray& display)
{
    wl_display* connection = wl_display_connect(display.isEmpty() ? nullptr : display.constData());
    if (!connection)
        return nullptr;
    return std::unique_ptr<WaylandConnection>(new WaylandConnection(connection));
}

WaylandConnection::WaylandConnection(wl_display* display) : m_display(display)
{
    // Static because libwayland keeps the pointer to a listener table, not a copy of it.
    static const wl_registry_listener registryListener = {
        .global = &WaylandConnection::globalAdded,
        .global_remove = &WaylandConnection::globalRemoved,
    };
    static const wl_callback_listener syncListener = {.done = &WaylandConnection::listDone};
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &registryListener, this);
    // The compositor answers the sync after it has sent every global: then the list is complete.
    m_sync = wl_display_sync(m_display);
    wl_callback_add_listener(m_sync, &syncListener, this);

    m_notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &WaylandConnection::readable);
    // The requests above are only buffered until this sends them; the compositor would have
    // nothing to answer.
    flush();
}

WaylandConnection::~WaylandConnection()
{
    // The notifier watches a descriptor that disconnecting closes, and the proxies belong to the
    // display, so both go before it.
    m_notifier.reset();
    if (m_sync)
        wl_callback_destroy(m_sync);
    if (m_registry)
        wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

void* WaylandConnection::bind(const wl_interface* interface, quint32 maxVersion)
{
    if (m_lost)
        return nullptr;
    const auto found = std::find_if(m_globals.cbegin(), m_globals.cend(),
                                    [interface](const Global& g) { return g.interface == interface->name; });
    if (found == m_globals.cend())
        return nullptr;
    // Binding above the offered version is a protocol error: version 3 offered with `maxVersion` 5
    // binds 3, version 7 offered binds 5.
    return wl_registry_bind(m_registry, found->name, interface, std::min(found->version, maxVersion));
}

void WaylandConnection::flush()
{
    if (m_lost)
        return;
    // A full socket (EAGAIN) is sent at the next read; a broken one shows as an error below.
    wl_display_flush(m_display);
    if (wl_display_get_error(m_display) != 0)
        markLost();
}

void WaylandConnection::readable()
{
    if (m_lost)
        return;
    // Nothing else reads this display, so a read prepared here is never shared with another thread.
    if (wl_display_prepare_read(m_display) == 0) {
        if (wl_display_read_events(m_display) < 0) {
            markLost();
            return;
        }
    }
    // Also reached when the read could not be prepared because events already wait in the queue.
    // These are handled first, and the notifier fires again for what is still in the socket.
    dispatched();
}

void WaylandConnection::dispatched()
{
    if (wl_display_dispatch_pending(m_display) < 0 || wl_display_get_error(m_display) != 0) {
        markLost();
        return;
    }
    // Emitted before the flush, so requests that receivers make in answer go out in the same turn.
    Q_EMIT eventsHandled();
    flush();
}

void WaylandConnection::markLost()
{
    if (m_lost)
        return;
    // Set before the signal, so a receiver that calls `bind` or `flush` returns at once and a
    // second error is not announced.
    m_lost = true;
    // A closed socket stays readable and would fire the notifier without end.
    m_notifier->setEnabled(false);
    Q_EMIT lost();
}

void WaylandConnection::globalAdded(void* data, wl_registry*, quint32 name, const char* interface, quint32 version)
{
    // The text is copied, since libwayland's argument lasts only for this call.
    static_cast<WaylandConnection*>(data)->m_globals.append(Global{name, QByteArray(interface), version});
}

void WaylandConnection::globalRemoved(void* data, wl_registry*, quint32 name)
{
    auto* self = static_cast<WaylandConnection*>(data);
    // `name` is the compositor's number for one global, so others of the same interface stay
    // listed.
    self->m_globals.removeIf([name](const Global& g) { return g.name == name; });
}

void WaylandConnection::listDone(void* data, wl_callback* callback, quint32)
{
    auto* self = static_cast<WaylandConnection*>(data);
    wl_callback_destroy(callback);
    // Cleared so that the destructor does not destroy the callback again.
    self->m_sync = nullptr;
    self->m_listed = true;
    Q_EMIT self->globalsListed();
}

} // namespace wren
