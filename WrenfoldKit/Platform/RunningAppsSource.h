#pragma once

#include "Platform/BackendAnswer.h"
#include "Platform/WindowFacts.h"

#include <QList>

#include <memory>
#include <vector>

namespace wren {

class DesktopWindows;

/// The windows of the running applications, as a taskbar shows them. Main thread only.
class RunningAppsSource
{
public:
    virtual ~RunningAppsSource() = default;

    /// False where this desktop cannot list other programs' windows (Wayland, no X display).
    virtual bool isAvailable() const = 0;
    /// The taskbar's windows in the window manager's order, with what the app id resolver reads of each;
    /// windows that vanish while being read are left out. Empty when unavailable.
    virtual QList<WindowFacts> windows() const = 0;
    /// Whether this source can tell (see `ActiveWindowSource::answer`).
    virtual BackendAnswer answer() const { return isAvailable() ? BackendAnswer::works : BackendAnswer::refused; }
};

/// In an X11 session the X11 source, its connection opened at the first call; on Wayland the first that answers
/// of the services that `DesktopSession::waylandWindowServices()` lists, asked from now on; otherwise the null one.
std::unique_ptr<RunningAppsSource> makeRunningAppsSource();

/// The X11 source, made at the first call (null source when the display does not open then).
std::unique_ptr<RunningAppsSource> makeDeferredX11RunningAppsSource();

/// The windows `windows` reports, each with its app id; available while it works.
std::unique_ptr<RunningAppsSource> makeDesktopWindowsRunningAppsSource(std::shared_ptr<DesktopWindows> windows);

/// Lists the windows of the first of `candidates` (in order of preference) that works, as
/// `DesktopSession::choose` picks it at each call; unavailable while none does.
std::unique_ptr<RunningAppsSource> makeRunningAppsSourceChain(std::vector<std::unique_ptr<RunningAppsSource>> candidates);

/// Reads `_NET_CLIENT_LIST` on its own connection to `display` (the environment's when empty); null when the
/// display does not open.
std::unique_ptr<RunningAppsSource> makeX11RunningAppsSource(const QByteArray& display = {});

/// Always unavailable.
std::unique_ptr<RunningAppsSource> makeNullRunningAppsSource();

} // namespace wren
