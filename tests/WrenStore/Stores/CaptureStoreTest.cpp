/*
 * Follows a captured text from the panel to the item made from it. capture() stores the text first
 * and then tries to make the item; if that second step fails the capture stays pending, with no
 * itemID, and processPendingCaptures() tries again later. The two rows point at each other through
 * the capture's itemID and the item's sourceID, and the tests check both ends. Pending captures
 * are seeded directly, and inserts are made to fail on purpose, to reach the states between the
 * two steps.
 */
#include "support/WrenTest.h"

#include "WrenStore/InMemoryStoreTest.h"
#include "WrenStore/Stores/StoreTables.h"

#include "WrenCore/DraftError.h"
#include "WrenCore/TextRules.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Records/RecordOps.h"

using namespace wren;

namespace {

constexpr double day = 86400;
// Thirty days of 86400 seconds, used to step just past the age at which deleted items are purged.
constexpr double retention = 2592000;

class CaptureStoreTest : public test::InMemoryStoreTest
{
protected:
    /// A capture as the panel would have stored it, still without an item.
    Capture pending(int number, const QString& text, Instant capturedAt,
                    std::optional<Item::Kind> kind = Item::Kind::task)
    {
        // The empty itemID is what makes the capture pending. It goes in through RecordOps because
        // m_db.capture() would try to make the item at once.
        const Capture capture{test::uuid(number), text, capturedAt, std::nullopt, kind};
        write([&capture](Database& db) { RecordOps::insert(db, capture); });
        return capture;
    }

    Capture storedCapture(const QUuid& id)
    {
        return read([&id](Database& db) { return RecordOps::fetchOne<Capture>(db, id); }).value();
    }

    // Reads the rows unfiltered, so items in Recently Deleted are included. Rowid order shows the
    // order in which items were made, which the processing tests rely on.
    QList<Item> items()
    {
        return read([](Database& db) { return Query<Item>().order("rowid ASC").fetchAll(db); });
    }

    QList<Capture> captures()
    {
        return read([](Database& db) { return Query<Capture>().order("rowid ASC").fetchAll(db); });
    }

    // Due days are midnights in this calendar, not in UTC: 6 March 00:00 in Berlin is 5 March
    // 23:00 UTC.
    const Calendar m_calendar = test::berlin();
    // Tuesday 3 March 2026, 14:05 in Berlin.
    const Instant m_now = test::when();
};

// From Tuesday 3 March, "by friday" means 6 March. The phrase leaves the item's title but stays in
// the capture, which keeps the full text apart from the outer spaces.
TEST_F(CaptureStoreTest, TrimmedTextIsStoredAndBecomesOneLinkedItemDueOnTheDayItNames)
{
    const std::optional<Item> item =
        m_db.capture(QStringLiteral("  essay draft by friday  "), Item::Kind::task, m_now, m_calendar);

    ASSERT_TRUE(item.has_value());
    const QList<Capture> stored = captures();
    ASSERT_EQ(stored.size(), 1);
    const Capture& capture = stored.first();
    EXPECT_EQ(capture.text, QStringLiteral("essay draft by friday"));
    EXPECT_EQ(capture.capturedAt, m_now);
    EXPECT_EQ(capture.kind, Item::Kind::task);
    EXPECT_EQ(capture.itemID, item->id);
    EXPECT_EQ(capture.id.version(), QUuid::Random);

    EXPECT_EQ(items(), QList<Item>{*item});
    EXPECT_EQ(item->title, QStringLiteral("essay draft"));
    EXPECT_EQ(item->dueAt, test::at(QStringLiteral("2026-03-06 00:00"), m_calendar));
    EXPECT_FALSE(item->dueHasTime);
    EXPECT_EQ(item->sourceID, QStringLiteral("capture/") + TextRules::uuidText(capture.id));
    // The prefix "capture/" is eight characters long, so mid(8) is the id alone, which has to be
    // in upper case.
    EXPECT_EQ(item->sourceID->mid(8), item->sourceID->mid(8).toUpper());
    EXPECT_EQ(item->createdAt, m_now);
    EXPECT_EQ(item->updatedAt, m_now);
    EXPECT_FALSE(item->completedAt || item->deletedAt || item->weight || item->location);
    EXPECT_EQ(item->id.version(), QUuid::Random);
}

TEST_F(CaptureStoreTest, BlankTextThrowsTitleEmptyAndStoresNothing)
{
    // Caught by hand because both the kind and the message are checked, which EXPECT_THROW can't
    // do.
    try {
        m_db.capture(QStringLiteral("  \n "), Item::Kind::task, m_now, m_calendar);
        FAIL() << "a blank capture was accepted";
    } catch (const DraftError& error) {
        EXPECT_EQ(error.kind(), DraftError::Kind::titleEmpty);
        EXPECT_EQ(error.message(), QStringLiteral("Give it a title."));
    }
    EXPECT_EQ(test::tablesOf(m_db), test::StoreTables{});
}

TEST_F(CaptureStoreTest, ACaptureThatCannotBeStoredThrowsAndStoresNothing)
{
    // The condition 1 is true for every row, so no capture can be inserted. Unlike a failed item,
    // this error reaches the caller, since nothing was kept that could be retried.
    test::failInserts(m_db, QStringLiteral("capture"), QStringLiteral("1"));
    EXPECT_THROW(m_db.capture(QStringLiteral("essay"), Item::Kind::task, m_now, m_calendar), DatabaseError);
    EXPECT_EQ(test::tablesOf(m_db), test::StoreTables{});
}

// Equal text is not treated as a duplicate: the sourceID is built from the capture's own id, so
// each capture leads to its own item.
TEST_F(CaptureStoreTest, TheSameTextTwiceGivesTwoCapturesAndTwoItems)
{
    const auto first = m_db.capture(QStringLiteral("read chapter 3"), Item::Kind::task, m_now, m_calendar);
    const auto second = m_db.capture(QStringLiteral("read chapter 3"), Item::Kind::task, m_now, m_calendar);

    ASSERT_TRUE(first && second);
    EXPECT_NE(first->id, second->id);
    EXPECT_NE(first->sourceID, second->sourceID);
    EXPECT_EQ(captures().size(), 2);
    EXPECT_EQ(items().size(), 2);
}

TEST_F(CaptureStoreTest, WhenItemCannotBeMadeTheCaptureStaysAndTheNextProcessingMakesIt)
{
    // Only the item insert fails here, so capture() returns no item instead of throwing, and the
    // text is kept.
    test::failInserts(m_db, QStringLiteral("item"), QStringLiteral("1"));
    const auto item = m_db.capture(QStringLiteral("essay draft by friday"), Item::Kind::assignment, m_now, m_calendar);

    EXPECT_FALSE(item.has_value());
    EXPECT_TRUE(items().isEmpty());
    const QList<Capture> stored = captures();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().itemID, std::nullopt);

