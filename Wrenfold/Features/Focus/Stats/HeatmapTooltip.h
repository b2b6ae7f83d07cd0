#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/HeatmapGrid.h"

#include <QString>

/// The texts the year heatmap shows for a day and a month, in the calendar's locale and zone.
namespace wren::HeatmapTooltip {

/// "Mon, Mar 3 · 1 h 30 min", "Mon, Mar 3 · no focus", or the date alone for a day still to come (whatever
/// minutes it carries).
QString text(const HeatmapGrid::Cell& cell, const Calendar& calendar);

/// The day as a reader speaks it: as `text`, with the year in the date ("Mon, Mar 3, 2025 · no focus"), since the
/// year's squares reach back into the year before.
QString spokenText(const HeatmapGrid::Cell& cell, const Calendar& calendar);

/// The abbreviated month of `date`, "Mar".
QString monthName(Instant date, const Calendar& calendar);

} // namespace wren::HeatmapTooltip
