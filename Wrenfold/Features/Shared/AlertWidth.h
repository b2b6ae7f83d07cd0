#pragma once

class QMessageBox;

namespace wren::AlertWidth {

/// Room the window manager's title bar takes besides the title: its icon, its buttons and their margins.
constexpr int titleBarExtra = 160;

/// Makes `box` at least as wide as its title needs in the title bar, so a short message doesn't leave
/// "Restore th…" above it. Call it after the box's texts and buttons are set: setting them lays the box out anew.
void fitTitle(QMessageBox& box);

} // namespace wren::AlertWidth
