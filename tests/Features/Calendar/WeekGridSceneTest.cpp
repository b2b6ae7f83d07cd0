/*
 * Checks how a week of events becomes grid geometry, texts and colours, and how the grid then
 * paints them and shows tooltips. Most tests send events through ScheduleWeek and
 * WeekGridScene::build and read the resulting columns and blocks, with no widget involved. Others
 * paint such a scene into an image, or put the week into a real WeekGrid and send it a help event.
 * Expected positions rest on a 48 px label gutter, 140 px columns and 48 px per hour. The shown
 * week and the current moment are passed in, so results do not depend on the machine's clock.
 */
#include "support/WrenTest.h"

#include "Features/Calendar/CalendarView.h"
#include "Features/Calendar/WeekGridScene.h"
#include "Features/Calendar/EventChip.h"
#include "support/TestTime.h"
#include "Features/Calendar/WeekGrid.h"
#include "WrenCore/ScheduleWeek.h"

#include "Features/Shared/PlainToolTip.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <QPainter>

using namespace wren;
using test::at;

namespace {

constexpr double weekGridColumnWidth = 140;

// Built on first use and kept for the rest of the run, so the returned reference stays valid.
const Calendar& weekGridCalendar()
{
    static const Calendar calendar = test::berlin();
    return calendar;
}

// The id doubles as the title, so a test that checks texts sets the wanted title as the id. The
// calendar is "uni", which counts as a lecture calendar just where a test lists it in lectureIDs.
ScheduleEvent weekGridEvent(const QString& id, const QString& from, const QString& to)
{
    ScheduleEvent event;
    event.id = id;
    event.title = id;
    event.start = at(from, weekGridCalendar());
    event.end = at(to, weekGridCalendar());
    event.calendarID = QStringLiteral("uni");
    event.color = EventColor{0.9, 0.2, 0.1};
    return event;
}

WeekGridInput weekGridTestInput()
{
    WeekGridInput input;
    // The gutter plus seven columns make 1028 px, which gives each day exactly 140.
    input.width = 48 + 7 * weekGridColumnWidth;
    input.calendar = weekGridCalendar();
    return input;
}

/// The scene of the week holding `day` with `events`, seen at `now`.
WeekGridScene weekGridSceneOf(const QList<ScheduleEvent>& events, const QString& day, const QString& now,
                      const WeekGridInput& input = weekGridTestInput())
{
    // The day merely picks the week: another weekday of the same week gives the same columns.
    // Whether a column is today depends on `now` instead.
    const QList<Instant> days = ScheduleWeek::days(at(day, weekGridCalendar()), weekGridCalendar());
    return WeekGridScene::build(ScheduleWeek::build(events, days, weekGridCalendar()), at(now, weekGridCalendar()), input);
}

/// Monday 10 March 2025 is the first column.
const WeekGridBlock& weekGridOnlyBlock(const WeekGridScene& scene, int column = 0)
{
    // The result refers into the scene, so the scene must be a named variable that outlives it,
    // and the column must hold at least one block.
    const QList<WeekGridBlock>& blocks = scene.columns.at(column).blocks;
    EXPECT_EQ(blocks.size(), 1);
    return blocks.first();
}

// One event starting at 09:00 and ending at `end`, with the block height and text lines expected
// of it.
struct WeekGridHeightCase
{
    const char* name;
    const char* end;
    double height;
    int titleLines;
    bool timeLine;
};

class BlockHeightTest : public ::testing::TestWithParam<WeekGridHeightCase>
{
};

} // namespace

TEST_P(BlockHeightTest, HeightDecidesTheLines)
{
    const WeekGridHeightCase& c = GetParam();
    const WeekGridScene scene =
        weekGridSceneOf({weekGridEvent(QStringLiteral("e"), QStringLiteral("2025-03-10 09:00"), QString::fromLatin1(c.end))},
                QStringLiteral("2025-03-10 12:00"), QStringLiteral("2025-03-12 11:00"));
    const WeekGridBlock& block = weekGridOnlyBlock(scene);
    // Nine hours at 48 px. The start is the same in each case, so the top must not move, even when
    // the end lies before the start.
    EXPECT_DOUBLE_EQ(block.top, 432);
    // Minutes are worth 0.8 px, which binary fractions cannot hold exactly, so the heights get a
    // small tolerance.
    EXPECT_NEAR(block.height, c.height, 1e-9);
    EXPECT_NEAR(block.frame.height(), c.height - 1, 1e-9);
    EXPECT_EQ(block.titleLines, c.titleLines);
    EXPECT_EQ(block.timeLine.has_value(), c.timeLine);
}

