#pragma once

#include <xcb/xcb.h>

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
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

// The atoms of `names`, asked for together: one round trip for all. An atom the server does not answer is none.
template <std::size_t N>
std::array<xcb_atom_t, N> internXcbAtoms(xcb_connection_t* connection, const std::array<const char*, N>& names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return atoms;
}

} // namespace wren
