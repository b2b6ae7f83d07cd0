/*
 * Lists the taskbar's windows by asking an X server through XCB. The source resolves its atoms
 * once at construction; each listing then reads the root window's client list and queries the
 * windows one by one, waiting for each reply. All property reads pass through one helper that
 * turns errors and missing properties into null, which the typed readers turn into empty values. A
 * deferred wrapper builds this source at first use and settles on the null source if that fails.
 */
#include "Platform/RunningAppsSource.h"

#include "Platform/DesktopSession.h"
#include "Platform/X11WindowList.h"
#include "Platform/XcbHandles.h"

#include <xcb/xcb.h>

#include <tuple>

namespace wren {

namespace {

/// A property of another client's window; null when the window is gone (an error reply) or lacks it.
XcbReply<xcb_get_property_reply_t> runningAppsProperty(xcb_connection_t* connection, xcb_window_t window,
                                                       xcb_atom_t atom, xcb_atom_t type, quint32 longLength)
{
    if (window == XCB_NONE || atom == XCB_ATOM_NONE)
        return nullptr;
    // The first 0 keeps the property on the window, which belongs to another client, and the
    // second reads from its start. With no place given for an error, a failed request shows only
    // as a null reply.
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, type, 0, longLength), nullptr));
    // A missing property is not an error: the server sends a reply whose type is none, so both
    // tests are needed. A property of another type than the one asked for passes, but comes with a
    // value length of 0.
    if (!reply || reply->type == XCB_ATOM_NONE)
        return nullptr;
    return reply;
}

QList<quint32> runningAppsItems(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom, xcb_atom_t type)
{
    // The limit counts 32-bit units, not bytes: 4096 units are 16384 bytes, so a longer client
    // list is cut after 4096 windows.
    const XcbReply<xcb_get_property_reply_t> reply = runningAppsProperty(connection, window, atom, type, 4096);
    if (!reply)
        return {};
    return X11WindowList::items32(xcb_get_property_value(reply.get()), xcb_get_property_value_length(reply.get()),
                                  reply->format);
}

QByteArray runningAppsBytes(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom, xcb_atom_t type)
{
    // 1024 units of 32 bits allow 4096 bytes of text; anything beyond is left unread.
    const XcbReply<xcb_get_property_reply_t> reply = runningAppsProperty(connection, window, atom, type, 1024);
    // Format 8 means the value is a run of bytes; items of 16 or 32 bits are not text and give an
    // empty result.
    if (!reply || reply->format != 8)
        return {};
    const int length = xcb_get_property_value_length(reply.get());
    return length > 0 ? QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length)
                      : QByteArray();
}

class X11RunningAppsSource final : public RunningAppsSource
{
public:
    X11RunningAppsSource(XcbConnection connection, xcb_window_t root)
        : m_connection(std::move(connection)), m_root(root)
    {
        // Uses the member, since the parameter `connection` has already been moved from. The
        // names' order must match the indices below: `_NET_WM_STATE` is the fourth name and so
        // `atoms[3]`. A new name also needs the template count raised.
        const auto atoms =
            internXcbAtoms<8>(m_connection.get(),
                              {"_NET_CLIENT_LIST", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE",
                               "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_PID", "_GTK_APPLICATION_ID", "UTF8_STRING"});
        m_clientList = atoms[0];
        m_windowType = atoms[1];
        m_normalType = atoms[2];
        m_state = atoms[3];
        m_skipTaskbar = atoms[4];
        m_pid = atoms[5];
        m_gtkApplicationId = atoms[6];
        m_utf8String = atoms[7];
    }

    // An XCB connection that has failed does not recover and nothing here reconnects, so once
    // false this stays false for this source.
    bool isAvailable() const override { return !xcb_connection_has_error(m_connection.get()); }

    QList<WindowFacts> windows() const override
    {
        QList<WindowFacts> result;
        if (!isAvailable())
            return result;
        xcb_connection_t* c = m_connection.get();
        for (const quint32 window : runningAppsItems(c, m_root, m_clientList, XCB_ATOM_WINDOW)) {
            // A window destroyed since the list was read answers every request with an error: skip it.
            const XcbReply<xcb_get_window_attributes_reply_t> alive(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
            if (!alive)
                continue;
            // Either list may come back empty when the window doesn't set the property;
            // `isTaskbarWindow` decides on such windows too.
            const QList<quint32> types = runningAppsItems(c, window, m_windowType, XCB_ATOM_ATOM);
            const QList<quint32> states = runningAppsItems(c, window, m_state, XCB_ATOM_ATOM);
            if (!X11WindowList::isTaskbarWindow(types, states, m_normalType, m_skipTaskbar))
                continue;
            WindowFacts facts;
            const QList<quint32> pid = runningAppsItems(c, window, m_pid, XCB_ATOM_CARDINAL);
            // The pid is what the window's own client wrote there. A missing or zero one leaves
            // `facts.pid` at its default.
            if (!pid.isEmpty() && pid.first() > 0)
                facts.pid = qint64(pid.first());
            const QByteArray gtkId = runningAppsBytes(c, window, m_gtkApplicationId, m_utf8String);
            if (!gtkId.isEmpty())
                facts.gtkApplicationId = QString::fromUtf8(gtkId);
            // One property holds both names, the instance before the class, so the order inside
            // `tie` matters.
            std::tie(facts.wmClassInstance, facts.wmClassName) =
                X11WindowList::wmClass(runningAppsBytes(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING));
            result << facts;
        }
        return result;
    }

private:
    XcbConnection m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_clientList = XCB_ATOM_NONE;
    xcb_atom_t m_windowType = XCB_ATOM_NONE;
    xcb_atom_t m_normalType = XCB_ATOM_NONE;
    xcb_atom_t m_state = XCB_ATOM_NONE;
    xcb_atom_t m_skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t m_pid = XCB_ATOM_NONE;
    xcb_atom_t m_gtkApplicationId = XCB_ATOM_NONE;
    xcb_atom_t m_utf8String = XCB_ATOM_NONE;
};

} // namespace

std::unique_ptr<RunningAppsSource> makeX11RunningAppsSource(const QByteArray& display)
{
    std::optional<XcbScreen> screen = connectXcbScreen(display);
    if (!screen)
        return nullptr;
    return std::make_unique<X11RunningAppsSource>(std::move(screen->connection), screen->root);
}

namespace {

/// Opens its X connection when the allowed-apps list first asks, not at launch: the connection and its atoms cost
/// round trips the first window should not wait for.
class DeferredRunningAppsSource final : public RunningAppsSource
{
public:
    // Asking for availability already opens the connection, and so does the inherited `answer()`,
    // which calls this.
    bool isAvailable() const override { return source().isAvailable(); }
    QList<WindowFacts> windows() const override { return source().windows(); }

private:
    const RunningAppsSource& source() const
    {
        // The first call decides for good: after a failed connection the null source is kept and
        // the display is not tried again. There is no lock, so this relies on calls coming from
        // the main thread only.
        if (!m_source) {
            if (DesktopSession::isX11())
                m_source = makeX11RunningAppsSource();
            if (!m_source)
                m_source = makeNullRunningAppsSource();
        }
        return *m_source;
    }

    mutable std::unique_ptr<RunningAppsSource> m_source;
};

} // namespace

std::unique_ptr<RunningAppsSource> makeDeferredX11RunningAppsSource()
{
    return std::make_unique<DeferredRunningAppsSource>();
}

} // namespace wren
