// Runs against a private Xvfb (see tests/CMakeLists.txt); the test itself plays the compositing manager by
// taking the selection _NET_WM_CM_S0, as a compositor does while it runs.

#include "support/WrenTest.h"

#include "Platform/CompositingMonitor.h"
#include "support/EventLoop.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace wren {
namespace {

// Holds its own connection to the X server, so the monitor sees it as a foreign client. The window
// exists only to own the selection; it is never mapped.
class FakeCompositor
{
public:
    FakeCompositor() : m_connection(xcb_connect(nullptr, nullptr))
    {
        // The iterator starts at the first screen, number 0, which is the screen the S0 selection
        // belongs to.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        static constexpr char name[] = "_NET_WM_CM_S0";
        // sizeof counts the closing null, so one is taken off the length. The 0 before it has the
        // server create the atom if no client has named it yet.
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, sizeof(name) - 1, name), nullptr);
        m_selection = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        sync();
    }
    ~FakeCompositor() { xcb_disconnect(m_connection); }

    bool connected() const { return !xcb_connection_has_error(m_connection); }
    void start()
    {
        xcb_set_selection_owner(m_connection, m_window, m_selection, XCB_CURRENT_TIME);
        sync();
    }
    /// A compositor that quits takes its window with it.
    void quit()
    {
        // The server clears a selection when its owner window is destroyed, so nothing has to give
        // it up explicitly.
        xcb_destroy_window(m_connection, m_window);
        sync();
    }

private:
    // The server handles a client's requests in order, so once this reply is here the requests
    // sent before it have taken effect. Without it they could still sit in the local buffer.
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
};

TEST(CompositingMonitorX11Test, FollowsTheCompositorStartingAndQuitting)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    FakeCompositor compositor;
    ASSERT_TRUE(compositor.connected());
    const std::unique_ptr<CompositingMonitor> monitor = makeX11CompositingMonitor();
    ASSERT_NE(monitor, nullptr);
    // The private server starts without a compositing manager, so the first state must be
    // inactive.
    EXPECT_FALSE(monitor->isActive());

    QList<bool> changes;
    // Connected before start(), since a change announced earlier would be missed and the wait
    // below would run out.
    QObject::connect(monitor.get(), &CompositingMonitor::activeChanged, [&](bool active) { changes.append(active); });
    compositor.start();
    ASSERT_TRUE(test::waitUntil([&] { return !changes.isEmpty(); }));
    // Compares the whole list, so announcing the same state twice fails too.
    EXPECT_EQ(changes, QList<bool>{true});
    EXPECT_TRUE(monitor->isActive());

    compositor.quit();
    ASSERT_TRUE(test::waitUntil([&] { return changes.size() == 2; }));
    EXPECT_EQ(changes, (QList<bool>{true, false}));
    EXPECT_FALSE(monitor->isActive());
}

} // namespace
} // namespace wren
