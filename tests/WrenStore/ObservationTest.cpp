/*
 * Runs observations against real stores and checks which values reach a receiver on the main
 * thread, how often the fetch behind them ran and when deliveries stop. The tests run once on a
 * file store and once in memory: they write through the writer queue, then either run the event
 * loop until an expected value arrives or use an extra observation to flush scheduled fetches
 * before claiming that nothing came. A table of scenarios drives the plain cases; separate tests
 * cover failing fetches, dropped handles, a restore, concurrent commits and held observations.
 * Values arrive only while the main thread processes events, so the order of writing, waiting and
 * checking matters.
 */
#include "support/EventLoop.h"
#include "support/WrenTest.h"

#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/DatabaseQueue.h"
#include "WrenStore/Queries.h"
#include "WrenStore/Records/CalendarChoiceRecord.h"
#include "WrenStore/Records/HabitRecord.h"
#include "WrenStore/Records/HabitTickRecord.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/ItemRecord.h"
#include "WrenStore/Records/RecordOps.h"
#include "WrenStore/Records/UnlockRecord.h"
#include "WrenStore/Schema.h"
#include "WrenStore/StoreRecords.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>

using namespace wren;

namespace {

using test::waitUntil;

/// Waits for `condition` without running the event loop; false when it still does not hold after the ceiling.
bool spinUntil(const std::function<bool()>& condition)
{
    // Started once, so the ceiling covers the whole wait and not each turn of the loop.
    const QDeadlineTimer deadline(test::waitCeiling);
    // Tested before the deadline, so a condition that became true during the last yield still
    // counts as met.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Gives the pool threads time to run. Processing events here instead would deliver the
        // queued values that callers want to keep waiting in the queue.
        std::this_thread::yield();
    }
    return true;
}

// The parameter of the tests below, so that the same expectations hold for a store with separate
// readers and for one with a single queue.
enum class Backend { file, memory };

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Backend.
void PrintTo(Backend backend, std::ostream* os)
{
    *os << (backend == Backend::file ? "file" : "memory");
}

// Becomes part of a test's name, where GoogleTest accepts only letters, digits and underscores,
// and where two parameters must not give the same text.
std::string backendName(Backend backend)
{
    return backend == Backend::file ? "file" : "memory";
}

/// What one observation delivered, with the number of times its fetch ran.
template<class T>
class Watch
{
public:
    // The callbacks capture `this`, so a Watch must stay at its address while it observes; code
    // that keeps several holds them by pointer.
    Watch(const AppDatabase& db, QObject* receiver, std::function<T(Database&)> fetch)
    {
        // A local copy of the pointer lets the fetch capture the counter itself and not the Watch.
        auto fetches = m_fetches;
        m_observation = db.observe<T>(
            [fetches, fetch = std::move(fetch)](Database& database) {
                // Counted before the fetch runs, so a fetch that throws is counted too.
                ++*fetches;
                return fetch(database);
            },
            receiver, [this](T value) { values.append(std::move(value)); },
            [this](QString message) { failures.append(message); });
    }

    // An atomic read, because the count grows on pool threads while the main thread checks it.
    int fetches() const { return m_fetches->load(); }
    // Replacing the handle with an empty one ends the observation, while the values and the count
    // so far stay readable for the checks.
    void stop() { m_observation = Observation(); }

    // Filled by the callbacks on the receiver's thread, which is also the thread that checks it,
    // so it needs no lock.
    QList<T> values;
    QStringList failures;

private:
    // Shared: a fetch may still be running on a pool thread when the watch is gone.
    std::shared_ptr<std::atomic<int>> m_fetches = std::make_shared<std::atomic<int>>(0);
    // Declared last and so destroyed first: the observation ends before the lists its callbacks
    // append to are gone.
    Observation m_observation;
};

/// A store on a file (a pool with readers) or in memory (one queue), and a receiver on the main thread.
class ObservationFixture
{
protected:
    // Calls a member function while the object is still being built. That works because open()
    // uses only m_dir, which is declared, and so constructed, before m_db.
    explicit ObservationFixture(Backend backend) : m_db(open(backend)) {}

    // Both paths of a file store lie in the fixture's own temporary directory, so no test sees the
    // rows of another.
    AppDatabase open(Backend backend)
    {
        EXPECT_TRUE(m_dir.isValid());
        if (backend == Backend::memory)
            return AppDatabase::inMemory();
        return AppDatabase::open(m_dir.filePath(QStringLiteral("Wrenfold.sqlite")),
                                 m_dir.filePath(QStringLiteral("Backups")), test::when(), test::berlin());
    }

