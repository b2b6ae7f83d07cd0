#pragma once

#include "Platform/CaptureShortcut.h"
#include "Platform/HeldKeys.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace wren {

/// The desktop's later word on a grab, from back-ends that must ask it first (the global shortcuts portal).
struct HotKeyAnswer
{
    enum class State {
        /// The desktop bound the shortcut; `trigger` says to which keys, in its own words, when it says.
        held,
        /// The desktop declined, or dropped the binding later.
        refused,
        /// The desktop keeps these keys for something else (its own shortcut or another app's).
        taken,
        /// The student declined the desktop's dialog.
        declined,
        /// No shortcuts service answers on this desktop: the command has to be bound by hand.
        unavailable,
    };
    State state = State::unavailable;
    QString trigger;

    bool operator==(const HotKeyAnswer&) const = default;
};

/// Grabs one key combination for the whole desktop and reports its presses. Lives on the main thread.
class HotKeyBackend
{
public:
    virtual ~HotKeyBackend() = default;

    /// Grabs the space key with the modifiers of `shortcut` (never `off`); false when the desktop refuses it,
    /// in which case nothing stays grabbed. A back-end that must ask the desktop returns true when it has asked,
    /// and gives the desktop's word later through the answered handler.
    virtual bool grab(CaptureShortcut shortcut) = 0;
    /// Releases the current grab, forgetting the keys (the student turned the shortcut off or picked another);
    /// does nothing when there is none.
    virtual void release() = 0;
    /// The app is ending: lets go of the grab, but keeps what the desktop remembers of it (keys the student set
    /// in the desktop's own settings) for the next start. Plain `release()` where nothing outlives the app. Called
    /// also when nothing is grabbed (the shortcut turned off during the run).
    virtual void releaseAtQuit() { release(); }

    /// Called once per physical press of the grabbed combination, from inside native event handling: the
    /// handler must not run anything long or re-entrant there. With it come the keys typed after the press where
    /// the desktop holds them back until they are let through (X11); they go on as soon as the handle goes.
    void setPressedHandler(std::function<void(HeldKeys)> handler) { m_pressed = std::move(handler); }
    /// Called on the main thread with each later word of the desktop on the current grab.
    void setAnsweredHandler(std::function<void(const HotKeyAnswer&)> handler) { m_answered = std::move(handler); }

protected:
    void notifyPressed(HeldKeys keys = {})
    {
        if (m_pressed)
            m_pressed(std::move(keys));
    }
    void notifyAnswered(const HotKeyAnswer& answer)
    {
        if (m_answered)
            m_answered(answer);
    }

private:
    std::function<void(HeldKeys)> m_pressed;
    std::function<void(const HotKeyAnswer&)> m_answered;
};

/// The back-end for this session: X11 key grabs in an X11 session; on Wayland KDE's global shortcuts service in
/// Plasma and the global shortcuts portal elsewhere (both answer later, `unavailable` where no service answers);
/// otherwise one that refuses every grab. An X11 grab
/// under XWayland would see keys only while an X11 window has focus, so it is never used there.
std::unique_ptr<HotKeyBackend> makeHotKeyBackend();

/// The portal's preferred trigger for `shortcut`, in the modifier names portals read: "ALT+space",
/// "CTRL+ALT+space", "SHIFT+CTRL+space"; empty for `off`.
QString portalTrigger(CaptureShortcut shortcut);

/// Binds the shortcut through org.freedesktop.portal.GlobalShortcuts on the session bus at `busAddress` (the
/// session bus when empty): a session, one shortcut with the choice as its preferred trigger, presses from
/// `Activated`, the bound keys from the bind's answer and from `ShortcutsChanged`. Nothing waits for the portal.
std::unique_ptr<HotKeyBackend> makePortalHotKeyBackend(const QString& busAddress = {});

/// Binds the shortcut through KDE's global shortcuts service (org.kde.kglobalaccel) on the session bus at
/// `busAddress` (the session bus when empty): the action "capture" of the component "app.wrenfold.Wrenfold"
/// ("Wrenfold" / "Quick Capture" in Plasma's Shortcuts settings), presses from the component's
/// `globalShortcutPressed`, the bound keys from the answer to setting them and from changes made in Plasma.
std::unique_ptr<HotKeyBackend> makeKdeHotKeyBackend(const QString& busAddress = {});

/// How long the X server may hold the keys typed after a press that nothing lets through: only a hung app or a
/// window manager that never gives the capture box the focus waits this long.
inline constexpr std::chrono::milliseconds heldKeysSafety{3000};

/// Key grabs on the application's own X connection; null when the application does not run on X11. Must go
/// before the application object, which owns the connection. The keys typed after a press wait at the X server
/// until they are let through, or for `safety` at most.
std::unique_ptr<HotKeyBackend> makeX11HotKeyBackend(std::chrono::milliseconds safety = heldKeysSafety);

/// Refuses every grab, so the app warns that the shortcut is unavailable instead of pretending it works.
std::unique_ptr<HotKeyBackend> makeNullHotKeyBackend();

} // namespace wren
