/*
 * Checks how a habit draft is validated, built from an existing habit and offered as a suggestion.
 * Most cases start from one valid draft, change a field or two and look at which error kind
 * validated() throws, if any. Validation hands back a cleaned copy and leaves the draft itself
 * alone. The remaining tests pin the sentence for each error kind and the built-in suggestions and
 * focus lengths.
 */
#include "support/WrenTest.h"

#include "HabitTestSupport.h"

#include "WrenCore/Habits/HabitDraft.h"
#include "WrenCore/Habits/HabitEditError.h"

#include <functional>

namespace wren {
namespace {

using Kind = HabitEditError::Kind;

HabitDraft validDraft()
{
    // This draft has to pass validation as it stands, or the table cases would report its fault
    // instead of their own. The empty keyword and the missing focus length are both allowed.
    return HabitDraft(QStringLiteral("Read"), QStringLiteral("book"), 3, QStringLiteral("5 pages"), QString());
}

// Turns the thrown error into a value a table can compare. The cleaned copy is dropped, and an
// exception of another type is not caught, so it fails the test.
std::optional<Kind> refusal(const HabitDraft& draft)
{
    try {
        draft.validated();
    } catch (const HabitEditError& error) {
        return error.kind();
    }
    return std::nullopt;
}

struct LimitCase
{
    const char* name;
    // Changes a fresh valid draft in place, so no case sees the changes of another.
    std::function<void(HabitDraft&)> change;
    std::optional<Kind> expected;
};

TEST(HabitDraftTest, ValidationChecksTheLimitsInOrder)
{
    // Lengths count characters as a reader sees them. Each of these takes four UTF-16 units, so 40
    // of them have a QString size of 160 and must still fit the limit of 40.
    const QString thumbs = QStringLiteral("\U0001F44D\U0001F3FD"); // one character of two code points
    // Each limit is tried at its last allowed value and one step beyond. Where two fields are
    // wrong, the earlier check decides: the name comes before the target, and the keyword before
    // the focus length.
    const LimitCase cases[] = {
        {"valid", [](HabitDraft&) {}, std::nullopt},
        {"name 40", [](HabitDraft& d) { d.name = QString(40, u'n'); }, std::nullopt},
        {"name 41", [](HabitDraft& d) { d.name = QString(41, u'n'); }, Kind::nameTooLong},
        {"name 40 emoji", [&](HabitDraft& d) { d.name = thumbs.repeated(40); }, std::nullopt},
        {"name 41 emoji", [&](HabitDraft& d) { d.name = thumbs.repeated(41); }, Kind::nameTooLong},
        {"name of 29 Thai and emoji",
         [](HabitDraft& d) {
             // Thai vowel signs and tone marks join the letter before them, so the text with its
             // space is 9 characters and the emoji add 20. Counted in UTF-16 units it would be 12
             // + 40 = 52 and be refused.
             d.name = QStringLiteral("อ่านหนังสือ ") + QStringLiteral("\U0001F4DA").repeated(20);
         },
         std::nullopt},
        {"name of blanks", [](HabitDraft& d) { d.name = QStringLiteral(" \n\t\u00A0"); }, Kind::nameEmpty},
        {"target 0", [](HabitDraft& d) { d.weeklyTarget = 0; }, Kind::targetOutOfRange},
        {"target 1", [](HabitDraft& d) { d.weeklyTarget = 1; }, std::nullopt},
        {"target 7", [](HabitDraft& d) { d.weeklyTarget = 7; }, std::nullopt},
        {"target 8", [](HabitDraft& d) { d.weeklyTarget = 8; }, Kind::targetOutOfRange},
        {"empty name wins over target 9",
         [](HabitDraft& d) {
             d.name.clear();
             d.weeklyTarget = 9;
         },
         Kind::nameEmpty},
        {"minimum of spaces", [](HabitDraft& d) { d.minimumText = QStringLiteral("   "); }, Kind::minimumEmpty},
        {"minimum 80", [](HabitDraft& d) { d.minimumText = QString(80, u'm'); }, std::nullopt},
        {"minimum 81", [](HabitDraft& d) { d.minimumText = QString(81, u'm'); }, Kind::minimumTooLong},
        {"keyword 30", [](HabitDraft& d) { d.calendarKeyword = QString(30, u'k'); }, std::nullopt},
        {"keyword 31", [](HabitDraft& d) { d.calendarKeyword = QString(31, u'k'); }, Kind::keywordTooLong},
        {"focus 0", [](HabitDraft& d) { d.focusMinutes = 0; }, Kind::focusOutOfRange},
        {"focus 1", [](HabitDraft& d) { d.focusMinutes = 1; }, std::nullopt},
        {"focus 600", [](HabitDraft& d) { d.focusMinutes = 600; }, std::nullopt},
        {"focus 601", [](HabitDraft& d) { d.focusMinutes = 601; }, Kind::focusOutOfRange},
        {"keyword before focus",
         [](HabitDraft& d) {
             d.calendarKeyword = QString(31, u'k');
             d.focusMinutes = -5;
         },
         Kind::keywordTooLong},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        HabitDraft draft = validDraft();
        c.change(draft);
        EXPECT_EQ(refusal(draft), c.expected);
    }
}

TEST(HabitDraftTest, ValidationTrimsACopyAndFillsInTheSymbol)
{
    // Each text field has blanks around it. Only the ends are trimmed, so "5 pages" keeps its
    // inner space, and a keyword of spaces becomes empty.
    const HabitDraft draft(QStringLiteral("  Read \n"), QStringLiteral(" book.closed "), 4,
                           QStringLiteral("\t5 pages "), QStringLiteral("   "), 25);
    const HabitDraft clean = draft.validated();
    EXPECT_EQ(clean, HabitDraft(QStringLiteral("Read"), QStringLiteral("book.closed"), 4, QStringLiteral("5 pages"),
                                QString(), 25));
    EXPECT_EQ(draft.name, "  Read \n"); // the caller keeps what the user typed

    HabitDraft blankSymbol = validDraft();
    blankSymbol.symbol = QStringLiteral("  ");
    // A blank symbol is replaced, not refused, unlike a blank name or minimum.
    EXPECT_EQ(blankSymbol.validated().symbol, "circle");
    // A draft that is already clean comes back unchanged, so validating twice does no harm.
    EXPECT_EQ(validDraft().validated(), validDraft());
}

TEST(HabitDraftTest, EveryCaseHasItsSentence)
{
    // The sentences name the first length that is refused: "under 41" goes with a limit of 40.
    const std::pair<Kind, const char*> cases[] = {
        {Kind::nameEmpty, "Give the habit a name."},
        {Kind::nameTooLong, "Keep the name under 41 characters."},
        {Kind::duplicateName, "You already have a habit with that name."},
        {Kind::targetOutOfRange, "The weekly target must be between 1 and 7 days."},
        {Kind::minimumEmpty, "Describe the minimum version for a bad day."},
        {Kind::minimumTooLong, "Keep the minimum under 81 characters."},
        {Kind::keywordTooLong, "Keep the keyword under 31 characters."},
        {Kind::focusOutOfRange, "Pick a focus length between 1 minute and 10 hours."},
        {Kind::atCap, "You can have at most 10 habits. Archive one to add another."},
        {Kind::notFound, "That habit no longer exists."},
        {Kind::notEditable, "Only today and yesterday can be changed."},
    };
    for (const auto& [kind, sentence] : cases) {
        const HabitEditError error(kind);
        EXPECT_EQ(error.message(), QString::fromUtf8(sentence));
        // The text from what() must be the UTF-8 form of the same sentence.
        EXPECT_STREQ(error.what(), sentence);
        EXPECT_EQ(error, HabitEditError(kind));
    }
    EXPECT_NE(HabitEditError(Kind::atCap), HabitEditError(Kind::notFound));
}

TEST(HabitDraftTest, DraftOfAHabitTurnsAnAbsentKeywordIntoEmptyText)
{
    Habit habit = test::habits::habit("Reading", 5, "2024-01-01 12:00", std::nullopt, 30);
    habit.minimumText = QStringLiteral("5 pages");
    // The habit's keyword is optional while the draft's is plain text, so an absent one must
    // compare equal to an empty string.
    EXPECT_EQ(HabitDraft(habit), HabitDraft(QStringLiteral("Reading"), QStringLiteral("circle"), 5,
                                            QStringLiteral("5 pages"), QString(), 30));
    habit.calendarKeyword = QStringLiteral("library");
    EXPECT_EQ(HabitDraft(habit).calendarKeyword, "library");
}

TEST(HabitDraftTest, SuggestionsAndFocusChoices)
{
    const QList<HabitDraft> expected{
        HabitDraft(QStringLiteral("Study / deep work"), QStringLiteral("book.closed"), 5,
                   QStringLiteral("10 min of focus"), QStringLiteral("study"), 25),
        HabitDraft(QStringLiteral("Exercise"), QStringLiteral("figure.run"), 3,
                   QStringLiteral("10 min walk or stretch"), QStringLiteral("gym")),
        HabitDraft(QStringLiteral("Reading"), QStringLiteral("text.book.closed"), 5, QStringLiteral("5 pages"),
                   QString()),
        HabitDraft(QStringLiteral("Sleep / wind-down"), QStringLiteral("moon.stars"), 6,
                   QStringLiteral("Phone away at your set time"), QString()),
    };
    EXPECT_EQ(HabitDraft::suggestions(), expected);
    // Equal addresses show that each call returns a reference to one lasting list, not a new copy.
    EXPECT_EQ(&HabitDraft::suggestions(), &HabitDraft::suggestions());
    // Suggestions must already be trimmed and within the limits, so that validation leaves them as
    // they are.
    for (const HabitDraft& suggestion : HabitDraft::suggestions())
        EXPECT_EQ(suggestion.validated(), suggestion);
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas of the array. All the choices lie within the allowed 1 to 600 minutes.
    EXPECT_EQ(HabitDraft::focusMinuteOptions, (std::array<qint64, 7>{15, 25, 30, 45, 60, 90, 120}));
}

} // namespace
} // namespace wren
