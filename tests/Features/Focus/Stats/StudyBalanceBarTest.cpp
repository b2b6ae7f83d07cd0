/*
 * Checks how the study balance is shown, from the data parts down to painted pixels.
 * StudyBalanceBar takes a list of parts and a flag: false gives one segmented bar with a legend
 * below, true gives one row of texts per part. The tests read its texts, colours and accessible
 * name, and compute the segment widths from the bar's own parameters without a layout. The legend
 * is then tested alone, first the functions that share out width and break lines, then its
 * painting into an image.
 */
#include "Features/Focus/Stats/ShareBar.h"
#include "Features/Focus/Stats/StudyBalanceBar.h"
#include "Features/Focus/Stats/StudyBalanceLegend.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/UiColor.h"

#include "support/WrenTest.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <cmath>
#include <limits>

namespace wren {
namespace {

// The number is both the end of the id and the colour slot, so a part made with 1 is expected in
// CoursePalette::color(1). Minutes and fraction are passed separately and need not agree, which
// lets a test describe a total that holds more than the listed parts.
StudyBalance::Part balancePart(int number, const QString& name, double minutes, double fraction)
{
    ItemGroup group;
    group.id = QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(number, 12, 10, QLatin1Char('0')));
    group.name = name;
    group.colorSlot = number;
    return {group, minutes, fraction};
}

// A part without a group stands for focus time that has no course. It takes its own neutral colour
// and is named "No course" in the legend.
StudyBalance::Part noCoursePart(double minutes, double fraction)
{
    return {std::nullopt, minutes, fraction};
}

/// The segment widths the bar paints at `width`.
QList<double> balanceSegments(const StudyBalanceBar& bar, double width)
{
    // There is no share bar while the week has no focus; the empty list then means no segments.
    if (bar.shareBar() == nullptr)
        return {};
    return shareWidths(bar.shareBar()->params().minutes, bar.shareBar()->params().total, width);
}

TEST(StudyBalanceBar, WithoutFocusThisWeekShowsOnlyItsSentence)
{
    const QList<StudyBalance::Part> untouched{balancePart(1, QStringLiteral("Calculus"), 0, 0),
                                              balancePart(2, QStringLiteral("Physics"), 0, 0)};
    // An empty list and courses that all have 0 minutes must look the same: the sentence, no bar
    // and a hidden legend.
    for (const auto& parts : {QList<StudyBalance::Part>{}, untouched}) {
        SCOPED_TRACE(parts.size());
        StudyBalanceBar bar(parts, false);
        EXPECT_EQ(bar.shareBar(), nullptr);
        EXPECT_FALSE(bar.emptyLabel().isHidden());
        ASSERT_NE(bar.legend(), nullptr);
        EXPECT_TRUE(bar.legend()->isHidden());
        EXPECT_EQ(bar.texts(), QStringList{QStringLiteral("No focus yet this week.")});
        EXPECT_EQ(bar.accessibleName(), QStringLiteral("No focus yet this week."));
    }

    // Row mode lists every course, greyed, with no share.
    StudyBalanceBar rows(untouched, true);
    EXPECT_EQ(rows.rowTexts(), (QList<QStringList>{{"Calculus", "0 min", "\u2014"}, {"Physics", "0 min", "\u2014"}}));
    // Row mode makes no legend at all, while bar mode keeps a hidden one, so callers must expect
    // null here.
    EXPECT_EQ(rows.legend(), nullptr);
    const QColor secondary = UiColor::secondary(rows.palette());
    for (const CourseLabel* label : rows.findChildren<CourseLabel*>())
        EXPECT_EQ(label->palette().color(QPalette::WindowText), secondary);
}

TEST(StudyBalanceBar, OneCourseFillsTheBarAndNamesItsTime)
{
    StudyBalanceBar bar({balancePart(1, QStringLiteral("Calculus"), 90, 1)}, false);
    EXPECT_TRUE(bar.emptyLabel().isHidden());
    // A single segment has no gap beside it, so it takes the full 300.
    EXPECT_EQ(balanceSegments(bar, 300), QList<double>{300});
    EXPECT_EQ(bar.shareBar()->params().colors, QList<ThemeColor>{CoursePalette::color(1)});
    EXPECT_EQ(bar.legend()->texts(), QStringList{QStringLiteral("Calculus 1 h 30 min")});
    EXPECT_EQ(bar.accessibleName(), QStringLiteral("Calculus 1 h 30 min"));
}

TEST(StudyBalanceBar, TheLegendTakesTheFirstFourSoNoCourseDropsOutAtFive)
{
    QList<StudyBalance::Part> four;
    for (int number = 1; number <= 4; ++number)
        four.append(balancePart(number, QStringLiteral("Course %1").arg(number), 30, 0.2));
    StudyBalanceBar fourBar(four, false);
    EXPECT_EQ(fourBar.legend()->texts().size(), 4);

    // No course comes last even with the most minutes; a course at 0 gets no segment.
    QList<StudyBalance::Part> five = four;
    // The course at 0 minutes is put in the middle to show that it takes up neither a segment nor
    // one of the four legend places. Six parts go in, five segments come out, and the legend names
    // courses 1 to 4. The part without a course is then the one left out, although its segment is
    // still painted.
    five.insert(2, balancePart(9, QStringLiteral("Untouched"), 0, 0));
    five.append(noCoursePart(60, 0.4));
    StudyBalanceBar fiveBar(five, false);
    EXPECT_EQ(balanceSegments(fiveBar, 400).size(), 5);
    EXPECT_EQ(fiveBar.shareBar()->params().colors.last(), CoursePalette::none());
    EXPECT_EQ(fiveBar.legend()->texts(), (QStringList{"Course 1 30 min", "Course 2 30 min", "Course 3 30 min",
                                                      "Course 4 30 min"}));

    // With fewer courses the part without one is in the legend, named.
    StudyBalanceBar withNone({four.first(), noCoursePart(25, 0.1)}, false);
    EXPECT_EQ(withNone.legend()->texts().last(), QStringLiteral("No course 25 min"));
}

TEST(StudyBalanceBar, SegmentsKeepTheirMinimumAndAreNeverStretched)
{
    // 402 wide with two gaps of 2 leaves 398 to share; the missing tenth (a course no longer listed) stays empty.
    StudyBalanceBar bar({balancePart(1, QStringLiteral("Calculus"), 90, 0.899), balancePart(2, QStringLiteral("Art"), 0.1, 0.001),
                         noCoursePart(0.1, 0.001)},
                        false);
    // 0.001 of 398 is about 0.4, so both small parts are raised to the minimum of 3. The large one
    // keeps its exact share, 0.899 * 398 = 357.8, and does not pay for them. With the gaps that
    // makes about 368 of 402, so more than 30 stays empty at the end.
    const QList<double> widths = balanceSegments(bar, 402);
    ASSERT_EQ(widths.size(), 3);
    EXPECT_DOUBLE_EQ(widths.at(0), 0.899 * 398);
    EXPECT_DOUBLE_EQ(widths.at(1), 3);
    EXPECT_DOUBLE_EQ(widths.at(2), 3);
    EXPECT_LT(widths.at(0) + widths.at(1) + widths.at(2) + 4, 402 - 30);
}

// The fraction is a share of 1, so 0.125 stands for 12.5 percent. The time and share texts are
// read as UTF-8 because of the dash.
struct BalanceRowCase
{
    const char* name;
    double minutes;
    double fraction;
    const char* time;
    const char* share;
};

class StudyBalanceRows : public ::testing::TestWithParam<BalanceRowCase>
{
};

TEST_P(StudyBalanceRows, RoundHalvesAwayFromZero)
{
    const BalanceRowCase& row = GetParam();
    StudyBalanceBar bar({balancePart(1, QStringLiteral("Calculus"), row.minutes, row.fraction)}, true);
    EXPECT_EQ(bar.rowTexts(), (QList<QStringList>{{"Calculus", QString::fromUtf8(row.time), QString::fromUtf8(row.share)}}));
}

// Both columns round halves up here: 45.5 minutes become 46 and 12.5 percent becomes 13, where
// rounding to even would give 12. An infinite time reads as 0 min, but a share that is not finite
// becomes a dash, since 0% would be a false figure.
INSTANTIATE_TEST_SUITE_P(
    Table, StudyBalanceRows,
    ::testing::Values(BalanceRowCase{"third", 45.5, 0.333, "46 min", "33%"},
                      BalanceRowCase{"eighth", 30, 0.125, "30 min", "13%"},
                      BalanceRowCase{"whole", 90, 1, "1 h 30 min", "100%"},
                      // A damaged database: the time saturates to nothing and the share is undefined.
                      BalanceRowCase{"infinite", std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN(), "0 min", "\u2014"},
                      BalanceRowCase{"infiniteShare", 30, std::numeric_limits<double>::infinity(), "30 min",
                                     "\u2014"}),
    [](const ::testing::TestParamInfo<BalanceRowCase>& info) { return std::string(info.param.name); });

TEST(StudyBalanceBar, ADamagedFractionTakesTheMinimumSegment)
{
    const double inf = std::numeric_limits<double>::infinity();
    StudyBalanceBar bar({balancePart(1, QStringLiteral("Calculus"), inf, inf), noCoursePart(10, std::nan(""))},
                        false);
    // Neither infinity nor NaN may reach the geometry, where it would spoil the other segment as
    // well. Both parts get the minimum of 3, and the rest of the 300 stays empty.
    EXPECT_EQ(balanceSegments(bar, 300), (QList<double>{3, 3}));
    EXPECT_EQ(bar.legend()->texts(), (QStringList{"Calculus 0 min", "No course 10 min"}));
}

// A course name is user text and must show up as typed. Each label is checked for the plain text
// format, since a QLabel on its default setting may detect the tags and render them as markup.
TEST(StudyBalanceBar, CourseNamesStayLiteral)
{
    StudyBalanceBar rows({balancePart(1, QStringLiteral("<b>x</b>"), 30, 1)}, true);
    EXPECT_EQ(rows.rowTexts().first().first(), QStringLiteral("<b>x</b>"));
    for (const QLabel* label : rows.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // In row mode the accessible name joins name, time and share with commas.
    EXPECT_EQ(rows.accessibleName(), QStringLiteral("<b>x</b>, 30 min, 100%"));

    StudyBalanceBar legend({balancePart(1, QStringLiteral("<b>x</b>"), 30, 1)}, false);
    EXPECT_EQ(legend.legend()->texts(), QStringList{QStringLiteral("<b>x</b> 30 min")});
}

TEST(StudyBalanceLegend, ElidesTheLongestTextsFirst)
{
    // The texts need 90 of the 100, so both keep their full width and the spare 10 is not handed
    // out.
    EXPECT_EQ(studyBalanceLegendTextWidths({40, 50}, 100), (QList<double>{40, 50}));
    // 30 stays whole; the other two share the 70 left.
    EXPECT_EQ(studyBalanceLegendTextWidths({30, 80, 60}, 100), (QList<double>{30, 35, 35}));
    // Spacing can use up more than the width there is. Negative room counts as none and gives
    // widths of 0, not negative ones.
    EXPECT_EQ(studyBalanceLegendTextWidths({30, 80}, -5), (QList<double>{0, 0}));
}

// Each item used to elide as one text, so the time went first ("Data Structu…").
TEST(StudyBalanceLegend, NamesElideAndTimesStayWholeAtEveryWidth)
{
    StudyBalanceLegendParams params;
    // The font is fixed because the line breaks and elided names depend on its metrics. Name and
    // time are separate fields, which is what allows the name alone to be shortened.
    params.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    params.items = {{CoursePalette::color(0), QStringLiteral("Data Structures and Algorithms"), QStringLiteral("2 h 5 min")},
                    {CoursePalette::color(1), QStringLiteral("Linear Algebra"), QStringLiteral("1 h 30 min")},
                    {CoursePalette::color(2), QStringLiteral("Organic Chemistry"), QStringLiteral("45 min")},
                    {CoursePalette::none(), QStringLiteral("No course"), QStringLiteral("10 min")}};
    // Too narrow for one line with three letters of every name, the items take more lines, whole where a line
    // holds them; a name elides only where its item alone is wider than a line (the 120 px case).
    for (const double width : {120.0, 300.0, 420.0, 2000.0}) {
        SCOPED_TRACE(width);
        const QStringList shown = studyBalanceLegendShownTexts(params, width);
        ASSERT_EQ(shown.size(), 4);
        for (qsizetype index = 0; index < shown.size(); ++index) {
            const auto& item = params.items.at(index);
            // The time with the space before it must survive at each of the four widths, even
            // where the name is cut.
            EXPECT_TRUE(shown.at(index).endsWith(u' ' + item.time)) << shown.at(index).toStdString();
            // 0x2026 is the ellipsis, so a text that contains it was shortened. From 300 px up, at
            // least the first three letters must remain in front of it; at 120 px that is not
            // asked. A text without it has to be complete.
            if (shown.at(index).contains(QChar(0x2026))) {
                if (width >= 300) {
                    EXPECT_TRUE(shown.at(index).startsWith(item.name.left(3))) << shown.at(index).toStdString();
                }
            } else {
                EXPECT_EQ(shown.at(index), item.text());
            }
        }
    }
    EXPECT_EQ(studyBalanceLegendLineCount(params, 2000), 1);
    EXPECT_GT(studyBalanceLegendLineCount(params, 120), 2);
    // With room for everything nothing elides; the longest name goes first when it runs short.
    StudyBalanceLegend widget;
    widget.setFont(params.font);
    widget.setItems(params.items);
    // The size hint is the width at which one line holds all items. Taking 30 off it forces a cut,
    // which has to fall on the first and longest name and leave the last item whole.
    const QStringList tight = studyBalanceLegendShownTexts(params, widget.sizeHint().width() - 30);
    EXPECT_TRUE(tight.first().startsWith(QStringLiteral("Data St")));
    EXPECT_EQ(tight.last(), QStringLiteral("No course 10 min"));
}

// The home page's focus card in a maximised window at 12 pt read "… 1 h 30 min", "… 50 min", "… 37 min", "… 30 n".
TEST(StudyBalanceLegend, ANarrowCardTakesASecondLineRatherThanCuttingNamesAndTimes)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    StudyBalanceLegend legend;
    legend.setFont(font);
    legend.setItems({{CoursePalette::color(0), QStringLiteral("Academic Writing"), QStringLiteral("1 h 30 min")},
                     {CoursePalette::color(1), QStringLiteral("Linear Algebra"), QStringLiteral("50 min")},
                     {CoursePalette::color(2), QStringLiteral("Microeconomics"), QStringLiteral("37 min")},
                     {CoursePalette::none(), QStringLiteral("No course"), QStringLiteral("30 min")}});
    constexpr int width = 240;
    EXPECT_LE(legend.minimumSizeHint().width(), width);
    // Working out the texts needs only the items, the font and the width, so the palette is left
    // empty here. Painting below needs a real one.
    const QStringList shown = studyBalanceLegendShownTexts(StudyBalanceLegendParams{legend.items(), font, {}}, width);
    EXPECT_EQ(shown, legend.texts());
    // The size hint has the height of one line, so a greater height at 240 shows that the items
    // wrapped. Equal texts above show that nothing was shortened to make them fit.
    EXPECT_GT(legend.heightForWidth(width), legend.sizeHint().height());
    // Painted, nothing reaches past the legend's width: the last time is whole.
    QImage image(width + 40, legend.heightForWidth(width), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintStudyBalanceLegend(painter, QRectF(0, 0, width, image.height()),
                            StudyBalanceLegendParams{legend.items(), font, QPalette(Qt::black, Qt::white)});
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = width; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
    }
}

TEST(StudyBalanceLegend, PaintsEachDotInItsCoursesColour)
{
    // The two-colour QPalette constructor takes the button colour first and the window colour
    // second, so the window here is nearly white. The expected colours below belong to that light
    // background.
    StudyBalanceLegendParams params{{{CoursePalette::color(7), QStringLiteral("Chemistry"), QStringLiteral("1 h")}, {CoursePalette::none(), QStringLiteral("No course"), QStringLiteral("5 min")}},
                                    QFont(),
                                    QPalette(Qt::black, QColor(0xf5, 0xf5, 0xf5))};
    QImage image(400, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintStudyBalanceLegend(painter, QRectF(0, 0, 400, 16), params);
    painter.end();
    // The point lies 3 px in from the dot's left edge and at half the height of 16, inside the dot
    // and away from its smoothed rim.
    EXPECT_EQ(QColor(image.pixel(3, 8)).name(), QStringLiteral("#e34948"));
    // The second dot starts after the first text and the 10 between items.
    const int second = static_cast<int>(StudyBalanceLegend::dotSize + StudyBalanceLegend::dotSpacing +
                                        std::ceil(QFontMetricsF(QFont()).horizontalAdvance(QStringLiteral("Chemistry 1 h"))) +
                                        StudyBalanceLegend::itemSpacing);
    EXPECT_EQ(QColor(image.pixel(second + 3, 8)).name(), QStringLiteral("#a3a29c"));
}

} // namespace
} // namespace wren
