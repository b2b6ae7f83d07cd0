/*
 * Runs the item operations of m_db, the database object that the base fixture supplies, and
 * compares what they return with what can be read back. Refused operations go through one helper
 * that compares the store tables before and after, so a half-done write shows up as well as a
 * missing error. The tests pass times in as offsets in seconds from one instant, which lets the
 * retention limit be checked to the second without waiting.
 */
#include "support/WrenTest.h"

#include "WrenStore/InMemoryStoreTest.h"
#include "WrenStore/Stores/StoreTables.h"

#include "WrenCore/DraftError.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Records/RecordOps.h"

#include <functional>
#include <utility>
#include <vector>

using namespace wren;

namespace {

// 30 days of 86400 s. Written out here, so the limits tested below don't move along if the
// retention in AppDatabase changes.
constexpr double itemStoreTestRetention = 2592000;

class ItemStoreTest : public test::InMemoryStoreTest
{
protected:
    // Sets only kind and title; the other fields keep ItemDraft's defaults.
    static ItemDraft draft(const QString& title, Item::Kind kind = Item::Kind::task)
    {
        ItemDraft draft;
        draft.kind = kind;
        draft.title = title;
        return draft;
    }

    Item add(const QString& title, Instant createdAt) { return m_db.addItem(draft(title), std::nullopt, createdAt); }

    // Reads the row back, so a test sees what was written and not just what a call returned. The
    // row must exist, since value() is called without looking first.
    Item stored(const QUuid& id)
    {
        return read([&id](Database& db) { return RecordOps::fetchOne<Item>(db, id); }).value();
    }

    // Error can't be deduced from the lambdas passed in, so callers name it. An exception of
    // another type isn't caught here: it leaves the helper before the tables are compared, and
    // GoogleTest reports it. When nothing is thrown, ADD_FAILURE only records the failure and the
    // comparison still runs.
    template<class Error>
    void expectRefused(const std::function<void()>& operation, const std::function<void(const Error&)>& check = {})
    {
        const test::StoreTables before = test::tablesOf(m_db);
        try {
            operation();
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            // Calling an empty std::function would throw, and the default argument is one.
            if (check)
                check(error);
        }
        EXPECT_EQ(test::tablesOf(m_db), before);
    }

    void expectDraftError(DraftError::Kind kind, const std::function<void()>& operation)
    {
        expectRefused<DraftError>(operation, [kind](const DraftError& error) { EXPECT_EQ(error.kind(), kind); });
    }

