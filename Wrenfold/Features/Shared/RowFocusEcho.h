#pragma once

class QWidget;

namespace wren {

/// Has a screen reader land on the current row when the keyboard enters a list (an item view, or a drawn list
/// whose accessible interface reports its focused child). Qt tells of the row as the list takes the focus, just
/// before the list's own focus event, and readers then settle on the list and read its name instead of the row:
/// the row is told once more after the list's event.
namespace RowFocusEcho {

/// Installs the echo on `list` for the list's lifetime.
void install(QWidget& list);

} // namespace RowFocusEcho

} // namespace wren
