// Runs against a private Xvfb (see tests/CMakeLists.txt): real grabs on Qt's connection, key presses through
// XTest from a second connection.

#include "support/WrenTest.h"
#include "support/EventLoop.h"

#include "Platform/GlobalHotKey.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace wren {
namespace {

constexpr quint16 control = XCB_MOD_MASK_CONTROL;
constexpr quint16 alt = XCB_MOD_MASK_1;

/// Another X client: presses keys through XTest and grabs combinations of its own.
class OtherClient
{
public:
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_symbols = xcb_key_symbols_alloc(m_connection);
    }
    ~OtherClient()
    {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }

    bool connected() const { return xcb_connection_has_error(m_connection) == 0; }

    xcb_keycode_t keycode(xcb_keysym_t keysym) const
    {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const xcb_keycode_t code = codes ? codes[0] : XCB_NO_SYMBOL;
        std::free(codes);
        return code;
    }

    /// Presses the keys in order and lets them go in reverse, then waits until the server has taken them. The
    /// first press comes a millisecond after whatever came before, as a hand's would: a release and a press at
    /// one and the same time are how the server repeats a held key.
    void type(std::initializer_list<xcb_keysym_t> keysyms)
    {
        std::uint32_t delay = 1;
        for (xcb_keysym_t keysym : keysyms)
            xcb_test_fake_input(m_connection, XCB_KEY_PRESS, keycode(keysym), std::exchange(delay, XCB_CURRENT_TIME),
                                XCB_NONE, 0, 0, 0);
        for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it)
            xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, keycode(*it), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }

    /// Grabs the space key with `modifiers` and the Lock and Num Lock variants; false on the first refusal.
    bool grabSpace(quint16 modifiers)
    {
        for (int extra : {0, int(XCB_MOD_MASK_LOCK), int(XCB_MOD_MASK_2), int(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2)}) {
            if (!grabSpaceExactly(quint16(modifiers | extra)))
                return false;
        }
        return true;
    }

    /// Grabs the space key with exactly `modifiers`.
    bool grabSpaceExactly(quint16 modifiers)
    {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 0, m_root, modifiers, keycode(XK_space),
                                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
            std::free(error);
            return false;
        }
        return true;
    }

    void ungrabAll()
    {
        xcb_ungrab_key(m_connection, XCB_GRAB_ANY, m_root, XCB_MOD_MASK_ANY);
        sync();
    }

    /// A 100 x 100 window of this client at (`x`, 0), mapped at once (no window manager runs here), hearing the
    /// keys pressed while it has the focus and the pointer's moves over it.
    xcb_window_t openWindow(std::int16_t x)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t window = xcb_generate_id(m_connection);
        const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_POINTER_MOTION;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, x, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        xcb_map_window(m_connection, window);
        sync();
        return window;
    }

    void focus(xcb_window_t window)
    {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        sync();
    }

    /// Moves the pointer: the server handles its input in order, so once the move reaches a window every key
    /// typed before it has been handled (delivered, or queued behind a frozen keyboard).
    void movePointerTo(std::int16_t x, std::int16_t y)
    {
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, x, y, 0);
        sync();
    }

    /// Reads what came: the keys pressed in each window and the windows the pointer moved in.
    void readEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const quint8 type = event->response_type & ~0x80;
            if (type == XCB_KEY_PRESS) {
                const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
                m_keysIn.emplace_back(key->event, key->detail);
            } else if (type == XCB_MOTION_NOTIFY) {
                m_pointerIn.push_back(reinterpret_cast<const xcb_motion_notify_event_t*>(event)->event);
            }
            std::free(event);
        }
    }
    bool pressedIn(xcb_window_t window, xcb_keysym_t keysym) const
    {
        return std::find(m_keysIn.begin(), m_keysIn.end(), std::pair(window, keycode(keysym))) != m_keysIn.end();
    }
    bool pointerMovedIn(xcb_window_t window) const
    {
        return std::find(m_pointerIn.begin(), m_pointerIn.end(), window) != m_pointerIn.end();
    }

private:
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_NONE;
    xcb_key_symbols_t* m_symbols = nullptr;
    std::vector<std::pair<xcb_window_t, xcb_keycode_t>> m_keysIn;
    std::vector<xcb_window_t> m_pointerIn;
};

