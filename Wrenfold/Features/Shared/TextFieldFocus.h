#pragma once

namespace wren {

/// Has a screen reader speak a line edit the keyboard enters with Tab. Such a field selects its text as it takes
/// the focus, and Qt tells of that caret move before the field's own focus event: the desktop's reader then takes
/// the field as already focused and drops the focus event, so a field holding text was silent. Installed, the
/// field takes the focus as if clicked into and selects its text just after, once the focus has been told.
namespace TextFieldFocus {

/// For every line edit of the application; once is enough, later calls do nothing.
void installForApplication();

} // namespace TextFieldFocus

} // namespace wren
