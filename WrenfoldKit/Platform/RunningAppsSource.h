#pragma once

#include "Platform/WindowFacts.h"

#include <QList>

#include <memory>

namespace wren {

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
};

/// The X11 source in an X11 session, otherwise the null one; which, and its connection, are settled at the first call.
std::unique_ptr<RunningAppsSource> makeRunningAppsSource();

/// Reads `_NET_CLIENT_LIST` on its own connection to `display` (the environment's when empty); null when the
/// display does not open.
std::unique_ptr<RunningAppsSource> makeX11RunningAppsSource(const QByteArray& display = {});

/// Always unavailable.
std::unique_ptr<RunningAppsSource> makeNullRunningAppsSource();

} // namespace wren
