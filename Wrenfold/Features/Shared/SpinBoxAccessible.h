#pragma once

namespace wren {

/// Registers, once, the accessibility factory that reads every spin box and date field (`QSpinBox`,
/// `QDoubleSpinBox`, `QDateTimeEdit` and their kinds) as one element: its label, the value it shows as text, and
/// a value that moves with each step (a date field's day number, or its seconds when it shows a time), so that a
/// reader tells the new value at each Up and Down. The toolkit's own reading offered a date field a number it never
/// filled in ("0" in a range of 0 to 0), and passed a reader's word and sentence requests to a search that never
/// returned at the end of the text. Call before the first box is created.
void installSpinBoxAccessibility();

} // namespace wren