    template<class F>
    void write(F&& fn)
    {
        // An exception from `fn` passes through to the caller; the scenario test relies on that to
        // see a write fail.
        m_db.writer().write(std::forward<F>(fn));
    }

    /// Returns once every fetch that the writes so far have scheduled has started: a new observation's first
    /// fetch queues behind them on the pool.
    void settle()
    {
        // Outlives the probe that refers to it, since locals are destroyed in reverse order.
        bool done = false;
        // The handle has to be kept in a variable: dropping it would end the probe before its
        // value arrived. A probe started under a full hold would not fetch at all, so this is
        // called only after a release.
        const Observation probe =
            m_db.observe<int>([](Database&) { return 0; }, &m_receiver, [&done](int) { done = true; });
        // Runs the event loop, so values already queued for the receiver may be delivered here as
        // well. A failed assertion returns from settle() only; the calling test goes on.
        ASSERT_TRUE(waitUntil([&done] { return done; }));
    }

    // Has to come before m_db: open() needs it during construction, and on the way out the store
    // is destroyed before its directory is deleted.
    QTemporaryDir m_dir;
    AppDatabase m_db;
    // Belongs to the thread that builds the fixture, so that thread has to process events before a
    // value can arrive.
    QObject m_receiver;
};

// The store lives in a base that is no GoogleTest class, because the two test classes built on it
// take different parameter types.
class ObservationTest : public ObservationFixture, public ::testing::TestWithParam<Backend>
{
protected:
    // GetParam() is static, so it can be used here although the TestWithParam base is constructed
    // after ObservationFixture.
    ObservationTest() : ObservationFixture(GetParam()) {}
};

// The table of writes and what each one delivers ----------------------------------------------------------------

struct Step
{
    // Shown through SCOPED_TRACE when a check in the loop fails; nothing else would tell which
    // step it was.
    const char* name;
    std::function<void(Database&)> write; // none: only start observing
    std::optional<QStringList> delivered; // none: nothing is delivered
    // When true, the write must end in a DatabaseError; when false, such an error fails the test.
    bool throws = false;
};

// The steps run in order against one database and build on each other: an update needs the row
// that an earlier step inserted.
struct Scenario
{
    // Goes into the name of the test, so it is limited to letters, digits and underscores.
    const char* name;
    // Committed before the observation starts, so its rows belong to the first value and cause no
    // delivery of their own.
    std::function<void(Database&)> setUp;
    std::function<QStringList(Database&)> fetch;
    std::vector<Step> steps;
};

// The parameter is a pointer, which GoogleTest would otherwise print as an address.
void PrintTo(const Scenario* scenario, std::ostream* os)
{
    *os << scenario->name;
}

// Makes results comparable where a query promises no order. The list is taken by value, so the
// caller's own stays as it was.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Marks items that have a course, so a deletion that only clears groupID changes the value too:
// "Essay v2 @course" turns into "Essay v2".
QStringList openItemTitles(Database& db)
{
    QStringList titles;
    for (const Item& item : Queries::openItems(db))
        titles.append(item.title + (item.groupID ? QStringLiteral(" @course") : QString()));
    return sorted(titles);
}

// The last character of the identifier stands for the habit, as in "1 2026-03-02". That tells
// habits 1 and 2 apart but would not tell 1 from 11.
QStringList tickDays(Database& db)
{
    QStringList days;
    for (const HabitTick& tick : Queries::habitTicks(db))
        days.append(tick.habitID.toString(QUuid::WithoutBraces).right(1) + u' ' + tick.day);
    return sorted(days);
}

QStringList unlockedSpecies(Database& db)
{
    QStringList species;
    for (const Unlock& unlock : Queries::unlocks(db))
        species.append(unlock.species);
    return sorted(species);
}

void renameItem(Database& db, const QString& title)
{
    // value() throws when the item is missing, so this works only after the step that inserted
    // item 2.
    Item item = RecordOps::fetchOne<Item>(db, test::uuid(2)).value();
    item.title = title;
    RecordOps::update(db, item);
}

