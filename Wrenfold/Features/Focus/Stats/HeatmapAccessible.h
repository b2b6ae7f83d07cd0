#pragma once

namespace wren {

/// Registers, once, the accessibility factory that shows a `HeatmapCanvas` to screen readers as a list named
/// "This year" with one item per day, week by week, each read as its help text ("Mon, Jun 3 · 30 min").
void installHeatmapAccessibility();

} // namespace wren
