/*
 * Checks the per-course breakdown of focus time, from its arithmetic up to the finished widget.
 * The static helpers for segment widths, percent texts, bar fills and the track colour are tested
 * with plain numbers and palettes, including zero and infinite totals. The widget tests then hand
 * minutes, untouched courses, a total and the course list to setData and read back the row texts,
 * the share bar and the accessible names. Each setData call replaces the rows of the one before.
 */
#include "Features/Focus/Stats/CourseBreakdown.h"
#include "Features/Focus/Stats/ShareBar.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/UiColor.h"

#include "support/WrenTest.h"

#include <QAccessible>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>

#include <limits>

namespace wren {
namespace {

// Pads the number with zeros to the twelve digits of the last group, so 9 ends in 000000000009.
// Equal numbers give equal ids, which lets a test name a course that is in no list.
QUuid breakdownTestId(int number)
{
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(number, 12, 10, QLatin1Char('0')));
}

ItemGroup breakdownTestCourse(int number, const QString& name)
{
    ItemGroup group;
    group.id = breakdownTestId(number);
    group.name = name;
    group.colorSlot = number;
    return group;
}

TEST(ShareWidths, SplitTheWidthWithoutTheGapsAndKeepTinySharesVisible)
{
    // Two segments have one gap of 2 between them, which leaves 400 to share: 90 of 120 minutes
    // gets 300 and 30 gets 100.
    const double width = 402;
    const QList<double> two = shareWidths({90, 30}, 120, width);
    ASSERT_EQ(two.size(), 2);
    EXPECT_DOUBLE_EQ(two.at(0), (width - 2) * 0.75);
    EXPECT_DOUBLE_EQ(two.at(1), (width - 2) * 0.25);

    // By proportion 0.4 of 120 minutes would be about 1.3 wide and is raised to 3. The large
    // segment does not give that back: 398.7 + 2 + 3 is about 403.7, a little over 402.
    const QList<double> tiny = shareWidths({119.6, 0.4}, 120, width);
    EXPECT_DOUBLE_EQ(tiny.at(1), 3);
    EXPECT_GT(tiny.at(0) + 2 + tiny.at(1), width); // may overrun slightly

    EXPECT_TRUE(shareWidths({}, 0, width).isEmpty());
    EXPECT_TRUE(shareWidths({0}, 0, width).isEmpty());
    // Infinity divided by infinity is NaN, which must not reach the widths.
    const double inf = std::numeric_limits<double>::infinity();
    for (const double segment : shareWidths({inf, 10}, inf, width))
        EXPECT_TRUE(std::isfinite(segment));
}

struct PercentCase
{
    double minutes;
    double total;
    const char* text;
};

class BreakdownPercentTest : public ::testing::TestWithParam<PercentCase>
{
};

TEST_P(BreakdownPercentTest, RoundsHalvesAwayFromZeroAndDashesAnUndefinedShare)
{
    EXPECT_EQ(CourseBreakdown::percentText(GetParam().minutes, GetParam().total), QString::fromUtf8(GetParam().text));
}

// A tiny share of a real total reads 0%, while a total of zero, or infinity over infinity, has no
// share and reads as a dash. The 1e300 row shows that huge but finite values still divide to 100%.
INSTANTIATE_TEST_SUITE_P(Table, BreakdownPercentTest,
                         ::testing::Values(PercentCase{90, 120, "75%"}, PercentCase{0.4, 120, "0%"},
                                           PercentCase{33.5, 100, "34%"}, PercentCase{33.4, 100, "33%"},
                                           PercentCase{0, 0, "\u2014"}, PercentCase{5, 0, "\u2014"},
                                           PercentCase{std::numeric_limits<double>::infinity(),
                                                       std::numeric_limits<double>::infinity(), "\u2014"},
                                           PercentCase{1e300, 1e300, "100%"}));

// On a dark card the no-course grey stood out from its track by little more than the track from the card.
TEST(BreakdownTrack, TheNoCourseBarStandsApartFromItsTrackOnADarkCard)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2d));
    dark.setColor(QPalette::AlternateBase, QColor(0x2b, 0x2b, 0x2d));
    dark.setColor(QPalette::WindowText, QColor(0xea, 0xea, 0xea));
    const QColor card = dark.color(QPalette::AlternateBase);
    const QColor track = CourseBreakdown::trackColor(dark);
    const double alpha = track.alphaF();
    // The track is translucent, so its visible grey is worked out by blending it over the card.
    // The green channel stands in for the grey.
    const double trackGrey = track.green() * alpha + card.green() * (1 - alpha);
    EXPECT_GT(trackGrey, card.green() + 8); // still a visible track
    EXPECT_GT(CoursePalette::none().resolve(dark).green() - trackGrey, 45);

    const QPalette light(QColor(0xef, 0xef, 0xef));
    EXPECT_EQ(CourseBreakdown::trackColor(light), UiColor::quaternary(light));
}