/// Runs the event loop until `done` or the suite's wait ceiling passes: the X server answers on its own time.
bool waitUntil(const std::function<bool()>& done)
{
    QTimer wake;
    wake.start(10);
    const QDeadlineTimer deadline(test::waitCeiling);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

TEST(GlobalHotKeyX11Test, grabsPressesAndReleases)
{
    OtherClient other;
    ASSERT_TRUE(other.connected());
    std::unique_ptr<HotKeyBackend> backend = makeX11HotKeyBackend();
    ASSERT_NE(backend, nullptr) << "QT_QPA_PLATFORM must be xcb";

    int runs = 0;
    GlobalHotKey hotKey([&runs] { ++runs; }, std::move(backend));

    ASSERT_TRUE(hotKey.registerShortcut(CaptureShortcut::controlOptionSpace));
    other.type({XK_Control_L, XK_Alt_L, XK_space});
    EXPECT_EQ(runs, 0); // never inside the event handling itself
    ASSERT_TRUE(waitUntil([&] { return runs >= 1; }));

    // With Num Lock on the state carries its bit; the variant grab still catches it.
    other.type({XK_Num_Lock});
    other.type({XK_Control_L, XK_Alt_L, XK_space});
    other.type({XK_Num_Lock});
    ASSERT_TRUE(waitUntil([&] { return runs >= 2; }));

    // Another client holds Alt+Space: refused, and our Ctrl+Alt+Space is free again.
    ASSERT_TRUE(other.grabSpace(alt));
    EXPECT_FALSE(hotKey.registerShortcut(CaptureShortcut::optionSpace));
    EXPECT_TRUE(other.grabSpace(control | alt));
    other.ungrabAll();

    // Only the Caps Lock variant taken: refused all the same, and none of the variants we did get is kept.
    ASSERT_TRUE(other.grabSpaceExactly(alt | XCB_MOD_MASK_LOCK));
    EXPECT_FALSE(hotKey.registerShortcut(CaptureShortcut::optionSpace));
    other.ungrabAll();
    EXPECT_TRUE(other.grabSpace(alt));
    other.ungrabAll();

    // Off grabs nothing: the press goes elsewhere.
    EXPECT_TRUE(hotKey.registerShortcut(CaptureShortcut::off));
    other.type({XK_Control_L, XK_Alt_L, XK_space});

    // A last press of another combination: its action comes after any that the presses above could have
    // caused, so the count then shows each earlier press ran exactly once and the one after off ran nothing.
    ASSERT_TRUE(hotKey.registerShortcut(CaptureShortcut::shiftCommandSpace));
    other.type({XK_Shift_L, XK_Control_L, XK_space});
    ASSERT_TRUE(waitUntil([&] { return runs >= 3; }));
    EXPECT_EQ(runs, 3);
}

// The capture box opens at the press and the window manager focuses it only later: the keys typed meanwhile wait at
// the X server, and go where the focus is when they are let through, not where it was when they were typed.
TEST(GlobalHotKeyX11Test, TheKeysTypedAfterAPressWaitUntilTheActionLetsThemThrough)
{
    OtherClient other;
    ASSERT_TRUE(other.connected());
    const xcb_window_t behind = other.openWindow(0);
    const xcb_window_t box = other.openWindow(200);
    other.focus(behind);

    HeldKeys held;
    GlobalHotKey* hotKeyOfTheAction = nullptr;
    int runs = 0;
    GlobalHotKey hotKey(
        [&] {
            held = hotKeyOfTheAction->takeHeldKeys();
            ++runs;
        },
        makeX11HotKeyBackend());
    hotKeyOfTheAction = &hotKey;
    ASSERT_TRUE(hotKey.registerShortcut(CaptureShortcut::controlOptionSpace));

    other.type({XK_Control_L, XK_Alt_L, XK_space});
    ASSERT_TRUE(waitUntil([&] { return runs == 1; }));
    ASSERT_TRUE(held.holding());
    other.type({XK_a});
    other.movePointerTo(50, 50);
    ASSERT_TRUE(waitUntil([&] {
        other.readEvents();
        return other.pointerMovedIn(behind);
    }));
    EXPECT_FALSE(other.pressedIn(behind, XK_a)) << "typed while the press was being handled: held by the server";

    other.focus(box);
    held.letThrough();
    EXPECT_TRUE(waitUntil([&] {
        other.readEvents();
        return other.pressedIn(box, XK_a);
    }));
    EXPECT_FALSE(other.pressedIn(behind, XK_a));

    // An action that keeps nothing lets the keys through as it returns: they reach the focus at once.
    hotKeyOfTheAction = nullptr;
    GlobalHotKey plain([&runs] { ++runs; }, makeX11HotKeyBackend());
    ASSERT_TRUE(hotKey.registerShortcut(CaptureShortcut::off));
    ASSERT_TRUE(plain.registerShortcut(CaptureShortcut::controlOptionSpace));
    other.type({XK_Control_L, XK_Alt_L, XK_space});
    other.type({XK_b});
    EXPECT_TRUE(waitUntil([&] {
        other.readEvents();
        return other.pressedIn(box, XK_b);
    }));
    EXPECT_EQ(runs, 2);
}

// A hung app, or a window manager that never focuses the box, holds the desktop's typing only for the safety.
TEST(GlobalHotKeyX11Test, KeysNothingLetsThroughGoOnAfterTheSafety)
{
    OtherClient other;
    ASSERT_TRUE(other.connected());
    const xcb_window_t behind = other.openWindow(0);
    other.focus(behind);

    HeldKeys kept;
    GlobalHotKey* hotKeyOfTheAction = nullptr;
    GlobalHotKey hotKey([&] { kept = hotKeyOfTheAction->takeHeldKeys(); },
                        makeX11HotKeyBackend(std::chrono::milliseconds(200)));
    hotKeyOfTheAction = &hotKey;
    ASSERT_TRUE(hotKey.registerShortcut(CaptureShortcut::controlOptionSpace));

    other.type({XK_Control_L, XK_Alt_L, XK_space});
    ASSERT_TRUE(waitUntil([&] { return kept.holding(); }));
    other.type({XK_a});
    EXPECT_TRUE(waitUntil([&] {
        other.readEvents();
        return other.pressedIn(behind, XK_a);
    }));
    EXPECT_TRUE(kept.holding()) << "let through by the safety, not by the handle";
}

} // namespace
} // namespace wren
