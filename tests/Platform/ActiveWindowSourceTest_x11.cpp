// Runs against a private Xvfb (see tests/CMakeLists.txt); the test itself plays the window manager, setting
// _NET_SUPPORTED and _NET_ACTIVE_WINDOW on the root window.

#include "support/WrenTest.h"

#include "Platform/ActiveWindowSource.h"
#include "support/EventLoop.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace wren {
namespace {

class WindowManager
{
public:
    WindowManager() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~WindowManager() { xcb_disconnect(m_connection); }

    bool connected() const { return !xcb_connection_has_error(m_connection); }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, quint16(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_window_t createWindow()
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        return window;
    }

    void set(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, quint8 format, const void* data, quint32 count)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, format, count, data);
        sync();
    }
    void setText(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const QByteArray& text)
    {
        set(window, property, type, 8, text.constData(), quint32(text.size()));
    }
    void setActive(xcb_window_t window) { set(m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, &window, 1); }
    void setSupported(bool activeWindow)
    {
        const xcb_atom_t atoms[] = {atom("_NET_WM_NAME"), atom(activeWindow ? "_NET_ACTIVE_WINDOW" : "_NET_WM_PID")};
        set(m_root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, atoms, 2);
    }

    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(m_connection, window);
        sync();
    }

private:
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
};

/// The source made at once, and the one the launch makes, which connects on a thread of its own.
struct SourceMaker
{
    const char* name;
    std::unique_ptr<ActiveWindowSource> (*make)(const QByteArray&);
};

/// Reports each window the window manager activates, the bare desktop as none.
void expectReportsEachActivatedWindow(WindowManager& wm, const SourceMaker& maker)
{
    // A window manager without _NET_ACTIVE_WINDOW: no source, or one that is never available.
    wm.setSupported(false);
    const std::unique_ptr<ActiveWindowSource> unsupported = maker.make({});
    if (maker.make == &makeX11ActiveWindowSource) {
        EXPECT_EQ(unsupported, nullptr);
    } else {
        ASSERT_NE(unsupported, nullptr);
        EXPECT_FALSE(unsupported->isAvailable());
        EXPECT_EQ(unsupported->current(), std::nullopt);
    }
    wm.setSupported(true);

    const xcb_window_t browser = wm.createWindow();
    wm.setText(browser, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, QByteArray("Navigator\0firefox-esr\0", 22));
    const quint32 pid = 4321;
    wm.set(browser, wm.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, &pid, 1);
    const xcb_window_t viewer = wm.createWindow();
    wm.setText(viewer, wm.atom("_GTK_APPLICATION_ID"), wm.atom("UTF8_STRING"), "org.gnome.Evince");
    wm.setText(viewer, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, QByteArray("evince\0Evince\0", 14));
    wm.setActive(browser);

    const std::unique_ptr<ActiveWindowSource> source = maker.make({});
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isAvailable());
    EXPECT_EQ(source->current(),
              (WindowFacts{4321, std::nullopt, QStringLiteral("Navigator"), QStringLiteral("firefox-esr")}));

    int changes = 0;
    QObject::connect(source.get(), &ActiveWindowSource::activeWindowChanged, [&] { ++changes; });
    wm.setActive(viewer);
    ASSERT_TRUE(test::waitUntil([&] { return changes > 0; }));
    EXPECT_EQ(source->current(), (WindowFacts{std::nullopt, QStringLiteral("org.gnome.Evince"),
                                              QStringLiteral("evince"), QStringLiteral("Evince")}));

    changes = 0;
    wm.setActive(XCB_NONE);
    ASSERT_TRUE(test::waitUntil([&] { return changes > 0; }));
    EXPECT_EQ(source->current(), std::nullopt);

    // The root window is the bare desktop, no app; a desktop window drawn by a file manager is that app.
    changes = 0;
    wm.setActive(wm.root());
    ASSERT_TRUE(test::waitUntil([&] { return changes > 0; }));
    EXPECT_EQ(source->current(), std::nullopt);
    const xcb_window_t desktop = wm.createWindow();
    const xcb_atom_t desktopType = wm.atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    wm.set(desktop, wm.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, &desktopType, 1);
    wm.setText(desktop, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, QByteArray("pcmanfm\0Pcmanfm\0", 16));
    changes = 0;
    wm.setActive(desktop);
    ASSERT_TRUE(test::waitUntil([&] { return changes > 0; }));
    EXPECT_EQ(source->current(),
              (WindowFacts{std::nullopt, std::nullopt, QStringLiteral("pcmanfm"), QStringLiteral("Pcmanfm")}));

    // A window closed while in front leaves the property naming it: no app is in front, and that is a change.
    changes = 0;
    wm.setActive(browser);
    ASSERT_TRUE(test::waitUntil([&] { return changes > 0; }));
    ASSERT_NE(source->current(), std::nullopt);
    changes = 0;
    wm.destroy(browser);
    ASSERT_TRUE(test::waitUntil([&] { return changes > 0; }));
    EXPECT_EQ(source->current(), std::nullopt);
    // Named after it was gone, and a window no client has described.
    wm.setActive(viewer);
    wm.destroy(viewer);
    EXPECT_EQ(source->current(), std::nullopt);
    changes = 0;
    wm.setActive(wm.createWindow());
    ASSERT_TRUE(test::waitUntil([&] { return changes > 0; }));
    EXPECT_EQ(source->current(), std::nullopt);
}

// One window manager for both makers: a server whose last client leaves resets and refuses the next for a moment.
TEST(ActiveWindowSourceX11Test, ReportsEachActivatedWindow)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    WindowManager wm;
    ASSERT_TRUE(wm.connected());
    for (const SourceMaker& maker : {SourceMaker{"at once", &makeX11ActiveWindowSource},
                                     SourceMaker{"in the background", &makeBackgroundX11ActiveWindowSource}}) {
        SCOPED_TRACE(maker.name);
        expectReportsEachActivatedWindow(wm, maker);
    }
}

} // namespace
} // namespace wren
