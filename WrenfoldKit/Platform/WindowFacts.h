#pragma once

#include <QString>

#include <optional>

namespace wren {

/// What the desktop says about the active window, as the app id resolver needs it. Each field is absent when
/// the window does not set it.
struct WindowFacts
{
    std::optional<qint64> pid;                  // _NET_WM_PID
    std::optional<QString> gtkApplicationId;    // _GTK_APPLICATION_ID
    std::optional<QString> wmClassInstance;     // WM_CLASS, first part
    std::optional<QString> wmClassName;         // WM_CLASS, second part
    std::optional<QString> appId = {};          // Wayland: the toplevel's app_id, KWin's desktop file name or
                                                // resource class, GNOME's app id

    bool operator==(const WindowFacts&) const = default;
};

} // namespace wren
