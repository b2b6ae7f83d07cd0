#pragma once

#include "Platform/BackendAnswer.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace wren {

/// The windows of a Wayland desktop as one of its own services reports them: the app id of each and which one
/// is in front. One object serves both the active window source and the running apps source. When the service
/// goes away the list empties and the answer turns to refused, so an app that vanished with it is never reported
/// as still in front. Main thread only.
class DesktopWindows : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual BackendAnswer answer() const = 0;
    /// The app id of the window in front (empty when it names none); nothing when no window is in front.
    virtual std::optional<QString> activeAppId() const = 0;
    /// Every window's app id, in the service's order (one per window: an app may appear more than once).
    virtual QStringList appIds() const = 0;

    enum class Service {
        /// zwlr_foreign_toplevel_manager_v1 (sway, Hyprland, labwc, Wayfire) on a connection of its own.
        wlrToplevels,
        /// A KWin script loaded over org.kde.kwin.Scripting that calls us back on the session bus.
        kwinScript,
        /// Our GNOME Shell extension, which announces the focused app on the session bus.
        gnomeShellExtension,
    };

    /// The one object of `service` in this process, made at the first call and kept while anyone holds it.
    static std::shared_ptr<DesktopWindows> shared(Service service);

Q_SIGNALS:
    void answerChanged();
    /// The window in front changed, or its app id did.
    void activeChanged();
};

/// The toplevels of the compositor named `display` (the environment's when empty).
std::unique_ptr<DesktopWindows> makeWlrDesktopWindows(const QByteArray& display = {});
/// A KWin script on the session bus at `busAddress` (the session bus when empty); `scriptFolder` holds the
/// script's file, which KWin reads (the runtime folder when empty).
std::unique_ptr<DesktopWindows> makeKWinDesktopWindows(const QString& busAddress = {}, const QString& scriptFolder = {});
/// Our GNOME Shell extension on the session bus at `busAddress` (the session bus when empty).
std::unique_ptr<DesktopWindows> makeGnomeShellDesktopWindows(const QString& busAddress = {});

} // namespace wren