// The cases sit on both sides of each limit. Fifteen minutes would be 12 px but are raised to 18,
// as is an event that ends before it starts. The time line is absent at 32 px and present at 32.8;
// the second title line is absent at 36 px and present at 36.8.
INSTANTIATE_TEST_SUITE_P(
    Heights, BlockHeightTest,
    ::testing::Values(WeekGridHeightCase{"Fifteen", "2025-03-10 09:15", 18, 1, false},
                      WeekGridHeightCase{"Forty", "2025-03-10 09:40", 32, 1, false},
                      WeekGridHeightCase{"FortyOne", "2025-03-10 09:41", 32.8, 1, true},
                      WeekGridHeightCase{"FortyFive", "2025-03-10 09:45", 36, 1, true},
                      WeekGridHeightCase{"FortySix", "2025-03-10 09:46", 36.8, 2, true},
                      WeekGridHeightCase{"EndBeforeStart", "2025-03-10 08:00", 18, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeekGridSceneTest, OverlapsShareLanesAndALaterLoneEventTakesTheWholeColumn)
{
    // Events a, b and c all run between 10:00 and 10:30, so they need three lanes. Event d starts
    // at 11:00, just when a and b end; touching is not overlapping, so d begins a new group.
    const WeekGridScene scene = weekGridSceneOf({weekGridEvent(QStringLiteral("a"), QStringLiteral("2025-03-10 09:00"),
                                               QStringLiteral("2025-03-10 11:00")),
                                         weekGridEvent(QStringLiteral("b"), QStringLiteral("2025-03-10 09:30"),
                                               QStringLiteral("2025-03-10 11:00")),
                                         weekGridEvent(QStringLiteral("c"), QStringLiteral("2025-03-10 10:00"),
                                               QStringLiteral("2025-03-10 10:30")),
                                         weekGridEvent(QStringLiteral("d"), QStringLiteral("2025-03-10 11:00"),
                                               QStringLiteral("2025-03-10 12:00"))},
                                        QStringLiteral("2025-03-10 12:00"), QStringLiteral("2025-03-12 11:00"));
    const WeekGridColumn& monday = scene.columns.first();
    EXPECT_DOUBLE_EQ(monday.rect.left(), 48);
    ASSERT_EQ(monday.blocks.size(), 4);
    const double lane = weekGridColumnWidth / 3;
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        // A lane is 46.67 px wide and the block leaves one pixel free on each side: the width is
        // 44.67 and the left edges lie at 1, 47.67 and 94.33 from the column's edge.
        EXPECT_NEAR(monday.blocks[index].frame.width(), lane - 2, 1e-9);
        EXPECT_NEAR(monday.blocks[index].frame.left() - 48, lane * index + 1, 1e-9);
    }
    EXPECT_NEAR(monday.blocks[1].frame.left() - 48, 47.67, 0.01);
    EXPECT_DOUBLE_EQ(monday.blocks[3].frame.width(), 138);
    EXPECT_DOUBLE_EQ(monday.blocks[3].frame.left() - 48, 1);
}

TEST(WeekGridSceneTest, AnOvernightEventFillsBothDaysToTheirEdges)
{
    // Midnight splits the event into two blocks. Monday's runs from 23 * 48 = 1104 to the column's
    // end at 1152, Tuesday's from 0 to 48.
    const WeekGridScene scene = weekGridSceneOf(
        {weekGridEvent(QStringLiteral("late"), QStringLiteral("2025-03-10 23:00"), QStringLiteral("2025-03-11 01:00"))},
        QStringLiteral("2025-03-10 12:00"), QStringLiteral("2025-03-12 11:00"));
    EXPECT_DOUBLE_EQ(weekGridOnlyBlock(scene, 0).top, 1104);
    EXPECT_DOUBLE_EQ(weekGridOnlyBlock(scene, 0).height, 48);
    EXPECT_DOUBLE_EQ(weekGridOnlyBlock(scene, 1).top, 0);
    EXPECT_DOUBLE_EQ(weekGridOnlyBlock(scene, 1).height, 48);
}

// `now` also picks the shown week, and `y` is where the line must stand in today's column.
struct WeekGridNowCase
{
    const char* name;
    const char* now;
    double y;
};

class NowLineTest : public ::testing::TestWithParam<WeekGridNowCase>
{
};

TEST_P(NowLineTest, RealMinutesSinceTheDayStartClampedToTheColumn)
{
    const WeekGridNowCase& c = GetParam();
    const QString now = QString::fromLatin1(c.now);
    // Using the same moment for the week and for now guarantees that today is among the columns.
    const WeekGridScene scene = weekGridSceneOf({}, now, now);
    int today = 0;
    for (const WeekGridColumn& column : scene.columns) {
        if (column.isToday) {
            ++today;
            // An ASSERT leaves the test here, so the optional is not dereferenced when it is
            // empty.
            ASSERT_TRUE(column.nowY.has_value());
            EXPECT_DOUBLE_EQ(*column.nowY, c.y);
        } else {
            EXPECT_FALSE(column.nowY.has_value());
        }
    }
    // Without this count the loop would also pass for a scene in which no column is today.
    EXPECT_EQ(today, 1);
}

// Berlin's clocks skip an hour on 30 March, so 23:30 is 22.5 real hours after midnight: 22.5 * 48
// = 1080. On 26 October an hour repeats, 24.5 hours would give 1176, and the line is held at the
// column's end, 1152.
INSTANTIATE_TEST_SUITE_P(
    Now, NowLineTest,
    ::testing::Values(WeekGridNowCase{"Midnight", "2025-03-12 00:00", 0}, WeekGridNowCase{"HalfPastTen", "2025-03-12 10:30", 504},
                      WeekGridNowCase{"ShortDay", "2025-03-30 23:30", 1080}, WeekGridNowCase{"LongDay", "2025-10-26 23:30", 1152}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeekGridSceneTest, HourLabelsFollowTheLocaleAndSkipTheMissingHour)
{
    const WeekGridScene scene = weekGridSceneOf({}, QStringLiteral("2025-03-30 12:00"), QStringLiteral("2025-03-30 12:00"));
    ASSERT_EQ(scene.hourLabels.size(), 24);
    // On this day the clock jumps from 02:00 to 03:00. The row for hour 2 therefore reads "03",
    // like the row after it, and there are still 24 labels.
    EXPECT_EQ(scene.hourLabels[2].text, QStringLiteral("03"));
    EXPECT_EQ(scene.hourLabels[3].text, QStringLiteral("03"));
    EXPECT_EQ(scene.hourLabels[9].text, QStringLiteral("09"));
    // A label starts 6 px above its hour line, here at 378. The same rule would put midnight at
    // -6, so its label is held at 0.
    EXPECT_EQ(scene.hourLabels[8].frame, QRectF(0, 8 * 48 - 6, 42, 48));
    EXPECT_EQ(scene.hourLabels[0].frame, QRectF(0, 0, 42, 48)) << "midnight's label stays below the header";
    // The day's 1152 px plus 8 px below make 1160.
    EXPECT_DOUBLE_EQ(scene.size.height(), 24 * 48 + 8);

    const Calendar american = test::calendar("America/New_York", QLocale(QStringLiteral("en_US")));
    // ICU versions differ in the space before "PM".
    const QString afternoon = WeekGridScene::hourLabel(15, at(QStringLiteral("2025-03-12 10:00"), american), american);
    EXPECT_TRUE(afternoon.startsWith(QStringLiteral("3")) && afternoon.endsWith(QStringLiteral("PM"))) << afternoon.toStdString();
}

TEST(WeekGridSceneTest, LecturesCoursesAndLocationsShapeTheBlockAndItsHelp)
{
    ScheduleEvent event =
        weekGridEvent(QStringLiteral("<b>x</b><img src=x>"), QStringLiteral("2025-03-10 09:00"), QStringLiteral("2025-03-10 10:30"));
    event.location = QStringLiteral("HS 1");
    ScheduleEvent plain = weekGridEvent(QStringLiteral("plain"), QStringLiteral("2025-03-11 09:00"),
                                QStringLiteral("2025-03-11 10:00"));
    plain.calendarID = QStringLiteral("home");
    // An empty location must leave no trace: neither a separator in the time line nor a line of
    // its own in the tooltip.
    plain.location = QString();
    WeekGridInput input = weekGridTestInput();
    input.lectureIDs = {QStringLiteral("uni")};
    ItemGroup psychology;
    psychology.name = QStringLiteral("Psychology");
    psychology.colorSlot = 3;
    // The callback holds psychology by reference, so the group must live until the scene is built.
    // It returns no course for the "home" event, which sends that block down the path without
    // course colour and course line.
    input.course = [&](const ScheduleEvent& e) {
        return e.calendarID == QStringLiteral("uni") ? std::optional<ItemGroup>(psychology) : std::nullopt;
    };
    const WeekGridScene scene = weekGridSceneOf({event, plain}, QStringLiteral("2025-03-10 12:00"),
                                        QStringLiteral("2025-03-12 11:00"), input);

    const WeekGridBlock& lecture = weekGridOnlyBlock(scene, 0);
    EXPECT_EQ(lecture.title, QStringLiteral("<b>x</b><img src=x>"));
    // U+2068 and U+2069 isolate the place's text direction from the time beside it.
    EXPECT_EQ(lecture.timeLine, QStringLiteral("09:00 · \u2068HS 1\u2069"));
    // The tooltip is still plain text here: the title keeps its angle brackets, lines are parted
    // by newlines, and U+200E opens the time line. Escaping happens later, when the widget shows
    // it.
    EXPECT_EQ(lecture.toolTip, QStringLiteral("\u2068<b>x</b><img src=x>\u2069\n\u200E09:00 – 10:30\n\u2068HS 1\u2069\n"
                                              "Course: \u2068Psychology\u2069\nLecture"));
    // Lectures get a fill of 0.35 opacity, other events 0.2, as the second block shows.
    EXPECT_NEAR(lecture.fill.alphaF(), 0.35, 0.01);
    EXPECT_NE(lecture.stripe, QColor::fromRgbF(0.9F, 0.2F, 0.1F)) << "the course colour, not the event's";

    const WeekGridBlock& other = weekGridOnlyBlock(scene, 1);
    EXPECT_EQ(other.timeLine, QStringLiteral("09:00"));
    EXPECT_EQ(other.toolTip, QStringLiteral("\u2068plain\u2069\n\u200E09:00 – 10:00"));
    EXPECT_NEAR(other.fill.alphaF(), 0.2, 0.01);
    // Comparing the 8-bit values avoids a mismatch from rounding, since the event's colour and the
    // float literals here reach QColor by different routes.
    EXPECT_EQ(other.stripe.rgb(), QColor::fromRgbF(0.9F, 0.2F, 0.1F).rgb());

    // The hit test returns the scene's own block, not a copy, so the addresses must match. A point
    // at x 10 lies in the label gutter and hits nothing.
    EXPECT_EQ(scene.blockAt(lecture.frame.center()), &lecture);
    EXPECT_EQ(scene.blockAt(QPointF(10, 500)), nullptr);
}

struct WeekTitleCase
{
    const char* name;
    const char* zone;
    const char* locale;
    const char* day;
    const char* title;
};

class WeekTitleTest : public ::testing::TestWithParam<WeekTitleCase>
{
};

TEST_P(WeekTitleTest, BothDaysNameTheirMonthAndOnlyTheLastTheYear)
{
    const WeekTitleCase& c = GetParam();
    const Calendar calendar = test::calendar(c.zone, QLocale(QString::fromLatin1(c.locale)));
    const QList<Instant> days = ScheduleWeek::days(at(QString::fromLatin1(c.day), calendar), calendar);
    // The expected title holds an en dash and must be read as UTF-8; the other case fields are
    // plain ASCII.
    EXPECT_EQ(CalendarView::title(days, calendar), QString::fromUtf8(c.title));
}

// The locale decides the first weekday as well as the wording. Wednesday 12 March 2025 lies in a
// week from Sunday the 9th to Saturday the 15th in en_US. The New Year case starts in 2024, yet
// the title names just the year of its last day.
INSTANTIATE_TEST_SUITE_P(
    Titles, WeekTitleTest,
    ::testing::Values(WeekTitleCase{"British", "Europe/Berlin", "en_GB", "2024-03-06 12:00", "4 Mar – 10 Mar 2024"},
                      WeekTitleCase{"AcrossNewYear", "Europe/Berlin", "en_GB", "2025-01-01 12:00", "30 Dec – 5 Jan 2025"},
                      WeekTitleCase{"SundayFirst", "America/New_York", "en_US", "2025-03-12 12:00",
                                "Mar 9 – Mar 15, 2025"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeekTitleEmptyTest, NoDaysReadsCalendar)
{
    // The title must cope with an empty list, which has no first or last day to name.
    EXPECT_EQ(CalendarView::title({}, weekGridCalendar()), QStringLiteral("Calendar"));
}

TEST(WeekGridPaintTest, NowLineOnlyInTodaysColumnEventColoursPresentAndStableRerender)
{
    WeekGridInput input = weekGridTestInput();
    input.colors = WeekGridColors{QColor(10, 90, 200), QColor(255, 0, 0), QColor(0, 0, 0, 40), QColor(120, 120, 120),
                                  QColor(20, 20, 20), false};
    // Two to four o'clock on Monday covers rows 96 to 192, well clear of the now line at row 288.
    ScheduleEvent green = weekGridEvent(QStringLiteral("g"), QStringLiteral("2025-03-10 02:00"), QStringLiteral("2025-03-10 04:00"));
    green.color = EventColor{0.0, 0.8, 0.0};
    const WeekGridScene scene = weekGridSceneOf({green}, QStringLiteral("2025-03-12 12:00"), QStringLiteral("2025-03-12 06:00"),
                                        input);
    const auto render = [&] {
        QImage image(scene.size.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintWeekGrid(painter, QRectF(QPointF(0, 0), scene.size), scene);
        // Painting must be finished before the image is handed back.
        painter.end();
        return image;
    };
    const QImage image = render();
    EXPECT_EQ(image, render()) << "the same scene draws the same pixels";

    const int nowRow = 6 * 48; // the 1.5 px line covers this row fully
    for (const WeekGridColumn& column : scene.columns) {
        // Sampling the middle of each column at the same row shows that the line does not run on
        // into the other days.
        const QColor middle = image.pixelColor(static_cast<int>(column.rect.center().x()), nowRow);
        const bool red = middle.red() > 200 && middle.green() < 60 && middle.blue() < 60;
        EXPECT_EQ(red, column.isToday) << column.rect.left();
    }
    // The green event fills Monday at 0.2 over white, with its full-colour stripe at the leading edge.
    const QColor stripe = image.pixelColor(static_cast<int>(scene.columns[0].rect.left()) + 2, 3 * 48);
    // The sample lies 2 px into the 3 px stripe, at the block's middle row. The stripe is opaque,
    // so its green is exactly 0.8 * 255 = 204.
    EXPECT_EQ(stripe.green(), 204);
    EXPECT_LT(stripe.red(), 10);
    const QColor fill = image.pixelColor(static_cast<int>(scene.columns[0].rect.center().x()), 3 * 48 + 20);
    // At 0.2 opacity over white, red falls to about 204 while green stays near 245, a gap of some
    // 41 levels.
    EXPECT_GT(fill.green(), fill.red() + 20);
}

TEST(WeekGridTest, ABlocksTooltipShowsItsOutsideTextLiterallyLineByLine)
{
    ScheduleEvent event = weekGridEvent(QStringLiteral("<b>x</b><img src=x>"), QStringLiteral("2025-03-10 09:00"),
                                QStringLiteral("2025-03-10 10:00"));
    const QList<Instant> days = ScheduleWeek::days(at(QStringLiteral("2025-03-10 12:00"), weekGridCalendar()), weekGridCalendar());
    WeekGrid grid;
    // Large enough for the whole scene, so scene coordinates serve as widget coordinates when the
    // event is aimed below.
    grid.resize(48 + 7 * 140, 1160);
    grid.setWeek(ScheduleWeek::build({event}, days, weekGridCalendar()), at(QStringLiteral("2025-03-12 11:00"), weekGridCalendar()),
                 weekGridTestInput());
    grid.show();
    ASSERT_EQ(grid.scene().columns.first().blocks.size(), 1);
    const QPoint inside = grid.scene().columns.first().blocks.first().frame.center().toPoint();
    QHelpEvent help(QEvent::ToolTip, inside, grid.mapToGlobal(inside));
    // sendEvent delivers before it returns, so the tooltip text can be read at once.
    QApplication::sendEvent(&grid, &help);
    // Markup in the title arrives escaped and the newline has become a line break tag, so rich
    // text shows the title letter by letter.
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("<qt>\u2068&lt;b&gt;x&lt;/b&gt;&lt;img src=x&gt;\u2069<br>\u200E09:00 – 10:00</qt>"));
    // The tooltip is shared by the whole application and would otherwise stay up for later tests.
    QToolTip::hideText();
}

TEST(WeekGridTest, ARightToLeftTitleLeavesTheTooltipsTimesInOrder)
{
    // One title starts with Latin letters and ends in Hebrew, the other is Hebrew throughout. The
    // two give a different first strong direction, which is what could turn the times around.
    for (const QString& title : {QStringLiteral("Intro lecture \u05de\u05d1\u05d5\u05d0"),
                                 QStringLiteral("\u05de\u05d1\u05d5\u05d0")}) {
        SCOPED_TRACE(title.toStdString());
        ScheduleEvent event = weekGridEvent(title, QStringLiteral("2025-03-10 09:00"), QStringLiteral("2025-03-10 10:00"));
        event.location = QStringLiteral("\u05d7\u05d3\u05e8 2");
        const WeekGridScene scene = weekGridSceneOf({event}, QStringLiteral("2025-03-10 12:00"),
                                                    QStringLiteral("2025-03-12 11:00"));
        const WeekGridBlock& block = weekGridOnlyBlock(scene);
        // Laid out as the tooltip lays it out: the start must stand left of the end.
        QTextDocument document;
        document.setHtml(PlainToolTip::text(block.toolTip));
        document.setTextWidth(600);
        // Asking for the size forces the layout; without it the text lines queried below would not
        // exist yet.
        ASSERT_GT(document.size().height(), 0); // lays the text out
        // Line break tags stay within one paragraph, so the first block holds the title, the times
        // and the place together.
        const QTextBlock paragraph = document.firstBlock();
        const QString text = paragraph.text();
        const int start = static_cast<int>(text.indexOf(QStringLiteral("09:00")));
        const int end = static_cast<int>(text.indexOf(QStringLiteral("10:00")));
        ASSERT_GE(start, 0);
        ASSERT_GE(end, 0);
        const QTextLayout* layout = paragraph.layout();
        const QTextLine startLine = layout->lineForTextPosition(start);
        const QTextLine endLine = layout->lineForTextPosition(end);
        ASSERT_TRUE(startLine.isValid() && endLine.isValid());
        // Horizontal positions can be compared only within one laid-out line.
        ASSERT_EQ(startLine.lineNumber(), endLine.lineNumber());
        // The indexes give the logical order; cursorToX gives where each time really stands on
        // screen, which is what a reversed run would change.
        EXPECT_LT(startLine.cursorToX(start), endLine.cursorToX(end));
    }
}

TEST(WeekGridSceneTest, BreaksInTitlesAndPlacesShowAsSpaces)
{
    // Line feed, carriage return and Unicode's line and paragraph separators must each turn into
    // one space.
    for (const QString& separator : {QStringLiteral("\n"), QStringLiteral("\r"), QString(QChar(0x2028)),
                                    QString(QChar(0x2029))}) {
        // These characters are invisible in a failure message, so the trace prints their code: 10,
        // 13, 8232 or 8233.
        SCOPED_TRACE(static_cast<int>(separator.at(0).unicode()));
        ScheduleEvent event = weekGridEvent(QStringLiteral("Seminar") + separator + QStringLiteral("room booking"),
                                            QStringLiteral("2025-03-10 09:00"), QStringLiteral("2025-03-10 10:30"));
        event.location = QStringLiteral("HS") + separator + QStringLiteral("1");
        const WeekGridScene scene = weekGridSceneOf({event}, QStringLiteral("2025-03-10 12:00"),
                                                    QStringLiteral("2025-03-12 11:00"));
        const WeekGridBlock& block = weekGridOnlyBlock(scene);
        // The words stay apart, so a narrow block wraps between them onto its second line.
        EXPECT_EQ(block.title, QStringLiteral("Seminar room booking"));
        EXPECT_EQ(block.timeLine, QStringLiteral("09:00 · \u2068HS 1\u2069"));

        // An all-day chip draws the same pixels as the title with a space.
        const auto chip = [](const QString& title) {
            QImage image(160, 18, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            paintEventChip(painter, QRectF(image.rect()), EventChipParams{title, Qt::blue, Qt::black});
            return image;
        };
        // The chip is painted directly from the raw title, without a scene, so the pixels are what
        // shows that it replaces breaks too.
        EXPECT_EQ(chip(QStringLiteral("Exam") + separator + QStringLiteral("week")), chip(QStringLiteral("Exam week")));
    }
}
