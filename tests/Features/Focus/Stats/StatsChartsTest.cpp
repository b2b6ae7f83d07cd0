/*
 * Checks the two focus charts, the stacked days of a week and the trend over several weeks,
 * together with the bar chart they share. DailyChart::model and TrendChart::model turn minutes
 * into a BandBarChartModel, which is compared as plain data. BandBarLayout places that model's
 * bands and bars, and paintBandBarChart draws it, here into an image so that single pixels can be
 * read. The widget tests set the hovered column directly and follow it to the opacities, the
 * tooltip card and the hovered day. Accessible names are checked both in the model and through
 * Qt's accessibility interface.
 */
#include "Features/Focus/Stats/BandBarChart.h"
#include "Features/Focus/Stats/BandBarChartPainting.h"
#include "Features/Focus/Stats/BandBarLayout.h"
#include "Features/Focus/Stats/CourseScale.h"
#include "Features/Focus/Stats/DailyChart.h"
#include "Features/Focus/Stats/TrendChart.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/TextStyle.h"

#include "support/TestTime.h"
#include "support/WrenTest.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace wren {
namespace {

QUuid statsChartsId(int number)
{
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(number, 12, 10, QLatin1Char('0')));
}

// The colour slot is separate from the id, so a test can tell a colour taken from the slot from
// one taken from the number.
ItemGroup statsChartsCourse(int number, const QString& name, qint64 slot)
{
    ItemGroup group;
    group.id = statsChartsId(number);
    group.name = name;
    group.colorSlot = slot;
    return group;
}

/// The Part's week: Monday Calculus 30, Physics 45, no course 10; Wednesday Calculus 20; Biology untouched. US
/// English with Monday first, week of 3 March 2025.
class DailyChartTest : public ::testing::Test
{
protected:
    // Steps in calendar days in the chart's own time zone, not in blocks of 24 hours, so that the
    // result is the start of a day.
    Instant day(int offset) const { return m_calendar.addDays(m_monday, offset).value(); }

    QList<Stats::DayGroupMinutes> data() const
    {
        // The rules' order: no course first, then by id.
        return {{day(0), std::nullopt, 10}, {day(0), m_calculus.id, 30}, {day(0), m_physics.id, 45},
                {day(2), m_calculus.id, 20}};
    }
    // All seven days are listed, also those without data, since the chart draws one column for
    // each entry.
    QList<Instant> days() const
    {
        QList<Instant> result;
        for (int offset = 0; offset < 7; ++offset)
            result.append(day(offset));
        return result;
    }

    // The members are initialised in the order they are declared. The calendar has to come before
    // the Monday made from it, and the courses before the scale that holds them.
    Calendar m_calendar = test::calendar("Europe/Berlin", QLocale(QStringLiteral("en_US")), 2);
    Instant m_monday = test::at(QStringLiteral("2025-03-03 00:00"), m_calendar);
    ItemGroup m_calculus = statsChartsCourse(1, QStringLiteral("Calculus"), 0);
    ItemGroup m_physics = statsChartsCourse(2, QStringLiteral("Physics"), 1);
    ItemGroup m_biology = statsChartsCourse(3, QStringLiteral("Biology"), 2);
    // Physics comes before Calculus here, the reverse of their ids. That lets a test tell the
    // course list's order from the data's order.
    CourseScale m_scale{{m_physics, m_calculus, m_biology}};
};

// Monday is the busiest day with 10 + 30 + 45 = 85 minutes, so ticks every 30 minutes run up to
// 90. The bars of a column keep the order of the data, no course first, while the legend goes by
// the course scale.
TEST_F(DailyChartTest, StacksTheDaysCoursesUnderTicksOfTheBusiestDay)
{
    const BandBarChartModel model = DailyChart::model(data(), days(), m_scale, m_calendar, std::nullopt);
    EXPECT_EQ(model.yLabels, (QStringList{"0m", "30m", "1h", "1.5h"}));
    ASSERT_EQ(model.columns.size(), 7);
    EXPECT_EQ(model.columns.first().label, QStringLiteral("Mon"));
    EXPECT_EQ(model.columns.last().label, QStringLiteral("Sun"));
    const QList<BandBar>& monday = model.columns.first().bars;
    ASSERT_EQ(monday.size(), 3);
    EXPECT_EQ(monday.at(0).accessibleName, QStringLiteral("Mon, No course"));
    EXPECT_EQ(monday.at(1).accessibleName, QStringLiteral("Mon, Calculus"));
    EXPECT_EQ(monday.at(1).accessibleValue, QStringLiteral("30 min"));
    EXPECT_EQ(monday.at(0).color, CoursePalette::none());
    EXPECT_EQ(monday.at(2).color, CoursePalette::color(1));
    // The legend follows the course list, "No course" last; Biology has no minutes.
    QStringList legend;
    for (const BandLegendItem& item : model.legend)
        legend.append(item.name);
    EXPECT_EQ(legend, (QStringList{"Physics", "Calculus", "No course"}));
}

