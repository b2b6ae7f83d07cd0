#pragma once

#include "WrenCore/EnumText.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace wren {

/// The key combination that opens the quick-capture panel. The raw values are stored under "captureShortcut"
/// and never change, even where the labels use Linux key names (Command reads Ctrl, Option reads Alt).
enum class CaptureShortcut {
    optionSpace,
    controlOptionSpace,
    shiftCommandSpace,
    off,
};

namespace CaptureShortcuts {

/// Every choice in the order the settings offer them.
inline constexpr std::array<CaptureShortcut, 4> allCases{CaptureShortcut::optionSpace,
                                                         CaptureShortcut::controlOptionSpace,
                                                         CaptureShortcut::shiftCommandSpace, CaptureShortcut::off};

/// What a missing or unrecognised stored value means. Not Alt+Space: most Linux desktops keep that for the window
/// menu (or a launcher), so a new student's first press would open the window manager's menu instead.
inline constexpr CaptureShortcut defaultShortcut = CaptureShortcut::controlOptionSpace;

} // namespace CaptureShortcuts

QString toString(CaptureShortcut shortcut);

/// The choice's display text: "Alt+Space", "Ctrl+Alt+Space", "Shift+Ctrl+Space" or "Off".
QString label(CaptureShortcut shortcut);

template<>
std::optional<CaptureShortcut> fromString<CaptureShortcut>(QStringView raw);

} // namespace wren
