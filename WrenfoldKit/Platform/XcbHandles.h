#pragma once

#include <xcb/xcb.h>

#include <QByteArray>

#include <cstdlib>
#include <memory>
#include <optional>

namespace wren {

// XCB hands out replies and errors allocated with malloc, for the caller to free.
struct XcbFree
{
    void operator()(void* pointer) const { std::free(pointer); }
};
template <class T> using XcbReply = std::unique_ptr<T, XcbFree>;

// A connection of our own (not Qt's), closed with its owner.
struct XcbDisconnect
{
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

// A connection of our own to `display` (the environment's when empty) with its default screen's number and root.
struct XcbScreen
{
    XcbConnection connection;
    int number = 0;
    xcb_window_t root = XCB_WINDOW_NONE;
};

// Nothing when the display does not open or has no such screen.
inline std::optional<XcbScreen> connectXcbScreen(const QByteArray& display)
{
    XcbScreen screen;
    screen.connection.reset(xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screen.number));
    if (!screen.connection || xcb_connection_has_error(screen.connection.get()))
        return std::nullopt;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(screen.connection.get()));
    for (int i = 0; it.rem > 0 && i < screen.number; ++i)
        xcb_screen_next(&it);
    if (it.rem <= 0)
        return std::nullopt;
    screen.root = it.data->root;
    return screen;
}

} // namespace wren
