// Runs against a private Xvfb (see tests/CMakeLists.txt); the test plays the window manager, publishing
// _NET_CLIENT_LIST on the root window and the type and state of each client.

#include "support/WrenTest.h"

#include "Platform/RunningAppsSource.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace wren {
namespace {

// Writes to the X server over a connection separate from the source's. The server keeps no order
// between two connections, so property changes and window destruction end in a round trip: when
// they return, the source is sure to see them.
class ClientListManager
{
public:
    ClientListManager() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    // Closing the connection also makes the server destroy the windows created over it, so the
    // test need not remove them.
    ~ClientListManager() { xcb_disconnect(m_connection); }

    bool connected() const { return !xcb_connection_has_error(m_connection); }

    // The 0 asks the server to create the atom if it is not there yet, which a server without a
    // window manager needs. The reply is allocated by xcb and freed here; a failed request gives
    // XCB_ATOM_NONE.
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, quint16(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    // The window is never mapped, so being listed depends on its properties and the client list,
    // not on being visible. wmClass holds the instance and the class name, each ended by a NUL.
    xcb_window_t createWindow(const QByteArray& wmClass)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        set(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, wmClass.constData(), quint32(wmClass.size()));
        return window;
    }

    // Leaves _NET_CLIENT_LIST as it is, so a destroyed window's id stays in the list.
    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(m_connection, window);
        sync();
    }

    void setAtoms(xcb_window_t window, const char* property, std::initializer_list<xcb_atom_t> atoms)
    {
        const std::vector<xcb_atom_t> list(atoms);
        set(window, atom(property), XCB_ATOM_ATOM, 32, list.data(), quint32(list.size()));
    }

    void setClients(const std::vector<xcb_window_t>& windows)
    {
        set(m_root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32, windows.data(), quint32(windows.size()));
    }

private:
    // count is in units of format, not in bytes: 14 for a WM_CLASS of 14 characters at format 8, 1
    // for a single atom at format 32. Replace mode drops the property's earlier value.
    void set(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, quint8 format, const void* data, quint32 count)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, format, count, data);
        sync();
    }
    // The server handles one connection's requests in order, so the reply to this harmless query
    // means that those sent before it are done.
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
};

TEST(RunningAppsSourceX11Test, ListsOnlyNormalTaskbarWindowsThatStillExist)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    ClientListManager wm;
    ASSERT_TRUE(wm.connected());
    // The length is given because QByteArray would otherwise stop at the first NUL: 6 + 1 + 6 + 1
    // = 14.
    const xcb_window_t normal = wm.createWindow(QByteArray("editor\0Editor\0", 14));
    wm.setAtoms(normal, "_NET_WM_WINDOW_TYPE", {wm.atom("_NET_WM_WINDOW_TYPE_NORMAL")});
    // Has no window type, so its state alone must keep it out; the dock below has a type but no
    // state.
    const xcb_window_t skipped = wm.createWindow(QByteArray("popup\0Popup\0", 12));
    wm.setAtoms(skipped, "_NET_WM_STATE", {wm.atom("_NET_WM_STATE_SKIP_TASKBAR")});
    const xcb_window_t dock = wm.createWindow(QByteArray("panel\0Panel\0", 12));
    wm.setAtoms(dock, "_NET_WM_WINDOW_TYPE", {wm.atom("_NET_WM_WINDOW_TYPE_DOCK")});
    const xcb_window_t gone = wm.createWindow(QByteArray("gone\0Gone\0", 10));
    wm.setClients({normal, skipped, dock, gone});
    // Destroyed after the list was published, as when a window closes before its manager updates
    // the list. The source must pass over the stale id and still report the others.
    wm.destroy(gone);

    const std::unique_ptr<RunningAppsSource> source = makeX11RunningAppsSource();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isAvailable());
    const QList<WindowFacts> windows = source->windows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first().wmClassInstance, QStringLiteral("editor"));
    EXPECT_EQ(windows.first().wmClassName, QStringLiteral("Editor"));
}

} // namespace
} // namespace wren
