/*
 * Pins how free text is matched to a course by code or name, and which calendars are suggested as
 * holding lectures. Most checks go through a helper that reduces the match to the course's name.
 * The suggestion tests collect events in a fixture and ask for the calendars whose timed events
 * name courses often enough.
 */
#include "WrenCore/CourseMatching.h"

#include "support/WrenTest.h"

namespace wren {
namespace {

using namespace CourseMatching;

// The number serves as both ID and sort order. Matching is expected to follow the position in the
// list passed in, which one test below sets against the sort order.
ItemGroup courseMatchingTestCourse(uint number, const char* name, std::optional<const char*> code = std::nullopt)
{
    ItemGroup group;
    group.id = QUuid(number, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    group.name = QString::fromUtf8(name);
    if (code)
        group.code = QString::fromUtf8(*code);
    group.sortOrder = number;
    return group;
}

// The name of the matched courseMatchingTestCourse, or "" for none: failures then read as text.
QString matched(const char* text, const QList<ItemGroup>& groups)
{
    const std::optional<ItemGroup> group = groupForText(QString::fromUtf8(text), groups);
    return group ? group->name : QString();
}

struct CodeCase
{
    const char* code;
    const char* text;
    bool matches;
};

TEST(CourseMatchingTest, CodesMatchAsLiteralWholeWordsInAnyCase)
{
    // A letter, digit or underscore touching the code prevents a match, as in "CS1010" or
    // "CS101_A"; a bracket, hyphen or full stop does not. "C++" and "(x" begin or end with a
    // character that is no word character, so a regular expression's \b at that edge would miss
    // them.
    const CodeCase cases[] = {
        {"CS101", "CS101 lecture", true},
        {"CS101", "cs101", true},
        {"CS101", "(CS101)", true},
        {"CS101", "CS101-A", true},
        {"CS101", "Lecture: CS101.", true},
        {"CS101", "CS1010", false},
        {"CS101", "XCS101", false},
        {"CS101", "CS101_A", false},
        // Pattern characters in a code mean themselves.
        {"BIO.2", "BIO.2 lab", true},
        {"BIO.2", "BIOX2 lab", false},
        {"A+B", "A+B seminar", true},
        {"A+B", "AAB seminar", false},
        {"A+B", "AAAB seminar", false},
        {"(x", "lab (x", true},
        // Folding per code point: the Kelvin sign folds to "k", in the text as in the code.
        {"mask", "MAS\u212A lab", true},
        {"MAS\u212A", "mask lab", true},
        {"C++", "C++ exam", true},
        {"C++", "C exam", false},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " in " << c.text);
        // None of the texts contains the word "course", so a match can come only from the code and
        // not from the name.
        EXPECT_EQ(matched(c.text, {courseMatchingTestCourse(1, "Course", c.code)}), c.matches ? QStringLiteral("Course") : QString());
    }
}

TEST(CourseMatchingTest, CodesInListOrderThenLongestName)
{
    const QList<ItemGroup> groups{courseMatchingTestCourse(1, "Linear Algebra", "MATH201"), courseMatchingTestCourse(2, "Algebra"),
                                  courseMatchingTestCourse(3, "Psychology", "PSY1001"), courseMatchingTestCourse(4, "Comp Sci", "CS101")};
    // The courseMatchingTestCourse earlier in the list wins, wherever its code stands in the text.
    EXPECT_EQ(matched("CS101 after PSY1001", groups), QStringLiteral("Psychology"));
    // A code beats a longer name.
    EXPECT_EQ(matched("linear algebra with cs101", groups), QStringLiteral("Comp Sci"));
    // Both names occur and "Algebra" stands first in the text, but "Linear Algebra" is longer and
    // wins.
    EXPECT_EQ(matched("Algebra and linear algebra revision", groups), QStringLiteral("Linear Algebra"));
    EXPECT_EQ(matched("algebra homework", groups), QStringLiteral("Algebra"));
    // Names match as whole words too: "algebraic" is not "algebra", even though most of its
    // letters agree.
    EXPECT_EQ(matched("algebraic topology", groups), QString());
}

TEST(CourseMatchingTest, EqualLengthNamesKeepListOrderAndLengthCountsCharacters)
{
    // The text stays the same while the list is reversed. Both names have three letters, so only
    // their place in the list can decide.
    EXPECT_EQ(matched("art and law", {courseMatchingTestCourse(1, "Law"), courseMatchingTestCourse(2, "Art")}), QStringLiteral("Law"));
    EXPECT_EQ(matched("art and law", {courseMatchingTestCourse(1, "Art"), courseMatchingTestCourse(2, "Law")}), QStringLiteral("Art"));
    // "Café" written with a combining accent is 5 UTF-16 units but 4 characters, as long as "Math".
    const QList<ItemGroup> groups{courseMatchingTestCourse(1, "Math"), courseMatchingTestCourse(2, "Cafe\u0301")};
    EXPECT_EQ(matched("Math in the Cafe\u0301", groups), QStringLiteral("Math"));
    // Here the course with sort order 2 comes before the one with 1 and wins, so list position
    // counts and not the sortOrder field.
    EXPECT_EQ(matched("Math in the Cafe\u0301", {groups[1], groups[0]}), QStringLiteral("Cafe\u0301"));
}

TEST(CourseMatchingTest, EmptyCodesAndNamesNeverMatch)
{
    // Only a restored or foreign database holds them; an empty term would otherwise match nearly any text.
    const QList<ItemGroup> groups{courseMatchingTestCourse(1, "", ""), courseMatchingTestCourse(2, "History", ""), courseMatchingTestCourse(3, "Biology")};
    // The nameless course comes first in the list and must neither match nor keep the later ones
    // from being tried.
    EXPECT_EQ(matched("history essay", groups), QStringLiteral("History"));
    EXPECT_EQ(matched("read a book", groups), QString());
    EXPECT_EQ(matched("", groups), QString());
    EXPECT_EQ(matched("anything", {}), QString());
}

TEST(CourseMatchingTest, EventsMatchByTitleOnly)
{
    const QList<ItemGroup> groups{courseMatchingTestCourse(1, "Comp Sci", "CS101")};
    ScheduleEvent event;
    event.title = QStringLiteral("Lecture");
    // Location and calendar ID both hold the code while the title does not, so a search through
    // either field would show up as a false match.
    event.location = QStringLiteral("CS101 room");
    event.calendarID = QStringLiteral("CS101");
    EXPECT_EQ(groupForEvent(event, groups), std::nullopt);
    event.title = QStringLiteral("Lecture CS101");
    EXPECT_EQ(groupForEvent(event, groups), groups[0]);
}

class LectureSuggestionTest : public testing::Test
{
protected:
    void add(const char* calendar, const char* title, bool allDay = false)
    {
        ScheduleEvent event;
        // Numbering by the current count keeps the IDs distinct as long as events are only
        // appended.
        event.id = QString::number(m_events.size());
        event.title = QString::fromUtf8(title);
        event.calendarID = QString::fromUtf8(calendar);
        event.isAllDay = allDay;
        m_events.append(event);
    }
    // Evaluates both members on each call, so a test can change the courses or events and ask
    // again.
    QSet<QString> suggested() const { return suggestedLectureCalendars(m_events, m_groups); }

