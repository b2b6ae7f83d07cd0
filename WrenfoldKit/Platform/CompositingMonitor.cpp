#include "Platform/CompositingMonitor.h"

#include "Platform/DesktopSession.h"

namespace wren {

std::unique_ptr<CompositingMonitor> makeCompositingMonitor()
{
    // Under XWayland the Wayland compositor draws every window, whatever the X server says.
    if (DesktopSession::isX11()) {
        if (std::unique_ptr<CompositingMonitor> monitor = makeX11CompositingMonitor())
            return monitor;
    }
    return makeNullCompositingMonitor();
}

} // namespace wren
