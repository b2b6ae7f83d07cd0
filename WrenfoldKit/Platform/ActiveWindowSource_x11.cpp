#include "Platform/ActiveWindowSource.h"

#include <QByteArray>
#include <QMetaObject>
#include <QSocketNotifier>

#include "Platform/XcbHandles.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <optional>

namespace wren {

namespace {

// Window properties are client data: every length is checked against the reply before it is read.
XcbReply<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom,
                                            xcb_atom_t type, quint32 longLength)
{
    if (window == XCB_NONE || atom == XCB_ATOM_NONE)
        return nullptr;
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, type, 0, longLength), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE)
        return nullptr;
    return reply;
}

std::optional<quint32> cardinal(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom, xcb_atom_t type)
{
    XcbReply<xcb_get_property_reply_t> reply = property(connection, window, atom, type, 1);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    quint32 value = 0;
    std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
    return value;
}

QByteArray bytes(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom, xcb_atom_t type)
{
    // 1024 longs (4 KiB) is far more than any id or class name; longer values are cut, never overread.
    XcbReply<xcb_get_property_reply_t> reply = property(connection, window, atom, type, 1024);
    if (!reply || reply->format != 8)
        return {};
    const int length = xcb_get_property_value_length(reply.get());
    return length > 0 ? QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length)
                      : QByteArray();
}

std::optional<QString> text(const QByteArray& raw)
{
    if (raw.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(raw);
}

/// A connection whose window manager supports `_NET_ACTIVE_WINDOW`, with the atoms the source reads. Made on any
/// thread.
struct ActiveWindowConnection
{
    XcbConnection connection;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t activeWindow = XCB_ATOM_NONE;
    xcb_atom_t gtkApplicationId = XCB_ATOM_NONE;
    xcb_atom_t wmPid = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
};

/// Reads `_NET_ACTIVE_WINDOW` on the root of its own connection and hears its changes through the root's
/// PropertyNotify events, read whenever the connection's socket has data.
class X11ActiveWindowSource final : public ActiveWindowSource
{
public:
    explicit X11ActiveWindowSource(ActiveWindowConnection prepared)
        : m_connection(std::move(prepared.connection)), m_root(prepared.root), m_activeWindow(prepared.activeWindow),
          m_gtkApplicationId(prepared.gtkApplicationId), m_wmPid(prepared.wmPid), m_utf8String(prepared.utf8String)
    {
        xcb_connection_t* c = m_connection.get();
        const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
    }

    bool isAvailable() const override { return !xcb_connection_has_error(m_connection.get()); }

    std::optional<WindowFacts> current() const override
    {
        if (!isAvailable())
            return std::nullopt;
        xcb_connection_t* c = m_connection.get();
        const std::optional<quint32> window = cardinal(c, m_root, m_activeWindow, XCB_ATOM_WINDOW);
        std::optional<WindowFacts> facts;
        // Some window managers name the root window when the bare desktop is clicked: that is no window either.
        // A desktop drawn by a file manager is a window of its own and counts as that app.
        // A window that no longer exists is no app either: window managers may leave `_NET_ACTIVE_WINDOW`
        // naming a closed window until another takes the focus.
        if (window && *window != XCB_NONE && *window != m_root && watch(*window)) {
            facts.emplace();
            if (const std::optional<quint32> pid = cardinal(c, *window, m_wmPid, XCB_ATOM_CARDINAL); pid && *pid > 0)
                facts->pid = qint64(*pid);
            facts->gtkApplicationId = text(bytes(c, *window, m_gtkApplicationId, m_utf8String));
            // WM_CLASS holds two NUL-terminated strings: instance, then class.
            const QList<QByteArray> parts = bytes(c, *window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0');
            facts->wmClassInstance = text(parts.value(0));
            facts->wmClassName = text(parts.value(1));
            // Nor is a window no client has described (one that was torn down as it was read).
            if (*facts == WindowFacts{})
                facts.reset();
        }
        // The round trips above may have queued events the socket notifier will not announce again.
        if (takeQueuedChange())
            QMetaObject::invokeMethod(const_cast<X11ActiveWindowSource*>(this),
                                      &ActiveWindowSource::activeWindowChanged, Qt::QueuedConnection);
        return facts;
    }

private:
    /// Whether `window` exists; if so, its destruction is heard from now on, since it leaves the active window
    /// property unchanged.
    bool watch(xcb_window_t window) const
    {
        xcb_connection_t* c = m_connection.get();
        if (window != m_watched) {
            const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
            m_watched = window;
        }
        // The check comes after the selection, so a window destroyed in between is still seen as gone.
        XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
        return bool(attributes);
    }

    bool isActiveWindowChange(const xcb_generic_event_t* event) const
    {
        const quint8 type = event->response_type & ~0x80;
        if (type == XCB_DESTROY_NOTIFY)
            return reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == m_watched;
        if (type != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        return notify->window == m_root && notify->atom == m_activeWindow;
    }

    bool takeQueuedChange() const
    {
        bool changed = false;
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_queued_event(m_connection.get())})
            changed = isActiveWindowChange(event.get()) || changed;
        return changed;
    }

    void readEvents()
    {
        bool changed = false;
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection.get())})
            changed = isActiveWindowChange(event.get()) || changed;
        if (xcb_connection_has_error(m_connection.get())) {
            // The server went away: stop listening; the source is unavailable from now on.
            m_notifier->setEnabled(false);
            changed = true;
        }
        if (changed)
            Q_EMIT activeWindowChanged();
    }

    XcbConnection m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_gtkApplicationId = XCB_ATOM_NONE;
    xcb_atom_t m_wmPid = XCB_ATOM_NONE;
    xcb_atom_t m_utf8String = XCB_ATOM_NONE;
    QSocketNotifier* m_notifier = nullptr;
    mutable xcb_window_t m_watched = XCB_NONE;
};