// The instantiation below picks these entries by index, so a scenario added here runs only once it
// is listed there too.
const Scenario scenarios[] = {
    {"openItems", [](Database& db) { RecordOps::insert(db, test::group(1, QStringLiteral("Algebra"))); },
     openItemTitles,
     {
         {"startOnAnEmptyTable", {}, QStringList()},
         {"insert",
          [](Database& db) { RecordOps::insert(db, test::item(2, QStringLiteral("Essay"), test::uuid(1))); },
          QStringList({QStringLiteral("Essay @course")})},
         {"update", [](Database& db) { renameItem(db, QStringLiteral("Essay v2")); },
          QStringList({QStringLiteral("Essay v2 @course")})},
         {"updateThatChangesNothing", [](Database& db) { renameItem(db, QStringLiteral("Essay v2")); },
          QStringList({QStringLiteral("Essay v2 @course")})},
         {"writeToAnotherTable",
          [](Database& db) { RecordOps::insert(db, test::habit(3, QStringLiteral("Read"))); }, std::nullopt},
         {"writeThatThrowsAfterInserting",
          [](Database& db) {
              // The insert does touch the observed table before the exception. Nothing may be
              // delivered for it, because the write is undone.
              RecordOps::insert(db, test::item(4, QStringLiteral("Never")));
              throw DatabaseError(1, QStringLiteral("changed my mind"));
          },
          std::nullopt, true},
         {"deleteTheItemsCourse", [](Database& db) { RecordOps::deleteOne<ItemGroup>(db, test::uuid(1)); },
          QStringList({QStringLiteral("Essay v2")})},
     }},
    {"habitTicks",
     [](Database& db) {
         // Deleting habit 1 names only the habit table; its two ticks go through ON DELETE
         // CASCADE. The observation of ticks has to notice that and deliver what is left, "2
         // 2026-03-03".
         RecordOps::insert(db, test::habit(1, QStringLiteral("Read")));
         RecordOps::insert(db, test::habit(2, QStringLiteral("Run")));
         RecordOps::insert(db, test::tick(test::uuid(1), QStringLiteral("2026-03-02")));
         RecordOps::insert(db, test::tick(test::uuid(1), QStringLiteral("2026-03-03")));
         RecordOps::insert(db, test::tick(test::uuid(2), QStringLiteral("2026-03-03")));
     },
     tickDays,
     {
         {"start", {},
          QStringList({QStringLiteral("1 2026-03-02"), QStringLiteral("1 2026-03-03"),
                       QStringLiteral("2 2026-03-03")})},
         {"deleteAHabit", [](Database& db) { RecordOps::deleteOne<Habit>(db, test::uuid(1)); },
          QStringList({QStringLiteral("2 2026-03-03")})},
     }},
    {"unlocks",
     [](Database& db) {
         // The last step deletes without a WHERE clause. SQLite may then clear the table without
         // visiting its rows, and calls no update hook for them, yet an empty list must still be
         // delivered.
         RecordOps::insert(db, test::unlock(QStringLiteral("maple")));
         RecordOps::insert(db, test::unlock(QStringLiteral("willow")));
     },
     unlockedSpecies,
     {
         {"start", {}, QStringList({QStringLiteral("maple"), QStringLiteral("willow")})},
         {"calendarChoice",
          [](Database& db) { RecordOps::insert(db, CalendarChoice{QStringLiteral("a"), true, false, {}}); },
          std::nullopt},
         {"unfilteredDelete", [](Database& db) { db.execute(QStringLiteral("DELETE FROM unlock")); }, QStringList()},
     }},
};

class ObservationStepsTest : public ObservationFixture,
                             public ::testing::TestWithParam<std::tuple<const Scenario*, Backend>>
{
protected:
    ObservationStepsTest() : ObservationFixture(std::get<1>(GetParam())) {}
};

// Walks through the steps with a running count of expected values. For openItems, seven steps give
// five values: the write to another table and the write that throws give none.
TEST_P(ObservationStepsTest, EachWriteDeliversWhatTheTableSays)
{
    const Scenario& scenario = *std::get<0>(GetParam());
    write(scenario.setUp);
    Watch<QStringList> watch(m_db, &m_receiver, scenario.fetch);
    qsizetype delivered = 0;
    for (const Step& step : scenario.steps) {
        SCOPED_TRACE(step.name);
        // An empty function converts to false, which is how the first step of a scenario only
        // waits for the initial value.
        if (step.write) {
            try {
                write(step.write);
                // Reached only when the write came back normally. An exception of another type is
                // not caught below and fails the test.
                EXPECT_FALSE(step.throws);
            } catch (const DatabaseError&) {
                EXPECT_TRUE(step.throws);
            }
        }
        // Never from inside the write, the first value neither: values wait for the receiver's event loop.
        EXPECT_EQ(watch.values.size(), delivered);
        if (step.delivered) {
            // Waits for more than the old count and not for an exact one; the check at the end of
            // the step then catches a second, surplus value.
            ASSERT_TRUE(waitUntil([&] { return watch.values.size() > delivered; }));
            ++delivered;
            EXPECT_EQ(watch.values.last(), *step.delivered);
        } else {
            // Without this, finding no new value could just mean that a fetch was still under way.
            settle();
        }
        EXPECT_EQ(watch.values.size(), delivered);
        // Fetches are compared as well as values, so a write that concerns other tables must not
        // even cause a read.
        EXPECT_EQ(watch.fetches(), delivered);
    }
    EXPECT_TRUE(watch.failures.isEmpty());
}

