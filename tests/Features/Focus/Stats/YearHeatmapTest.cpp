/*
 * Checks the year-of-focus heatmap from its pure parts up to the live widget. The first tests feed
 * fixed numbers to geometry, colours and tooltip texts. The YearHeatmapWidget fixture then shows a
 * 53-week seeded grid in a window too narrow for it and drives it with hand-made events, reading
 * the outcome from the legend, the scroll bar and the accessibility tree. The last tests cover an
 * empty grid and paint straight into an image to compare pixels. The helpers at the top fix
 * calendar, time and data, so the expected dates, texts and squares don't depend on the machine's
 * clock.
 */
#include "Features/Focus/Stats/HeatmapCanvas.h"
#include "Features/Focus/Stats/HeatmapColors.h"
#include "Features/Focus/Stats/HeatmapGeometry.h"
#include "Features/Focus/Stats/HeatmapLegend.h"
#include "Features/Focus/Stats/HeatmapPainting.h"
#include "Features/Focus/Stats/HeatmapTooltip.h"
#include "Features/Focus/Stats/YearHeatmap.h"

#include "support/TestTime.h"
#include "support/WrenTest.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

namespace wren {
namespace {

/// US English in Berlin, weeks from Monday; today is Wednesday 12 March 2025.
Calendar heatmapCalendar()
{
    return test::calendar("Europe/Berlin", QLocale(QStringLiteral("en_US")), 2);
}

Instant heatmapDay(int month, int day)
{
    // This instant serves as a key when grids are built and is compared with the dates stored in
    // their cells, so it has to be exactly the instant the calendar gives that day.
    return heatmapCalendar().date(2025, month, day).value();
}

Instant heatmapNow()
{
    return test::at(QStringLiteral("2025-03-12 10:00"), heatmapCalendar());
}

/// A year of made-up focus: every day of the past has a repeatable amount, some of them none.
HeatmapGrid seededHeatmapGrid()
{
    const Calendar calendar = heatmapCalendar();
    QHash<Instant, double> minutes;
    const Instant first = heatmapDay(1, 1);
    for (int day = -400; day <= 80; ++day) {
        // Adding 400 * 37 keeps the dividend from going negative, since % would otherwise give
        // negative minutes. The first day, -400, gives 0. 3 March is day 61, so it gets 461 * 37 %
        // 170 = 57 minutes.
        const int amount = (day * 37 + 400 * 37) % 170;
        // The calendar finds the day's start because Berlin's clock changes make some days 23 or
        // 25 hours long, and adding 24-hour steps would miss the keys. Amounts below 20 turn into
        // days without focus. Day 80 is 22 March, so the data runs on past today.
        minutes.insert(calendar.startOfDayAfter(first, day).value(), amount < 20 ? 0.0 : amount);
    }
    return HeatmapGrid::build(minutes, heatmapNow(), 53, calendar);
}

QPalette heatmapPalette(bool dark)
{
    // The second colour is the window's. Qt derives the text colour from how light it is, so this
    // one value sets the whole appearance.
    return dark ? QPalette(Qt::white, QColor(0x1e, 0x1e, 0x1e)) : QPalette(Qt::black, QColor(0xf5, 0xf5, 0xf5));
}

/// Where a day sits in the grid.
HeatmapIndex heatmapIndexOf(const HeatmapGrid& grid, Instant date)
{
    // Compares exact instants, so the date must be the start of a day as heatmapDay gives it; a
    // time later that day isn't found.
    for (qsizetype column = 0; column < grid.columns.size(); ++column)
        for (qsizetype day = 0; day < grid.columns.at(column).size(); ++day)
            if (grid.columns.at(column).at(day).date == date)
                return {column, day};
    // ADD_FAILURE marks the test as failed without ending it, so a default index still has to be
    // returned and the caller runs on with it.
    ADD_FAILURE() << "no such day in the grid";
    return {};
}

TEST(HeatmapGeometry, PlacesSquaresLabelsAndFindsTheSquareUnderAPoint)
{
    // A square of 11 and a gap of 3 make a step of 14. The last column has no gap after it: 53 *
    // 14 - 3 = 739. The height is a 16 high month strip plus 7 * 14 - 3 = 95, which is 111.
    const HeatmapGeometry geometry(53, 11, 3);
    EXPECT_EQ(geometry.size(), QSizeF(739, 111));
    // Without columns there is no last gap to take off, so the width must be 0 and not -3. The
    // height stays the same.
    EXPECT_EQ(HeatmapGeometry(0, 11, 3).size(), QSizeF(0, 111));
    for (const qsizetype column : {0, 1, 12, 52})
        EXPECT_DOUBLE_EQ(geometry.labelX(column), 14.0 * static_cast<double>(column));
    // Column 2 starts at 2 * 14 = 28, and row 3 at 16 + 3 * 14 = 58.
    EXPECT_EQ(geometry.squareRect({2, 3}), QRectF(28, 58, 11, 11));

    struct Probe
    {
        const char* where;
        QPointF point;
        // Empty when the point hits no square.
        std::optional<HeatmapIndex> index;
    };
    // Column 5 covers x from 70 to 81, so 82 lies in the gap before column 6 at 84. Row 0 covers y
    // from 16 to 27, so 27.5 lies between two days. The far corner, at 738.9 and 110.9, is just
    // inside the grid. The point at x = -1 matters because dividing by 14 and cutting off the
    // fraction would put it in column 0.
    const Probe probes[] = {
        {"a square's centre", geometry.squareRect({5, 3}).center(), HeatmapIndex{5, 3}},
        {"the last square's far corner", QPointF(52 * 14 + 10.9, 16 + 6 * 14 + 10.9), HeatmapIndex{52, 6}},
        {"the gap between columns", QPointF(5 * 14 + 12, 16 + 5), std::nullopt},
        {"the gap between days", QPointF(5 * 14 + 5, 16 + 11.5), std::nullopt},
        {"past the last column", QPointF(53 * 14 + 2, 20), std::nullopt},
        {"in the month strip", QPointF(5, 6), std::nullopt},
        {"between strip and squares", QPointF(5, 14), std::nullopt},
        {"below the last day", QPointF(5, 112), std::nullopt},
        {"left of the grid", QPointF(-1, 20), std::nullopt},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.where);
        EXPECT_EQ(geometry.cellAt(probe.point), probe.index);
    }
}

TEST(HeatmapColors, LevelsInBothAppearancesAndClampedOutsideThem)
{
    struct Case
    {
        qint64 level;
        bool dark;
        const char* hex; // null: the text colour at 8 %
    };
    // Levels above 4 take the colour of 4, and levels below 0 that of 0. The two ramps run in
    // opposite directions: more focus is darker on a light window and lighter on a dark one, so
    // #184f95 is the strongest level in one and the weakest in the other.
    const Case cases[] = {
        {0, false, nullptr},   {1, false, "#9ec5f4"}, {2, false, "#6da7ec"}, {3, false, "#2a78d6"},
        {4, false, "#184f95"}, {7, false, "#184f95"}, {-3, false, nullptr},  {0, true, nullptr},
        {1, true, "#184f95"},  {2, true, "#256abf"},  {3, true, "#3987e5"},  {4, true, "#86b6ef"},
        {7, true, "#86b6ef"},  {-3, true, nullptr},
    };
    // Three different channel values, so a mix-up of red, green and blue would show.
    const QColor primary(0x20, 0x30, 0x40);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << (c.dark ? " dark" : " light"));
        const QColor color = HeatmapColors::color(c.level, c.dark, primary);
        if (c.hex != nullptr) {
            EXPECT_EQ(color.name(), QString::fromLatin1(c.hex));
            EXPECT_EQ(color.alpha(), 255);
        } else {
            EXPECT_EQ(color.rgb() & 0xffffff, primary.rgb() & 0xffffff);
            // The tolerance leaves room for an alpha stored in 8 bits: 0.08 becomes 20 / 255,
            // about 0.0784.
            EXPECT_NEAR(color.alphaF(), 0.08, 0.002);
        }
    }
    EXPECT_NEAR(HeatmapColors::future(primary).alphaF(), 0.02, 0.002);
    EXPECT_NEAR(HeatmapColors::todayOutline(primary).alphaF(), 0.7, 0.002);
}

