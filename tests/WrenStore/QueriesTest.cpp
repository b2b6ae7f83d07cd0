/*
 * Checks the store's ready-made queries for what they include and in which order they return it.
 * Each test gets an empty in-memory database from its fixture, fills it in one or more write
 * blocks and compares the results of read blocks with literal lists. Timestamps are given as
 * offsets in seconds from one common moment, so the expected order can be worked out from the
 * numbers in the test. Where a query promises no order, the test sorts the result before
 * comparing.
 */
#include "support/WrenTest.h"
#include "WrenStore/InMemoryStoreTest.h"

#include "WrenStore/AppDatabase.h"
#include "WrenStore/Queries.h"
#include "WrenStore/Records/CalendarChoiceRecord.h"
#include "WrenStore/Records/CaptureRecord.h"
#include "WrenStore/Records/FocusSessionRecord.h"
#include "WrenStore/Records/HabitPromptAnswerRecord.h"
#include "WrenStore/Records/HabitRecord.h"
#include "WrenStore/Records/HabitTickRecord.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/ItemRecord.h"
#include "WrenStore/Records/RecordOps.h"
#include "WrenStore/Records/UnlockRecord.h"
#include "WrenStore/StoreRecords.h"

#include <algorithm>

using namespace wren;

namespace {

// Keeps the order of the list, so comparing titles also checks how the query sorted the items.
QStringList titles(const QList<Item>& items)
{
    QStringList list;
    for (const Item& item : items)
        list.append(item.title);
    return list;
}

QStringList names(const QList<ItemGroup>& groups)
{
    QStringList list;
    for (const ItemGroup& group : groups)
        list.append(group.name);
    return list;
}

// GoogleTest builds a new fixture for each test, so rows never carry over from one test to the
// next.
class QueriesTest : public test::InMemoryStoreTest
{
protected:

