#include "Platform/HotKeyBackend.h"

#include "Platform/DesktopSession.h"

namespace wren {

std::unique_ptr<HotKeyBackend> makeHotKeyBackend()
{
    if (DesktopSession::isX11()) {
        if (auto x11 = makeX11HotKeyBackend())
            return x11;
    }
    return makeNullHotKeyBackend();
}

} // namespace wren
