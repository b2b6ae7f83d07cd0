/*
 * Paints the year heatmap and its legend from made-up but repeatable minutes, at a fixed moment in
 * Berlin. heatmapSheetMinutes computes the days, HeatmapGrid::build turns them into a grid, and
 * the two cell helpers pack grid, palette and font into params that their paint functions own. The
 * public functions differ in the appearance they ask heatmapSheet for.
 */
#include "GallerySheets.h"

#include "Features/Focus/Stats/HeatmapLegend.h"
#include "Features/Focus/Stats/HeatmapPainting.h"
#include "Features/Focus/Stats/HeatmapTooltip.h"
#include "Features/Shared/TextStyle.h"

#include <QDate>
#include <QPainter>
#include <QPalette>
#include <QTime>
#include <QTimeZone>

namespace wren::gallery {

namespace {

QPalette heatmapSheetPalette(bool dark)
{
    QPalette palette;
    const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);
    palette.setColor(QPalette::Window, dark ? QColor(0x1e, 0x1e, 0x1e) : QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::AlternateBase, dark ? QColor(0x2a, 0x2a, 0x2a) : QColor(0xf7, 0xf7, 0xf7));
    return palette;
}

/// A year of repeatable focus up to `now`: streaks, empty weeks and some long days.
QHash<Instant, double> heatmapSheetMinutes(const Calendar& calendar, Instant now)
{
    QHash<Instant, double> minutes;
    const Instant today = calendar.startOfDay(now);
    // 380 days back is a little more than the 53 weeks (371 days) of the grid, so its oldest
    // column has data too.
    for (int back = 0; back < 380; ++back) {
        // Steps by calendar days, not by 86,400 seconds, so the keys stay at the start of a day
        // across clock changes.
        const Instant day = calendar.startOfDayAfter(today, -back).value_or(today);
        const int week = back / 7;
        // Leaves out weeks 4, 13, 22 and so on, counted back from today.
        if (week % 9 == 4)
            continue; // a week off
        // A formula in place of random numbers: for 10 days back, week 1, it gives (530 + 17) %
        // 190 = 167, stored as 142 minutes. Results up to 25 leave the day without an entry.
        const int amount = (back * 53 + week * 17) % 190;
        if (amount > 25)
            minutes.insert(day, amount - 25);
    }
    // Inserting replaces an earlier value, so today is 0 even if a day above fell back to it.
    minutes.insert(today, 0); // today: not yet
    return minutes;
}

GallerySheet::Paint heatmapSheetCell(const HeatmapGrid& grid, const Calendar& calendar, const QPalette& palette)
{
    HeatmapParams params;
    params.grid = grid;
    // Month names are looked up once here, so painting needs no calendar.
    for (const HeatmapGrid::MonthLabel& label : grid.monthLabels)
        params.monthNames.append(HeatmapTooltip::monthName(label.date, calendar));
    params.palette = palette;
    params.labelFont = TextStyle(TextStyle::caption2).font();
    return [params](QPainter& painter, const QRectF& box) {
        painter.fillRect(box, params.palette.color(QPalette::AlternateBase));
        paintHeatmap(painter, box, params);
    };
}

GallerySheet::Paint heatmapLegendSheetCell(std::optional<QString> hovered, const QPalette& palette)
{
    const HeatmapLegendParams params{std::move(hovered), palette, TextStyle(TextStyle::caption2).font()};
    return [params](QPainter& painter, const QRectF& box) {
        painter.fillRect(box, params.palette.color(QPalette::AlternateBase));
        paintHeatmapLegend(painter, box, params);
    };
}

GallerySheet heatmapSheet(bool dark)
{
    GallerySheet sheet(dark ? QStringLiteral("Year heatmap, dark") : QStringLiteral("Year heatmap, light"), 820,
                       dark);
    const QPalette palette = heatmapSheetPalette(dark);
    const QTimeZone berlin("Europe/Berlin");
    const Calendar monday(berlin, QLocale(QStringLiteral("en_US")), 2);
    const Calendar sunday(berlin, QLocale(QStringLiteral("en_US")), 1);
    // Serves both calendars: they share the time zone and differ in the first day of the week.
    const Instant now = monday.instant(QDate(2025, 3, 12), QTime(10, 0));
    const QSizeF size(739, 111);

    sheet.heading(QStringLiteral("53 weeks to Wed 12 Mar 2025, weeks from Monday; today outlined, later days faint"));
    sheet.cell(QStringLiteral("Monday first"), size,
               heatmapSheetCell(HeatmapGrid::build(heatmapSheetMinutes(monday, now), now, 53, monday), monday,
                                palette));
    sheet.heading(QStringLiteral("Weeks from Sunday"));
    sheet.cell(QStringLiteral("Sunday first"), size,
               heatmapSheetCell(HeatmapGrid::build(heatmapSheetMinutes(sunday, now), now, 53, sunday), sunday,
                                palette));
    sheet.heading(QStringLiteral("No sessions at all"));
    sheet.cell(QStringLiteral("all level 0"), size,
               heatmapSheetCell(HeatmapGrid::build({}, now, 53, monday), monday, palette));

    sheet.heading(QStringLiteral("Legend: resting, and while a day is hovered"));
    const QSizeF legend(300, 14);
    sheet.cell(QStringLiteral("resting"), legend, heatmapLegendSheetCell(std::nullopt, palette));
    sheet.cell(QStringLiteral("hovered"), legend,
               heatmapLegendSheetCell(QStringLiteral("Mon, Mar 3 \u00b7 1 h 30 min"), palette));
    return sheet;
}

} // namespace

// The flag is ignored, here and in the dark sheet, so a run with either value gives both
// appearances.
GallerySheet heatmapLightSheet(bool)
{
    return heatmapSheet(false);
}

GallerySheet heatmapDarkSheet(bool)
{
    return heatmapSheet(true);
}

} // namespace wren::gallery
