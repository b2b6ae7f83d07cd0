#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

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

} // namespace wren
