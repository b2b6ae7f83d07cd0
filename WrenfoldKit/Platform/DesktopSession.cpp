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

Kind kind()
{
    return kind(QGuiApplication::platformName(), QProcessEnvironment::systemEnvironment());
}

Kind kind(const QString& platformName, const QProcessEnvironment& environment)
{
    if (isX11(platformName, environment))
        return Kind::x11;
    if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
        || environment.value(QStringLiteral("XDG_SESSION_TYPE")) == u"wayland")
        return Kind::wayland;
    return Kind::other;
}

Desktop currentDesktop(const QString& xdgCurrentDesktop)
{
    for (const QString& name : xdgCurrentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (name.compare(u"GNOME", Qt::CaseInsensitive) == 0)
            return Desktop::gnome;
        if (name.compare(u"KDE", Qt::CaseInsensitive) == 0)
            return Desktop::kde;
        if (name.compare(u"sway", Qt::CaseInsensitive) == 0)
            return Desktop::sway;
    }
    return Desktop::unknown;
}

std::optional<qsizetype> choose(const QList<BackendAnswer>& answers)
{
    for (qsizetype i = 0; i < answers.size(); ++i) {
        switch (answers[i]) {
        case BackendAnswer::refused:
            continue;
        case BackendAnswer::asking:
            return std::nullopt;
        case BackendAnswer::works:
            return i;
        }
    }
    return std::nullopt;
}

QList<DesktopWindows::Service> waylandWindowServices()
{
    return {DesktopWindows::Service::wlrToplevels, DesktopWindows::Service::kwinScript,
            DesktopWindows::Service::gnomeShellExtension};
}

} // namespace wren::DesktopSession