// Without minutes there is no busiest day to scale to, so the axis falls back to one hour in
// quarter-hour steps.
TEST_F(DailyChartTest, EmptyDataStillHasSevenColumnsAndAnHourAxis)
{
    const BandBarChartModel model = DailyChart::model({}, days(), m_scale, m_calendar, std::nullopt);
    EXPECT_EQ(model.yLabels, (QStringList{"0m", "15m", "30m", "45m", "1h"}));
    EXPECT_EQ(model.columns.size(), 7);
    EXPECT_TRUE(model.legend.isEmpty());
}

TEST_F(DailyChartTest, CourseScaleNamesDeletedCoursesAndKeepsDuplicateNames)
{
    // The twin has the same name as Calculus but another id and slot. In the domain both stay as
    // separate entries, while a lookup of the colour by name finds slot 0 of the first one. An id
    // the scale does not know gets the name and the colour of no course.
    const ItemGroup twin = statsChartsCourse(4, QStringLiteral("Calculus"), 5);
    const CourseScale scale{{m_calculus, twin}};
    EXPECT_EQ(scale.name(statsChartsId(99)), QStringLiteral("No course"));
    EXPECT_EQ(scale.name(std::nullopt), QStringLiteral("No course"));
    EXPECT_EQ(CourseScale{}.name(m_calculus.id), QStringLiteral("No course"));
    EXPECT_EQ(scale.domain({twin.id, statsChartsId(99)}),
              (QStringList{"Calculus", "Calculus", "No course"}));
    // A name takes its first course's colour.
    EXPECT_EQ(scale.colors({"Calculus", "No course", "Gone"}),
              (QList<ThemeColor>{CoursePalette::color(0), CoursePalette::none(), CoursePalette::none()}));
}

TEST_F(DailyChartTest, HoveringMondayDimsTheOtherDaysAndFloatsItsTotals)
{
    QWidget host;
    host.resize(700, 400);
    // The tooltip's geometry is in the host's coordinates, as the checks below rely on. The chart
    // is placed 120 down to leave room for the card above it.
    auto* chart = new DailyChart(&host, &host);
    chart->setGeometry(20, 120, 600, DailyChart::chartHeight);
    host.show();
    chart->setData(data(), days(), m_scale, m_calendar);

    chart->chart().setHovered(0);
    ASSERT_NE(chart->tooltip(), nullptr);
    EXPECT_EQ(chart->tooltip()->dateText(), QStringLiteral("Monday, Mar 3"));
    EXPECT_EQ(chart->tooltip()->totalText(), QStringLiteral("1 h 25 min"));
    using Line = std::pair<QString, QString>;
    // The card's rows go by minutes, largest first, and so differ from the order of Monday's bars.
    // They add up to the 85 minutes shown as the total.
    EXPECT_EQ(chart->tooltip()->lineTexts(),
              (QList<Line>{{"Physics", "45 min"}, {"Calculus", "30 min"}, {"No course", "10 min"}}));
    EXPECT_EQ(chart->chart().model().columns.at(0).bars.at(0).opacity, 1.0);
    // Column 2 is Wednesday, the only other day with a bar. The remaining columns have no bar to
    // read an opacity from.
    EXPECT_EQ(chart->chart().model().columns.at(2).bars.at(0).opacity, DailyChart::dimmedOpacity);

    // A refresh keeps the hovered day.
    chart->setData(data(), days(), m_scale, m_calendar);
    EXPECT_EQ(chart->hoveredDay(), QStringLiteral("Mon"));

    // Tuesday has no minutes but can be hovered all the same. It gets a card without rows, and
    // both days that have bars are dimmed.
    chart->chart().setHovered(1);
    EXPECT_EQ(chart->tooltip()->totalText(), QStringLiteral("No focus"));
    EXPECT_TRUE(chart->tooltip()->lineTexts().isEmpty());
    for (const int column : {0, 2})
        EXPECT_EQ(chart->chart().model().columns.at(column).bars.at(0).opacity, DailyChart::dimmedOpacity);

    // The first and last days' tooltips stay inside the chart sideways.
    for (const int column : {0, 6}) {
        chart->chart().setHovered(column);
        // Centred on the first or last band, the card could stick out at the side, so its edges
        // are compared with the chart's. Its bottom must also stay above the plot, or it would
        // cover the bars.
        const QRect tooltip = chart->tooltip()->geometry();
        const QRect area(chart->mapTo(&host, QPoint(0, 0)), chart->size());
        EXPECT_GE(tooltip.left(), area.left()) << column;
        EXPECT_LE(tooltip.right(), area.right()) << column;
        EXPECT_LT(tooltip.bottom(), area.top() + chart->chart().layout().plot.top()) << column;
    }

    QTest::mouseMove(&chart->chart(), QPoint(1, 1));
    // Sending the leave event directly makes the result independent of where the real pointer is.
    // Afterwards the hovered day is empty and the tooltip pointer is null.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&chart->chart(), &leave);
    EXPECT_EQ(chart->hoveredDay(), std::nullopt);
    EXPECT_EQ(chart->tooltip(), nullptr);
}

