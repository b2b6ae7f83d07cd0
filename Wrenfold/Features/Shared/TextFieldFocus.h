#pragma once

namespace wren {

/// Has a screen reader speak a text field the keyboard enters. A field entered with Tab selects its text as it
/// takes the focus, and Qt tells of that caret move before the field's own focus event; the desktop's reader then
/// takes the field as already focused and drops the focus event, so a field holding text was silent. Installed,
/// the field's focus is told first, before the field moves its caret.
namespace TextFieldFocus {

/// For every line edit and text edit of the application; once is enough, later calls do nothing.
void installForApplication();

} // namespace TextFieldFocus

} // namespace wren
