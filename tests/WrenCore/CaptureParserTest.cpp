/*
 * Drives the parser that turns captured text into a new item's title, notes, priority, due day and
 * course. A table of inputs is parsed at one fixed moment against one course list, and each result
 * is compared with a complete expected one. Single tests then cover line ends, long titles, a day
 * without midnight and course codes that hold punctuation.
 */
#include "WrenCore/CaptureParser.h"

#include "support/WrenTest.h"

namespace wren {
namespace {

using CaptureParser::parse;
using CaptureParser::Result;

// The ID depends on the number alone, so courseID() can rebuild it for an expectation. Leaving the
// code out keeps the group's default, which is a different case from passing an empty code.
ItemGroup course(uint number, const char* name, std::optional<const char*> code = std::nullopt)
{
    ItemGroup group;
    group.id = QUuid(number, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    group.name = QString::fromUtf8(name);
    if (code)
        group.code = QString::fromUtf8(*code);
    return group;
}

// "Algebra" is also a word of "Linear Algebra", so one text can name both courses and the parser
// has to choose.
const QList<ItemGroup> courses{course(1, "Linear Algebra", "MATH201"), course(2, "Algebra"),
                               course(3, "Psychology", "PSY1001"), course(4, "Comp Sci", "CS101")};

// Must build the UUID exactly as course() does. It returns an optional so that it compares
// directly with a result's groupID.
std::optional<QUuid> courseID(uint number)
{
    return QUuid(number, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

struct ParseCase
{
    const char* text;
    const char* title;
    Item::Priority priority;
    const char* due; // local day in Berlin
    std::optional<QUuid> groupID;
    const char* notes;
};

// Line breaks are written as \n and \r to keep a failing case on one line and make visible which
// kind it holds.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << '"'
        << QString::fromUtf8(c.text)
               .replace(u'\n', QStringLiteral("\\n"))
               .replace(u'\r', QStringLiteral("\\r"))
               .toStdString()
        << '"';
}

class CaptureParseTest : public testing::TestWithParam<ParseCase>
{
};

// Captured on Wednesday 12 March 2025, 10:00 in Berlin.
TEST_P(CaptureParseTest, ReadsTheFieldsOfANewItem)
{
    const ParseCase& c = GetParam();
    const Calendar cal = test::berlin();
    // The assignment kind is passed in for every case and must come back unchanged, whatever the
    // text says.
    const Result result =
        parse(QString::fromUtf8(c.text), Item::Kind::assignment, test::at("2025-03-12 10:00", cal), courses, cal);
    const Result expected{Item::Kind::assignment,
                          QString::fromUtf8(c.title),
                          QString::fromUtf8(c.notes),
                          c.priority,
                          test::at(QString::fromUtf8(c.due) + u" 00:00", cal),
                          c.groupID};
    // The single comparisons come first so that a failure names the field; the last one compares
    // everything and so also covers kind and priority.
    EXPECT_EQ(result.title, expected.title);
    EXPECT_EQ(result.notes, expected.notes);
    EXPECT_EQ(result.dueAt, expected.dueAt);
    EXPECT_EQ(result.groupID, expected.groupID);
    EXPECT_EQ(result, expected);
}

constexpr auto normal = Item::Priority::normal;
constexpr auto high = Item::Priority::high;

// From Wednesday 12 March, "friday" is the 14th, "by mon" the 17th, "next tue" the 18th and "in 3
// days" the 15th; with no day named, the capture day is due. Where words or spacing are cut from
// the title, the notes keep the first line after "Captured as: ", behind the user's own notes if
// there are any. Leading exclamation marks alone leave no such note. Cutting both code and day
// from "CS101 friday" would leave nothing, so there the title is the whole line.
INSTANTIATE_TEST_SUITE_P(
    Table, CaptureParseTest,
    testing::Values(
        ParseCase{"essay draft by friday", "essay draft", normal, "2025-03-14", std::nullopt,
                  "Captured as: essay draft by friday"},
        ParseCase{"!!essay by friday", "essay", high, "2025-03-14", std::nullopt, "Captured as: !!essay by friday"},
        ParseCase{"!essay", "essay", high, "2025-03-12", std::nullopt, ""},
        ParseCase{"!!!", "Untitled capture", high, "2025-03-12", std::nullopt, ""},
        ParseCase{"", "Untitled capture", normal, "2025-03-12", std::nullopt, ""},
        ParseCase{"CS101 friday", "CS101 friday", normal, "2025-03-14", courseID(4), ""},
        ParseCase{"essay by friday\r\nneeds 2000 words", "essay", normal, "2025-03-14", std::nullopt,
                  "needs 2000 words\n\nCaptured as: essay by friday"},
        ParseCase{"essay (by friday)", "essay ()", normal, "2025-03-14", std::nullopt,
                  "Captured as: essay (by friday)"},
        ParseCase{"essay - by friday", "essay", normal, "2025-03-14", std::nullopt, "Captured as: essay - by friday"},
        ParseCase{"essay   draft", "essay draft", normal, "2025-03-12", std::nullopt, "Captured as: essay   draft"},
        ParseCase{"!PSY1001 reading psy1001 notes by mon", "reading psy1001 notes", high, "2025-03-17", courseID(3),
                  "Captured as: !PSY1001 reading psy1001 notes by mon"},
        ParseCase{"Algebra and linear algebra revision", "Algebra and linear algebra revision", normal, "2025-03-12",
                  courseID(1), ""},
        ParseCase{"math201: worksheet \u2013 next tue", "worksheet", normal, "2025-03-18", courseID(1),
                  "Captured as: math201: worksheet \u2013 next tue"},
        ParseCase{"  !  lab report, in 3 days  ", "lab report", high, "2025-03-15", std::nullopt,
                  "Captured as: !  lab report, in 3 days"},
        // Only the first line is read; a lone "\r" breaks no line.
        ParseCase{"reading\nby friday for CS101\n\n", "reading", normal, "2025-03-12", std::nullopt,
                  "by friday for CS101"},
        ParseCase{"quiz\rfriday", "quiz", normal, "2025-03-14", std::nullopt, "Captured as: quiz\rfriday"},
        ParseCase{"\n\nnotes only", "Untitled capture", normal, "2025-03-12", std::nullopt, "notes only"},
        ParseCase{"  \t ", "Untitled capture", normal, "2025-03-12", std::nullopt, ""}));

TEST(CaptureParserTest, CrLfAndLfReadAlike)
{
    const Calendar cal = test::berlin();
    const Instant now = test::at("2025-03-12 10:00", cal);
    // Whole results are compared, so the line breaks kept inside the notes must come out alike as
    // well.
    EXPECT_EQ(parse(QStringLiteral("a by fri\r\nb\r\n\r\nc"), Item::Kind::task, now, courses, cal),
              parse(QStringLiteral("a by fri\nb\n\nc"), Item::Kind::task, now, courses, cal));
}

TEST(CaptureParserTest, TitlesKeepTheirLength)
{
    // Kept as designed: the item draft, not the parser, limits titles.
    const Calendar cal = test::berlin();
    const QString longTitle(300, u'x');
    EXPECT_EQ(parse(longTitle, Item::Kind::task, test::at("2025-03-12 10:00", cal), {}, cal).title, longTitle);
}

TEST(CaptureParserTest, DueDayIsTheCaptureDayStartWhereMidnightIsSkipped)
{
    const Calendar santiago = test::calendar("America/Santiago");
    // 15:00 local time lies on a day that begins at 01:00, so the due moment is 04:00 UTC. It has
    // to come from the day's real start, as a local 00:00 does not exist.
    const Result result =
        parse(QStringLiteral("essay"), Item::Kind::task, test::at("2024-09-08 15:00", santiago), {}, santiago);
    EXPECT_EQ(result.dueAt, test::utc("2024-09-08 04:00"));
}

TEST(CaptureParserTest, CodeIsCutOnceAndLiterally)
{
    const Calendar cal = test::berlin();
    const Instant now = test::at("2025-03-12 10:00", cal);
    // The dot would match any character if the code were used as a pattern. The second course has
    // an empty name and code, which must not match every text.
    const QList<ItemGroup> groups{course(7, "Biology", "BIO.2"), course(8, "", "")};
    const Result twice = parse(QStringLiteral("BIO.2 lab, bio.2 write-up"), Item::Kind::task, now, groups, cal);
    // The first BIO.2 is cut together with the space after it; the second, though it matches in
    // another case, stays because it is part of the wording.
    EXPECT_EQ(twice.title, QStringLiteral("lab, bio.2 write-up"));
    EXPECT_EQ(twice.groupID, courseID(7));
    const Result none = parse(QStringLiteral("BIOX2 lab"), Item::Kind::task, now, groups, cal);
    EXPECT_EQ(none.title, QStringLiteral("BIOX2 lab"));
    EXPECT_EQ(none.groupID, std::nullopt); // the empty course claims nothing
}

} // namespace
} // namespace wren
