#include "Platform/CompositingMonitor.h"

#include <QSocketNotifier>

#include "Platform/XcbHandles.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace wren {

namespace {

/// A compositing manager owns the selection `_NET_WM_CM_S<screen>` for as long as it runs. XFixes tells us
/// when the owner changes or goes away; without XFixes the owner is still read at every question.
class X11CompositingMonitor final : public CompositingMonitor
{
public:
    X11CompositingMonitor(XcbConnection connection, xcb_window_t root, xcb_atom_t selection)
        : m_connection(std::move(connection)), m_selection(selection)
    {
        xcb_connection_t* c = m_connection.get();
        const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
        if (xfixes && xfixes->present) {
            // XFixes answers nothing before its version has been asked.
            std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
            m_xfixesEvent = xfixes->first_event;
            m_hasXfixes = true;
            xcb_xfixes_select_selection_input(c, root, m_selection,
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
            xcb_flush(c);
            m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
            connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
        }
        m_active = ownerExists();
    }

    bool isActive() const override
    {
        // Without XFixes no change is heard, so the owner is read at every question.
        return m_hasXfixes ? m_active : ownerExists();
    }

private:
    bool ownerExists() const
    {
        xcb_connection_t* c = m_connection.get();
        // A lost connection keeps the last answer: the see-through look, unless we knew better.
        if (xcb_connection_has_error(c))
            return m_active;
        XcbReply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr));
        return reply && reply->owner != XCB_NONE;
    }

    void readEvents()
    {
        bool changed = false;
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection.get())}) {
            if ((event->response_type & ~0x80) == m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY)
                changed = true;
        }
        if (xcb_connection_has_error(m_connection.get())) {
            // The server went away; there is nothing left to draw on.
            m_notifier->setEnabled(false);
            return;
        }
        if (!changed)
            return;
        const bool active = ownerExists();
        if (active == m_active)
            return;
        m_active = active;
        Q_EMIT activeChanged(active);
    }

    XcbConnection m_connection;
    xcb_atom_t m_selection;
    bool m_hasXfixes = false;
    quint8 m_xfixesEvent = 0;
    bool m_active = true;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace

std::unique_ptr<CompositingMonitor> makeX11CompositingMonitor(const QByteArray& display)
{
    std::optional<XcbScreen> screen = connectXcbScreen(display);
    if (!screen)
        return nullptr;
    xcb_connection_t* connection = screen->connection.get();
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen->number);
    XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, quint16(name.size()), name.c_str()), nullptr));
    if (!atom)
        return nullptr;
    return std::make_unique<X11CompositingMonitor>(std::move(screen->connection), screen->root, atom->atom);
}

} // namespace wren
