#include "Platform/ActiveWindowSource.h"

#include "Platform/DesktopSession.h"

namespace wren {

std::unique_ptr<ActiveWindowSource> makeActiveWindowSource()
{
    // Under XWayland only X11 windows are visible, so the answer would be wrong whenever a Wayland app is in
    // front: better to say that it cannot be known.
    if (DesktopSession::isX11())
        return makeBackgroundX11ActiveWindowSource();
    return makeNullActiveWindowSource();
}

} // namespace wren
