#include "Features/Focus/Stats/HeatmapTooltip.h"

#include "Features/Shared/DateText.h"
#include "WrenCore/Focus/TimeFormatting.h"

namespace wren::HeatmapTooltip {

QString text(const HeatmapGrid::Cell& cell, const Calendar& calendar)
{
    const QString date = DateText::text(u"MMMEd", cell.date, calendar);
    if (cell.isFuture)
        return date;
    // 0.3 minutes still reads "0 min": the square is tinted, and the text says how little it was.
    const QString amount =
        cell.minutes > 0 ? TimeFormatting::roundedDurationLabel(cell.minutes) : QStringLiteral("no focus");
    return date + QStringLiteral(" \u00b7 ") + amount;
}

QString monthName(Instant date, const Calendar& calendar)
{
    return DateText::text(u"MMM", date, calendar);
}

} // namespace wren::HeatmapTooltip