// Moving straight from one day to the next added the rows to the card on screen: they stayed hidden and the card
// kept the size of the day before.
TEST_F(DailyChartTest, SweepingAcrossTheWeekShowsEveryDaysRowsInsideItsCard)
{
    QList<Stats::DayGroupMinutes> week;
    const QList<ItemGroup> courses = {m_physics, m_calculus, m_biology};
    // Each day has a no-course row plus offset % 4 courses, which gives 1, 2, 3, 4, 1, 2 and 3
    // rows. The card therefore has to grow from day to day and also shrink once, from Thursday to
    // Friday.
    for (int offset = 0; offset < 7; ++offset) {
        week.append({day(offset), std::nullopt, 5.0 + offset});
        for (int course = 0; course < offset % 4; ++course)
            week.append({day(offset), courses.at(course).id, 20.0 + course});
    }
    QWidget host;
    host.resize(700, 400);
    auto* chart = new DailyChart(&host, &host);
    chart->setGeometry(20, 200, 600, DailyChart::chartHeight);
    host.show();
    chart->setData(week, days(), m_scale, m_calendar);

    for (int column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        // The hover goes from column to column with no leave in between, so the card of the
        // previous day is still up when the next one is asked for.
        chart->chart().setHovered(column);
        DayTooltip* card = chart->tooltip();
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(card->lineTexts().size(), 1 + column % 4);
        // Only direct children are counted, so rows left over from the previous day would show up
        // as a wrong number. Thursday, with four rows, must have 2 + 2 * 4 = 10 parts.
        const QList<QWidget*> parts = card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(parts.size(), 2 + 2 * (1 + column % 4)); // date, total, and a course and a time per row
        for (const QWidget* part : parts) {
            EXPECT_TRUE(part->isVisible()) << part->metaObject()->className();
            EXPECT_TRUE(card->rect().contains(part->geometry())) << part->metaObject()->className();
            EXPECT_GT(part->height(), 0);
        }
    }
}

TEST(DayTooltipLook, TheCardIsOpaque)
{
    QPalette translucent;
    translucent.setColor(QPalette::Window, QColor(30, 30, 30));
    DayTooltip card;
    card.setPalette(translucent);
    card.setContent(QStringLiteral("Monday, Mar 3"), QStringLiteral("1 h"), {});
    card.resize(160, 60);
    // The image starts fully transparent and the card draws only its own background into it. An
    // alpha of 255 in the middle can then only come from the card.
    QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    card.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    EXPECT_EQ(qAlpha(image.pixel(80, 30)), 255);
}

