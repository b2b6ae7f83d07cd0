#include "Platform/IdleTime.h"

#include "Platform/DesktopSession.h"

namespace wren {

std::unique_ptr<IdleTime> makeIdleTime()
{
    // Under XWayland the X server sees only input to X11 windows, so the idle time would grow while the student
    // types in a native Wayland window and pause a session in full work: better to report nothing.
    if (DesktopSession::isX11()) {
        if (std::unique_ptr<IdleTime> idle = makeX11IdleTime())
            return idle;
    }
    return makeNullIdleTime();
}

} // namespace wren
