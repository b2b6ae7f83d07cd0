#pragma once

#include "Platform/DesktopAppIndex.h"
#include "Platform/ProcessInfo.h"
#include "Platform/WindowFacts.h"

#include <QString>

#include <optional>

namespace wren::AppIdResolver {

/// The application id of a window; the first rule that gives one wins:
/// 1. our own pid gives `AllowedApps::wrenfoldBundleID`;
/// 2. a Wayland app id, mapped by `fromAppId`;
/// 3. `_GTK_APPLICATION_ID`;
/// 4. the entry whose StartupWMClass is exactly the `WM_CLASS` class name, else the instance name;
/// 5. by pid: the Flatpak id, then the entry whose Exec or TryExec program has the executable's file name (its own
///    entry, named after it, among several, else one the menus show);
/// 6. by `WM_CLASS`: the entry whose StartupWMClass is the class name (exactly, then ignoring case), the entry
///    whose id is the class or instance name in lower case, else the instance name as is;
/// 7. otherwise nothing.
/// `indexMissed` (optional) is set when the index was asked and knew no entry, so a rescan might help.
std::optional<QString> resolve(const WindowFacts& facts, const DesktopAppIndex& index, const ProcessInfo& processInfo,
                               bool* indexMissed = nullptr);

/// The desktop entry id of a Wayland app id (an xdg_toplevel app_id, KWin's desktop file name or resource class,
/// GNOME's app id, or the X11 class of an XWayland window): without a ".desktop" ending; our own names ("wrenfold"
/// in any case, our desktop id) give `AllowedApps::wrenfoldBundleID`; then an entry with that id, else the entry
/// whose StartupWMClass is the id (exactly, then ignoring case), else the entry whose id is the id in lower case,
/// else the id as it is. Nothing for an empty id. `indexMissed` as for `resolve`.
std::optional<QString> fromAppId(const QString& appId, const DesktopAppIndex& index, bool* indexMissed = nullptr);

} // namespace wren::AppIdResolver
