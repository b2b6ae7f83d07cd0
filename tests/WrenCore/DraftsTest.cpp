/*
 * Pins down how GroupDraft and ItemDraft are validated and which message each DraftError kind
 * carries. validated() either returns a cleaned copy or throws a DraftError, and failureOf() turns
 * that outcome into an optional kind that tables can compare. The cases sit on both sides of each
 * limit and also fix which check wins when several fail. Further tests cover trimming, the fields
 * each item kind keeps, and building a draft from a stored course or item.
 */
#include "support/WrenTest.h"

#include "WrenCore/DraftError.h"
#include "WrenCore/GroupDraft.h"
#include "WrenCore/ItemDraft.h"
#include "WrenCore/ItemGroup.h"

#include <cmath>
#include <limits>

namespace wren {

// GoogleTest finds this printer by argument-dependent lookup, which searches wren but doesn't
// follow it into an unnamed namespace. It therefore has to stand before the unnamed namespace
// opens.
static void PrintTo(DraftError::Kind kind, std::ostream* os)
{
    *os << "DraftError::Kind(" << static_cast<int>(kind) << ')';
}

namespace {

using Kind = DraftError::Kind;

/// The kind `validated()` throws, or nothing when it passes.
template <class Draft> std::optional<Kind> failureOf(const Draft& draft)
{
    try {
        // The cleaned copy is dropped, since just the throw matters here. An exception of another
        // type isn't caught and fails the test that called this.
        draft.validated();
    } catch (const DraftError& error) {
        return error.kind();
    }
    return std::nullopt;
}

TEST(DraftError, everyCaseHasItsSentence)
{
    // The table is written by hand, so a new kind is covered only after a row is added for it. The
    // length messages name the limit plus one: a name may have 60 characters, and the sentence
    // says "under 61".
    const std::pair<Kind, const char*> rows[] = {
        {Kind::groupNameEmpty, "Give the course a name."},
        {Kind::groupNameTooLong, "Keep the name under 61 characters."},
        {Kind::groupCodeTooLong, "Keep the code under 21 characters."},
        {Kind::duplicateGroupName, "You already have a course with that name."},
        {Kind::badColor, "Pick one of the colours shown."},
        {Kind::titleEmpty, "Give it a title."},
        {Kind::titleTooLong, "Keep the title under 201 characters."},
        {Kind::weightOutOfRange, "The weight must be between 0 and 100%."},
        {Kind::notFound, "That no longer exists. The list has been refreshed."},
    };
    for (const auto& [kind, sentence] : rows) {
        SCOPED_TRACE(sentence);
        const DraftError error(kind);
        EXPECT_EQ(error.kind(), kind);
        EXPECT_EQ(error.message(), QString::fromUtf8(sentence));
        EXPECT_EQ(DraftError::messageFor(kind), QString::fromUtf8(sentence));
        // what() has to give the same sentence as UTF-8 bytes, matching the QString from
        // message().
        EXPECT_STREQ(error.what(), sentence);
    }
    EXPECT_EQ(DraftError(Kind::notFound), DraftError(Kind::notFound));
    EXPECT_NE(DraftError(Kind::notFound), DraftError(Kind::titleEmpty));
}

// The name becomes part of the test's name, so it must be unique in the suite and hold just
// letters, digits and underscores.
struct GroupCase
{
    const char* name;
    GroupDraft draft;
    std::optional<Kind> failure;
};

class GroupDraftValidation : public ::testing::TestWithParam<GroupCase>
{
};

TEST_P(GroupDraftValidation, throwsTheFirstFailingCheck)
{
    EXPECT_EQ(failureOf(GetParam().draft), GetParam().failure);
}

// Both strings sit exactly on their limit, so one more character makes the shortest value that
// fails.
const QString sixty = QStringLiteral("n").repeated(60);
const QString twenty = QStringLiteral("c").repeated(20);

// The "Beats" rows break more than one rule at once and so fix the order of the checks: name, then
// code, then colour. For example, emptyNameBeatsLongCode has an empty name, a code of 21
// characters and slot 99, and must report the name. Slots run from 0 to 15, and having no slot is
// valid too.
INSTANTIATE_TEST_SUITE_P(
    Drafts, GroupDraftValidation,
    ::testing::Values(
        GroupCase{"spacesAndTabsOnly", {QStringLiteral(" \t \u00A0"), {}, {}}, Kind::groupNameEmpty},
        GroupCase{"emptyNameBeatsLongCode", {{}, twenty + u'c', 99}, Kind::groupNameEmpty},
        GroupCase{"name60", {sixty, {}, {}}, std::nullopt},
        GroupCase{"name61", {sixty + u'n', {}, {}}, Kind::groupNameTooLong},
        GroupCase{"longNameBeatsLongCode", {sixty + u'n', twenty + u'c', {}}, Kind::groupNameTooLong},
        GroupCase{"code20", {QStringLiteral("Maths"), twenty, {}}, std::nullopt},
        GroupCase{"code21", {QStringLiteral("Maths"), twenty + u'c', {}}, Kind::groupCodeTooLong},
        GroupCase{"longCodeBeatsBadColour", {QStringLiteral("Maths"), twenty + u'c', 16}, Kind::groupCodeTooLong},
        GroupCase{"slot0", {QStringLiteral("Maths"), {}, 0}, std::nullopt},
        GroupCase{"slot15", {QStringLiteral("Maths"), {}, 15}, std::nullopt},
        GroupCase{"slot16", {QStringLiteral("Maths"), {}, 16}, Kind::badColor},
        GroupCase{"slotMinus1", {QStringLiteral("Maths"), {}, -1}, Kind::badColor},
        GroupCase{"noSlot", {QStringLiteral("Maths"), {}, std::nullopt}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroupDraft, validatedTrimsNameAndCodeAndKeepsTheSlot)
{
    // Two spaces, sixty letters, a newline and a tab make the 64 units checked below. The name
    // passes because its length is judged after trimming. The paragraph separator U+2029 is
    // trimmed like a space, while the space inside "MA 101" stays.
    const GroupDraft draft(QStringLiteral("  ") + sixty + QStringLiteral("\n\t"), QStringLiteral(" MA 101\u2029"), 3);
    EXPECT_EQ(draft.validated(), GroupDraft(sixty, QStringLiteral("MA 101"), 3));
    EXPECT_EQ(draft.name.size(), 64); // the draft itself is left alone
}

TEST(GroupDraft, tooLongNameNamesTheLimitPlusOne)
{
    try {
        GroupDraft(sixty + u'n', {}, {}).validated();
        // Reached just when validated() doesn't throw; without it the test would pass with nothing
        // checked.
        FAIL() << "no error";
    } catch (const DraftError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Keep the name under 61 characters."));
    }
}

TEST(GroupDraft, fromCourse)
{
    ItemGroup course;
    course.name = QStringLiteral("Statistics");
    course.colorSlot = 7;
    // A course whose code was never set gives a draft with an empty code.
    EXPECT_EQ(GroupDraft(course), GroupDraft(QStringLiteral("Statistics"), QString(), 7));
    course.code = QStringLiteral("ST 2");
    EXPECT_EQ(GroupDraft(course).code, QStringLiteral("ST 2"));
}

// Builds a draft with no notes, course or due date and with normal priority, so that a validation
// result depends on the kind, title, weight and location passed in.
ItemDraft itemDraft(Item::Kind kind, QString title, std::optional<double> weight = {}, QString location = {})
{
    return ItemDraft(kind, std::move(title), {}, std::nullopt, std::nullopt, false, Item::Priority::normal, weight,
                     std::move(location));
}

TEST(ItemDraft, titleLengthCountsUserPerceivedCharacters)
{
    const QString accented = QStringLiteral("e\u0301"); // e + combining acute: one character, two code units
    // Two hundred accented characters take 400 code units and still pass, so a check on
    // QString::size() would fail the third row. The last row shows that a title of nothing but
    // spaces and line breaks counts as empty.
    const struct
    {
        QString title;
        std::optional<Kind> failure;
    } rows[] = {
        {QStringLiteral("t").repeated(200), std::nullopt},
        {QStringLiteral("t").repeated(201), Kind::titleTooLong},
        {accented.repeated(200), std::nullopt},
        {accented.repeated(201), Kind::titleTooLong},
        {QStringLiteral("  \n\u2028 "), Kind::titleEmpty},
    };
    for (const auto& row : rows) {
        // The sizes 200, 201, 400, 402 and 5 differ, so the size alone tells which row failed.
        SCOPED_TRACE(row.title.size());
        EXPECT_EQ(failureOf(itemDraft(Item::Kind::task, row.title)), row.failure);
    }
}

TEST(ItemDraft, emptyTitleFailsEvenWithNotesAndBeforeTheWeight)
{
    // A weight of 150 would fail on its own, so this also proves that the title is checked first.
    // Notes don't make up for a missing title.
    ItemDraft draft = itemDraft(Item::Kind::exam, QStringLiteral(" "), 150);
    draft.notes = QStringLiteral("chapter 3");
    EXPECT_EQ(failureOf(draft), Kind::titleEmpty);
}

TEST(ItemDraft, weightIsCheckedAsGivenWhateverTheKind)
{
    // Each ordered comparison with NaN is false, so a test written as "below 0 or above 100" would
    // let it through. The check has to be one that NaN fails.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        Item::Kind kind;
        double weight;
        std::optional<Kind> failure;
    } rows[] = {
        {Item::Kind::exam, 0, std::nullopt},
        {Item::Kind::exam, 100, std::nullopt},
        {Item::Kind::exam, 100.5, Kind::weightOutOfRange},
        {Item::Kind::exam, -0.5, Kind::weightOutOfRange},
        {Item::Kind::exam, nan, Kind::weightOutOfRange},
        {Item::Kind::assignment, std::numeric_limits<double>::infinity(), Kind::weightOutOfRange},
        // A valid task keeps no weight, yet a bad one still fails.
        {Item::Kind::task, 150, Kind::weightOutOfRange},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.weight);
        EXPECT_EQ(failureOf(itemDraft(row.kind, QStringLiteral("Midterm"), row.weight)), row.failure);
    }
}

TEST(ItemDraft, eachKindKeepsOnlyItsFields)
{
    // Each row holds what must remain of a weight of 25 and the location " Hall B ". A task loses
    // both, an assignment keeps the weight, and an exam keeps the weight and the trimmed location.
    const struct
    {
        Item::Kind kind;
        std::optional<double> weight;
        QString location;
    } rows[] = {
        {Item::Kind::task, std::nullopt, QString()},
        {Item::Kind::assignment, 25.0, QString()},
        {Item::Kind::exam, 25.0, QStringLiteral("Hall B")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        const ItemDraft clean =
            itemDraft(row.kind, QStringLiteral("Work"), 25.0, QStringLiteral(" Hall B ")).validated();
        EXPECT_EQ(clean.weight, row.weight);
        EXPECT_EQ(clean.location, row.location);
    }
}

TEST(ItemDraft, dueTimeFlagNeedsADueDate)
{
    ItemDraft draft = itemDraft(Item::Kind::task, QStringLiteral("Read"));
    draft.dueHasTime = true;
    // Without a due date the flag is cleared in the returned copy rather than reported as an
    // error. The draft keeps its own flag, which is why setting dueAt is enough to make the next
    // check true.
    EXPECT_FALSE(draft.validated().dueHasTime);
    draft.dueAt = test::utc(QStringLiteral("2025-03-12 10:00"));
    EXPECT_TRUE(draft.validated().dueHasTime);
}

TEST(ItemDraft, validatedTrimsTextsAndPassesTheRestUnchanged)
{
    const QUuid course = QUuid::createUuid();
    // An exam is used because it keeps both weight and location, so no field is dropped on the
    // way. In the notes the outer blank lines and spaces go, while the blank line after "Bring:"
    // stays.
    const ItemDraft draft(Item::Kind::exam, QStringLiteral("\t Final exam \n"),
                          QStringLiteral("\n\n  Bring:\n\n- calculator\n \n"), course,
                          test::utc(QStringLiteral("2025-06-02 09:00")), true, Item::Priority::high, 40.0,
                          QStringLiteral(" Room 1 "));
    const ItemDraft clean = draft.validated();
    EXPECT_EQ(clean, ItemDraft(Item::Kind::exam, QStringLiteral("Final exam"), QStringLiteral("Bring:\n\n- calculator"),
                               course, test::utc(QStringLiteral("2025-06-02 09:00")), true, Item::Priority::high, 40.0,
                               QStringLiteral("Room 1")));
    EXPECT_EQ(draft.title, QStringLiteral("\t Final exam \n")); // the draft itself is left alone
}

TEST(ItemDraft, fromItem)
{
    Item item;
    item.kind = Item::Kind::assignment;
    item.title = QStringLiteral("Essay");
    item.notes = QStringLiteral("2000 words");
    item.groupID = QUuid::createUuid();
    item.dueAt = test::utc(QStringLiteral("2025-03-20 12:00"));
    item.dueHasTime = true;
    item.priority = Item::Priority::high;
    item.weight = 30.0;
    EXPECT_EQ(ItemDraft(item), ItemDraft(Item::Kind::assignment, QStringLiteral("Essay"), QStringLiteral("2000 words"),
                                         item.groupID, item.dueAt, true, Item::Priority::high, 30.0, QString()));
    item.location = QStringLiteral("Library");
    // The item is an assignment, yet its location is copied. Building a draft doesn't filter
    // fields by kind; validated() does that.
    EXPECT_EQ(ItemDraft(item).location, QStringLiteral("Library"));
}

} // namespace
} // namespace wren