TEST(HeatmapTooltip, DateAndRoundedTime)
{
    struct Case
    {
        int day;
        double minutes;
        // A future day shows just its date, even when the cell carries minutes, as the last case
        // does with 45.
        bool isFuture;
        const char* text;
        const char* spoken; // with the year: the squares reach back into the year before
    };
    // "No focus" is kept for exactly zero: 0.3 minutes rounds down but still reads "0 min".
    // Rounding comes before the split into hours, so 59.5 becomes 60 and reads "1 h", not "60
    // min".
    const Case cases[] = {
        {3, 0, false, "Mon, Mar 3 \u00b7 no focus", "Mon, Mar 3, 2025 \u00b7 no focus"},
        {3, 0.3, false, "Mon, Mar 3 \u00b7 0 min", "Mon, Mar 3, 2025 \u00b7 0 min"},
        {3, 59.5, false, "Mon, Mar 3 \u00b7 1 h", "Mon, Mar 3, 2025 \u00b7 1 h"},
        {3, 90, false, "Mon, Mar 3 \u00b7 1 h 30 min", "Mon, Mar 3, 2025 \u00b7 1 h 30 min"},
        {13, 45, true, "Thu, Mar 13", "Thu, Mar 13, 2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The cell is filled by hand instead of taken from a built grid, which allows odd
        // combinations such as minutes on a future day.
        HeatmapGrid::Cell cell;
        cell.date = heatmapDay(3, c.day);
        cell.minutes = c.minutes;
        cell.level = HeatmapGrid::level(c.minutes);
        cell.isFuture = c.isFuture;
        EXPECT_EQ(HeatmapTooltip::text(cell, heatmapCalendar()), QString::fromUtf8(c.text));
        EXPECT_EQ(HeatmapTooltip::spokenText(cell, heatmapCalendar()), QString::fromUtf8(c.spoken));
    }
    EXPECT_EQ(HeatmapTooltip::monthName(heatmapDay(3, 3), heatmapCalendar()), QStringLiteral("Mar"));
}

// Holds a shown heatmap and the grid it was built from. Tests look up squares in m_grid and read
// the result from the widget, which works as long as both have the same days in the same places.
class YearHeatmapWidget : public ::testing::Test
{
protected:
    YearHeatmapWidget() : m_grid(seededHeatmapGrid()), m_heatmap(m_grid, 11, 3, heatmapCalendar())
    {
        // Narrower than the 739 wide grid, so there is something to scroll.
        m_heatmap.resize(400, 160);
        m_heatmap.show();
        // Showing a widget leaves layout and other events pending. They run here, so that tests
        // start from the settled scroll position.
        QApplication::processEvents();
    }

    HeatmapCanvas& canvas() { return m_heatmap.canvas(); }
    QScrollBar& scrollBar() { return *m_heatmap.scrollArea().horizontalScrollBar(); }

    // Takes a point in the canvas's coordinates, not the viewport's, so the target may be scrolled
    // out of sight. sendEvent delivers at once, which is why the legend can be read right after
    // the call.
    void moveTo(QPointF point)
    {
        QMouseEvent move(QEvent::MouseMove, point, canvas().mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &move);
    }
    QPointF centreOf(HeatmapIndex index) { return canvas().geometry().squareRect(index).center(); }
    QString textOf(HeatmapIndex index)
    {
        // The cell is dereferenced without a check, so the index must name a day of the grid now
        // shown.
        return HeatmapTooltip::text(*canvas().cell(index), heatmapCalendar());
    }
    QStringList resting() { return {QStringLiteral("Less"), QStringLiteral("More")}; }

    // Must stay declared before m_heatmap: members are built in the order of declaration, and the
    // heatmap is built from this grid.
    HeatmapGrid m_grid;
    YearHeatmap m_heatmap;
};

TEST_F(YearHeatmapWidget, OpensAtTheNewestWeek)
{
    EXPECT_GT(scrollBar().maximum(), 0);
    EXPECT_EQ(scrollBar().value(), scrollBar().maximum());
    EXPECT_FALSE(m_heatmap.scrollArea().horizontalScrollBar()->isVisible());
    // The grid and, after its newest week, room for less than one week: the first week in sight is whole (the
    // first column used to be a sliver, its month label only its last letters).
    EXPECT_EQ(canvas().size() - QSize(canvas().trailingRoom(), 0), QSize(739, 111));
    // The room makes the end of the scroll range a multiple of the 14 wide step. With a viewport
    // of 400, for example, 739 - 400 = 339 would cut a week; 11 of extra room brings it to 350,
    // which is 25 whole weeks.
    EXPECT_LT(canvas().trailingRoom(), 14);
    EXPECT_EQ(scrollBar().value() % 14, 0);
}

// "This year" used to be one unnamed element: a reader now finds every day by its help text, week by week, and
// the keyboard walks the days (arrows, Home, End), showing the day in the legend and handing it to the reader.
TEST_F(YearHeatmapWidget, TheKeyboardWalksTheDaysAndReadersFindThem)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&canvas());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::List);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("This year"));
    ASSERT_EQ(face->childCount(), 53 * 7);
    const HeatmapIndex monday = heatmapIndexOf(m_grid, heatmapDay(3, 3));
    // The flat index doubles as the child's position in the accessibility tree, so both must count
    // the days in the same order.
    QAccessibleInterface* day = face->child(static_cast<int>(canvas().flatIndex(monday)));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->role(), QAccessible::ListItem);
    EXPECT_EQ(day->text(QAccessible::Name), HeatmapTooltip::spokenText(*canvas().cell(monday), heatmapCalendar()));

    // Tabbed to, the keyboard starts on today.
    const HeatmapIndex today = heatmapIndexOf(m_grid, heatmapDay(3, 12));
    // A widget that already has the keyboard gets no new focus event, so without this the setFocus
    // below would do nothing.
    canvas().clearFocus(); // the window's only stop took the keyboard as it opened
    canvas().setFocus(Qt::TabFocusReason);
    ASSERT_EQ(canvas().current(), today);
    EXPECT_EQ(m_heatmap.legend().texts(), QStringList{textOf(today)});
    // Compares pointers, so asking for the same day twice has to give the same accessible object.
    EXPECT_EQ(face->focusChild(), face->child(static_cast<int>(canvas().flatIndex(today))));

    // The steps build on one another. From Wednesday, Left goes back a week, Up to the Tuesday,
    // Right to the Tuesday of today's week and Down to today again. Up at the first square and
    // Right in the last column stay put instead of wrapping round.
    const struct
    {
        Qt::Key key;
        HeatmapIndex expected;
    } steps[] = {
        {Qt::Key_Left, {today.column - 1, today.day}},  {Qt::Key_Up, {today.column - 1, today.day - 1}},
        {Qt::Key_Right, {today.column, today.day - 1}}, {Qt::Key_Down, today},
        {Qt::Key_Home, {0, 0}},                         {Qt::Key_Up, {0, 0}},
        {Qt::Key_End, {52, 6}},                         {Qt::Key_Right, {52, 6}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QTest::toString(QKeySequence(step.key)));
        QTest::keyClick(&canvas(), step.key);
        // Fatal, because the next step starts from this square and would fail for the wrong
        // reason.
        ASSERT_EQ(canvas().current(), step.expected);
        EXPECT_EQ(m_heatmap.legend().texts(), QStringList{textOf(step.expected)});
    }
    // Walking to the oldest week scrolled it into sight.
    QTest::keyClick(&canvas(), Qt::Key_Home);
    EXPECT_EQ(scrollBar().value(), 0);

    // Leaving gives the legend back its scale.
    canvas().clearFocus();
    EXPECT_EQ(m_heatmap.legend().texts(), resting());
}

