/*
 * Checks the rules for adding, updating and archiving courses. Most tests seed rows directly,
 * which allows archived courses and chosen slots or sort orders, then call the store and compare
 * the stored record. Refusals go through one helper that checks the error kind and that the tables
 * didn't change. Sort order, colour slot and name clashes run as parameter tables in which
 * archived courses mostly don't count.
 */
#include "support/WrenTest.h"

#include "WrenStore/InMemoryStoreTest.h"
#include "WrenStore/Stores/StoreTables.h"

#include "WrenCore/DraftError.h"
#include "WrenStore/Records/RecordOps.h"

#include <functional>
#include <vector>

using namespace wren;

namespace {

class CourseStoreTest : public test::InMemoryStoreTest
{
protected:
    /// A course stored as it stands, bypassing the store's rules.
    ItemGroup seed(int number, const QString& name, qint64 colorSlot = 0, qint64 sortOrder = 0, bool archived = false)
    {
        // Dated an hour before m_now, so a course added in the test can be told apart by its
        // creation time. The slot is set afterwards because test::group derives its own from the
        // number.
        ItemGroup group = test::group(number, name, sortOrder, m_now - 3600);
        group.colorSlot = colorSlot;
        if (archived)
            group.archivedAt = m_now - 60;
        write([&group](Database& db) { RecordOps::insert(db, group); });
        return group;
    }

    ItemGroup stored(const QUuid& id)
    {
        return read([&id](Database& db) { return RecordOps::fetchOne<ItemGroup>(db, id); }).value();
    }

    /// Runs `operation`, expects it to throw `kind`, and the tables to be as they were.
    void expectRefused(DraftError::Kind kind, const std::function<void()>& operation)
    {
        // Compares all the tables in the snapshot, so a call that writes something and then throws
        // still fails the test.
        const test::StoreTables before = test::tablesOf(m_db);
        try {
            operation();
            // ADD_FAILURE doesn't leave the function as FAIL would, so the tables are compared
            // even when the call was accepted. An exception of another type isn't caught here and
            // fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const DraftError& error) {
            EXPECT_EQ(error.kind(), kind) << error.message().toStdString();
        }
        EXPECT_EQ(test::tablesOf(m_db), before);
    }

    // Without a slot, adding a course picks one and updating leaves the stored one alone.
    static GroupDraft draft(const QString& name, const QString& code = {},
                            std::optional<qint64> colorSlot = std::nullopt)
    {
        return GroupDraft(name, code, colorSlot);
    }

