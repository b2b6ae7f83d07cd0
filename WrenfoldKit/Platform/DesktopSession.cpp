#include "Platform/DesktopSession.h"

#include <QGuiApplication>

namespace wren::DesktopSession {

bool isX11()
{
    return isX11(QGuiApplication::platformName(), QProcessEnvironment::systemEnvironment());
}

bool isX11(const QString& platformName, const QProcessEnvironment& environment)
{
    return platformName == u"xcb" && !environment.contains(QStringLiteral("WAYLAND_DISPLAY"))
        && environment.value(QStringLiteral("XDG_SESSION_TYPE")) != u"wayland";
}

} // namespace wren::DesktopSession
