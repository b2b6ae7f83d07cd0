#pragma once

namespace wren {

/// Scrolls a control the keyboard reaches into view in every scroll area around it. Qt's scroll area does this
/// only for Tab moves that start inside it: Tab from the sidebar into a page, or from a sheet's buttons back into
/// its scrolled form, landed on a control scrolled out of sight, and a student typed into a field they could not
/// see. The same holds for a control the program hands the keyboard to (a refused save's field). Moves by the
/// mouse, by a popup or menu closing or by the window coming back leave the scrolling as it is.
namespace ScrollToFocus {

/// For every window of the application; once is enough, later calls do nothing.
void installForApplication();

} // namespace ScrollToFocus

} // namespace wren
