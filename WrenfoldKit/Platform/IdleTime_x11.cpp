/*
 * Reads how long the user has gone without input from the X server's screen saver extension,
 * through a reader that is handed out only when Qt runs on X11 and the server offers the
 * extension.
 */
#include "Platform/IdleTime.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/screensaver.h>
#include "Platform/XcbHandles.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace wren {

namespace {

class X11IdleTime final : public IdleTime
{
public:
    X11IdleTime(xcb_connection_t* connection, xcb_window_t root) : m_connection(connection), m_root(root) {}

    double seconds() const override
    {
        // One round trip on Qt's connection, four times a second while the session ticks.
        XcbReply<xcb_screensaver_query_info_reply_t> reply(
            xcb_screensaver_query_info_reply(m_connection, xcb_screensaver_query_info(m_connection, m_root), nullptr));
        // A query that gets no answer counts as no idle time, as though input had just arrived.
        if (!reply)
            return 0.0;
        // Dividing by 1000.0 keeps the fraction: 1500 ms gives 1.5, not 1.
        return reply->ms_since_user_input / 1000.0;
    }

private:
    xcb_connection_t* m_connection; // Qt's; lives as long as the application object
    xcb_window_t m_root;
};

} // namespace

std::unique_ptr<IdleTime> makeX11IdleTime()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    // Checked before any query: xcb shuts down a connection that requests an extension the server
    // lacks, and this one is Qt's.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present)
        return nullptr;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return nullptr;
    return std::make_unique<X11IdleTime>(connection, screen->root);
}

} // namespace wren