TEST_F(YearHeatmapWidget, TheLegendFollowsTheHoveredDay)
{
    EXPECT_EQ(m_heatmap.legend().texts(), resting());
    EXPECT_TRUE(m_heatmap.legend().showsSamples());

    const HeatmapIndex monday = heatmapIndexOf(m_grid, heatmapDay(3, 3));
    moveTo(centreOf(monday));
    EXPECT_EQ(m_heatmap.legend().texts(), QStringList{textOf(monday)});
    EXPECT_FALSE(m_heatmap.legend().showsSamples());

    const HeatmapIndex tuesday{monday.column, monday.day + 1};
    moveTo(centreOf(tuesday));
    EXPECT_EQ(m_heatmap.legend().texts(), QStringList{textOf(tuesday)});
    // The checks above take their text from the canvas itself. This one pins the real date, so a
    // square paired with the wrong day is noticed.
    EXPECT_TRUE(m_heatmap.legend().texts().first().startsWith(QStringLiteral("Tue, Mar 4")));

    // Through the gap to the next week: nothing is hovered there.
    moveTo(canvas().geometry().squareRect(tuesday).topRight() + QPointF(1.5, 3));
    // The pointer is now 1.5 to the right of the square, inside the 3 wide gap.
    EXPECT_EQ(m_heatmap.legend().texts(), resting());

    moveTo(centreOf(tuesday));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&canvas(), &leave);
    EXPECT_EQ(m_heatmap.legend().texts(), resting());
    EXPECT_TRUE(m_heatmap.legend().showsSamples());
}

