/*
 * Builds the gallery sheet for the statistics charts from fixed sample data, so the pictures do
 * not depend on today's date or on stored sessions. One calendar and one Monday anchor both the
 * seven daily columns and the eight trend weeks. Chart models are made first from that data, then
 * chartsSheetCell gives each one the sheet's palette and fonts and wraps it in a paint closure.
 * The share bars skip that helper and paint straight from their own parameters.
 */
#include "GallerySheets.h"

#include "Features/Focus/Stats/BandBarChartPainting.h"
#include "Features/Focus/Stats/CourseScale.h"
#include "Features/Focus/Stats/DailyChart.h"
#include "Features/Focus/Stats/ShareBar.h"
#include "Features/Focus/Stats/TrendChart.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/TextStyle.h"

#include <QDate>
#include <QPainter>
#include <QPalette>
#include <QTime>
#include <QTimeZone>

namespace wren::gallery {

namespace {

// Only the four roles below are set; every other role keeps the value of a default-constructed
// QPalette.
QPalette chartsSheetPalette(bool dark)
{
    QPalette palette;
    const QColor window = dark ? QColor(0x1e, 0x1e, 0x1e) : QColor(0xf0, 0xf0, 0xf0);
    const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::AlternateBase, dark ? QColor(0x2a, 0x2a, 0x2a) : QColor(0xf7, 0xf7, 0xf7));
    return palette;
}

ItemGroup chartsSheetCourse(int number, const QString& name, qint64 slot)
{
    // The number is padded to twelve digits, so 1 ends the id in 000000000001. Ids must differ
    // between courses, because the sample minutes refer to a course by id alone.
    ItemGroup group;
    group.id = QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(number, 12, 10, QLatin1Char('0')));
    group.name = name;
    group.colorSlot = slot;
    return group;
}

/// A chart on its card's fill, as the Stats tab shows it.
GallerySheet::Paint chartsSheetCell(BandBarChartModel model, const QPalette& palette)
{
    model.palette = palette;
    model.labelFont = TextStyle(TextStyle::caption).font();
    model.annotationFont = model.labelFont;
    // The closure captures its own copy of the model, palette and fonts included, so it does not
    // rely on the caller's locals when it paints.
    return [model](QPainter& painter, const QRectF& box) {
        painter.fillRect(box, model.palette.color(QPalette::AlternateBase));
        paintBandBarChart(painter, box, model);
    };
}

} // namespace

GallerySheet chartsSheet(bool dark)
{
    GallerySheet sheet(QStringLiteral("Charts"), 1000, dark);
    const QPalette palette = chartsSheetPalette(dark);
    const Calendar calendar(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_US")), 2);
    const Instant monday = calendar.instant(QDate(2025, 3, 3), QTime(0, 0));
    QList<Instant> days;
    for (int offset = 0; offset < 7; ++offset)
        days.append(calendar.addDays(monday, offset).value_or(monday));
    const ItemGroup calculus = chartsSheetCourse(1, QStringLiteral("Calculus"), 0);
    const ItemGroup physics = chartsSheetCourse(2, QStringLiteral("Physics"), 1);
    const CourseScale scale{{calculus, physics, chartsSheetCourse(3, QStringLiteral("Biology"), 2)}};
    // Monday has 10 minutes without a course, 30 of Calculus and 45 of Physics, 85 in all;
    // Wednesday has 20. Biology is in the scale but has no minutes here.
    const QList<Stats::DayGroupMinutes> week{{days[0], std::nullopt, 10}, {days[0], calculus.id, 30},
                                             {days[0], physics.id, 45}, {days[2], calculus.id, 20}};

    sheet.heading(QStringLiteral("Daily chart: the week, Monday hovered, no data"));
    const QSizeF daily(440, 240);
    sheet.cell(QStringLiteral("week"), daily,
               chartsSheetCell(DailyChart::model(week, days, scale, calendar, std::nullopt), palette));
    sheet.cell(QStringLiteral("Mon hovered"), daily,
               chartsSheetCell(DailyChart::model(week, days, scale, calendar, QStringLiteral("Mon")), palette));
    sheet.cell(QStringLiteral("empty"), daily,
               chartsSheetCell(DailyChart::model({}, days, scale, calendar, std::nullopt), palette));
    sheet.newRow();

    sheet.heading(QStringLiteral("Trend chart: selected, week 4 hovered, all zero"));
    QList<Stats::WeekMinutes> weeks;
    const double minutes[] = {0, 30, 0, 90, 120, 45, 0, 75};
    // Index 0 lies seven weeks before the anchor and index 7 is the anchor week itself, so the
    // weeks run oldest first and the last holds 75 minutes.
    for (int index = 0; index < 8; ++index)
        weeks.append({calendar.addWeeks(monday, index - 7).value_or(monday), minutes[index]});
    // The copy keeps the week starts, and clearing it leaves the original minutes intact for the
    // two cells that still use them.
    QList<Stats::WeekMinutes> zero = weeks;
    for (auto& week : zero)
        week.minutes = 0;
    const QSizeF trend(440, 180);
    sheet.cell(QStringLiteral("selected"), trend,
               chartsSheetCell(TrendChart::model(weeks, monday, calendar, std::nullopt), palette));
    // The label counts from one and the argument from zero: 3 stands for the fourth entry, with 90
    // minutes.
    sheet.cell(QStringLiteral("week 4 hovered"), trend,
               chartsSheetCell(TrendChart::model(weeks, monday, calendar, 3), palette));
    sheet.cell(QStringLiteral("all zero"), trend,
               chartsSheetCell(TrendChart::model(zero, monday, calendar, std::nullopt), palette));
    sheet.newRow();

    sheet.heading(QStringLiteral("Share bar: 90 and 30 of 120; 119.6 and 0.4"));
    // Both pairs add up to the total of 120. On a bar 300 wide, 0.4 of 120 comes to a width of
    // just 1, which shows how a sliver is drawn.
    for (const auto& shares : {QList<double>{90, 30}, QList<double>{119.6, 0.4}}) {
        const ShareBarParams params{shares, {CoursePalette::color(0), CoursePalette::color(1)}, 120, palette};
        sheet.cell(QString(), QSizeF(300, 10),
                   [params](QPainter& painter, const QRectF& box) { paintShareBar(painter, box, params); });
    }
    return sheet;
}

} // namespace wren::gallery