// Three scenarios on two backends make six tests, with names such as openItems_file.
INSTANTIATE_TEST_SUITE_P(Observation, ObservationStepsTest,
                         ::testing::Combine(::testing::Values(&scenarios[0], &scenarios[1], &scenarios[2]),
                                            ::testing::Values(Backend::file, Backend::memory)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)->name) + "_" +
                                    backendName(std::get<1>(info.param));
                         });

// Ends of an observation -------------------------------------------------------------------------------------

TEST_P(ObservationTest, AFailingFetchEndsTheObservationAfterTheValuesBeforeIt)
{
    const auto insertItem = [](int number) {
        return [number](Database& db) { RecordOps::insert(db, test::item(number, QStringLiteral("Item"))); };
    };
    // The counter lives in the closure and carries over from fetch to fetch. Call 1 returns 0,
    // call 2 returns 1, and call 3 throws in place of returning 2.
    Watch<qsizetype> watch(m_db, &m_receiver, [calls = 0](Database& db) mutable -> qsizetype {
        if (++calls == 3)
            throw DatabaseError(10, QStringLiteral("disk I/O error"));
        return Queries::openItems(db).size();
    });
    // Waiting after each write gives each commit a fetch of its own; writes made back to back
    // might share one, and the third call would come at another point.
    ASSERT_TRUE(waitUntil([&] { return watch.values.size() == 1; }));
    write(insertItem(1));
    ASSERT_TRUE(waitUntil([&] { return watch.values.size() == 2; }));
    write(insertItem(2));
    ASSERT_TRUE(waitUntil([&] { return !watch.failures.isEmpty(); }));

    // A write that would cause a fourth fetch if the observation were still alive. The count
    // staying at 3 shows that it ended.
    write(insertItem(3));
    settle();
    EXPECT_EQ(watch.values, QList<qsizetype>({0, 1}));
    ASSERT_EQ(watch.failures.size(), 1);
    EXPECT_TRUE(watch.failures.front().contains(QStringLiteral("disk I/O error")));
    EXPECT_EQ(watch.fetches(), 3);
}

TEST_P(ObservationTest, AnUnreadableRowEndsTheObservationWithItsDecodingError)
{
    // The first value is the empty list; it stays delivered when a later fetch fails.
    Watch<QList<Item>> watch(m_db, &m_receiver, Queries::openItems);
    ASSERT_TRUE(waitUntil([&] { return watch.values.size() == 1; }));
    // Plain SQL gets past the record mapping, which would not write an identifier of one byte.
    write([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO item (id, kind, title, createdAt, updatedAt) VALUES "
                                  "(X'00', 'task', 'Essay', '2026-03-03', '2026-03-03')"));
    });
    ASSERT_TRUE(waitUntil([&] { return !watch.failures.isEmpty(); }));
    EXPECT_EQ(watch.failures, QStringList({QStringLiteral("Couldn't read item.id: not a 16-byte identifier")}));
    EXPECT_EQ(watch.values.size(), 1);
}