TEST_F(YearHeatmapWidget, ARefreshKeepsTheScrollPositionAndTheHover)
{
    // Moves off the newest week, where the view opens. At the end of the range, a refresh that
    // jumps back to the newest week would go unnoticed.
    scrollBar().triggerAction(QAbstractSlider::SliderSingleStepSub);
    const int scrolled = scrollBar().value();
    ASSERT_LT(scrolled, scrollBar().maximum());

    const HeatmapIndex monday = heatmapIndexOf(m_grid, heatmapDay(3, 3));
    moveTo(centreOf(monday));

    // A session lands on the hovered day.
    QHash<Instant, double> minutes;
    // The new grid has focus on this one day only. It had 57 minutes in the seeded grid, so the
    // text must change even though the pointer doesn't move.
    minutes.insert(heatmapDay(3, 3), 90);
    m_heatmap.setGrid(HeatmapGrid::build(minutes, heatmapNow(), 53, heatmapCalendar()), heatmapCalendar());
    EXPECT_EQ(scrollBar().value(), scrolled);
    EXPECT_EQ(m_heatmap.legend().texts(), QStringList{QStringLiteral("Mon, Mar 3 \u00b7 1 h 30 min")});

    // Leaving that square afterwards still clears the legend.
    moveTo(QPointF(2, 2));
    // The point (2, 2) is in the month strip, above the squares.
    EXPECT_EQ(m_heatmap.legend().texts(), resting());
}