    test::allowInserts(m_db);
    // Processing runs on Wednesday, yet the item is still due on Friday 6 March and still an
    // assignment, because the kind was stored with the capture.
    EXPECT_EQ(m_db.processPendingCaptures(m_now + day, m_calendar), 1);
    const QList<Item> made = items();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first().kind, Item::Kind::assignment);
    EXPECT_EQ(made.first().dueAt, test::at(QStringLiteral("2026-03-06 00:00"), m_calendar));
    EXPECT_EQ(storedCapture(stored.first().id).itemID, made.first().id);
}

// Captured on 3 March and processed on the 4th, "tomorrow" has to give 4 March; counted from the
// processing day it would give the 5th. The item's own dates are those of the processing.
TEST_F(CaptureStoreTest, APendingCaptureReadsRelativeDaysFromItsCaptureDayAndIsCreatedWhenProcessed)
{
    const Capture capture = pending(1, QStringLiteral("call advisor tomorrow"), m_now);
    const Instant later = m_now + day;

    EXPECT_EQ(m_db.processPendingCaptures(later, m_calendar), 1);

    const QList<Item> made = items();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first().dueAt, test::at(QStringLiteral("2026-03-04 00:00"), m_calendar));
    EXPECT_EQ(made.first().createdAt, later);
    EXPECT_EQ(made.first().updatedAt, later);
    EXPECT_EQ(made.first().sourceID, capture.sourceID());
    EXPECT_EQ(storedCapture(capture.id).itemID, made.first().id);
}

TEST_F(CaptureStoreTest, AnItemAlreadyMadeFromTheCaptureIsLinkedAndCountedNotMadeAgain)
{
    const Capture capture = pending(1, QStringLiteral("essay draft by friday"), m_now);
    // Carries the capture's sourceID but another title and kind, so a second item or an
    // overwritten one would show in the comparison below.
    const Item existing = m_db.addItem(
        ItemDraft(Item::Kind::exam, QStringLiteral("Made before"), {}, {}, {}, false, Item::Priority::normal, {}, {}),
        capture.sourceID(), m_now);

    // The count covers captures that got linked, so it is 1 although no item was made.
    EXPECT_EQ(m_db.processPendingCaptures(m_now + day, m_calendar), 1);

    EXPECT_EQ(items(), QList<Item>{existing});
    EXPECT_EQ(storedCapture(capture.id).itemID, existing.id);
}

