#pragma once

namespace wren {

/// Registers, once, the accessibility factory that shows a `BandBarChart` to screen readers as a chart with one
/// child per bar, its value in its name ("Mon, Calculus, 30 min", value "30 min").
void installBandBarChartAccessibility();

} // namespace wren