    const Instant m_now = test::when();
};

TEST_F(ItemStoreTest, AddItemStoresTheCleanDraftAsANewOpenItem)
{
    // The group has to exist first: an unknown groupID is refused, as the next test shows.
    const ItemGroup course = m_db.addGroup(GroupDraft(QStringLiteral("Physics"), {}, std::nullopt), m_now);
    const ItemDraft exam(Item::Kind::exam, QStringLiteral(" Final "), QStringLiteral(" bring a calculator "), course.id,
                         m_now + 86400, true, Item::Priority::high, 40, QStringLiteral(" Hall B "));

    const Item added = m_db.addItem(exam, QStringLiteral("import/7"), m_now);

    EXPECT_EQ(added.id.version(), QUuid::Random);
    EXPECT_EQ(added.kind, Item::Kind::exam);
    EXPECT_EQ(added.title, QStringLiteral("Final"));
    EXPECT_EQ(added.notes, QStringLiteral("bring a calculator"));
    EXPECT_EQ(added.groupID, course.id);
    EXPECT_EQ(added.dueAt, m_now + 86400);
    EXPECT_TRUE(added.dueHasTime);
    EXPECT_EQ(added.priority, Item::Priority::high);
    EXPECT_EQ(added.weight, 40.0);
    EXPECT_EQ(added.location, QStringLiteral("Hall B"));
    EXPECT_EQ(added.sourceID, QStringLiteral("import/7"));
    EXPECT_EQ(added.createdAt, m_now);
    EXPECT_EQ(added.updatedAt, m_now);
    // Each optional converts to bool, so this holds only when both dates are empty.
    EXPECT_FALSE(added.completedAt || added.deletedAt);
    EXPECT_EQ(stored(added.id), added);

    // A location and a source that were not given must read back as no value; an empty string
    // would fail here.
    const Item plain = m_db.addItem(draft(QStringLiteral("Revise"), Item::Kind::exam), std::nullopt, m_now);
    EXPECT_EQ(stored(plain.id).location, std::nullopt);
    EXPECT_EQ(stored(plain.id).sourceID, std::nullopt);
}

TEST_F(ItemStoreTest, AddItemThatTheDatabaseRefusesChangesNothing)
{
    // This row takes the source import/1, so that the second refusal below comes from the repeated
    // source.
    m_db.addItem(draft(QStringLiteral("Imported")), QStringLiteral("import/1"), m_now);

    ItemDraft unknownCourse = draft(QStringLiteral("Lab"));
    // This test adds no group, so the id matches none.
    unknownCourse.groupID = test::uuid(9);
    expectRefused<DatabaseError>([&] { m_db.addItem(unknownCourse, std::nullopt, m_now); });
    expectRefused<DatabaseError>(
        [&] { m_db.addItem(draft(QStringLiteral("Again")), QStringLiteral("import/1"), m_now); });
    // The blank and the line break count as no title, which gives a DraftError and not the
    // DatabaseError of the two cases above.
    expectDraftError(DraftError::Kind::titleEmpty, [&] { m_db.addItem(draft(QStringLiteral(" \n")), {}, m_now); });
}

TEST_F(ItemStoreTest, EveryItemOperationOnAnUnknownIdIsNotFound)
{
    // With an item present, an operation that ignored its id would change a row and fail the table
    // comparison.
    add(QStringLiteral("Other"), m_now);
    const QUuid unknown = test::uuid(9);
    const std::vector<std::pair<const char*, std::function<void()>>> operations{
        {"updateItem", [&] { m_db.updateItem(unknown, draft(QStringLiteral("X")), m_now); }},
        {"setItemDone true", [&] { m_db.setItemDone(unknown, true, m_now); }},
        {"setItemDone false", [&] { m_db.setItemDone(unknown, false, m_now); }},
        {"deleteItem", [&] { m_db.deleteItem(unknown, m_now); }},
        {"restoreItem", [&] { m_db.restoreItem(unknown, m_now); }},
    };
    for (const auto& [name, operation] : operations) {
        // Puts the operation's name into failure messages, which would otherwise look alike for
        // all rows of the table.
        SCOPED_TRACE(name);
        expectDraftError(DraftError::Kind::notFound, operation);
    }
    // The draft is checked first.
    expectDraftError(DraftError::Kind::titleEmpty, [&] { m_db.updateItem(unknown, draft(QString()), m_now); });
}

TEST_F(ItemStoreTest, UpdateItemCopiesTheDraftWhateverTheStateAndKeepsIdentityAndOtherDates)
{
    const ItemGroup course = m_db.addGroup(GroupDraft(QStringLiteral("Physics"), {}, std::nullopt), m_now);
    const Item original = m_db.addItem(draft(QStringLiteral("Essay")), QStringLiteral("import/1"), m_now);
    // Done and deleted at once, so the edit has both dates to lose.
    m_db.setItemDone(original.id, true, m_now + 10);
    m_db.deleteItem(original.id, m_now + 20);

    // The location holds only blanks and is expected to be stored as no value.
    const ItemDraft edit(Item::Kind::exam, QStringLiteral("Midterm"), QStringLiteral("chapters 1-4"), course.id,
                         m_now + 86400, true, Item::Priority::high, 25, QStringLiteral("  "));
    m_db.updateItem(original.id, edit, m_now + 30);

    // Starting from the original leaves id, sourceID and createdAt as they were, so the comparison
    // also shows that the edit kept them.
    Item expected = original;
    expected.kind = Item::Kind::exam;
    expected.title = QStringLiteral("Midterm");
    expected.notes = QStringLiteral("chapters 1-4");
    expected.groupID = course.id;
    expected.dueAt = m_now + 86400;
    expected.dueHasTime = true;
    expected.priority = Item::Priority::high;
    expected.weight = 25;
    expected.location = std::nullopt;
    expected.completedAt = m_now + 10;
    expected.deletedAt = m_now + 20;
    expected.updatedAt = m_now + 30;
    EXPECT_EQ(stored(original.id), expected);

    // A refused edit must not leave even the new update date, m_now + 40, behind.
    ItemDraft unknownCourse = edit;
    unknownCourse.groupID = test::uuid(9);
    expectRefused<DatabaseError>([&] { m_db.updateItem(original.id, unknownCourse, m_now + 40); });
}

TEST_F(ItemStoreTest, DoneAgainRenewsTheCompletionAndNotDoneClearsIt)
{
    const Item item = add(QStringLiteral("Essay"), m_now);

    // The completion moves from +10 to +20: the second call is not ignored because the item is
    // already done.
    m_db.setItemDone(item.id, true, m_now + 10);
    m_db.setItemDone(item.id, true, m_now + 20);
    EXPECT_EQ(stored(item.id).completedAt, m_now + 20);
    EXPECT_EQ(stored(item.id).updatedAt, m_now + 20);

    m_db.setItemDone(item.id, false, m_now + 30);
    EXPECT_EQ(stored(item.id).completedAt, std::nullopt);
    EXPECT_EQ(stored(item.id).updatedAt, m_now + 30);
    EXPECT_EQ(stored(item.id).createdAt, m_now);
}

TEST_F(ItemStoreTest, ADoneItemDeletedAndRestoredComesBackDone)
{
    const Item item = add(QStringLiteral("Essay"), m_now);
    m_db.setItemDone(item.id, true, m_now + 10);

    m_db.deleteItem(item.id, m_now + 20);
    m_db.deleteItem(item.id, m_now + 30); // deleted again: the 30 days start over
    EXPECT_EQ(stored(item.id).deletedAt, m_now + 30);
    EXPECT_EQ(stored(item.id).updatedAt, m_now + 30);

    // Only the deletion is undone; the completion from +10 survives both deletes and the restore.
    m_db.restoreItem(item.id, m_now + 40);
    const Item restored = stored(item.id);
    EXPECT_EQ(restored.deletedAt, std::nullopt);
    EXPECT_EQ(restored.completedAt, m_now + 10);
    EXPECT_EQ(restored.updatedAt, m_now + 40);

    // Restoring what is not deleted only renews the update date.
    m_db.restoreItem(item.id, m_now + 50);
    Item expected = restored;
    expected.updatedAt = m_now + 50;
    EXPECT_EQ(stored(item.id), expected);
}

TEST_F(ItemStoreTest, PurgeRemovesOnlyItemsDeletedMoreThanThirtyDaysOfSecondsAgo)
{
    EXPECT_EQ(AppDatabase::deletedRetentionDays, 30);
    // Ten days past the limit, so deletions about 30 days before now still fall after m_now, when
    // the items were added.
    const Instant now = m_now + 40 * 86400.0;
    const Item tooOld = add(QStringLiteral("2,592,001 s"), m_now);
    const Item exactly = add(QStringLiteral("2,592,000 s"), m_now);
    const Item recent = add(QStringLiteral("2,591,999 s"), m_now);
    // The limit is strict: a deletion 2,592,001 s ago is removed, those 2,592,000 s and 2,591,999
    // s ago stay.
    m_db.deleteItem(tooOld.id, now - (itemStoreTestRetention + 1));
    m_db.deleteItem(exactly.id, now - itemStoreTestRetention);
    m_db.deleteItem(recent.id, now - (itemStoreTestRetention - 1));
    // Old, but never deleted.
    add(QStringLiteral("open"), m_now - 400 * 86400.0);
    m_db.setItemDone(add(QStringLiteral("done"), m_now - 400 * 86400.0).id, true, m_now - 300 * 86400.0);
    // The snapshot comes after the whole setup. tooOld was added first and tablesOf orders by
    // rowid, so removeFirst takes out the one row that the purge should remove.
    test::StoreTables expected = test::tablesOf(m_db);
    expected.items.removeFirst();

    EXPECT_EQ(m_db.purgeOldDeletedItems(now), 1);
    EXPECT_EQ(test::tablesOf(m_db), expected);
    EXPECT_EQ(m_db.purgeOldDeletedItems(now), 0);
}

// The launch skips the purge when this says there is nothing to remove, so both draw the line at the same second.
TEST_F(ItemStoreTest, TheLookUpBeforeThePurgeFindsExactlyWhatItWouldRemove)
{
    const Instant now = m_now + 40 * 86400.0;
    EXPECT_FALSE(m_db.hasItemsToPurge(now));
    const Item exactly = add(QStringLiteral("2,592,000 s"), m_now);
    m_db.deleteItem(exactly.id, now - itemStoreTestRetention);
    m_db.setItemDone(add(QStringLiteral("done long ago"), m_now - 400 * 86400.0).id, true, m_now - 300 * 86400.0);
    // Neither a deletion exactly at the limit nor an old completed item counts.
    EXPECT_FALSE(m_db.hasItemsToPurge(now));

    const Item tooOld = add(QStringLiteral("2,592,001 s"), m_now);
    // One second more is enough to turn the answer.
    m_db.deleteItem(tooOld.id, now - (itemStoreTestRetention + 1));
    EXPECT_TRUE(m_db.hasItemsToPurge(now));
    EXPECT_EQ(m_db.purgeOldDeletedItems(now), 1);
    EXPECT_FALSE(m_db.hasItemsToPurge(now));
}

TEST_F(ItemStoreTest, PurgeOfADatabaseWithoutDeletedItemsRemovesNothing)
{
    EXPECT_EQ(m_db.purgeOldDeletedItems(m_now), 0);
    // Age alone doesn't count: this item is 400 days old but was never deleted.
    add(QStringLiteral("open"), m_now - 400 * 86400.0);
    EXPECT_EQ(m_db.purgeOldDeletedItems(m_now), 0);
    EXPECT_EQ(test::tablesOf(m_db).items.size(), 1);
}

} // namespace
