#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace wren::DesktopSession {

/// True when this process talks to a real X11 session: Qt's platform is "xcb" and neither variable names a
/// Wayland session. Under XWayland an X11 client sees input and windows only of other X11 clients, so X11-only
/// adapters (key grabs, the active window, the idle time) would quietly report wrong things there.
bool isX11();

/// The same rule over a platform name and an environment.
bool isX11(const QString& platformName, const QProcessEnvironment& environment);

} // namespace wren::DesktopSession