TEST_F(YearHeatmapWidget, AScrollUnderAStillPointerShowsTheDayNowUnderIt)
{
    const HeatmapIndex monday = heatmapIndexOf(m_grid, heatmapDay(3, 3));
    moveTo(centreOf(monday));
    ASSERT_EQ(m_heatmap.legend().texts(), QStringList{textOf(monday)});

    // One week's step to the older weeks: the week before slides under the pointer.
    scrollBar().setValue(scrollBar().value() - 14);
    const HeatmapIndex weekBefore{monday.column - 1, monday.day};
    EXPECT_EQ(m_heatmap.legend().texts(), QStringList{textOf(weekBefore)});

    // Half a step more puts the gap between two weeks under it: no day.
    scrollBar().setValue(scrollBar().value() - 7);
    // The pointer was 5.5 into its week's step of 14. A shift of 7 puts it 12.5 into the step of
    // the week before, past that square's 11.
    EXPECT_EQ(m_heatmap.legend().texts(), resting());

    // Once the pointer has left, a scroll hovers nothing.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&canvas(), &leave);
    // Moves 21 back, undoing both scrolls. Monday's square is again where the pointer was, so a
    // remembered position would bring its text back.
    scrollBar().setValue(scrollBar().value() + 21);
    EXPECT_EQ(m_heatmap.legend().texts(), resting());
}

