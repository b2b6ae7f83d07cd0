#pragma once

namespace wren {

/// Registers, once, the accessibility factory that shows a `BandBarChart` to screen readers as a chart with one
/// child per bar ("Mon, Calculus", value "30 min").
void installBandBarChartAccessibility();

} // namespace wren
