#include "Platform/HotKeyBackend.h"

#include "Platform/HotKeyMatcher.h"
#include "Platform/KeyboardFreeze.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include "Platform/XcbHandles.h"
#include <X11/keysym.h>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace wren {

namespace {

struct KeySymbolsDeleter
{
    void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};

xcb_window_t defaultRoot(xcb_connection_t* connection)
{
    // Qt opened its connection on the display's default screen; grab on that screen's root.
    char* host = nullptr;
    int display = 0;
    int screenNumber = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screenNumber))
        std::free(host);
    else
        screenNumber = 0;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    xcb_window_t root = it.rem > 0 ? it.data->root : XCB_NONE;
    for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
        if (i == screenNumber)
            return it.data->root;
    }
    return root;
}

std::vector<xcb_keycode_t> keycodesOf(xcb_key_symbols_t* symbols, xcb_keysym_t keysym)
{
    std::vector<xcb_keycode_t> keycodes;
    XcbReply<xcb_keycode_t> list(xcb_key_symbols_get_keycode(symbols, keysym));
    for (const xcb_keycode_t* code = list.get(); code && *code != XCB_NO_SYMBOL; ++code)
        keycodes.push_back(*code);
    return keycodes;
}

// The modifier bit that Num Lock sets: whichever of the eight holds a Num Lock key, Mod2 when none does.
quint16 numLockMask(xcb_connection_t* connection, xcb_key_symbols_t* symbols)
{
    const std::vector<xcb_keycode_t> numLockKeys = keycodesOf(symbols, XK_Num_Lock);
    XcbReply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (mapping && !numLockKeys.empty()) {
        const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(mapping.get());
        const int perModifier = mapping->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t code = keycodes[modifier * perModifier + i];
                if (code != XCB_NO_SYMBOL &&
                    std::find(numLockKeys.begin(), numLockKeys.end(), code) != numLockKeys.end())
                    return quint16(1u << modifier);
            }
        }
    }
    return HotKeyMatcher::mod2Mask;
}

/// Passive grabs of the space key on the root window of Qt's own connection. Grab errors come back through
/// checked requests, so a combination another client holds (BadAccess) is refused, not silently dead.
///
/// The grabs freeze the keyboard at their press (synchronous keyboard mode): the server holds what the student
/// types next until the press has been handled. A capture box that opens at the press is focused by the window
/// manager only some time later (up to half a second on a loaded machine), and letters typed meanwhile would go to
/// the window behind it; held, they reach the box once it has the focus.
class X11HotKeyBackend final : public HotKeyBackend, private QAbstractNativeEventFilter
{
public:
    X11HotKeyBackend(xcb_connection_t* connection, std::chrono::milliseconds safety)
        : m_connection(connection), m_root(defaultRoot(connection)), m_freeze(connection, safety)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11HotKeyBackend() override
    {
        release();
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool grab(CaptureShortcut shortcut) override
    {
        release();
        const quint16 modifiers = HotKeyMatcher::modifiersFor(shortcut);
        if (modifiers == 0 || m_root == XCB_NONE)
            return false;

        std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter> symbols(xcb_key_symbols_alloc(m_connection));
        if (!symbols)
            return false;
        const std::vector<xcb_keycode_t> spaceKeys = keycodesOf(symbols.get(), XK_space);
        if (spaceKeys.empty())
            return false;
        const xcb_keycode_t keycode = spaceKeys.front();
        const quint16 numLock = numLockMask(m_connection, symbols.get());

        // Without the Lock and Num Lock variants the combination would be dead while either is on.
        std::vector<quint16> variants;
        for (quint16 extra :
             {quint16(0), HotKeyMatcher::lockMask, numLock, quint16(HotKeyMatcher::lockMask | numLock)}) {
            const quint16 variant = modifiers | extra;
            if (std::find(variants.begin(), variants.end(), variant) == variants.end())
                variants.push_back(variant);
        }

        m_keycode = keycode;
        // All asked for before any answer is read: one round trip, not one per variant.
        std::vector<xcb_void_cookie_t> cookies;
        for (quint16 variant : variants)
            cookies.push_back(xcb_grab_key_checked(m_connection, 0, m_root, variant, keycode, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_SYNC));
        bool refused = false;
        for (std::size_t i = 0; i < cookies.size(); ++i) {
            if (XcbReply<xcb_generic_error_t> error{xcb_request_check(m_connection, cookies[i])})
                refused = true;
            else
                m_grabbed.push_back(variants[i]);
        }
        // One variant taken by another program is the combination taken: give back the ones we got.
        if (refused) {
            release();
            return false;
        }
        m_matcher = HotKeyMatcher(keycode, modifiers, numLock);
        return true;
    }

    void release() override
    {
        for (quint16 variant : m_grabbed)
            xcb_ungrab_key(m_connection, m_keycode, m_root, variant);
        if (!m_grabbed.empty())
            xcb_flush(m_connection);
        m_grabbed.clear();
        m_matcher = HotKeyMatcher();
    }

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (m_grabbed.empty() || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const quint8 type = event->response_type & ~0x80;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        // Press and release events share one layout.
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        if (key->event != m_root || key->detail != m_keycode)
            return false;
        if (type == XCB_KEY_RELEASE) {
            m_matcher.keyReleased(key->detail, key->time);
            return true;
        }
        // Every press reported here froze the keyboard; one that is no new press (the key held and repeating)
        // lets it go on at once.
        HeldKeys keys = m_freeze.frozen();
        if (m_matcher.keyPressed(key->detail, key->state, key->time))
            notifyPressed(std::move(keys));
        return true;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_keycode_t m_keycode = 0;
    std::vector<quint16> m_grabbed;
    HotKeyMatcher m_matcher;
    KeyboardFreeze m_freeze;
};

} // namespace

std::unique_ptr<HotKeyBackend> makeX11HotKeyBackend(std::chrono::milliseconds safety)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<X11HotKeyBackend>(x11->connection(), safety);
}

} // namespace wren