TEST_F(YearHeatmapWidget, ShiftWheelScrollsSidewaysAndAPlainWheelGoesToThePage)
{
    scrollBar().setValue(100);
    QWidget* viewport = m_heatmap.scrollArea().viewport();
    const QPointF at(50, 50);
    const auto wheel = [&](Qt::KeyboardModifiers modifiers) {
        // One notch of an ordinary wheel, downwards. Only the vertical angle is set, so a sideways
        // scroll can come from nothing but the Shift key.
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
        return event.isAccepted();
    };

    // An event left unaccepted is what lets the surrounding page scroll instead.
    EXPECT_FALSE(wheel(Qt::NoModifier));
    EXPECT_EQ(scrollBar().value(), 100);

    EXPECT_TRUE(wheel(Qt::ShiftModifier));
    EXPECT_GT(scrollBar().value(), 100); // down moves toward the newer weeks
    EXPECT_LT(scrollBar().value(), 100 + scrollBar().pageStep());
    EXPECT_FALSE(m_heatmap.keepsNewestWeekInView());
}

TEST_F(YearHeatmapWidget, TooltipsShowOnSquaresOnly)
{
    const auto help = [&](QPointF point) {
        QHelpEvent event(QEvent::ToolTip, point.toPoint(), canvas().mapToGlobal(point.toPoint()));
        QApplication::sendEvent(&canvas(), &event);
        return event.isAccepted();
    };
    const HeatmapIndex monday = heatmapIndexOf(m_grid, heatmapDay(3, 3));
    // The point is 1.5 below the square and is rounded to a whole pixel, 2 below it, which is
    // still inside the 3 wide gap.
    EXPECT_FALSE(help(canvas().geometry().squareRect(monday).bottomLeft() + QPointF(4, 1.5)));
    EXPECT_TRUE(QToolTip::text().isEmpty());

    EXPECT_TRUE(help(centreOf(monday)));
    EXPECT_EQ(QToolTip::text(), textOf(monday));
    // Tooltip text is shared by the whole application, so it's cleared for tests that expect none.
    QToolTip::hideText();
}

TEST_F(YearHeatmapWidget, ASwitchOfAppearanceRecoloursTheSquares)
{
    std::optional<HeatmapIndex> strongest;
    // Both loops also test strongest, so the search ends at the first match.
    for (qsizetype column = 0; column < m_grid.columns.size() && !strongest; ++column)
        for (qsizetype day = 0; day < m_grid.columns.at(column).size() && !strongest; ++day)
            if (m_grid.columns.at(column).at(day).level == 4)
                strongest = HeatmapIndex{column, day};
    ASSERT_TRUE(strongest);
    const QPoint centre = canvas().geometry().squareRect(*strongest).center().toPoint();

    canvas().setPalette(heatmapPalette(false));
    // The centre is in the canvas's own units, which match the image's pixels at a device pixel
    // ratio of 1.
    EXPECT_EQ(canvas().grab().toImage().pixelColor(centre).name(), QStringLiteral("#184f95"));
    canvas().setPalette(heatmapPalette(true));
    EXPECT_EQ(canvas().grab().toImage().pixelColor(centre).name(), QStringLiteral("#86b6ef"));
}

