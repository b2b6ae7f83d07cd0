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
