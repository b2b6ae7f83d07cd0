#pragma once

namespace wren {

/// Registers, once, the accessibility factory that shows a `WeekGrid` to screen readers as a list of its timed
/// events, each named by its title, start time and place, with the block's tooltip as its description.
void installWeekGridAccessibility();

} // namespace wren