    QList<ItemGroup> m_groups{courseMatchingTestCourse(1, "Comp Sci", "CS101"), courseMatchingTestCourse(2, "Psychology")};
    QList<ScheduleEvent> m_events;
};

TEST_F(LectureSuggestionTest, HalfOfAtLeastThreeTimedEventsMustNameACourse)
{
    // "half" has 2 of 4 events naming a course, exactly the share needed. "third" has 1 of 3, too
    // few, and "two" has 2 of 2 but fewer than three events. In "allday" only two events are
    // timed; if the three exams counted, 4 of 5 would name a course and the calendar would be
    // suggested.
    for (const char* title : {"CS101 lecture", "Psychology seminar", "Dentist", "Lunch"})
        add("half", title);
    for (const char* title : {"CS101 lecture", "Dentist", "Lunch"})
        add("third", title);
    for (const char* title : {"CS101 lecture", "CS101 tutorial"})
        add("two", title);
    for (const char* title : {"CS101 exam", "CS101 exam", "Psychology exam"})
        add("allday", title, true);
    for (const char* title : {"CS101 lecture", "Gym"})
        add("allday", title);
    EXPECT_EQ(suggested(), QSet<QString>{QStringLiteral("half")});
}

TEST_F(LectureSuggestionTest, NoCoursesNoSuggestions)
{
    for (const char* title : {"CS101 lecture", "CS101 lecture", "CS101 lecture"})
        add("lectures", title);
    // Asked first with courses present, so that the empty answer after clear() can only come from
    // their absence. Events with equal titles count separately, otherwise this calendar would have
    // just one.
    EXPECT_EQ(suggested(), QSet<QString>{QStringLiteral("lectures")});
    m_groups.clear();
    EXPECT_TRUE(suggested().isEmpty());
}

} // namespace
} // namespace wren