    const Instant m_now = test::when();
};

TEST_F(CourseStoreTest, AddGroupStoresTheTrimmedCourseAndReturnsItAsStored)
{
    const ItemGroup added =
        m_db.addGroup(draft(QStringLiteral("  Linear Algebra "), QStringLiteral(" MATH 201 ")), m_now);

    EXPECT_EQ(added.name, QStringLiteral("Linear Algebra"));
    EXPECT_EQ(added.code, QStringLiteral("MATH 201"));
    EXPECT_EQ(added.createdAt, m_now);
    EXPECT_EQ(added.archivedAt, std::nullopt);
    EXPECT_EQ(added.id.version(), QUuid::Random);
    // The returned record has to equal the row read back, so callers can use it without fetching
    // it again.
    EXPECT_EQ(stored(added.id), added);
}

struct SortOrderCase
{
    // Becomes the end of the test's name, which GoogleTest limits to letters, digits and
    // underscores and which must be unique in its suite.
    const char* name;
    std::vector<std::pair<qint64, bool>> existing; // sortOrder, archived
    qint64 expected;
};

// The shared fixture already derives from the GoogleTest base, so the parameter comes in through
// WithParamInterface and not TestWithParam, which would bring in that base a second time.
class AddGroupSortOrder : public CourseStoreTest, public ::testing::WithParamInterface<SortOrderCase>
{
};

TEST_P(AddGroupSortOrder, ComesAfterTheLargestActiveSortOrder)
{
    int number = 1;
    for (const auto& [sortOrder, archived] : GetParam().existing) {
        // Numbered names keep the seeded courses distinct from each other and from "New", so no
        // name clash gets in the way.
        seed(number, QStringLiteral("Course %1").arg(number), 0, sortOrder, archived);
        ++number;
    }
    EXPECT_EQ(m_db.addGroup(draft(QStringLiteral("New")), m_now).sortOrder, GetParam().expected);
}

// Active orders 0, 1 and 4 give 4 + 1 = 5 and the archived 9 is passed over. With no active course
// the order starts at 0, even beside archived ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddGroupSortOrder,
    ::testing::Values(SortOrderCase{"FirstCourse", {}, 0},
                      SortOrderCase{"AfterLargestActive", {{0, false}, {1, false}, {4, false}, {9, true}}, 5},
                      SortOrderCase{"ArchivedNeverCount", {{3, true}, {7, true}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ColorCase
{
    const char* name;
    std::vector<std::pair<qint64, bool>> existing; // colorSlot, archived
    // Empty lets the store choose; a value is taken as it is.
    std::optional<qint64> drafted;
    qint64 expected;
};

class AddGroupColor : public CourseStoreTest, public ::testing::WithParamInterface<ColorCase>
{
};

TEST_P(AddGroupColor, TakesTheDraftsSlotOrTheLeastUsedAmongActiveCourses)
{
    int number = 1;
    for (const auto& [slot, archived] : GetParam().existing) {
        seed(number, QStringLiteral("Course %1").arg(number), slot, number, archived);
        ++number;
    }
    EXPECT_EQ(m_db.addGroup(draft(QStringLiteral("New"), {}, GetParam().drafted), m_now).colorSlot,
              GetParam().expected);
}

// With slots 0 and 1 in use the lowest unused slot, 2, is taken, also when an archived course
// holds it. With no active course every slot is equally free and 0 wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddGroupColor,
    ::testing::Values(ColorCase{"NoActiveCourse", {}, std::nullopt, 0},
                      ColorCase{"SlotsZeroAndOneUsed", {{0, false}, {1, false}}, std::nullopt, 2},
                      ColorCase{"ArchivedSlotsFree", {{0, false}, {1, false}, {2, true}}, std::nullopt, 2},
                      ColorCase{"DraftedSlot", {{0, false}}, 7, 7}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase
{
    const char* name;
    QString existing;
    bool existingArchived;
    QString candidate;
    bool clashes;
};

class AddGroupName : public CourseStoreTest, public ::testing::WithParamInterface<NameCase>
{
};

// The clash branch also checks that nothing was written; the other one counts two courses, the
// archived one included.
TEST_P(AddGroupName, ClashesOnlyWithActiveCoursesIgnoringCaseAndAccents)
{
    seed(1, GetParam().existing, 0, 0, GetParam().existingArchived);
    if (GetParam().clashes) {
        expectRefused(DraftError::Kind::duplicateGroupName, [&] { m_db.addGroup(draft(GetParam().candidate), m_now); });
    } else {
        EXPECT_NO_THROW(m_db.addGroup(draft(GetParam().candidate), m_now));
        EXPECT_EQ(test::tablesOf(m_db).groups.size(), 2);
    }
}

// The candidate is trimmed before the comparison, as the trailing line break shows. "Café" is
// written once with a single é and once as e plus a combining accent, and both count as the same
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddGroupName,
    ::testing::Values(
        NameCase{"AccentAndCase", QStringLiteral("ECONOMIE"), false, QStringLiteral("Économie"), true},
        NameCase{"TrimmedFirst", QStringLiteral("Linear Algebra"), false, QStringLiteral(" linear algebra\n"), true},
        NameCase{"CanonicallyEquivalent", QStringLiteral("Caf\u00e9"), false, QStringLiteral("Cafe\u0301"), true},
        NameCase{"BesideArchived", QStringLiteral("ECONOMIE"), true, QStringLiteral("Économie"), false},
        NameCase{"OtherName", QStringLiteral("Economics"), false, QStringLiteral("Economy"), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CourseStoreTest, DuplicateNameSaysSo)
{
    seed(1, QStringLiteral("Physics"));
    try {
        m_db.addGroup(draft(QStringLiteral("physics")), m_now);
        FAIL() << "accepted";
    } catch (const DraftError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("You already have a course with that name."));
    }
}

// Blank codes become absent on both paths, adding and updating. The real code stored in between
// shows that the second blank clears a value and doesn't just leave an empty one alone.
TEST_F(CourseStoreTest, CodeOfSpacesIsStoredAsAbsent)
{
    const ItemGroup added = m_db.addGroup(draft(QStringLiteral("Physics"), QStringLiteral("   ")), m_now);
    EXPECT_EQ(stored(added.id).code, std::nullopt);

    m_db.updateGroup(added.id, draft(QStringLiteral("Physics"), QStringLiteral(" PHY 1 ")));
    EXPECT_EQ(stored(added.id).code, QStringLiteral("PHY 1"));
    m_db.updateGroup(added.id, draft(QStringLiteral("Physics"), QStringLiteral(" \t ")));
    EXPECT_EQ(stored(added.id).code, std::nullopt);
}

TEST_F(CourseStoreTest, UpdateGroupWritesNameCodeAndANamedSlotOnly)
{
    // Slot 5 and sort order 3 differ from the defaults, so an update that reset either of them
    // would show in the whole-record comparison.
    const ItemGroup physics = seed(1, QStringLiteral("Physics"), 5, 3);

    m_db.updateGroup(physics.id, draft(QStringLiteral("PHYSICS"), QStringLiteral("PHY")));
    ItemGroup expected = physics;
    expected.name = QStringLiteral("PHYSICS"); // its own name in another case is no clash
    expected.code = QStringLiteral("PHY");
    EXPECT_EQ(stored(physics.id), expected);

    m_db.updateGroup(physics.id, draft(QStringLiteral("PHYSICS"), QStringLiteral("PHY"), 11));
    expected.colorSlot = 11;
    EXPECT_EQ(stored(physics.id), expected);
}

TEST_F(CourseStoreTest, AnActiveCourseCannotTakeAnotherActiveCoursesName)
{
    seed(1, QStringLiteral("Économie"));
    // Only accents and case separate the two names; the refused rename has to leave "History" as
    // it was.
    const ItemGroup other = seed(2, QStringLiteral("History"));
    expectRefused(DraftError::Kind::duplicateGroupName,
                  [&] { m_db.updateGroup(other.id, draft(QStringLiteral("economie"))); });
}

TEST_F(CourseStoreTest, AnArchivedCourseMayTakeAnActiveNameButCannotBeUnarchivedWithIt)
{
    seed(1, QStringLiteral("ECONOMIE"));
    const ItemGroup archived = seed(2, QStringLiteral("History"), 0, 0, true);

    // Names only have to be unique among active courses, so the rename is accepted and the clash
    // comes up when the course would become active again. Without a check at that point, two
    // active courses could share a name.
    m_db.updateGroup(archived.id, draft(QStringLiteral("Économie")));
    EXPECT_EQ(stored(archived.id).name, QStringLiteral("Économie"));

    expectRefused(DraftError::Kind::duplicateGroupName, [&] { m_db.setGroupArchived(archived.id, false, m_now); });
    EXPECT_TRUE(stored(archived.id).archivedAt.has_value());
}

TEST_F(CourseStoreTest, TheDraftIsCheckedBeforeTheCourseIsLookedUp)
{
    // Both things are wrong here, a blank name and an unknown id; the error has to be the one
    // about the name.
    expectRefused(DraftError::Kind::groupNameEmpty,
                  [&] { m_db.updateGroup(test::uuid(9), draft(QStringLiteral(" "))); });
}

TEST_F(CourseStoreTest, UnknownCourseIsNotFound)
{
    seed(1, QStringLiteral("Physics"));
    // "X" is a valid name that clashes with nothing, which leaves the unknown id as the only
    // reason to refuse.
    expectRefused(DraftError::Kind::notFound, [&] { m_db.updateGroup(test::uuid(9), draft(QStringLiteral("X"))); });
    expectRefused(DraftError::Kind::notFound, [&] { m_db.setGroupArchived(test::uuid(9), true, m_now); });
    expectRefused(DraftError::Kind::notFound, [&] { m_db.setGroupArchived(test::uuid(9), false, m_now); });
}

TEST_F(CourseStoreTest, ArchivingDatesTheCourseKeepsItsPlaceAndLeavesItsItemsAsTheyAre)
{
    const ItemGroup physics = seed(1, QStringLiteral("Physics"), 4, 6);
    m_db.addItem(ItemDraft(Item::Kind::task, QStringLiteral("Lab report"), {}, physics.id, {}, false,
                           Item::Priority::normal, {}, {}),
                 std::nullopt, m_now);
    const QList<Item> itemsBefore = test::tablesOf(m_db).items;

    // The time passed in is stored as the archive date, and a second call replaces it: m_now + 10
    // becomes m_now + 20.
    m_db.setGroupArchived(physics.id, true, m_now + 10);
    EXPECT_EQ(stored(physics.id).archivedAt, m_now + 10);
    m_db.setGroupArchived(physics.id, true, m_now + 20); // archived again: the new date
    EXPECT_EQ(stored(physics.id).archivedAt, m_now + 20);
    EXPECT_EQ(test::tablesOf(m_db).items, itemsBefore);
    EXPECT_EQ(test::tablesOf(m_db).items.first().groupID, physics.id);

    m_db.setGroupArchived(physics.id, false, m_now + 30);
    // Equal to the seeded record in full, so the archive date is gone while slot 4 and sort order
    // 6 survived the round trip.
    EXPECT_EQ(stored(physics.id), physics);
}

} // namespace