bool supportsActiveWindow(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported, xcb_atom_t active)
{
    XcbReply<xcb_get_property_reply_t> reply = property(connection, root, supported, XCB_ATOM_ATOM, 4096);
    if (!reply || reply->format != 32 || active == XCB_ATOM_NONE)
        return false;
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == active)
            return true;
    }
    return false;
}

std::optional<ActiveWindowConnection> connectForActiveWindow(const QByteArray& display)
{
    std::optional<XcbScreen> screen = connectXcbScreen(display);
    if (!screen)
        return std::nullopt;
    xcb_connection_t* c = screen->connection.get();
    const auto atoms = internXcbAtoms<5>(
        c, {"_NET_SUPPORTED", "_NET_ACTIVE_WINDOW", "_GTK_APPLICATION_ID", "_NET_WM_PID", "UTF8_STRING"});
    if (!supportsActiveWindow(c, screen->root, atoms[0], atoms[1]))
        return std::nullopt;
    return ActiveWindowConnection{std::move(screen->connection), screen->root, atoms[1], atoms[2], atoms[3], atoms[4]};
}

/// Connects on a thread of its own from the start, and becomes the X11 source on its owner's thread at the first
/// question; until then nothing is asked of it.
class BackgroundActiveWindowSource final : public ActiveWindowSource
{
public:
    explicit BackgroundActiveWindowSource(const QByteArray& display)
        : m_pending(std::async(std::launch::async, [display] { return connectForActiveWindow(display); }))
    {
    }

    bool isAvailable() const override
    {
        const ActiveWindowSource* source = ready();
        return source && source->isAvailable();
    }

    std::optional<WindowFacts> current() const override
    {
        const ActiveWindowSource* source = ready();
        return source ? source->current() : std::nullopt;
    }

private:
    const ActiveWindowSource* ready() const
    {
        if (m_pending.valid()) {
            if (std::optional<ActiveWindowConnection> prepared = m_pending.get()) {
                m_source = std::make_unique<X11ActiveWindowSource>(std::move(*prepared));
                auto* self = const_cast<BackgroundActiveWindowSource*>(this);
                connect(m_source.get(), &ActiveWindowSource::activeWindowChanged, self,
                        &ActiveWindowSource::activeWindowChanged);
            }
        }
        return m_source.get();
    }

    mutable std::future<std::optional<ActiveWindowConnection>> m_pending;
    mutable std::unique_ptr<X11ActiveWindowSource> m_source;
};

} // namespace

std::unique_ptr<ActiveWindowSource> makeX11ActiveWindowSource(const QByteArray& display)
{
    std::optional<ActiveWindowConnection> prepared = connectForActiveWindow(display);
    if (!prepared)
        return nullptr;
    return std::make_unique<X11ActiveWindowSource>(std::move(*prepared));
}

std::unique_ptr<ActiveWindowSource> makeBackgroundX11ActiveWindowSource(const QByteArray& display)
{
    return std::make_unique<BackgroundActiveWindowSource>(display);
}

} // namespace wren
