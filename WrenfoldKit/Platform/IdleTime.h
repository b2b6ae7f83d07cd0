#pragma once

#include "Platform/BackendAnswer.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace wren {

/// Seconds since the user's last input of any kind (keys, pointer), for the focus session's idle pause.
/// Main thread only.
class IdleTime
{
public:
    virtual ~IdleTime() = default;

    /// 0 when unknown, so an unknown idle time never pauses a session.
    virtual double seconds() const = 0;
    /// Whether this back-end can tell; those that need not ask the desktop first work from the start.
    virtual BackendAnswer answer() const { return BackendAnswer::works; }
};

/// Seconds on a steady clock, for the back-ends that count time since a notice.
using SteadySeconds = std::function<double()>;
SteadySeconds steadySeconds();

/// The back-end for this session: in X11 the screen-saver extension; on Wayland the first of these that answers:
/// the ext-idle-notify-v1 protocol, KWin's org_kde_kwin_idle, GNOME's idle monitor, the screen saver interface;
/// elsewhere (or when none answers) the null one.
std::unique_ptr<IdleTime> makeIdleTime();

/// Asks the X server on Qt's own connection; null when there is none or it lacks the screen-saver extension.
std::unique_ptr<IdleTime> makeX11IdleTime();

enum class WaylandIdleProtocol {
    /// ext-idle-notify-v1 (KWin 5.27+, wlroots 0.17+).
    extIdleNotify,
    /// org_kde_kwin_idle (older KWin, sway 1.7).
    kdeIdle,
};

/// Idle notices from the compositor named `display` (the environment's when empty) on a connection of its own,
/// armed at `armSeconds` (`IdleNotices::armSeconds()` when absent); refuses when there is no compositor, it lacks
/// the protocol or a seat, or it goes away.
std::unique_ptr<IdleTime> makeWaylandIdleTime(WaylandIdleProtocol protocol, const QByteArray& display = {},
                                              SteadySeconds clock = steadySeconds(),
                                              std::optional<double> armSeconds = std::nullopt);

enum class DBusIdleService {
    /// org.gnome.Mutter.IdleMonitor GetIdletime (milliseconds).
    mutterIdleMonitor,
    /// org.freedesktop.ScreenSaver GetSessionIdleTime (seconds).
    screenSaver,
};

/// Asks the service on the session bus at `busAddress` (the session bus when empty), without waiting: each
/// reading gives the last answer and asks again. Refuses when a call fails.
std::unique_ptr<IdleTime> makeDBusIdleTime(DBusIdleService service, const QString& busAddress = {});

/// Reads the first of `candidates` (in order of preference) that works, as `DesktopSession::choose` picks it
/// at each reading; 0 while none does.
std::unique_ptr<IdleTime> makeIdleTimeChain(std::vector<std::unique_ptr<IdleTime>> candidates);

/// Always 0.
std::unique_ptr<IdleTime> makeNullIdleTime();

} // namespace wren