// The 40 minutes move to the front although they come last in the input. The two courses tied at
// 29.5 stay as given, Physics first, although Calculus has the lower id. The rows are asked for
// with a moment after the day's start, which must still find that day. Rounding turns 29.5 into 30
// min.
TEST_F(DailyChartTest, TooltipRowsSortStablyAndRoundHalvesUp)
{
    const QList<Stats::DayGroupMinutes> tied{{day(0), m_physics.id, 29.5}, {day(0), m_calculus.id, 29.5},
                                             {day(0), std::nullopt, 40}};
    const auto rows = DailyChart::tooltipRows(tied, day(0) + 3600, m_calendar);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).groupID, std::nullopt);
    EXPECT_EQ(rows.at(1).groupID, m_physics.id);
    EXPECT_EQ(rows.at(2).groupID, m_calculus.id);
    const auto model = DailyChart::model(tied, days(), m_scale, m_calendar, std::nullopt);
    EXPECT_EQ(model.columns.first().bars.first().accessibleValue, QStringLiteral("30 min"));
}

// The first band's centre is 240, so a card 150 wide starts at 240 - 75 = 165. Its bottom is at 6,
// just above the plot's top at 10, which puts its top at -74, outside the chart and left there.
// The band at 0 would start the card at -35, and the band at 520 would end it at 635: both are
// moved back to the chart's edge.
TEST(DayTooltipRect, CentresOnTheBandAndClampsOnlySideways)
{
    const QRectF chart(0, 0, 600, 240);
    EXPECT_EQ(DayTooltip::tooltipRect(QSizeF(150, 80), QRectF(200, 10, 80, 200), 10, chart),
              QRectF(165, -74, 150, 80));
    EXPECT_EQ(DayTooltip::tooltipRect(QSizeF(150, 80), QRectF(0, 10, 80, 200), 10, chart).left(), 0);
    EXPECT_EQ(DayTooltip::tooltipRect(QSizeF(150, 80), QRectF(520, 10, 80, 200), 10, chart).right(), 600);
}

class TrendChartTest : public ::testing::Test
{
protected:
    // Gives each value its own week, the first at m_first and the others following by calendar
    // weeks. An empty list gives no weeks.
    QList<Stats::WeekMinutes> weeks(const QList<double>& minutes) const
    {
        QList<Stats::WeekMinutes> result;
        for (qsizetype index = 0; index < minutes.size(); ++index)
            result.append({m_calendar.addWeeks(m_first, static_cast<int>(index)).value(), minutes.at(index)});
        return result;
    }

    Calendar m_calendar = test::calendar("Europe/Berlin", QLocale(QStringLiteral("en_US")), 2);
    Instant m_first = test::at(QStringLiteral("2025-01-13 00:00"), m_calendar);
};

// The selected week is the last one with 75 minutes, and index 3 has 90. The busiest week, 120
// minutes, sets the top of the axis to 2h.
TEST_F(TrendChartTest, TheSelectedWeekCarriesTheTotalUntilAnotherIsHovered)
{
    const auto data = weeks({0, 30, 0, 90, 120, 45, 0, 75});
    const Instant selected = data.last().weekStart;
    auto model = TrendChart::model(data, selected, m_calendar, std::nullopt);
    EXPECT_EQ(model.yLabels, (QStringList{"0m", "30m", "1h", "1.5h", "2h"}));
    EXPECT_TRUE(model.roundedTops);
    EXPECT_EQ(model.columns.last().annotation, QStringLiteral("1 h 15 min"));
    EXPECT_EQ(model.columns.last().bars.first().color, CoursePalette::color(0));
    EXPECT_EQ(model.columns.at(3).bars.first().opacity, TrendChart::dimmedOpacity);
    EXPECT_EQ(model.columns.at(3).annotation, std::nullopt);

    // Hovering moves the total to week 3, so only one column carries a text at a time. The
    // selected week loses its annotation but keeps its full opacity, and the others stay dimmed.
    model = TrendChart::model(data, selected, m_calendar, 3);
    EXPECT_EQ(model.columns.at(3).annotation, QStringLiteral("1 h 30 min"));
    EXPECT_EQ(model.columns.at(3).bars.first().opacity, 1.0);
    EXPECT_EQ(model.columns.last().bars.first().opacity, 1.0);
    EXPECT_EQ(model.columns.last().annotation, std::nullopt);
    EXPECT_EQ(model.columns.at(2).bars.first().opacity, TrendChart::dimmedOpacity);
}