    /// Changes one item in place, as the store does.
    void change(const QUuid& id, const std::function<void(Item&)>& edit)
    {
        // Reading and updating share one write block, so no other write can come between them.
        // value() throws when no item has this id.
        write([&](Database& db) {
            Item item = RecordOps::fetchOne<Item>(db, id).value();
            edit(item);
            RecordOps::update(db, item);
        });
    }

};

TEST_F(QueriesTest, ActiveCoursesGoBySortOrderThenAgeAndArchivedOnesNewestArchiveFirst)
{
    // Courses 1 and 2 share sort order 1, so their age decides: 0 seconds comes before 60. They
    // are inserted the other way round, so insertion order would give the wrong result.
    write([](Database& db) {
        RecordOps::insert(db, test::group(1, QStringLiteral("Newer, same order"), 1, test::when(60)));
        // Brought back from the archive with its old sortOrder, which a newer course took meanwhile.
        RecordOps::insert(db, test::group(2, QStringLiteral("Older, same order"), 1, test::when(0)));
        // The youngest of the active courses, yet expected first: sort order 0 counts before age.
        RecordOps::insert(db, test::group(3, QStringLiteral("First"), 0, test::when(120)));
        // Of the archived courses this one has the lower sort order, 2 against 3, but the archive
        // date decides: 20 comes before 10.
        RecordOps::insert(db, test::group(4, QStringLiteral("Archived long ago"), 2, test::when(), test::when(10)));
        RecordOps::insert(db, test::group(5, QStringLiteral("Archived lately"), 3, test::when(), test::when(20)));
    });
    read([](Database& db) {
        EXPECT_EQ(names(Queries::activeGroups(db)),
                  QStringList({QStringLiteral("First"), QStringLiteral("Older, same order"),
                               QStringLiteral("Newer, same order")}));
        EXPECT_EQ(names(Queries::archivedGroups(db)),
                  QStringList({QStringLiteral("Archived lately"), QStringLiteral("Archived long ago")}));
    });
}

// Follows item 1 through done, deleted and restored, and checks all three lists each time, so an
// item that showed up in two lists or in none would be noticed.
TEST_F(QueriesTest, ADoneItemMovesToDeletedFirstAndBackToItsPlaceAmongTheDone)
{
    write([](Database& db) {
        for (int number = 1; number <= 4; ++number)
            RecordOps::insert(db, test::item(number, QStringLiteral("Item %1").arg(number)));
    });
    change(test::uuid(1), [](Item& item) { item.completedAt = test::when(100); });
    change(test::uuid(2), [](Item& item) { item.completedAt = test::when(200); });
    // Deleted without ever having been completed, so an item needs no completion date to be listed
    // as deleted.
    change(test::uuid(3), [](Item& item) { item.deletedAt = test::when(300); });
    const auto lists = [this] {
        // The three lists come from one read block and are compared as one tuple.
        return read([](Database& db) {
            QStringList open = titles(Queries::openItems(db));
            open.sort(); // no order of its own
            return std::tuple(open, titles(Queries::completedItems(db)), titles(Queries::deletedItems(db)));
        });
    };
    EXPECT_EQ(lists(), std::tuple(QStringList({QStringLiteral("Item 4")}),
                                  QStringList({QStringLiteral("Item 2"), QStringLiteral("Item 1")}),
                                  QStringList({QStringLiteral("Item 3")})));

    // Item 1 now has both dates, and the deletion wins: it leaves the done list and, at 400,
    // stands before item 3, deleted at 300.
    change(test::uuid(1), [](Item& item) { item.deletedAt = test::when(400); });
    EXPECT_EQ(lists(), std::tuple(QStringList({QStringLiteral("Item 4")}), QStringList({QStringLiteral("Item 2")}),
                                  QStringList({QStringLiteral("Item 1"), QStringLiteral("Item 3")})));

    // Clearing the deletion date is enough. The completion date of 100 was kept, so the item
    // returns behind item 2, completed at 200.
    change(test::uuid(1), [](Item& item) { item.deletedAt.reset(); });
    EXPECT_EQ(lists(), std::tuple(QStringList({QStringLiteral("Item 4")}),
                                  QStringList({QStringLiteral("Item 2"), QStringLiteral("Item 1")}),
                                  QStringList({QStringLiteral("Item 3")})));
}

TEST_F(QueriesTest, SessionsComeNewestFirstAndEqualStartsInTheOrderTheyWereStored)
{
    // Stored out of time order, as a history imported or restored may be; two pairs start at the same moment.
    const double startOffsets[] = {600, -3600, 600, 86400, -3600, 0};
    // Numbers the sessions 1 to 6 in the order of the offsets, so an id tells both the place in
    // storage and the start time.
    write([&](Database& db) {
        int number = 1;
        for (const double offset : startOffsets) {
            FocusSession stored = test::session(number++);
            stored.startedAt = test::when(offset);
            RecordOps::insert(db, stored);
        }
    });
    const QList<FocusSession> sessions = read([](Database& db) { return Queries::focusSessions(db); });
    QList<QUuid> ids;
    for (const FocusSession& session : sessions)
        ids.append(session.id);
    // Offset 86400 is session 4; 600 is shared by 1 and 3; 0 is 6; -3600 is shared by 2 and 5.
    // Within a pair the lower number was stored first.
    EXPECT_EQ(ids, (QList<QUuid>{test::uuid(4), test::uuid(1), test::uuid(3), test::uuid(6), test::uuid(2),
                                 test::uuid(5)}));
}

TEST_F(QueriesTest, AnyDataMeansACourseItemSessionOrHabitDeletedOnesIncluded)
{
    const auto hasAnyData = [this] { return read([](Database& db) { return Queries::hasAnyData(db); }); };
    // An unlock and a capture are stored, and still the answer must be no: neither kind of row
    // counts as data here.
    write([](Database& db) {
        RecordOps::insert(db, Unlock{QStringLiteral("welcome-bonus"), -100, test::when()});
        RecordOps::insert(db, Capture{test::uuid(9), QStringLiteral("essay"), test::when(), {}, {}});
    });
    EXPECT_FALSE(hasAnyData());
    EXPECT_TRUE(read([](Database& db) { return Queries::hasCaptures(db); }));

    struct Case
    {
        const char* name;
        std::function<void(Database&)> insert;
    };
    // One case for each kind of record that counts. Each gets a database of its own, so a table
    // that the query forgot could not hide behind a row in another.
    const Case cases[] = {
        {"course", [](Database& db) { RecordOps::insert(db, test::group(1, QStringLiteral("Algebra"))); }},
        {"item", [](Database& db) { RecordOps::insert(db, test::item(2, QStringLiteral("Essay"))); }},
        {"session", [](Database& db) { RecordOps::insert(db, test::session(3)); }},
        {"habit", [](Database& db) { RecordOps::insert(db, test::habit(4, QStringLiteral("Read"))); }},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        AppDatabase db = AppDatabase::inMemory();
        db.writer().write(one.insert);
        EXPECT_TRUE(db.writer().read([](Database& d) { return Queries::hasAnyData(d); }));
    }

    // Back in the fixture's database, which so far holds only rows that do not count. The deleted
    // item alone has to turn the answer to yes.
    write([](Database& db) {
        Item deleted = test::item(5, QStringLiteral("Gone"));
        deleted.deletedAt = test::when();
        RecordOps::insert(db, deleted);
    });
    EXPECT_TRUE(hasAnyData());
}

TEST_F(QueriesTest, WholeTableReadsGiveEveryRow)
{
    const QUuid habitID = test::uuid(1);
    // The habit goes in first, because the ticks and the prompt answer refer to it.
    write([&](Database& db) {
        RecordOps::insert(db, test::habit(1, QStringLiteral("Read")));
        RecordOps::insert(db, test::tick(habitID, QStringLiteral("2026-03-02")));
        RecordOps::insert(db, test::tick(habitID, QStringLiteral("2026-03-03")));
        RecordOps::insert(db, HabitPromptAnswer{habitID, QStringLiteral("2026-03-03")});
        RecordOps::insert(db, test::unlock(QStringLiteral("maple")));
        RecordOps::insert(db, CalendarChoice{QStringLiteral("a"), true, true, std::nullopt});
        RecordOps::insert(db, CalendarChoice{QStringLiteral("b"), false, false, std::nullopt});
    });
    read([&](Database& db) {
        QList<HabitTick> ticks = Queries::habitTicks(db);
        // Sorted here, so the comparison does not depend on the order in which the table gives its
        // rows.
        std::sort(ticks.begin(), ticks.end(), [](const auto& a, const auto& b) { return a.day < b.day; });
        EXPECT_EQ(ticks, QList<HabitTick>({test::tick(habitID, QStringLiteral("2026-03-02")),
                                           test::tick(habitID, QStringLiteral("2026-03-03"))}));
        EXPECT_EQ(Queries::habitPromptAnswers(db).size(), 1);
        EXPECT_EQ(Queries::unlocks(db), QList<Unlock>({test::unlock(QStringLiteral("maple"))}));
        QList<CalendarChoice> choices = Queries::calendarChoices(db);
        std::sort(choices.begin(), choices.end(),
                  [](const auto& a, const auto& b) { return a.calendarID < b.calendarID; });
        EXPECT_EQ(choices.size(), 2);
        EXPECT_EQ(choices.front().calendarID, QStringLiteral("a"));
        // No capture was stored in this test, which covers the negative answer of hasCaptures.
        EXPECT_FALSE(Queries::hasCaptures(db));
    });
}

} // namespace
