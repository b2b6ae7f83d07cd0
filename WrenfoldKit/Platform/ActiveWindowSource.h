#pragma once

#include "Platform/BackendAnswer.h"
#include "Platform/WindowFacts.h"

#include <QObject>

#include <memory>
#include <vector>
#include <optional>

namespace wren {

class DesktopWindows;

/// The desktop's active window. Lives on the main thread.
class ActiveWindowSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// False where this desktop cannot tell which window is active (Wayland, no X display, a window manager
    /// without `_NET_ACTIVE_WINDOW`); `current()` then always gives nothing.
    virtual bool isAvailable() const = 0;
    /// The active window's facts; nothing when no window is active (none, or the root window).
    virtual std::optional<WindowFacts> current() const = 0;
    /// Whether this source can tell: those that must ask the desktop first are `asking` until it answers, and
    /// `refused` once it has gone away (`isAvailable()` is then false). Others answer by `isAvailable()`.
    virtual BackendAnswer answer() const { return isAvailable() ? BackendAnswer::works : BackendAnswer::refused; }

Q_SIGNALS:
    /// The active window changed, or its facts did.
    void activeWindowChanged();
    /// `answer()` (and with it `isAvailable()`) changed.
    void answerChanged();
};

/// The X11 source in an X11 session (connecting on a thread of its own while the launch goes on); on Wayland the
/// first of these that answers: the wlroots toplevel list (sway, Hyprland, labwc, Wayfire), a KWin script, our
/// GNOME Shell extension; otherwise the null one.
std::unique_ptr<ActiveWindowSource> makeActiveWindowSource();

/// The window in front as `windows` reports it; available while it works.
std::unique_ptr<ActiveWindowSource> makeDesktopWindowsActiveWindowSource(std::shared_ptr<DesktopWindows> windows);

/// Follows the first of `candidates` (in order of preference) that works, as `DesktopSession::choose` picks it
/// whenever an answer changes; unavailable while none does.
std::unique_ptr<ActiveWindowSource> makeActiveWindowSourceChain(std::vector<std::unique_ptr<ActiveWindowSource>> candidates);

/// Watches `_NET_ACTIVE_WINDOW` on its own connection to `display` (the environment's when empty); null when
/// the display does not open or the window manager does not support `_NET_ACTIVE_WINDOW`.
std::unique_ptr<ActiveWindowSource> makeX11ActiveWindowSource(const QByteArray& display = {});

/// The same, connected and checked on a thread of its own from now on; it is made on the calling thread at the
/// first question, which waits for the rest of the connecting. Unavailable where `makeX11ActiveWindowSource` gives
/// null.
std::unique_ptr<ActiveWindowSource> makeBackgroundX11ActiveWindowSource(const QByteArray& display = {});

/// Always unavailable.
std::unique_ptr<ActiveWindowSource> makeNullActiveWindowSource();

} // namespace wren
