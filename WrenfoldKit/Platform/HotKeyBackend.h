#pragma once

#include "Platform/CaptureShortcut.h"

#include <functional>
#include <memory>

namespace wren {

/// Grabs one key combination for the whole desktop and reports its presses. Lives on the main thread.
class HotKeyBackend
{
public:
    virtual ~HotKeyBackend() = default;

    /// Grabs the space key with the modifiers of `shortcut` (never `off`); false when the desktop refuses it,
    /// in which case nothing stays grabbed.
    virtual bool grab(CaptureShortcut shortcut) = 0;
    /// Releases the current grab; does nothing when there is none.
    virtual void release() = 0;

    /// Called once per physical press of the grabbed combination, from inside native event handling: the
    /// handler must not run anything long or re-entrant there.
    void setPressedHandler(std::function<void()> handler) { m_pressed = std::move(handler); }

protected:
    void notifyPressed()
    {
        if (m_pressed)
            m_pressed();
    }

private:
    std::function<void()> m_pressed;
};

/// The back-end for this session: X11 key grabs in an X11 session, otherwise one that refuses every grab. An
/// X11 grab under XWayland would see keys only while an X11 window has focus, so Wayland gets the refusing one.
std::unique_ptr<HotKeyBackend> makeHotKeyBackend();

/// Key grabs on the application's own X connection; null when the application does not run on X11. Must go
/// before the application object, which owns the connection.
std::unique_ptr<HotKeyBackend> makeX11HotKeyBackend();

/// Refuses every grab, so the app warns that the shortcut is unavailable instead of pretending it works.
std::unique_ptr<HotKeyBackend> makeNullHotKeyBackend();

} // namespace wren