TEST(YearHeatmap, AnEmptyGridShowsAnEmptyAreaAndTheFullLegend)
{
    YearHeatmap heatmap(HeatmapGrid{}, 11, 3, heatmapCalendar());
    heatmap.resize(400, 160);
    heatmap.show();
    QApplication::processEvents();
    EXPECT_EQ(heatmap.canvas().width(), 0);
    // The extra parentheses keep the macro from taking the comma inside the braces as one between
    // its arguments.
    EXPECT_EQ(heatmap.legend().texts(), (QStringList{QStringLiteral("Less"), QStringLiteral("More")}));
    EXPECT_TRUE(heatmap.legend().showsSamples());
    QImage image(heatmap.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Nothing is compared afterwards: the point is that painting a grid without columns gets
    // through.
    heatmap.render(&image);
}

// Paints without any widget. The image is exactly as large as a 53-column grid with squares of 11
// and gaps of 3, so squares start on whole pixels and HeatmapGeometry's rectangles can be used to
// find them.
QImage renderHeatmap(const HeatmapGrid& grid, bool dark)
{
    HeatmapParams params;
    params.grid = grid;
    // One name for each month label, in the same order.
    for (const HeatmapGrid::MonthLabel& label : grid.monthLabels)
        params.monthNames.append(HeatmapTooltip::monthName(label.date, heatmapCalendar()));
    params.palette = heatmapPalette(dark);
    QImage image(739, 111, QImage::Format_ARGB32_Premultiplied);
    // Level 0 and future squares are nearly transparent, so their final colour depends on what
    // lies beneath.
    image.fill(params.palette.color(QPalette::Window));
    QPainter painter(&image);
    paintHeatmap(painter, QRectF(0, 0, 739, 111), params);
    return image;
}

TEST(HeatmapPainting, LevelColoursTodaysOutlineAndARepeatablePicture)
{
    const HeatmapGrid grid = seededHeatmapGrid();
    const HeatmapGeometry geometry(grid.columns.size(), 11, 3);
    const QImage light = renderHeatmap(grid, false);
    const QImage dark = renderHeatmap(grid, true);
    const auto pixel = [](const QImage& image, QPointF point) { return QColor(image.pixel(point.toPoint())); };

    int levelFour = 0;
    int outlined = 0;
    for (qsizetype column = 0; column < grid.columns.size(); ++column) {
        for (qsizetype day = 0; day < grid.columns.at(column).size(); ++day) {
            const HeatmapGrid::Cell& cell = grid.columns.at(column).at(day);
            const QRectF square = geometry.squareRect({column, day});
            // A centre lies on a half, such as 5.5, which toPoint would round up. Rounding down
            // first gives 5, the middle one of the pixels 0 to 10.
            const QPointF centre(std::floor(square.center().x()), std::floor(square.center().y()));
            if (cell.level == 4 && !cell.isFuture) {
                ++levelFour;
                EXPECT_EQ(pixel(light, centre).name(), QStringLiteral("#184f95"));
                EXPECT_EQ(pixel(dark, centre).name(), QStringLiteral("#86b6ef"));
            }
            // The outline's inner half darkens the square's edge column.
            const QPointF edge(square.left(), centre.y());
            // At half height the edge pixel differs from the centre only where an outline is drawn
            // over it, so this finds today's square without asking the grid.
            if (pixel(light, edge) != pixel(light, centre)) {
                ++outlined;
                EXPECT_TRUE(cell.isToday);
            }
        }
    }
    // Makes sure the colour checks in the loop really ran.
    EXPECT_GT(levelFour, 10);
    EXPECT_EQ(outlined, 1);

    // A second rendering must match pixel for pixel, so nothing random or left over may enter the
    // picture.
    EXPECT_EQ(renderHeatmap(grid, false), light);
}

} // namespace
} // namespace wren
