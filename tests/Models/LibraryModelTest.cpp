/*
 * Exercises the library model on a temporary database: error reporting, capture and saves, and the
 * undo offers that follow completing, deleting or archiving. Writes take effect in the database at
 * once, while the model's lists catch up through watches, so the helpers wait for a list to show a
 * change before a test goes on. Undo offers run on the fake scheduler and expire 8000 ms after the
 * action, so time passes in these tests just when they advance it. Captures and saves hand their
 * failures back to the caller, whereas the other actions put them in the model's error message.
 */
#include "support/WrenTest.h"

#include "Models/AppEnvironment.h"
#include "Models/LibraryModel.h"
#include "Models/QueryWatch.h"
#include "WrenCore/DraftError.h"
#include "WrenCore/FileError.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenStore/Queries.h"
#include "support/EventLoop.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <memory>

using namespace wren;
using test::waitUntil;

namespace {

bool contains(const QList<Item>& items, QUuid id)
{
    return std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
}

bool contains(const QList<ItemGroup>& groups, QUuid id)
{
    return std::any_of(groups.begin(), groups.end(), [&](const ItemGroup& group) { return group.id == id; });
}

// Keeps the order of the list, so comparing the result checks sorting as well as membership.
QList<QUuid> ids(const QList<Item>& items)
{
    QList<QUuid> result;
    for (const Item& item : items)
        result.append(item.id);
    return result;
}

/// A model over a database in a temporary folder, with a fake clock and scheduler and Berlin's calendar.
class LibraryModelTest : public ::testing::Test
{
protected:
    LibraryModelTest()
        : m_database(AppDatabase::open(m_dir.filePath(QStringLiteral("Wrenfold.sqlite")),
                                       m_dir.filePath(QStringLiteral("Backups")), m_clock.now(), test::berlin())),
          m_environment(m_clock, m_scheduler, m_defaults)
    {
        // Both calendars are fixed before the model is built, so results do not depend on the time
        // zone of the machine running the tests.
        m_environment.currentCalendar = [] { return test::berlin(); };
        m_environment.habitCalendar = [] { return test::berlin(); };
        m_model = std::make_unique<LibraryModel>(m_database, m_environment);
    }

    // Writes straight to the database and waits for the model's watch to deliver the item. The
    // check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    Item addItem(const QString& title)
    {
        ItemDraft draft;
        draft.title = title;
        const Item item = m_database.addItem(draft, std::nullopt, m_clock.now());
        EXPECT_TRUE(waitUntil([&] { return contains(m_model->openItems(), item.id); }));
        return item;
    }

    // The name must not clash with an active course, in any mix of case or accents, or the store
    // refuses it.
    ItemGroup addGroup(const QString& name)
    {
        const ItemGroup group = m_database.addGroup(GroupDraft(name, {}, std::nullopt), m_clock.now());
        EXPECT_TRUE(waitUntil([&] { return contains(m_model->activeGroups(), group.id); }));
        return group;
    }

    /// Ticks the item done and waits until the completed list holds it.
    void complete(const Item& item)
    {
        m_model->toggleDone(item);
        // Both lists are checked, since the item has to have left the open list as well as reached
        // the completed one. A failure here returns from the helper, not from the test.
        ASSERT_TRUE(waitUntil([&] {
            return contains(m_model->completedItems(), item.id) && !contains(m_model->openItems(), item.id);
        }));
    }

    // The copy addItem returned dates from when the item was open. This one carries the completed
    // state, for tests that untick the item through toggleDone.
    Item completedCopy(const Item& item)
    {
        for (const Item& done : m_model->completedItems()) {
            if (done.id == item.id)
                return done;
        }
        // Records a failure without stopping, then falls back to the old copy so that there is
        // something to return.
        ADD_FAILURE() << "not completed";
        return item;
    }

