#pragma once

namespace wren {

/// Registers, once, the accessibility factory that reads every line edit (`QLineEdit` and its kinds) whole. The
/// toolkit's own reading gives each offset an empty run of text attributes, and the desktop's reader, building its
/// runs from them, dropped a filled field's last letter ("Linear Algebr"); it also gives the placeholder as the
/// description beside a value, so the reader spoke it after the text as if a second value. Here the field's text
/// is one run over the whole text and the placeholder describes only an empty field. The edit inside a spin box or
/// a date field is left to the box, which reads its value itself. Call before the first field is shown to a reader.
void installLineEditAccessibility();

} // namespace wren