// Weeks that are all zero are not the same as no weeks. Zeros give a short axis up to 15m and the
// selected week still says "0 min", while an empty list gives the one-hour axis and no columns.
TEST_F(TrendChartTest, ZeroWeeksEmptyDataAndAccessibleNames)
{
    const auto zero = weeks({0, 0, 0, 0, 0, 0, 0, 0});
    auto model = TrendChart::model(zero, zero.last().weekStart, m_calendar, std::nullopt);
    EXPECT_EQ(model.yLabels, (QStringList{"0m", "15m"}));
    EXPECT_EQ(model.columns.last().annotation, QStringLiteral("0 min"));

    model = TrendChart::model({}, m_first, m_calendar, std::nullopt);
    EXPECT_EQ(model.yLabels, (QStringList{"0m", "15m", "30m", "45m", "1h"}));
    EXPECT_TRUE(model.columns.isEmpty());

    // 59.5 minutes is rounded before it is split into hours and minutes, so it reads "1 h" and not
    // "60 min".
    const auto march = QList<Stats::WeekMinutes>{{test::at(QStringLiteral("2025-03-03 00:00"), m_calendar), 59.5}};
    model = TrendChart::model(march, march.first().weekStart, m_calendar, std::nullopt);
    EXPECT_EQ(model.columns.first().bars.first().accessibleName, QStringLiteral("Week of Mar 3"));
    EXPECT_EQ(model.columns.first().annotation, QStringLiteral("1 h"));

    // The screen reader sees the bar as a child of the chart.
    BandBarChart chart(TrendChart::chartHeight);
    chart.setModel(model);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&chart);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->childCount(), 1);
    // The reader bus carries no text value for a plain element: the name says it too, once.
    EXPECT_EQ(face->child(0)->text(QAccessible::Name), QStringLiteral("Week of Mar 3, 1 h"));
    EXPECT_EQ(face->child(0)->text(QAccessible::Value), QStringLiteral("1 h"));
    EXPECT_EQ(face->child(0)->text(QAccessible::Description), QString());
}

// Layout and painting ------------------------------------------------------------------------------------------

BandBarChartModel statsChartsPlainModel(int columns)
{
    // Each column has a single bar of 30 under a top tick of 30, so every bar fills the plot's
    // height. Tests that need another height or opacity change the returned model.
    BandBarChartModel model;
    for (int index = 0; index < columns; ++index)
        model.columns.append(BandColumn{QString::number(index), {BandBar{30, CoursePalette::color(0), 1.0, QString(), QString()}}, std::nullopt});
    // Ticks and labels belong together by position, so the two lists need the same length.
    model.ticks = {0, 15, 30};
    model.yLabels = {"0m", "15m", "30m"};
    model.labelFont = TextStyle(TextStyle::caption).font();
    model.annotationFont = model.labelFont;
    return model;
}

TEST(BandBarLayout, BandAtCoversGapsAndEmptyColumnsButNotTheOutside)
{
    const BandBarLayout layout = BandBarLayout::of(QRectF(0, 0, 500, 200), statsChartsPlainModel(5));
    const double band = layout.band;
    ASSERT_GT(band, 0);
    EXPECT_EQ(layout.bandAt(layout.plot.left()), 0);
    // The bar takes up 0.55 of the band, which leaves 0.225 free on either side. Both 0.1 and 0.99
    // of the band lie in that free space and must still find column 0, so that the hover does not
    // flicker between bars.
    EXPECT_EQ(layout.bandAt(layout.plot.left() + band * 0.1), 0); // the gap before the first bar
    EXPECT_EQ(layout.bandAt(layout.plot.left() + band * 0.99), 0); // the gap after it
    EXPECT_EQ(layout.bandAt(layout.plot.left() + band * 2.5), 2);
    // The plot's right edge itself is already outside: a point just before it belongs to the last
    // band, the edge to none.
    EXPECT_EQ(layout.bandAt(layout.plot.right() - 0.01), 4);
    EXPECT_EQ(layout.bandAt(layout.plot.right()), std::nullopt); // the y-label column
    EXPECT_EQ(layout.bandAt(layout.plot.left() - 1), std::nullopt);
    // Given a point instead of an x, bandAt also checks the height. This one is inside the first
    // band sideways but 5 below the plot.
    EXPECT_EQ(layout.bandAt(QPointF(layout.plot.left() + 1, layout.plot.bottom() + 5)), std::nullopt);
    // The bar is 0.55 of its band, centred, and 30 of 30 fills the plot.
    const QRectF bar = layout.barRect(statsChartsPlainModel(5), 1, 0);
    EXPECT_DOUBLE_EQ(bar.width(), band * 0.55);
    EXPECT_DOUBLE_EQ(bar.center().x(), layout.bandRect(1).center().x());
    EXPECT_DOUBLE_EQ(bar.top(), layout.plot.top());
}