TEST_F(CaptureStoreTest, PendingCapturesGoInOrderOfCaptureAndOneThatFailsStaysPending)
{
    // Inserted out of order: processing follows capturedAt, not the row order.
    const Capture third = pending(3, QStringLiteral("third"), m_now + 2);
    const Capture first = pending(1, QStringLiteral("first"), m_now);
    const Capture second = pending(2, QStringLiteral("second"), m_now + 1);
    // Only the item made from the second capture fails. It lies between the other two in capture
    // order, so the third being made shows that one failure doesn't stop the run.
    test::failInserts(m_db, QStringLiteral("item"), test::madeFrom(second));

    EXPECT_EQ(m_db.processPendingCaptures(m_now + day, m_calendar), 2);

    const QList<Item> made = items();
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0].title, QStringLiteral("first"));
    EXPECT_EQ(made[1].title, QStringLiteral("third"));
    EXPECT_EQ(storedCapture(first.id).itemID, made[0].id);
    EXPECT_EQ(storedCapture(third.id).itemID, made[1].id);
    // The failed capture equals the seeded one in every field, so it is still pending and the next
    // run can pick it up.
    EXPECT_EQ(storedCapture(second.id), second);

    test::allowInserts(m_db);
    EXPECT_EQ(m_db.processPendingCaptures(m_now + day, m_calendar), 1);
    EXPECT_EQ(items().size(), 3);
}

TEST_F(CaptureStoreTest, ACaptureWithoutKindBecomesATaskAndOneWithAKindKeepsIt)
{
    const Capture old = pending(1, QStringLiteral("from before kinds"), m_now, std::nullopt);
    const Capture exam = pending(2, QStringLiteral("midterm"), m_now + 1, Item::Kind::exam);

    // The run's time is one second before the exam was captured, and both are still processed: a
    // later capturedAt doesn't hold a capture back.
    EXPECT_EQ(m_db.processPendingCaptures(m_now, m_calendar), 2);

    const QList<Item> made = items();
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0].sourceID, old.sourceID());
    EXPECT_EQ(made[0].kind, Item::Kind::task);
    EXPECT_EQ(made[1].sourceID, exam.sourceID());
    EXPECT_EQ(made[1].kind, Item::Kind::exam);
}

// Deleting dates the item but keeps its row, so the link still has a target and the capture
// doesn't count as pending. Otherwise processing would make the deleted item again.
TEST_F(CaptureStoreTest, ACaptureWhoseItemIsInRecentlyDeletedStaysLinked)
{
    const auto item = m_db.capture(QStringLiteral("essay"), Item::Kind::task, m_now, m_calendar);
    ASSERT_TRUE(item.has_value());
    m_db.deleteItem(item->id, m_now + 10);

    EXPECT_EQ(m_db.processPendingCaptures(m_now + day, m_calendar), 0);

    EXPECT_EQ(captures().first().itemID, item->id);
    EXPECT_EQ(items().size(), 1);
}

// A capture linked at once never shows up as pending; one seeded without an item does, until
// processing links it.
TEST_F(CaptureStoreTest, APendingCaptureIsFoundUntilItsItemIsMade)
{
    EXPECT_FALSE(m_db.hasPendingCaptures());
    ASSERT_TRUE(m_db.capture(QStringLiteral("linked at once"), Item::Kind::task, m_now, m_calendar).has_value());
    EXPECT_FALSE(m_db.hasPendingCaptures());

    pending(2, QStringLiteral("still waiting"), m_now + 30);
    EXPECT_TRUE(m_db.hasPendingCaptures());
    EXPECT_EQ(m_db.processPendingCaptures(m_now + day, m_calendar), 1);
    EXPECT_FALSE(m_db.hasPendingCaptures());
}

// Left alone, the purge would only unlink the capture, and processing at the same start would bring the deleted
// task back a month after the student deleted it.
TEST_F(CaptureStoreTest, APurgedTaskDoesNotComeBackButACaptureWithoutItemStillBecomesOne)
{
    const auto deleted = m_db.capture(QStringLiteral("essay draft by friday"), Item::Kind::task, m_now, m_calendar);
    ASSERT_TRUE(deleted.has_value());
    const Instant deletedAt = m_now + 60;
    m_db.deleteItem(deleted->id, deletedAt);

    // A capture whose item could not be made (yet): pending before the purge and after it.
    const Capture waiting = pending(2, QStringLiteral("still waiting"), m_now + 30);
    // Keeps the waiting capture from becoming an item in the first run, so that run's count of 0
    // can only stand if the purged task isn't made again either.
    test::failInserts(m_db, QStringLiteral("item"), test::madeFrom(waiting));

    // One second past the retention, counted from the deletion and not from the capture.
    const Instant start = deletedAt + retention + 1;
    EXPECT_EQ(m_db.purgeOldDeletedItems(start), 1);
    // The purge removes the deleted item's capture together with the item, while the pending
    // capture stays untouched.
    EXPECT_EQ(captures(), QList<Capture>{waiting});
    EXPECT_EQ(m_db.processPendingCaptures(start, m_calendar), 0);
    EXPECT_TRUE(items().isEmpty());

    test::allowInserts(m_db);
    // With inserts allowed again the waiting capture gives the one item; a trace of the purged
    // task would make it two.
    EXPECT_EQ(m_db.processPendingCaptures(start, m_calendar), 1);
    const QList<Item> made = items();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first().sourceID, waiting.sourceID());
}

} // namespace