TEST_P(ObservationTest, NothingArrivesOnceTheHandleOrTheReceiverIsGone)
{
    // A receiver of its own, so it can be destroyed in mid-test while the fixture's receiver goes
    // on serving settle().
    auto receiver = std::make_unique<QObject>();
    Watch<QList<Item>> byHandle(m_db, &m_receiver, Queries::openItems);
    Watch<QList<Item>> byReceiver(m_db, receiver.get(), Queries::openItems);
    ASSERT_TRUE(waitUntil([&] { return byHandle.values.size() == 1 && byReceiver.values.size() == 1; }));

    // A value already queued for the receiver when the handle goes is not delivered either. Fetches run one
    // after the other, so once the third has started the second one's value is in the queue.
    write([](Database& db) { RecordOps::insert(db, test::item(1, QStringLiteral("Essay"))); });
    // spinUntil and not waitUntil: running the event loop here would deliver the very value that
    // has to be in the queue when the handle goes.
    ASSERT_TRUE(spinUntil([&] { return byHandle.fetches() >= 2; }));
    write([](Database& db) { RecordOps::insert(db, test::item(2, QStringLiteral("Quiz"))); });
    ASSERT_TRUE(spinUntil([&] { return byHandle.fetches() >= 3 && byReceiver.fetches() >= 2; }));
    byHandle.stop();
    receiver.reset();
    settle(); // a fetch that had begun before may still count itself
    // Taken after settle(), so a late count from a fetch already begun is not mistaken for one
    // caused by the next write.
    const int fetchesBefore = byHandle.fetches() + byReceiver.fetches();

    write([](Database& db) { RecordOps::insert(db, test::item(3, QStringLiteral("Exam"))); });
    settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(byHandle.values.size(), 1);
    EXPECT_EQ(byReceiver.values.size(), 1);
    EXPECT_EQ(byHandle.fetches() + byReceiver.fetches(), fetchesBefore);
}

TEST_P(ObservationTest, ARestoreIntoTheDatabaseDeliversAFreshValue)
{
    Watch<QList<Item>> watch(m_db, &m_receiver, Queries::openItems);
    ASSERT_TRUE(waitUntil([&] { return watch.values.size() == 1; }));

    // A separate database with the same schema and one item, standing for a backup to restore
    // from.
    DatabaseQueue backup(Database::inMemoryPath);
    Schema::migrator().migrate(backup);
    backup.write([](Database& db) { RecordOps::insert(db, test::item(1, QStringLiteral("From the backup"))); });
    // The copy goes from `backup` into the store's writer. No write() runs on the store, yet the
    // observation has to deliver the restored rows.
    backup.backup(m_db.writer());

    ASSERT_TRUE(waitUntil([&] { return watch.values.size() == 2; }));
    EXPECT_EQ(watch.values.last(), QList<Item>({test::item(1, QStringLiteral("From the backup"))}));
}

// Order and races ---------------------------------------------------------------------------------------------

TEST_P(ObservationTest, ASlowConsumerGetsEveryFetchedValueInOrderEndingWithTheLastWrite)
{
    // Commits may share a fetch, so the test does not ask for 51 values. It asks that each fetched
    // value arrives, in order, and that the last one is 50.
    Watch<qint64> watch(m_db, &m_receiver, [](Database& db) { return RecordOps::count<Unlock>(db); });
    // The main thread writes and does not run its event loop meanwhile: the values queue up.
    for (int index = 0; index < 50; ++index)
        write([index](Database& db) { RecordOps::insert(db, test::unlock(QStringLiteral("s%1").arg(index))); });
    ASSERT_TRUE(waitUntil([&] { return !watch.values.isEmpty() && watch.values.last() == 50; }));
    settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.values.last(), 50);
    // Accepts equal neighbours, since two fetches may see the same number of rows.
    EXPECT_TRUE(std::is_sorted(watch.values.begin(), watch.values.end()));
    EXPECT_EQ(watch.values.size(), watch.fetches());
}

TEST_P(ObservationTest, ObservationsStartedDuringAStreamOfCommitsEndWithTheFinalState)
{
    // A commit landing between an observation's first fetch and its registration must not be lost.
    constexpr int commitCount = 500;
    // Raised after each commit on the writer thread, so it never runs ahead of what the database
    // holds.
    std::atomic<int> committed = 0;
    std::thread writer([this, &committed] {
        for (int index = 0; index < commitCount; ++index) {
            m_db.writer().write(
                [index](Database& db) { RecordOps::insert(db, test::unlock(QStringLiteral("s%1").arg(index))); });
            ++committed;
        }
    });
    // Held by pointer, because a growing vector would move the Watch objects while their callbacks
    // refer to them.
    std::vector<std::unique_ptr<Watch<qint64>>> watches;
    // The starts wait for 0, 50, 100 and so on up to 450 commits. The result of the wait is
    // ignored, as a timeout would only spoil the spread.
    for (int index = 0; index < 10; ++index) {
        // Spread the starts over the stream.
        waitUntil([&] { return committed.load() >= index * commitCount / 10; });
        watches.push_back(std::make_unique<Watch<qint64>>(
            m_db, &m_receiver, [](Database& db) { return RecordOps::count<Unlock>(db); }));
    }
    // Joined before the checks: a std::thread destroyed while still joinable would terminate the
    // program.
    writer.join();
    for (const auto& watch : watches) {
        // EXPECT and not ASSERT, so one stuck observation does not hide the state of the others;
        // -1 in the message means that no value came.
        EXPECT_TRUE(waitUntil([&] { return !watch->values.isEmpty() && watch->values.last() == commitCount; }))
            << "stuck at " << (watch->values.isEmpty() ? -1 : watch->values.last());
        EXPECT_TRUE(std::is_sorted(watch->values.begin(), watch->values.end()));
    }
}

