#pragma once

#include <memory>

namespace wren {

/// Seconds since the user's last input of any kind (keys, pointer), for the focus session's idle pause.
/// Main thread only.
class IdleTime
{
public:
    virtual ~IdleTime() = default;

    /// 0 when unknown, so an unknown idle time never pauses a session.
    virtual double seconds() const = 0;
};

/// The X11 screen-saver extension's idle time in an X11 session, otherwise the null one.
std::unique_ptr<IdleTime> makeIdleTime();

/// Asks the X server on Qt's own connection; null when there is none or it lacks the screen-saver extension.
std::unique_ptr<IdleTime> makeX11IdleTime();

/// Always 0.
std::unique_ptr<IdleTime> makeNullIdleTime();

} // namespace wren