// Paints the chart over a ground of one colour, which plays the part of the card behind it.
// Translucent bars blend with this fill.
QImage statsChartsRender(const BandBarChartModel& model, const QColor& fill)
{
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    QPainter painter(&image);
    paintBandBarChart(painter, QRectF(image.rect()), model);
    return image;
}

TEST(BandBarPainting, BarsDimBlendsAndRendersRepeat)
{
    BandBarChartModel model = statsChartsPlainModel(2);
    // Only the second bar is dimmed, so the first one gives the pure colour of slot 0 to compare
    // with.
    model.columns[1].bars[0].opacity = 0.45;
    const QColor card = model.palette.color(QPalette::AlternateBase);
    const QImage image = statsChartsRender(model, card);
    // The layout is computed from the same rectangle and model as the painting, so its bar
    // positions can be used to pick pixels in the image.
    const BandBarLayout layout = BandBarLayout::of(QRectF(image.rect()), model);
    const QColor slot0 = CoursePalette::color(0).resolve(model.palette);

    // Off the 15-minute grid line, which runs through the bars' middle.
    const QPoint offGrid(0, 7);
    const QPoint full = layout.barRect(model, 0, 0).center().toPoint() + offGrid;
    EXPECT_EQ(image.pixelColor(full), slot0);
    const QColor dimmed = image.pixelColor(layout.barRect(model, 1, 0).center().toPoint() + offGrid);
    // Opacity 0.45 keeps that part of the bar's colour and takes the rest from the ground: a bar
    // at 100 over a ground at 200 gives 45 + 110 = 155. The tolerance of 1.5 leaves room for
    // rounding in the painter.
    const auto blend = [](int bar, int ground) { return 0.45 * bar + 0.55 * ground; };
    EXPECT_NEAR(dimmed.red(), blend(slot0.red(), card.red()), 1.5);
    EXPECT_NEAR(dimmed.green(), blend(slot0.green(), card.green()), 1.5);
    EXPECT_NEAR(dimmed.blue(), blend(slot0.blue(), card.blue()), 1.5);

    // Painting the same model twice must give identical pixels, so no state may carry over from
    // one call to the next.
    EXPECT_EQ(statsChartsRender(model, card), image);

    // Only palette colours change, so the sizes and the sample point stay valid. The slot's colour
    // is resolved against the palette at painting time and must come out different on a dark one.
    BandBarChartModel dark = model;
    dark.palette.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
    dark.palette.setColor(QPalette::WindowText, Qt::white);
    dark.palette.setColor(QPalette::Text, Qt::white);
    const QImage darkImage = statsChartsRender(dark, QColor(0x2a, 0x2a, 0x2a));
    EXPECT_NE(darkImage.pixelColor(full), slot0);
}

// An infinite value is cut off at the top of the plot, while a negative one and NaN give a bar of
// no height. The closing render has no expectation of its own: it runs the painter over the same
// three values.
TEST(BandBarPainting, InfiniteAndNegativeValuesStayInsideThePlot)
{
    BandBarChartModel model = statsChartsPlainModel(3);
    model.columns[0].bars[0].value = std::numeric_limits<double>::infinity();
    model.columns[1].bars[0].value = -40;
    model.columns[2].bars[0].value = std::numeric_limits<double>::quiet_NaN();
    const BandBarLayout layout = BandBarLayout::of(QRectF(0, 0, 400, 200), model);
    EXPECT_DOUBLE_EQ(layout.barRect(model, 0, 0).top(), layout.plot.top());
    EXPECT_DOUBLE_EQ(layout.barRect(model, 1, 0).height(), 0);
    EXPECT_DOUBLE_EQ(layout.barRect(model, 2, 0).height(), 0);
    statsChartsRender(model, Qt::white);
}

} // namespace
} // namespace wren
