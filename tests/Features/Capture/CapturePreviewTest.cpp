/*
 * Checks the one-line preview in its two stages: reading a typed line into title, kind, course,
 * due day and priority, then shortening those parts to a width in pixels. The reading tests pass
 * in a fixed time and calendar, so relative days come out the same on any date. The fitting tests
 * start from a ready Line and skip the reading. Expected strings spell out U+2068 and U+2069, the
 * invisible isolate marks around titles and course names, and a missing mark fails the comparison.
 */
#include "support/WrenTest.h"

#include "Features/Capture/CapturePreview.h"

#include <QFont>
#include <QFontMetrics>

using namespace wren;

namespace {

struct PreviewCase
{
    const char* name;
    const char* now; // Berlin wall time
    const char* text;
    Item::Kind kind;
    // nullopt means there is no preview at all, as for a blank line; an empty string would not
    // match it.
    std::optional<QString> expected;
};

class CapturePreviewTest : public ::testing::TestWithParam<PreviewCase>
{
};

TEST_P(CapturePreviewTest, ReadsTheLineAsTheParserWill)
{
    const PreviewCase& c = GetParam();
    const Calendar calendar = test::berlin();
    // The first empty list is the active courses, so no line in this table can gain a course part.
    EXPECT_EQ(CapturePreview::text(QString::fromUtf8(c.text), c.kind, test::at(QString::fromUtf8(c.now), calendar),
                                   calendar, {}, {}),
              c.expected);
}

// 12 March 2025 is a Wednesday, so "by friday" gives Fri, 14 Mar; read on the 13th, the same words
// give Tomorrow. The date words and a leading "!" leave the title, and the "!" comes back as the
// last part, High priority. A line without a date is due on the day of now.
INSTANTIATE_TEST_SUITE_P(
    Lines, CapturePreviewTest,
    ::testing::Values(
        PreviewCase{"dayByName", "2025-03-12 10:00", "essay draft by friday", Item::Kind::task,
                    QStringLiteral("“\u2068essay draft\u2069” · Task · due Fri, 14 Mar")},
        PreviewCase{"tomorrow", "2025-03-13 10:00", "essay draft by friday", Item::Kind::task,
                    QStringLiteral("“\u2068essay draft\u2069” · Task · due Tomorrow")},
        PreviewCase{"examWithPriority", "2025-03-12 10:00", "!essay by friday", Item::Kind::exam,
                    QStringLiteral("“\u2068essay\u2069” · Exam · due Fri, 14 Mar · High priority")},
        PreviewCase{"noDateIsDueToday", "2025-03-12 10:00", "hello", Item::Kind::task,
                    QStringLiteral("“\u2068hello\u2069” · Task · due Today")},
        PreviewCase{"markupStaysText", "2025-03-12 10:00", "<b>x</b>", Item::Kind::task,
                    QStringLiteral("“\u2068<b>x</b>\u2069” · Task · due Today")},
        // A right-to-left title orders only itself: the quotes and the parts after it keep their places.
        PreviewCase{"rightToLeftTitle", "2025-03-12 10:00", "מבחן בכימיה", Item::Kind::task,
                    QStringLiteral("“\u2068מבחן בכימיה\u2069” · Task · due Today")},
        PreviewCase{"empty", "2025-03-12 10:00", "", Item::Kind::task, std::nullopt},
        PreviewCase{"onlySpacesAndLineBreaks", "2025-03-12 10:00", "  \n\t \n", Item::Kind::exam, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Each call makes a new id, so two courses with the same name and code still count as different
// groups.
ItemGroup course(const char* name, const char* code)
{
    ItemGroup group;
    group.id = QUuid::createUuid();
    group.name = QString::fromUtf8(name);
    group.code = QString::fromUtf8(code);
    return group;
}

TEST(CapturePreviewCourseTest, ACourseCodePutsTheCourseNameSecond)
{
    const Calendar calendar = test::berlin();
    const QList<ItemGroup> active{course("Organic Chemistry", "CHEM101")};
    // The code leaves the title, and the full name it stands for goes between the kind and the due
    // day, in isolate marks of its own.
    EXPECT_EQ(CapturePreview::text(QStringLiteral("CHEM101 lab report"), Item::Kind::assignment,
                                   test::at("2025-03-12 10:00", calendar), calendar, active, {}),
              QStringLiteral("“\u2068lab report\u2069” · Assignment · \u2068Organic Chemistry\u2069 · due Today"));
}

struct FitCase
{
    const char* name;
    const char* title;
    // In pixels, measured with the font the test sets up.
    int width;
    bool detailsWhole; // false: the parts alone are wider than the line
};

class CapturePreviewFitTest : public ::testing::TestWithParam<FitCase>
{
};

// The kind, course, due day and priority are what the student checks before Return: a long title gives way first.
TEST_P(CapturePreviewFitTest, ALongTitleIsCutBeforeThePartsAfterIt)
{
    const FitCase& c = GetParam();
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text widths comparable with c.width whatever the screen's
    // resolution; a point size would scale with it.
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const CapturePreview::Line line{QString::fromUtf8(c.title), QStringLiteral("Assignment"),
                                    QStringLiteral("Organic Chemistry"),
                                    {QStringLiteral("due Fri, 14 Mar"), QStringLiteral("High priority")}};
    // The uncut line decides which checks apply: if it fits, fitted must return it unchanged, and
    // the checks for a cut line are skipped because they expect an ellipsis.
    const QString whole = CapturePreview::joined(line, line.title);
    const QString shown = CapturePreview::fitted(line, metrics, c.width);
    EXPECT_LE(metrics.horizontalAdvance(shown), c.width) << shown.toStdString();
    if (metrics.horizontalAdvance(whole) <= c.width) {
        EXPECT_EQ(shown, whole);
        return;
    }
    // The width limit alone would also pass for a line cut far too short. This branch therefore
    // asks for all the details, the first four characters of the title, and a result less than two
    // W's narrower than the limit.
    if (c.detailsWhole) {
        EXPECT_TRUE(shown.endsWith(QStringLiteral("” · ") + line.details())) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("“\u2068") + line.title.left(4))) << shown.toStdString();
        // The ellipsis comes before the closing isolate mark, so in a right-to-left title it is
        // ordered with the title and not with the parts that follow.
        EXPECT_TRUE(shown.contains(QStringLiteral("…\u2069”"))) << shown.toStdString();
        // No more of the title is cut than the room needs.
        EXPECT_GT(metrics.horizontalAdvance(shown), c.width - metrics.horizontalAdvance(QStringLiteral("WW")));
    } else {
        // The course's name gives way next: the kind, due day and priority stay whole while they fit alone.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("“\u2068"))) << shown.toStdString();
        // The course must keep at least its first three letters, and its ellipsis too stays inside
        // its isolate marks. How much of the title is left is not checked here.
        EXPECT_TRUE(shown.contains(QStringLiteral("\u2069” · Assignment · \u2068Org"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("…\u2069 · due Fri, 14 Mar · High priority")))
            << shown.toStdString();
    }
}

// Beside a long course name the title went down to its ellipsis while the course kept 44 letters: the title keeps
// its first words, and the course is cut next.
TEST(CapturePreviewCourseTest, TheTitleKeepsItsStartBeforeALongCourseIsCut)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // Title and course are both long here, so the order in which they give way shows in the
    // result.
    const CapturePreview::Line line{
        QStringLiteral("lab report on the titration results"),
        QStringLiteral("Assignment"),
        QStringLiteral("Introduction to Organic, Inorganic and Biological Chemistry for the Life Sciences"),
        {QStringLiteral("due Fri, 14 Mar"), QStringLiteral("High priority")}};
    const QString shown = CapturePreview::fitted(line, metrics, 514);
    EXPECT_LE(metrics.horizontalAdvance(shown), 514) << shown.toStdString();
    // At 514 pixels the title must keep at least "lab rep"; an ellipsis alone would fail.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("“\u2068lab rep"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("” · Assignment · \u2068Introduction"))) << shown.toStdString();
    // The course loses its end, while the due day and the priority after it stay whole.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…\u2069 · due Fri, 14 Mar · High priority"))) << shown.toStdString();
}

// detailsWhole is set by hand for this font, these widths and the details in the test body, so a
// change to any of them can make a flag wrong. It is read only when the uncut line is too wide; a
// title that fits passes with either value.
INSTANTIATE_TEST_SUITE_P(
    Widths, CapturePreviewFitTest,
    ::testing::Values(FitCase{"shortTitleFitsWhole", "lab report", 514, true},
                      FitCase{"longTitle", "read the whole textbook chapter on functional and logic programming", 514,
                              true},
                      FitCase{"longTitleNarrow", "read the whole textbook chapter on functional programming", 470,
                              true},
                      FitCase{"rightToLeftTitle", "קריאת הפרק השלם בספר הלימוד על תכנות פונקציונלי ותכנות לוגי", 514,
                              true},
                      FitCase{"titleAndCourseGiveWay", "read the whole textbook chapter", 360, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