    // The order of these members matters. The database is opened with the folder and the clock, so
    // they come first; destruction runs backwards, so the model goes before the environment and
    // database it uses, and the folder is removed last.
    QTemporaryDir m_dir;
    test::FakeClock m_clock;
    test::FakeScheduler m_scheduler;
    UserDefaults m_defaults;
    AppDatabase m_database;
    AppEnvironment m_environment;
    std::unique_ptr<LibraryModel> m_model;
};

// --- Errors ---

struct ErrorCountCase
{
    // With ten errors kept, firstKept is written - 9.
    int written;
    int firstKept;
};

class RecentErrorsTest : public LibraryModelTest, public ::testing::WithParamInterface<ErrorCountCase>
{
};

TEST_P(RecentErrorsTest, KeepsTheLastTenInOrder)
{
    const auto [written, firstKept] = GetParam();
    for (int i = 1; i <= written; ++i)
        m_model->setErrorMessage(QStringLiteral("Error %1").arg(i));
    QStringList expected;
    for (int i = firstKept; i <= written; ++i)
        expected.append(QStringLiteral("Error %1").arg(i));
    EXPECT_EQ(m_model->recentErrors(), expected);
    // The current message is the newest one, whatever has dropped out of the list.
    EXPECT_EQ(m_model->errorMessage(), QStringLiteral("Error %1").arg(written));
}

// 11 is the smallest count that pushes an error out, leaving 2 to 11. 25 pushes out fifteen,
// leaving 16 to 25.
INSTANTIATE_TEST_SUITE_P(Counts, RecentErrorsTest, ::testing::Values(ErrorCountCase{11, 2}, ErrorCountCase{25, 16}));

TEST_F(LibraryModelTest, RepeatedErrorIsRecordedTwiceButNotifiesOnce)
{
    QSignalSpy spy(m_model.get(), &LibraryModel::errorMessageChanged);
    m_model->setErrorMessage(QStringLiteral("Disk full."));
    m_model->setErrorMessage(QStringLiteral("Disk full."));
    // The signal follows a change of text, while the list records every report, so the second
    // identical error adds an entry without a signal.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(m_model->recentErrors(), QStringList({QStringLiteral("Disk full."), QStringLiteral("Disk full.")}));

    // Clearing the message is a change and signals again, but it adds nothing to the recent errors
    // and removes nothing from them.
    m_model->setErrorMessage(std::nullopt);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(m_model->errorMessage(), std::nullopt);
    EXPECT_EQ(m_model->recentErrors().size(), 2);
}

TEST_F(LibraryModelTest, FailedObservationReportsOnceAndKeepsTheLastValue)
{
    QObject owner;
    QList<QList<ItemGroup>> delivered;
    int runs = 0;
    // Declared after the locals its lambdas refer to, so it is destroyed before them.
    const QueryWatch watch = QueryWatch::start<QList<ItemGroup>, QObject>(
        m_database, &owner,
        [&runs](Database& database) {
            // The first run delivers the starting value. The second, set off by the next write to
            // the groups, fails.
            if (++runs >= 2)
                throw UserError(QStringLiteral("The disk went away."));
            return Queries::activeGroups(database);
        },
        [&delivered](QObject&, QList<ItemGroup> value) { delivered.append(value); },
        QueryWatch::FailureReport{QStringLiteral("updates from your data"), m_model.get()});
    // The first delivery must be in before any group is written; otherwise the runs could not be
    // told apart and the counts below would mean nothing.
    ASSERT_TRUE(waitUntil([&] { return delivered.size() == 1; }));

    const ItemGroup group = addGroup(QStringLiteral("Physics")); // the model's own watch sees it; ours fails
    ASSERT_TRUE(waitUntil([&] { return m_model->errorMessage().has_value(); }));
    // Gives the failed watch another change to react to. That runs stays at 2 shows it has stopped
    // for good instead of failing, and reporting, once more.
    addGroup(QStringLiteral("Biology"));

    // Joins the label from the FailureReport with the text of the thrown error.
    EXPECT_EQ(m_model->errorMessage(),
              QStringLiteral("Wrenfold stopped receiving updates from your data: The disk went away."));
    EXPECT_EQ(m_model->recentErrors().size(), 1);
    EXPECT_EQ(delivered.size(), 1);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(contains(m_model->activeGroups(), group.id)); // the other watches go on
}

// --- Capture and saves ---

TEST_F(LibraryModelTest, CaptureOfBlankTextFailsWithTheWholeSentence)
{
    // Spaces and a line break alone count as no title.
    const LibraryModel::CaptureResult result = m_model->capture(QStringLiteral("  \n "), Item::Kind::task);
    EXPECT_EQ(result.item, std::nullopt);
    ASSERT_TRUE(result.failure.has_value());
    // The store's sentence, "Give it a title.", is wrapped between "Not saved:" and the assurance
    // that the text is kept.
    EXPECT_EQ(result.failure->message, QStringLiteral("Not saved: Give it a title. Your text is still here."));
    // The capture's caller shows the failure itself, so the shared message stays empty and the
    // error does not appear twice.
    EXPECT_EQ(m_model->errorMessage(), std::nullopt);
}

TEST_F(LibraryModelTest, CaptureOnAFullDiskSaysSoInPlainWords)
{
    // SQLite refuses to grow the file past this many pages just as it does on a full disk.
    m_database.writer().writeWithoutTransaction(
        [](Database& database) { database.execute(QStringLiteral("PRAGMA max_page_count = 1")); });
    // SQLite does not lower the limit below the file's present size, so the first captures may
    // still fit in free space on existing pages. The loop goes on until one fails and gives up
    // after 1000.
    std::optional<LibraryModel::CaptureFailure> failure;
    for (int index = 0; index < 1000 && !failure; ++index)
        failure = m_model->capture(QStringLiteral("essay draft %1").arg(index), Item::Kind::task).failure;
    ASSERT_TRUE(failure.has_value()) << "the file never filled up";
    EXPECT_EQ(failure->message, QStringLiteral("Not saved: The disk is full. Your text is still here."));
}

// Needs no fixture: describe is static and works from the error alone.
TEST(LibraryModelDescribeTest, AFullDiskUnderAFileEndsAsASentence)
{
    // ENOSPC gets a worded reason with its own full stop, so the whole text ends as a sentence.
    EXPECT_EQ(LibraryModel::describe(FileError(FileError::Operation::createFolder, QStringLiteral("/home/ana/Exports"),
                                               FileError::reasonFor(ENOSPC))),
              QStringLiteral("Couldn't create the folder “/home/ana/Exports”: The disk is full."));
    // Other reasons are the system's words as they stand.
    EXPECT_EQ(LibraryModel::describe(FileError(FileError::Operation::writeFile, QStringLiteral("/a"),
                                               QStringLiteral("Permission denied"))),
              QStringLiteral("Couldn't write the file “/a”: Permission denied"));
}

TEST_F(LibraryModelTest, CaptureMakesTheItem)
{
    const LibraryModel::CaptureResult result = m_model->capture(QStringLiteral("essay draft"), Item::Kind::exam);
    EXPECT_FALSE(result.failure.has_value());
    ASSERT_TRUE(result.item.has_value());
    EXPECT_EQ(result.item->title, QStringLiteral("essay draft"));
    EXPECT_EQ(result.item->kind, Item::Kind::exam);
    EXPECT_TRUE(waitUntil([&] { return contains(m_model->openItems(), result.item->id); }));
}

// A save returns nothing on success and the sentence to show on failure.
TEST_F(LibraryModelTest, SavesReturnTheStoreSentenceAndLeaveErrorMessageAlone)
{
    ItemDraft empty;
    empty.title = QStringLiteral("   ");
    EXPECT_EQ(m_model->save(empty, std::nullopt), QStringLiteral("Give it a title."));

    const Item item = addItem(QStringLiteral("Lab report"));
    m_database.deleteItem(item.id, m_clock.now());
    // Purging as if 31 days had passed removes the row itself, not just marks it deleted, so the
    // edit below has nothing left to update. The clock does not move.
    m_database.purgeOldDeletedItems(m_clock.now() + 31 * 86400.0);
    ItemDraft edit(item);
    edit.title = QStringLiteral("Lab report v2");
    // The item passed as the original is the copy from before the deletion, as an editor left open
    // would hold it.
    EXPECT_EQ(m_model->save(edit, item), QStringLiteral("That no longer exists. The list has been refreshed."));

    addGroup(QStringLiteral("Chemistry"));
    // Course names are compared without regard to case, so "chemistry" clashes with "Chemistry".
    EXPECT_EQ(m_model->save(GroupDraft(QStringLiteral("chemistry"), {}, std::nullopt), std::nullopt),
              QStringLiteral("You already have a course with that name."));

    EXPECT_EQ(m_model->save(GroupDraft(QStringLiteral("Maths"), {}, std::nullopt), std::nullopt), std::nullopt);
    EXPECT_EQ(m_model->errorMessage(), std::nullopt);
}

TEST_F(LibraryModelTest, GroupLooksInActiveCoursesFirst)
{
    const ItemGroup group = addGroup(QStringLiteral("History"));
    m_model->setArchived(group, true);
    // Waits for both lists, so the lookup below can succeed only through the archived one.
    ASSERT_TRUE(waitUntil([&] {
        return contains(m_model->archivedGroups(), group.id) && !contains(m_model->activeGroups(), group.id);
    }));
    ASSERT_TRUE(m_model->group(group.id).has_value());
    EXPECT_TRUE(m_model->group(group.id)->archivedAt.has_value());
    EXPECT_EQ(m_model->group(std::nullopt), std::nullopt);
    EXPECT_EQ(m_model->group(QUuid::createUuid()), std::nullopt);

    // Puts the same id in both lists, which a lookup may meet while one list has been refreshed
    // and the other has not. The differing name shows which copy was returned.
    ItemGroup active = group;
    active.archivedAt.reset();
    ItemGroup archived = group;
    archived.name = QStringLiteral("History (old)");
    EXPECT_EQ(LibraryModel::findGroup({active}, {archived}, group.id), active);
}

// --- Completion, deletion, archiving and undo ---

TEST_F(LibraryModelTest, CompletedItemLingersUntilItsOfferExpires)
{
    const Item first = addItem(QStringLiteral("Read chapter 3"));
    const Item other = addItem(QStringLiteral("Buy pens"));
    complete(first);

    ASSERT_TRUE(m_model->undoOffer().has_value());
    EXPECT_EQ(m_model->undoOffer()->message, QStringLiteral("Completed \u201CRead chapter 3\u201D"));
    // A completed item stays visible, after the open one, while its undo offer runs. It has
    // already left openItems, so the two lists differ on purpose.
    EXPECT_EQ(ids(m_model->visibleOpenItems()), QList<QUuid>({other.id, first.id}));
    EXPECT_EQ(m_model->openItems().size(), 1);

    // 7999 ms is the last moment of the offer; one more makes 8000 and ends both the offer and the
    // lingering.
    m_scheduler.advance(7999);
    EXPECT_TRUE(m_model->lingering().contains(first.id));
    m_scheduler.advance(1);
    EXPECT_FALSE(m_model->undoOffer().has_value());
    EXPECT_TRUE(m_model->lingering().isEmpty());
    EXPECT_EQ(ids(m_model->visibleOpenItems()), QList<QUuid>({other.id}));
}

TEST_F(LibraryModelTest, NewerOfferKeepsShowingWhenTheOlderExpires)
{
    const Item a = addItem(QStringLiteral("A"));
    const Item b = addItem(QStringLiteral("B"));
    complete(a);
    // A is completed at 0 ms and B at 3000. There is one offer at a time, so B's replaces A's, but
    // each item lingers for its own 8000 ms.
    m_scheduler.advance(3000);
    complete(b);
    ASSERT_EQ(m_model->undoOffer()->message, QStringLiteral("Completed \u201CB\u201D"));

    // At 8000 ms A's expiry must take away A alone and leave the offer, which now belongs to B.
    // B's own expiry follows at 11000.
    m_scheduler.advance(5000); // A + 8 s
    EXPECT_FALSE(m_model->lingering().contains(a.id));
    EXPECT_TRUE(m_model->lingering().contains(b.id));
    ASSERT_TRUE(m_model->undoOffer().has_value());
    EXPECT_EQ(m_model->undoOffer()->message, QStringLiteral("Completed \u201CB\u201D"));

    m_scheduler.advance(3000); // B + 8 s
    EXPECT_FALSE(m_model->undoOffer().has_value());
    EXPECT_TRUE(m_model->lingering().isEmpty());
}

TEST_F(LibraryModelTest, UndoClearsTheOfferFirstAndReopens)
{
    const Item item = addItem(QStringLiteral("Essay"));
    complete(item);
    // Created after the completion, so the offer's appearance is not counted and the single signal
    // below is its removal.
    QSignalSpy spy(m_model.get(), &LibraryModel::undoOfferChanged);
    bool offerGoneBeforeWrite = false;
    // Looks at the offer from inside the signal: listeners must already find it gone when they are
    // told of the change.
    QObject::connect(m_model.get(), &LibraryModel::undoOfferChanged, m_model.get(),
                     [&] { offerGoneBeforeWrite = !m_model->undoOffer().has_value(); });

    m_model->undoLast();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(offerGoneBeforeWrite);
    EXPECT_FALSE(m_model->lingering().contains(item.id));
    EXPECT_TRUE(waitUntil([&] { return contains(m_model->openItems(), item.id); }));

    // The expiry planned at completion still comes due after the undo. It must not signal again or
    // touch anything.
    m_scheduler.advance(8000);
    EXPECT_EQ(spy.count(), 1); // the expiry finds another offer state and leaves it alone
    EXPECT_EQ(m_model->errorMessage(), std::nullopt);
}

TEST_F(LibraryModelTest, UntickingALingeringItemReopensItAndKeepsTheOffer)
{
    const Item item = addItem(QStringLiteral("Problem set"));
    complete(item);
    // Passes the completed copy, so the toggle reopens the item. Its lingering ends at once, but
    // the offer stays until it is used or expires.
    m_model->toggleDone(completedCopy(item));
    EXPECT_FALSE(m_model->lingering().contains(item.id));
    ASSERT_TRUE(m_model->undoOffer().has_value());
    ASSERT_TRUE(waitUntil([&] { return contains(m_model->openItems(), item.id); }));

    m_model->undoLast(); // re-opens the open item again, harmlessly
    EXPECT_FALSE(m_model->undoOffer().has_value());
    EXPECT_EQ(m_model->errorMessage(), std::nullopt);
}

TEST_F(LibraryModelTest, UndoLastWithoutAnOfferDoesNothing)
{
    QSignalSpy spy(m_model.get(), &LibraryModel::undoOfferChanged);
    m_model->undoLast();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(m_model->errorMessage(), std::nullopt);
}

TEST_F(LibraryModelTest, DeletionOffersUndoButRestoreAndUnarchiveDoNot)
{
    const Item item = addItem(QStringLiteral("Flashcards"));
    m_model->deleteItem(item);
    ASSERT_TRUE(m_model->undoOffer().has_value());
    EXPECT_EQ(m_model->undoOffer()->message, QStringLiteral("Moved \u201CFlashcards\u201D to Recently Deleted"));
    m_model->undoLast();
    ASSERT_TRUE(waitUntil([&] { return contains(m_model->openItems(), item.id); }));

    m_model->deleteItem(item);
    // Lets the second deletion's offer run out, so that the spy below starts with no offer
    // showing.
    m_scheduler.advance(8000);
    ASSERT_FALSE(m_model->undoOffer().has_value());
    QSignalSpy spy(m_model.get(), &LibraryModel::undoOfferChanged);
    m_model->restore(item);
    ASSERT_TRUE(waitUntil([&] { return contains(m_model->openItems(), item.id); }));

    const ItemGroup group = addGroup(QStringLiteral("Latin"));
    m_model->setArchived(group, true);
    // The one signal is the archiving offer, so the restore before it made none. Unarchiving then
    // leaves the count, and the standing offer, as they are.
    EXPECT_EQ(spy.count(), 1);
    m_model->setArchived(group, false);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(m_model->errorMessage(), std::nullopt);
}

TEST_F(LibraryModelTest, ArchiveUndoMeetingANameClashReportsIt)
{
    const ItemGroup group = addGroup(QStringLiteral("Économie"));
    m_model->setArchived(group, true);
    ASSERT_EQ(m_model->undoOffer()->message, QStringLiteral("Archived \u201C\u00C9conomie\u201D"));
    // An archived course does not block its name, so this succeeds. Accents and case are ignored
    // in the comparison, so it is the undo that now clashes with "economie".
    addGroup(QStringLiteral("economie"));

    m_model->undoLast();
    EXPECT_EQ(m_model->errorMessage(), QStringLiteral("You already have a course with that name."));
    // The offer is used up even though the undo failed, and the course stays archived.
    EXPECT_FALSE(m_model->undoOffer().has_value());
    EXPECT_TRUE(waitUntil([&] { return contains(m_model->archivedGroups(), group.id); }));
}

TEST_F(LibraryModelTest, FailedCompletionNeitherLingersNorOffers)
{
    // An item that was never stored, so the completion finds no row to change.
    Item ghost;
    ghost.id = QUuid::createUuid();
    ghost.title = QStringLiteral("Gone");
    QSignalSpy spy(m_model.get(), &LibraryModel::undoOfferChanged);
    m_model->toggleDone(ghost);
    EXPECT_EQ(m_model->errorMessage(), QStringLiteral("That no longer exists. The list has been refreshed."));
    EXPECT_TRUE(m_model->lingering().isEmpty());
    // The count also rules out an offer that appears briefly and is withdrawn when the write
    // fails.
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(LibraryModelTest, OpenCountIgnoresLingeringItems)
{
    const ItemGroup group = addGroup(QStringLiteral("Art"));
    // Built by hand because addItem takes just a title and this item has to belong to the course.
    ItemDraft draft;
    draft.title = QStringLiteral("Sketch");
    draft.groupID = group.id;
    const Item item = m_database.addItem(draft, std::nullopt, m_clock.now());
    ASSERT_TRUE(waitUntil([&] { return m_model->openCount(group) == 1; }));
    complete(item);
    // The count drops as soon as the item is completed, even though the item is still lingering in
    // view.
    EXPECT_EQ(m_model->openCount(group), 0);
    EXPECT_TRUE(m_model->lingering().contains(item.id));
}

TEST_F(LibraryModelTest, OfferOutlivingItsModelDoesNothing)
{
    const Item item = addItem(QStringLiteral("Revise"));
    m_model->toggleDone(item);
    // Copies the offer, whose undo action then outlives the model. The offer is there as soon as
    // toggleDone returns, without waiting for the lists.
    const LibraryModel::UndoOffer offer = *m_model->undoOffer();
    m_model.reset();

    // The expiry comes due with the model already destroyed and must neither reach for it nor
    // leave anything pending.
    m_scheduler.advance(8000);
    EXPECT_EQ(m_scheduler.pendingCount(), 0);
    offer.undo();
    // With no model left to ask, the database is read directly. The item is still completed, so
    // the late undo wrote nothing.
    const QList<Item> done = m_database.writer().read([](Database& db) { return Queries::completedItems(db); });
    EXPECT_TRUE(contains(done, item.id));
}

} // namespace
