#pragma once

namespace wren {

/// Registers, once, the accessibility factory that reads every date and time field (`QDateTimeEdit` and its
/// kinds) by its label and the date it shows as text. The toolkit's own reading offers a numeric value that a
/// date edit never fills in, so a reader spoke "0" in a range of 0 to 0. Call before the first field is created.
void installDateEditAccessibility();

} // namespace wren
