#include "Features/Focus/Stats/HeatmapTooltip.h"

#include "Features/Shared/DateText.h"
#include "WrenCore/Focus/TimeFormatting.h"

namespace wren::HeatmapTooltip {

namespace {

QString withAmount(const QString& date, const HeatmapGrid::Cell& cell)
{
    if (cell.isFuture)
        return date;
    // 0.3 minutes still reads "0 min": the square is tinted, and the text says how little it was.
    const QString amount =
        cell.minutes > 0 ? TimeFormatting::roundedDurationLabel(cell.minutes) : QStringLiteral("no focus");
    return date + QStringLiteral(" \u00b7 ") + amount;
}

} // namespace

QString text(const HeatmapGrid::Cell& cell, const Calendar& calendar)
{
    return withAmount(DateText::text(u"MMMEd", cell.date, calendar), cell);
}

QString spokenText(const HeatmapGrid::Cell& cell, const Calendar& calendar)
{
    return withAmount(DateText::text(u"yMMMEd", cell.date, calendar), cell);
}

QString monthName(Instant date, const Calendar& calendar)
{
    return DateText::text(u"MMM", date, calendar);
}

} // namespace wren::HeatmapTooltip
