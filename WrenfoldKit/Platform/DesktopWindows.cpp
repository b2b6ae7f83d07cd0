#include "Platform/DesktopWindows.h"

#include <map>

namespace wren {

std::shared_ptr<DesktopWindows> DesktopWindows::shared(Service service)
{
    // The front app and the running apps read the same object: one connection, one KWin script.
    static std::map<Service, std::weak_ptr<DesktopWindows>> made;
    if (std::shared_ptr<DesktopWindows> existing = made[service].lock())
        return existing;
    std::shared_ptr<DesktopWindows> windows;
    switch (service) {
    case Service::wlrToplevels:
        windows = makeWlrDesktopWindows();
        break;
    case Service::kwinScript:
        windows = makeKWinDesktopWindows();
        break;
    case Service::gnomeShellExtension:
        windows = makeGnomeShellDesktopWindows();
        break;
    }
    made[service] = windows;
    return windows;
}

} // namespace wren
