#include "Platform/HotKeyBackend.h"

#include "Platform/DesktopSession.h"

namespace wren {

std::unique_ptr<HotKeyBackend> makeHotKeyBackend()
{
    switch (DesktopSession::kind()) {
    case DesktopSession::Kind::x11:
        if (auto x11 = makeX11HotKeyBackend())
            return x11;
        break;
    case DesktopSession::Kind::wayland:
        // Plasma 5.27's portal binds only what its session was created with, under a name made at each start:
        // its own service keeps one stable component instead.
        if (DesktopSession::currentDesktop(qEnvironmentVariable("XDG_CURRENT_DESKTOP")) == DesktopSession::Desktop::kde)
            return makeKdeHotKeyBackend();
        return makePortalHotKeyBackend();
    case DesktopSession::Kind::other:
        break;
    }
    return makeNullHotKeyBackend();
}

QString portalTrigger(CaptureShortcut shortcut)
{
    switch (shortcut) {
    case CaptureShortcut::optionSpace:
        return QStringLiteral("ALT+space");
    case CaptureShortcut::controlOptionSpace:
        return QStringLiteral("CTRL+ALT+space");
    case CaptureShortcut::shiftCommandSpace:
        return QStringLiteral("SHIFT+CTRL+space");
    case CaptureShortcut::off:
        break;
    }
    return {};
}

} // namespace wren
