#pragma once

#include "Platform/BackendAnswer.h"
#include "Platform/DesktopWindows.h"

#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace wren::DesktopSession {

/// True when this process talks to a real X11 session: Qt's platform is "xcb" and neither variable names a
/// Wayland session. Under XWayland an X11 client sees input and windows only of other X11 clients, so X11-only
/// adapters (key grabs, the active window, the idle time) would quietly report wrong things there.
bool isX11();

/// The same rule over a platform name and an environment.
bool isX11(const QString& platformName, const QProcessEnvironment& environment);

enum class Kind {
    x11,
    /// A Wayland session, whatever platform plugin Qt runs on: the Wayland back-ends open connections of their own.
    wayland,
    /// Neither (headless, offscreen): only the null back-ends.
    other,
};

Kind kind();
/// X11 as `isX11` says; Wayland when `WAYLAND_DISPLAY` names a display or `XDG_SESSION_TYPE` is "wayland".
Kind kind(const QString& platformName, const QProcessEnvironment& environment);

/// The desktop `XDG_CURRENT_DESKTOP` names (a colon-separated list, "ubuntu:GNOME" among them), as far as the
/// app tells desktops apart.
enum class Desktop {
    gnome,
    kde,
    sway,
    unknown,
};
Desktop currentDesktop(const QString& xdgCurrentDesktop);

/// Which of the back-ends listed in order of preference to use: the first that has not refused, once it works.
/// Absent while that one is still asking, and when every one has refused. Asked again whenever an answer changes,
/// so a back-end that stops working (its compositor went away) hands over to the next.
std::optional<qsizetype> choose(const QList<BackendAnswer>& answers);

/// The services asked for the front app and the running apps on Wayland, in order of preference: the wlroots
/// toplevel list, a KWin script, our GNOME Shell extension.
QList<DesktopWindows::Service> waylandWindowServices();

} // namespace wren::DesktopSession
