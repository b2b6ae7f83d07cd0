#pragma once

#include "Platform/DesktopAppIndex.h"
#include "Platform/ProcessInfo.h"
#include "Platform/WindowFacts.h"

#include <QString>

#include <optional>

namespace wren::AppIdResolver {

/// The application id of a window; the first rule that gives one wins:
/// 1. our own pid gives `AllowedApps::wrenfoldBundleID`;
/// 2. `_GTK_APPLICATION_ID`;
/// 3. by pid: the Flatpak id, then the entry whose Exec or TryExec program has the executable's file name;
/// 4. by `WM_CLASS`: the entry whose StartupWMClass is the class name (exactly, then ignoring case), the entry
///    whose id is the class or instance name in lower case, else the instance name as is;
/// 5. otherwise nothing.
/// `indexMissed` (optional) is set when the index was asked and knew no entry, so a rescan might help.
std::optional<QString> resolve(const WindowFacts& facts, const DesktopAppIndex& index, const ProcessInfo& processInfo,
                               bool* indexMissed = nullptr);

} // namespace wren::AppIdResolver