// The fill is width * minutes / busiest, so 30 of 90 in 300 gives 100. 0.4 of 120 would give 1 and
// is raised to 6. Zero over zero and an infinite value also fall back to 6 instead of filling the
// row.
TEST(BreakdownFill, IsProportionalToTheBusiestCourseAndAtLeastSix)
{
    EXPECT_DOUBLE_EQ(CourseBreakdown::fillWidth(300, 90, 90), 300);
    EXPECT_DOUBLE_EQ(CourseBreakdown::fillWidth(300, 30, 90), 100);
    EXPECT_DOUBLE_EQ(CourseBreakdown::fillWidth(300, 0.4, 120), 6);
    EXPECT_DOUBLE_EQ(CourseBreakdown::fillWidth(300, 0, 0), 6);
    EXPECT_DOUBLE_EQ(CourseBreakdown::fillWidth(300, std::numeric_limits<double>::infinity(), 1), 6);
}

TEST(CourseBreakdown, ListsStudiedCoursesBusiestFirstThenUntouchedOnesGreyed)
{
    const ItemGroup calculus = breakdownTestCourse(1, QStringLiteral("Calculus"));
    const ItemGroup physics = breakdownTestCourse(2, QStringLiteral("Physics"));
    const ItemGroup biology = breakdownTestCourse(3, QStringLiteral("Biology"));
    CourseBreakdown view;
    // Physics is passed before the busier Calculus, so the expected order has to come from sorting
    // by minutes and not from the input or the course list.
    view.setData({{physics.id, 30}, {calculus.id, 90}}, {biology}, 120, {calculus, physics, biology});
    EXPECT_EQ(view.rowTexts(),
              (QList<QStringList>{
                  {"Calculus", "1 h 30 min", "75%"}, {"Physics", "30 min", "25%"}, {"Biology", "No focus", "\u2014"}}));
    EXPECT_FALSE(view.shareBar().isHidden());
    EXPECT_EQ(view.shareBar().params().minutes, (QList<double>{90, 30}));
    EXPECT_EQ(view.grid().itemAtPosition(0, 0)->widget()->accessibleName(),
              QStringLiteral("Calculus, 1 h 30 min, 75%"));
    // Each row is read once: the reader finds the rows' combined names, and not their cells beside them.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(face, nullptr);
    QStringList read;
    for (int index = 0; index < face->childCount(); ++index)
        read.append(face->child(index)->text(QAccessible::Name));
    EXPECT_EQ(read, (QStringList{"Calculus, 1 h 30 min, 75%", "Physics, 30 min, 25%", "Biology, No focus, \u2014"}));

    // Only untouched courses: no share bar. A refresh replaces the rows.
    view.setData({}, {biology}, 0, {calculus, physics, biology});
    // isHidden reports the bar's own state, so it can be checked although the view itself is never
    // shown.
    EXPECT_TRUE(view.shareBar().isHidden());
    EXPECT_EQ(view.rowTexts(), (QList<QStringList>{{"Biology", "No focus", "\u2014"}}));
}

TEST(CourseBreakdown, TiesKeepTheirOrderAndUnknownCoursesReadNoCourse)
{
    const ItemGroup calculus = breakdownTestCourse(1, QStringLiteral("Calculus"));
    const ItemGroup markup = breakdownTestCourse(2, QStringLiteral("<i>x</i>"));
    CourseBreakdown view;
    // The tied courses go in against the order of both their ids and the course list, so only a
    // stable sort keeps the markup name first. 44.5 minutes rounds to 45, and 44.5 of 89 is 50%.
    // Id 9 is not in the course list.
    view.setData({{markup.id, 44.5}, {calculus.id, 44.5}, {breakdownTestId(9), 0}}, {}, 89, {calculus, markup});
    const auto rows = view.rowTexts();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0), (QStringList{"<i>x</i>", "45 min", "50%"}));
    EXPECT_EQ(rows.at(1).first(), QStringLiteral("Calculus"));
    EXPECT_EQ(rows.at(2).first(), QStringLiteral("No course"));
    // With automatic format detection a label would render the course name "<i>x</i>" as an italic
    // x instead of showing it as typed.
    for (const QLabel* label : view.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// A course listed with zero minutes reads "0 min", unlike an untouched one, which reads "No
// focus". Its share would be 0 / 0, hence the dash.
TEST(CourseBreakdown, AWeekOfZeroMinutesShowsADashNotANaN)
{
    const ItemGroup calculus = breakdownTestCourse(1, QStringLiteral("Calculus"));
    CourseBreakdown view;
    view.setData({{calculus.id, 0}}, {}, 0, {calculus});
    EXPECT_EQ(view.rowTexts(), (QList<QStringList>{{"Calculus", "0 min", "\u2014"}}));
}

} // namespace
} // namespace wren