TEST_P(ObservationTest, HeldObservationsFetchNothingUntilReleasedThenReadPastEveryCommit)
{
    // Held before the watch is created, so even its first fetch has to wait.
    m_db.holdObservations();
    Watch<qint64> watch(m_db, &m_receiver, [](Database& db) { return RecordOps::count<Unlock>(db); });
    write([](Database& db) { RecordOps::insert(db, test::unlock(QStringLiteral("maple"))); });
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.fetches(), 0);
    EXPECT_TRUE(watch.values.isEmpty());

    // Released: one first value, after the commit made while held; later ones start at once again.
    m_db.releaseObservations();
    ASSERT_TRUE(waitUntil([&] { return !watch.values.isEmpty(); }));
    settle();
    QCoreApplication::processEvents();
    // Exactly one value, 1. A fetch made before the commit would have put a 0 in front of it.
    EXPECT_EQ(watch.values, QList<qint64>{1});
    Watch<qint64> later(m_db, &m_receiver, [](Database& db) { return RecordOps::count<Unlock>(db); });
    ASSERT_TRUE(waitUntil([&] { return later.values == QList<qint64>{1}; }));

    // One stopped while held never fetches.
    m_db.holdObservations();
    Watch<qint64> stopped(m_db, &m_receiver, [](Database& db) { return RecordOps::count<Unlock>(db); });
    // Dropped before the release, which then must not start it.
    stopped.stop();
    m_db.releaseObservations();
    settle();
    EXPECT_EQ(stopped.fetches(), 0);
}

TEST_P(ObservationTest, BesideTheCleanUpsOnlyReadsOfItemsAndCapturesStayHeld)
{
    m_db.holdObservations();
    Watch<qint64> unlocks(m_db, &m_receiver, [](Database& db) { return RecordOps::count<Unlock>(db); });
    // Reads the purchases first, then the items: stopped at the items, it delivers nothing at all.
    Watch<qint64> both(m_db, &m_receiver, [](Database& db) {
        // Packs both counts into one number: 101 means one purchase and one item, while 100 would
        // show that the items were read too early.
        return RecordOps::count<Unlock>(db) * 100 + RecordOps::count<Item>(db);
    });
    // A partial release: the watch that reads only unlocks starts, while the two that read items
    // go on waiting.
    m_db.releaseObservationsBesideCleanUps();
    // Started after the partial release, to show that the hold on items also covers new
    // observations.
    Watch<qint64> later(m_db, &m_receiver, [](Database& db) { return RecordOps::count<Item>(db); });
    ASSERT_TRUE(waitUntil([&] { return unlocks.values == QList<qint64>{0}; }));

    // A clean-up's commit meanwhile: nothing shows the items before the release, and then only what it left.
    write([](Database& db) { RecordOps::insert(db, test::item(1, QStringLiteral("Essay"))); });
    write([](Database& db) { RecordOps::insert(db, test::unlock(QStringLiteral("maple"))); });
    ASSERT_TRUE(waitUntil([&] { return unlocks.values == (QList<qint64>{0, 1}); }));
    settle();
    QCoreApplication::processEvents();
    EXPECT_TRUE(both.values.isEmpty());
    EXPECT_TRUE(later.values.isEmpty());
    // Being stopped at the items is not reported as a failed fetch.
    EXPECT_TRUE(both.failures.isEmpty());

    m_db.releaseObservations();
    ASSERT_TRUE(waitUntil([&] { return !both.values.isEmpty() && !later.values.isEmpty(); }));
    settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(both.values, QList<qint64>{101});
    EXPECT_EQ(later.values, QList<qint64>{1});
    // The full release brings no repeated value to an observation that was already running.
    EXPECT_EQ(unlocks.values, (QList<qint64>{0, 1}));
}

INSTANTIATE_TEST_SUITE_P(Observation, ObservationTest, ::testing::Values(Backend::file, Backend::memory),
                         [](const auto& info) { return backendName(info.param); });

} // namespace
