/*
 * Checks how records turn into table rows and back, and how the generic operations and the query
 * builder behave on real tables. Parameterised tests run a list of full and bare records through
 * insert and fetch, and a list of malformed rows through decoding, where the exact error message
 * counts. Other tests read columns with plain SQL to pin down the stored form, or write with plain
 * SQL to create rows that the mapping itself would not produce. Records that refer to a course, an
 * item or a habit need insertParents() to have run first in the same database.
 */
#include "support/WrenTest.h"
#include "WrenStore/InMemoryStoreTest.h"

#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Records/CalendarChoiceRecord.h"
#include "WrenStore/Records/CaptureRecord.h"
#include "WrenStore/Records/DecodingError.h"
#include "WrenStore/Records/FocusSessionRecord.h"
#include "WrenStore/Records/HabitPromptAnswerRecord.h"
#include "WrenStore/Records/HabitRecord.h"
#include "WrenStore/Records/HabitTickRecord.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/ItemRecord.h"
#include "WrenStore/Records/RecordOps.h"
#include "WrenStore/Records/UnlockRecord.h"
#include "WrenStore/StoreRecords.h"

#include <cmath>
#include <functional>

using namespace wren;

namespace {

// Numbers from 90 up keep the parents apart from the low numbers used for the records under test.
// Constants further down copy these values while the program starts, so they have to stay above
// them.
const QUuid courseID = test::uuid(90);
const QUuid parentItemID = test::uuid(91);
const QUuid habitID = test::uuid(92);

/// The rows the full records refer to.
void insertParents(Database& db)
{
    // The numbers 90, 91 and 92 have to match courseID, parentItemID and habitID; a record
    // pointing to one of these would otherwise refer to a missing row.
    RecordOps::insert(db, test::group(90, QStringLiteral("Linear Algebra")));
    RecordOps::insert(db, test::item(91, QStringLiteral("Problem set 4")));
    RecordOps::insert(db, test::habit(92, QStringLiteral("Read")));
}

/// The first value of `sql` as text, for checking stored forms.
QString sqlText(Database& db, const QString& sql)
{
    return db.fetchOne(sql, [](const Row& row) { return row.value<QString>(0); }).value_or(QStringLiteral("<none>"));
}

class RecordMappingTest : public test::InMemoryStoreTest
{
protected:

};

// Round trips -------------------------------------------------------------------------------------------------

struct RoundTrip
{
    const char* name;
    std::function<void(AppDatabase&)> check;
};

/// Inserts `record`, then reads it back through fetchAll and through fetchOne with `key`.
template<class T>
RoundTrip roundTrip(const char* name, T record, typename Record<T>::Key key)
{
    // The record and the key are captured by value, since the check runs long after this function
    // has returned. The key's type depends on T and is not deduced from the argument, so callers
    // can write a two-part key as a plain braced list.
    return {name, [record, key](AppDatabase& db) {
                db.writer().write([&](Database& d) {
                    // Runs for all types, also for those that refer to nothing, so that one check
                    // serves them all.
                    insertParents(d);
                    RecordOps::insert(d, record);
                });
                const auto [all, one] = db.writer().read(
                    [&](Database& d) { return std::pair(RecordOps::fetchAll<T>(d), RecordOps::fetchOne<T>(d, key)); });
                // Looks for the record among the rows and does not compare the whole list, because
                // the parents may sit in the same table: course 90 is there beside course 1.
                EXPECT_TRUE(all.contains(record)) << ::testing::PrintToString(all);
                // Returns from the check at once when there is no record, so the next line never
                // dereferences an empty optional.
                ASSERT_TRUE(one.has_value());
                EXPECT_EQ(*one, record);
            }};
}

ItemGroup fullGroup()
{
    // A negative sort order and an archive date with half a second show that neither the sign nor
    // the fraction is lost.
    return ItemGroup{test::uuid(1), QStringLiteral("Analysis I"), QStringLiteral("MA101"), 15, -3, test::when(),
                     test::when(86400.5)};
}

Item fullItem()
{
    // Sets the optional fields too. The extra 0.125 seconds is a whole number of milliseconds, so
    // the date can come back exactly; a finer fraction would not.
    return Item::make(test::uuid(2), Item::Kind::exam, QStringLiteral("Final exam"), QStringLiteral("Bring ID"),
                      courseID, test::when(3600), true, Item::Priority::high, 37.5, QStringLiteral("Hall B"),
                      test::when(7200.125), QStringLiteral("capture/ABC"), test::when(-10), test::when(-5),
                      test::when(99));
}

Capture fullCapture()
{
    // Refers to item 91, so this capture can be stored only beside the parents.
    return Capture{test::uuid(3), QStringLiteral("essay draft by friday"), test::when(), parentItemID,
                   Item::Kind::assignment};
}

// Uses a negative coin count, fractional seconds and an outcome other than the plain "completed",
// values that a careless conversion could change.
FocusSession fullSession()
{
    FocusSession session = test::session(4, 1500.75);
    session.focusedSeconds = 612.5;
    session.outcome = FocusSession::Outcome::leftAllowedApps;
    session.coins = -7;
    session.species = QStringLiteral("cherryBlossom");
    session.groupID = courseID;
    return session;
}

Habit fullHabit()
{
    // Starts from the plain test habit and sets each of the optional fields that bare() clears
    // again.
    Habit habit = test::habit(5, QStringLiteral("Gym"));
    habit.calendarKeyword = QStringLiteral("gym");
    habit.sortOrder = 4;
    habit.archivedAt = test::when(60);
    habit.focusMinutes = 45;
    return habit;
}

// The branches are chosen at compile time, because the fields exist only in their own type. A type
// without a branch comes back unchanged, so a new record type with optional fields needs one here
// to be tested bare.
template<class T>
T bare(T record)
{
    // Every optional field cleared.
    if constexpr (std::is_same_v<T, ItemGroup>) {
        record.code.reset();
        record.archivedAt.reset();
    } else if constexpr (std::is_same_v<T, Item>) {
        record.groupID.reset();
        record.dueAt.reset();
        record.weight.reset();
        record.location.reset();
        record.completedAt.reset();
        record.sourceID.reset();
        record.deletedAt.reset();
    } else if constexpr (std::is_same_v<T, Capture>) {
        record.itemID.reset();
        record.kind.reset();
    } else if constexpr (std::is_same_v<T, FocusSession>) {
        record.groupID.reset();
    } else if constexpr (std::is_same_v<T, Habit>) {
        record.calendarKeyword.reset();
        record.archivedAt.reset();
        record.focusMinutes.reset();
    } else if constexpr (std::is_same_v<T, CalendarChoice>) {
        record.groupID.reset();
    }
    return record;
}

// Adds only the parameter interface. TestWithParam would bring in a second ::testing::Test beside
// the one inherited from the in-memory fixture.
class RoundTripTest : public RecordMappingTest, public ::testing::WithParamInterface<RoundTrip>
{
};

TEST_P(RoundTripTest, ARecordReadsBackEqualToWhatWasWritten)
{
    // m_db is new for each parameter, so the records may reuse ids and the parents can be inserted
    // each time.
    GetParam().check(m_db);
}

// These constants are copied into the parameter list below during start-up, so they have to be
// defined before it.
const CalendarChoice fullChoice{QStringLiteral("calendar-7"), false, true, courseID};
const HabitTick fullTick{habitID, QStringLiteral("2026-03-03"), HabitTick::Kind::minimum, HabitTick::Source::calendar};
const HabitPromptAnswer fullAnswer{habitID, QStringLiteral("2026-03-03")};

// Each key repeats the key fields of its record, since fetchOne looks the record up by it. The
// unlock, the tick and the prompt answer appear once only, as bare() has nothing to clear in them.
// The names become test names and have to be unique.
INSTANTIATE_TEST_SUITE_P(
    Records, RoundTripTest,
    ::testing::Values(roundTrip("groupFull", fullGroup(), test::uuid(1)),
                      roundTrip("groupBare", bare(fullGroup()), test::uuid(1)),
                      roundTrip("itemFull", fullItem(), test::uuid(2)),
                      roundTrip("itemBare", bare(fullItem()), test::uuid(2)),
                      roundTrip("captureFull", fullCapture(), test::uuid(3)),
                      roundTrip("captureBare", bare(fullCapture()), test::uuid(3)),
                      roundTrip("sessionFull", fullSession(), test::uuid(4)),
                      roundTrip("sessionBare", bare(fullSession()), test::uuid(4)),
                      roundTrip("unlock", Unlock{QStringLiteral("maple"), 120, test::when()}, QStringLiteral("maple")),
                      roundTrip("habitFull", fullHabit(), test::uuid(5)),
                      roundTrip("habitBare", bare(fullHabit()), test::uuid(5)),
                      roundTrip("tick", fullTick, {habitID, QStringLiteral("2026-03-03")}),
                      roundTrip("promptAnswer", fullAnswer, {habitID, QStringLiteral("2026-03-03")}),
                      roundTrip("choiceFull", fullChoice, QStringLiteral("calendar-7")),
                      roundTrip("choiceBare", bare(fullChoice), QStringLiteral("calendar-7"))),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordMappingTest, DatesKeepMillisecondsAndNothingFiner)
{
    Item written = test::item(1, QStringLiteral("Essay"));
    // The base time ends in .250 seconds, so the sum ends in .2504. The stored text has three
    // decimals, and the date reads back as .250.
    written.dueAt = test::when(0.0004); // .2504
    write([&](Database& db) { RecordOps::insert(db, written); });
    const std::optional<Item> stored = read([](Database& db) { return RecordOps::fetchOne<Item>(db, test::uuid(1)); });
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->dueAt, test::when());
}

// Stored forms ------------------------------------------------------------------------------------------------

TEST_F(RecordMappingTest, ValuesAreStoredInTheirFixedForms)
{
    // Has a course and a due date with a time, so that the queries below find a value in each
    // column they look at.
    Item due = test::item(1, QStringLiteral("Essay"), courseID);
    due.dueAt = test::when();
    due.dueHasTime = true;
    write([&](Database& db) {
        // Adds one course, the only row in itemGroup, and another item, which is why the queries
        // on item pick their row by title.
        insertParents(db);
        RecordOps::insert(db, due);
        RecordOps::insert(db, test::session(2, 1500));
    });
    read([](Database& db) {
        // An identifier is kept as its 16 raw bytes and not as text. The same form is needed in
        // each column that refers to it, or comparisons between the two would find nothing.
        EXPECT_EQ(sqlText(db, QStringLiteral("SELECT typeof(id) || ' ' || length(id) FROM itemGroup")),
                  QStringLiteral("blob 16"));
        EXPECT_EQ(sqlText(db, QStringLiteral("SELECT typeof(groupID) || ' ' || length(groupID) FROM item "
                                             "WHERE title = 'Essay'")),
                  QStringLiteral("blob 16"));
        // SQLite has no Boolean storage class, so true is expected as the integer 1.
        EXPECT_EQ(sqlText(db, QStringLiteral("SELECT typeof(dueHasTime) || ' ' || dueHasTime FROM item "
                                             "WHERE title = 'Essay'")),
                  QStringLiteral("integer 1"));
        // The date is text with a fixed number of digits, which is what lets the database sort and
        // compare dates as plain strings.
        EXPECT_EQ(sqlText(db, QStringLiteral("SELECT dueAt FROM item WHERE title = 'Essay'")),
                  QStringLiteral("2026-03-03 13:05:09.250"));
        EXPECT_EQ(sqlText(db, QStringLiteral("SELECT kind || ' ' || priority FROM item WHERE title = 'Essay'")),
                  QStringLiteral("task normal"));
        // typeof() shows that the whole number 1500 is still stored as a floating value; printf()
        // fixes the number of decimals, so the text to compare is certain.
        EXPECT_EQ(sqlText(db, QStringLiteral("SELECT typeof(plannedSeconds) || ' ' || printf('%.1f', plannedSeconds) "
                                             "FROM focusSession")),
                  QStringLiteral("real 1500.0"));
        EXPECT_EQ(sqlText(db, QStringLiteral("SELECT typeof(coins) || ' ' || outcome FROM focusSession")),
                  QStringLiteral("integer completed"));
    });
}

TEST_F(RecordMappingTest, ALateLocalTimeEastOfUtcIsStoredWithTheUtcDayAndSortsBeforeTheNextMillisecond)
{
    // Tokyo is nine hours ahead of UTC, so 23:59:59.999 there is 14:59:59.999 on the same UTC day.
    const Instant lastMillisecond =
        test::at(QStringLiteral("2026-03-03 23:59:59"), test::calendar("Asia/Tokyo")) + 0.999;
    Item late = test::item(1, QStringLiteral("late"));
    late.dueAt = lastMillisecond;
    Item later = test::item(2, QStringLiteral("later"));
    // One millisecond on, the stored text reads 15:00:00.000. The hour changes with it, so the
    // comparison of strings has to work across that carry.
    later.dueAt = lastMillisecond + 0.001;
    write([&](Database& db) {
        // Stored in reverse order, so a result in insertion order would not pass for a sorted one.
        RecordOps::insert(db, later);
        RecordOps::insert(db, late);
    });
    read([&](Database& db) {
        EXPECT_EQ(sqlText(db, QStringLiteral("SELECT dueAt FROM item WHERE title = 'late'")),
                  QStringLiteral("2026-03-03 14:59:59.999"));
        const auto titles = db.fetchAll(QStringLiteral("SELECT title FROM item ORDER BY dueAt"),
                                        [](const Row& row) { return row.value<QString>(0); });
        EXPECT_EQ(QStringList(titles.begin(), titles.end()),
                  QStringList({QStringLiteral("late"), QStringLiteral("later")}));
        // A date argument takes the same form, so the database compares chronologically.
        const QList<Item> before = Query<Item>().filter("dueAt < ?", lastMillisecond + 0.001).fetchAll(db);
        // The limit equals the due date of "later", and the comparison is strict, so only "late"
        // may be found. An argument in another text form could let both rows through or neither.
        ASSERT_EQ(before.size(), 1);
        EXPECT_EQ(before.front().title, QStringLiteral("late"));
    });
}

// Decoding failures -------------------------------------------------------------------------------------------

struct BadRow
{
    // Used as the test's name, so it has to be unique and free of spaces and punctuation.
    const char* name;
    const char* insert; // run with CHECK constraints off, next to good rows
    // Decodes the table that holds the bad row. What it returns does not matter, as it is expected
    // to throw.
    std::function<void(Database&)> fetch;
    // The complete message, compared for equality and not only searched for a part.
    const char* message;
};

class DecodingTest : public RecordMappingTest, public ::testing::WithParamInterface<BadRow>
{
};

// Puts one malformed row next to readable ones and expects the fetch as a whole to throw, so a bad
// row is neither skipped nor filled with defaults.
TEST_P(DecodingTest, ARowThatIsNoRecordFailsTheWholeFetchNamingTableAndColumn)
{
    write([](Database& db) {
        insertParents(db);
        // A readable session beside the malformed ones; the item and habit tables get their
        // readable rows from the parents.
        RecordOps::insert(db, test::session(1));
    });
    m_db.writer().writeWithoutTransaction([](Database& db) {
        // Lets the insert store values that the schema's CHECK constraints would refuse. The
        // setting belongs to the connection and lasts until it is changed, so it is switched off
        // again below.
        db.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        // NOT NULL is no check: a required column that allows NULL needs a table of an older shape.
        db.execute(QStringLiteral("DROP TABLE capture"));
        // The same columns without NOT NULL on text, so the case with a NULL in a required column
        // can be stored at all.
        db.execute(QStringLiteral("CREATE TABLE capture (id BLOB PRIMARY KEY, text TEXT, capturedAt DATETIME, "
                                  "itemID BLOB, kind TEXT)"));
        db.execute(QString::fromLatin1(GetParam().insert));
        db.execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    });
    try {
        read(GetParam().fetch);
        // Reached only when the read succeeded. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "no DecodingError";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.message(), QString::fromLatin1(GetParam().message));
        // Ties the accessors to the text: table() and column() have to name the same place as the
        // message, for example item and weight in "Couldn't read item.weight:".
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Couldn't read ") + error.table() + u'.' +
                                               error.column() + u':'));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, DecodingTest,
    ::testing::Values(
        BadRow{"unknownOutcome",
               "INSERT INTO focusSession (id, startedAt, endedAt, plannedSeconds, focusedSeconds, outcome, coins, "
               "species) VALUES (X'000102030405060708090a0b0c0d0e0f', '2026-03-03 13:05:09.250', "
               "'2026-03-03 13:30:09.250', 1500, 1500, 'paused', 25, 'oak')",
               [](Database& db) { RecordOps::fetchAll<FocusSession>(db); },
               "Couldn't read focusSession.outcome: unknown value 'paused'"},
        BadRow{"accentedOutcome",
               "INSERT INTO focusSession (id, startedAt, endedAt, plannedSeconds, focusedSeconds, outcome, coins, "
               "species) VALUES (X'000102030405060708090a0b0c0d0e0f', '2026-03-03 13:05:09.250', "
               "'2026-03-03 13:30:09.250', 1500, 1500, 'complet\u00e9d', 25, 'oak')",
               [](Database& db) { RecordOps::fetchAll<FocusSession>(db); },
               "Couldn't read focusSession.outcome: unknown value 'complet\u00e9d'"},
        BadRow{"longerThanAnyOutcome",
               "INSERT INTO focusSession (id, startedAt, endedAt, plannedSeconds, focusedSeconds, outcome, coins, "
               "species) VALUES (X'000102030405060708090a0b0c0d0e0f', '2026-03-03 13:05:09.250', "
               "'2026-03-03 13:30:09.250', 1500, 1500, 'completedcompletedcompletedcompleted', 25, 'oak')",
               [](Database& db) { RecordOps::fetchAll<FocusSession>(db); },
               "Couldn't read focusSession.outcome: unknown value 'completedcompletedcompletedcompleted'"},
        BadRow{"outcomeAsBlob",
               "INSERT INTO focusSession (id, startedAt, endedAt, plannedSeconds, focusedSeconds, outcome, coins, "
               "species) VALUES (X'000102030405060708090a0b0c0d0e0f', '2026-03-03 13:05:09.250', "
               "'2026-03-03 13:30:09.250', 1500, 1500, X'07', 25, 'oak')",
               [](Database& db) { RecordOps::fetchAll<FocusSession>(db); },
               "Couldn't read focusSession.outcome: not a text"},
        BadRow{"fifteenByteID",
               "INSERT INTO item (id, kind, title, createdAt, updatedAt) VALUES "
               "(X'000102030405060708090a0b0c0d0e', 'task', 'Essay', '2026-03-03 13:05:09.250', "
               "'2026-03-03 13:05:09.250')",
               [](Database& db) { RecordOps::fetchAll<Item>(db); }, "Couldn't read item.id: not a 16-byte identifier"},
        BadRow{"idAsText",
               "INSERT INTO item (id, kind, title, createdAt, updatedAt) VALUES "
               "('6ba7b810-9dad-11d1-80b4-00c04fd430c8', 'task', 'Essay', '2026-03-03 13:05:09.250', "
               "'2026-03-03 13:05:09.250')",
               [](Database& db) { RecordOps::fetchAll<Item>(db); }, "Couldn't read item.id: not a 16-byte identifier"},
        BadRow{"unreadableDate",
               "INSERT INTO item (id, kind, title, createdAt, updatedAt) VALUES "
               "(X'000102030405060708090a0b0c0d0e0f', 'task', 'Essay', 'next tuesday', '2026-03-03 13:05:09.250')",
               [](Database& db) { RecordOps::fetchAll<Item>(db); }, "Couldn't read item.createdAt: not a date"},
        BadRow{"dateAsNumber",
               "INSERT INTO item (id, kind, title, createdAt, updatedAt) VALUES "
               "(X'000102030405060708090a0b0c0d0e0f', 'task', 'Essay', 1772543109, '2026-03-03 13:05:09.250')",
               [](Database& db) { RecordOps::fetchAll<Item>(db); }, "Couldn't read item.createdAt: not a date"},
        BadRow{"nullInARequiredColumn",
               "INSERT INTO capture (id, text, capturedAt) VALUES "
               "(X'000102030405060708090a0b0c0d0e0f', NULL, '2026-03-03 13:05:09.250')",
               [](Database& db) { RecordOps::fetchAll<Capture>(db); }, "Couldn't read capture.text: no value"},
        BadRow{"textInABoolean",
               "INSERT INTO calendarChoice (calendarID, isIncluded, isLectures) VALUES ('work', 'yes', 0)",
               [](Database& db) { RecordOps::fetchAll<CalendarChoice>(db); },
               "Couldn't read calendarChoice.isIncluded: not a Boolean"},
        BadRow{"fractionInAWholeNumber",
               "INSERT INTO unlock (species, price, unlockedAt) VALUES ('maple', 12.5, '2026-03-03 13:05:09.250')",
               [](Database& db) { RecordOps::fetchAll<Unlock>(db); }, "Couldn't read unlock.price: not a whole number"},
        BadRow{"textInAFloatingNumber",
               "INSERT INTO item (id, kind, title, weight, createdAt, updatedAt) VALUES "
               "(X'000102030405060708090a0b0c0d0e0f', 'task', 'Essay', 'heavy', '2026-03-03 13:05:09.250', "
               "'2026-03-03 13:05:09.250')",
               [](Database& db) { RecordOps::fetchAll<Item>(db); }, "Couldn't read item.weight: not a number"},
        BadRow{"unknownTickSource",
               "INSERT INTO habitTick (habitID, day, kind, source) VALUES "
               "(X'00000000000040008000000000000092', '2026-03-03', 'full', 'import')",
               [](Database& db) { RecordOps::fetchAll<HabitTick>(db); },
               "Couldn't read habitTick.source: unknown value 'import'"},
        BadRow{"missingColumn", "INSERT INTO unlock (species, price, unlockedAt) VALUES ('maple', 12, '2026-03-03')",
               [](Database& db) {
                   // The row itself is complete; the SELECT leaves out unlockedAt, so the decoder
                   // meets a column that is absent and not one that is NULL.
                   db.fetchAll(QStringLiteral("SELECT species, price FROM unlock"),
                               [](const Row& row) { return Record<Unlock>::fromRow(row); });
               },
               "Couldn't read unlock.unlockedAt: no such column"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unknown values of a fixed set, such as an outcome, are quoted in the message. Text found where a
// date belongs is not, since it could be something the user wrote.
TEST_F(RecordMappingTest, UserTextIsNeverQuotedInADecodingError)
{
    m_db.writer().writeWithoutTransaction([](Database& db) {
        // The identifier has the right 16 bytes, so decoding gets past it and fails at createdAt,
        // which holds the private text.
        db.execute(QStringLiteral("INSERT INTO item (id, kind, title, createdAt, updatedAt) VALUES (?, 'task', "
                                  "'Essay', ?, ?)"),
                   QByteArray(16, '\x01'), QStringLiteral("my secret diary"), QStringLiteral("2026-03-03 13:05:09"));
    });
    try {
        read([](Database& db) { RecordOps::fetchAll<Item>(db); });
        FAIL() << "no DecodingError";
    } catch (const DecodingError& error) {
        EXPECT_FALSE(error.message().contains(QStringLiteral("diary"))) << error.message().toStdString();
    }
}

// Rows written by other means may use forms that the mapping reads but does not write itself, so
// plain SQL puts them there.
TEST_F(RecordMappingTest, OtherIntegersReadAsTrueAndTheOtherDateFormsAreRead)
{
    m_db.writer().writeWithoutTransaction([](Database& db) {
        // Neither 2 nor -1 is the usual 1, but anything other than zero has to read as true.
        db.execute(QStringLiteral("INSERT INTO calendarChoice (calendarID, isIncluded, isLectures) VALUES "
                                  "('work', 2, -1)"));
        // A T between date and time, and two decimals: .25 has to mean 250 milliseconds, which
        // makes the date equal to the base time.
        db.execute(QStringLiteral("INSERT INTO unlock (species, price, unlockedAt) VALUES "
                                  "('maple', 10, '2026-03-03T13:05:09.25')"));
    });
    const auto [choices, unlocks] = read([](Database& db) {
        return std::pair(RecordOps::fetchAll<CalendarChoice>(db), RecordOps::fetchAll<Unlock>(db));
    });
    EXPECT_EQ(choices, QList<CalendarChoice>({CalendarChoice{QStringLiteral("work"), true, true, std::nullopt}}));
    EXPECT_EQ(unlocks, QList<Unlock>({Unlock{QStringLiteral("maple"), 10, test::when()}}));
}

// Operations --------------------------------------------------------------------------------------------------

TEST_F(RecordMappingTest, UpdateWritesEveryColumnSoAClearedOptionalBecomesNull)
{
    Item essay = test::item(1, QStringLiteral("Essay"));
    // Both optional fields are filled at first, so the update has values to clear. On a row that
    // never had them the test would prove nothing.
    essay.dueAt = test::when(3600);
    essay.location = QStringLiteral("Library");
    write([&](Database& db) { RecordOps::insert(db, essay); });

    essay.dueAt.reset();
    essay.location.reset();
    essay.title = QStringLiteral("Essay, final");
    // The result tells whether a row with this key was there to update.
    EXPECT_TRUE(write([&](Database& db) { return RecordOps::update(db, essay); }));
    read([&](Database& db) {
        // Asks the database itself for NULL, so an empty string or a zero in its place would not
        // be accepted.
        EXPECT_EQ(sqlText(db, QStringLiteral("SELECT count(*) FROM item WHERE dueAt IS NULL AND location IS NULL")),
                  QStringLiteral("1"));
        EXPECT_EQ(RecordOps::fetchOne<Item>(db, essay.id), essay);
    });
    // Updating an item that was never stored gives false and must not insert it; the count of 1 on
    // the next line confirms that.
    EXPECT_FALSE(write([](Database& db) { return RecordOps::update(db, test::item(2, QStringLiteral("Ghost"))); }));
    EXPECT_EQ(read([](Database& db) { return RecordOps::count<Item>(db); }), 1);
}

TEST_F(RecordMappingTest, InsertingATakenKeyOrSourceFailsAndReplacesNothing)
{
    Item first = test::item(1, QStringLiteral("First"));
    // Set on the first item, so that the second attempt below can clash on this column alone.
    first.sourceID = QStringLiteral("capture/1");
    write([&](Database& db) { RecordOps::insert(db, first); });

    // The same id with another title. A replacing insert would succeed here and lose the first
    // item.
    EXPECT_THROW(write([](Database& db) { RecordOps::insert(db, test::item(1, QStringLiteral("Second"))); }),
                 DatabaseError);
    // A new id, so only the repeated source can make this insert fail.
    Item sameSource = test::item(2, QStringLiteral("Third"));
    sameSource.sourceID = QStringLiteral("capture/1");
    EXPECT_THROW(write([&](Database& db) { RecordOps::insert(db, sameSource); }), DatabaseError);
    // Compares whole records, so the first item has to be unchanged in all its fields and not
    // merely present.
    EXPECT_EQ(read([](Database& db) { return RecordOps::fetchAll<Item>(db); }), QList<Item>({first}));
}

TEST_F(RecordMappingTest, UpsertUpdatesInPlaceSoRowsReferringToItStay)
{
    Habit habit = test::habit(1, QStringLiteral("Read"));
    write([&](Database& db) {
        // The habit is not stored yet, so this upsert inserts it; the one in the next block finds
        // it and updates it.
        RecordOps::upsert(db, habit);
        // A row that refers to the habit and is there to see whether the second upsert leaves its
        // parent in place.
        RecordOps::insert(db, test::tick(habit.id, QStringLiteral("2026-03-03")));
    });
    habit.name = QStringLiteral("Read more");
    write([&](Database& db) {
        RecordOps::upsert(db, habit);
        // All-key records have nothing to update: a second upsert does nothing.
        RecordOps::upsert(db, HabitPromptAnswer{habit.id, QStringLiteral("2026-03-03")});
        RecordOps::upsert(db, HabitPromptAnswer{habit.id, QStringLiteral("2026-03-03")});
    });
    read([&](Database& db) {
        EXPECT_EQ(RecordOps::fetchAll<Habit>(db), QList<Habit>({habit}));
        // A delete and insert (OR REPLACE) would have taken the ticks with it through ON DELETE CASCADE.
        EXPECT_EQ(RecordOps::count<HabitTick>(db), 1);
        EXPECT_EQ(RecordOps::count<HabitPromptAnswer>(db), 1);
    });
}

// The two ticks differ only in their day, so a deletion that matched just the habit would remove
// both.
TEST_F(RecordMappingTest, DeleteOneRemovesTheRowWithTheKey)
{
    const QUuid id = test::uuid(1);
    write([&](Database& db) {
        RecordOps::insert(db, test::habit(1, QStringLiteral("Read")));
        RecordOps::insert(db, test::tick(id, QStringLiteral("2026-03-02")));
        RecordOps::insert(db, test::tick(id, QStringLiteral("2026-03-03")));
    });
    // Run twice below: the first time it finds the tick and returns true, the second time there is
    // nothing left to delete and it returns false without an error.
    const auto deleteMonday = [&](Database& db) {
        return RecordOps::deleteOne<HabitTick>(db, {id, QStringLiteral("2026-03-02")});
    };
    EXPECT_TRUE(write(deleteMonday));
    EXPECT_FALSE(write(deleteMonday));
    EXPECT_EQ(read([](Database& db) { return RecordOps::fetchAll<HabitTick>(db); }),
              QList<HabitTick>({test::tick(id, QStringLiteral("2026-03-03"))}));
}

// SQLite turns a bound NaN into NULL. Left to the database, the value would be lost or refused
// with a message about a missing value, so the error has to speak of the number itself.
TEST_F(RecordMappingTest, ANaNIsRefusedWithItsOwnMessageAndNothingIsStored)
{
    FocusSession session = test::session(1);
    session.plannedSeconds = std::nan("");
    try {
        write([&](Database& db) { RecordOps::insert(db, session); });
        FAIL() << "no DatabaseError";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("not a number"))) << error.message().toStdString();
    }
    // The failed write must leave no row behind, not even one with the value missing.
    EXPECT_EQ(read([](Database& db) { return RecordOps::count<FocusSession>(db); }), 0);
}

// Queries -----------------------------------------------------------------------------------------------------

TEST_F(RecordMappingTest, QueryValuesAreBoundNeverPartOfTheSql)
{
    // As part of the statement, the quote would end the string, the condition would hold for each
    // row and the table would be dropped. As a bound value it is just an odd title.
    const QString hostile = QStringLiteral("x' OR 1 = 1; DROP TABLE item; --");
    write([&](Database& db) {
        RecordOps::insert(db, test::item(1, hostile));
        RecordOps::insert(db, test::item(2, QStringLiteral("Essay")));
    });
    read([&](Database& db) {
        const QList<Item> found = Query<Item>().filter("title = ?", hostile).fetchAll(db);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.front().id, test::uuid(1));
        // No title is exactly "x". A match here would mean that the text had been cut at the
        // quote.
        EXPECT_EQ(Query<Item>().filter("title = ?", QStringLiteral("x")).fetchCount(db), 0);
        // The table still exists and holds both items.
        EXPECT_EQ(RecordOps::count<Item>(db), 2);
    });
}

TEST_F(RecordMappingTest, QueryFiltersJoinWithAndAndTakeStoredFormsOfTheirArguments)
{
    // The exam and the quiz share kind and course and differ in weight, 40 against 10, so the
    // order and the extra filter can be checked on the same pair.
    Item exam = test::item(1, QStringLiteral("Exam"), courseID);
    exam.kind = Item::Kind::exam;
    exam.weight = 40;
    Item quiz = test::item(2, QStringLiteral("Quiz"), courseID);
    quiz.kind = Item::Kind::exam;
    quiz.weight = 10;
    write([&](Database& db) {
        // Stores the course the items belong to, and also item 91, which the filter on the course
        // has to leave out.
        insertParents(db);
        for (const Item& item : {exam, quiz, test::item(3, QStringLiteral("Task"), courseID)})
            RecordOps::insert(db, item);
    });
    read([&](Database& db) {
        // Kept as a constant and used four times: order() and filter() give a new query, so an
        // order or a condition added in one line does not carry over to the next.
        const Query<Item> exams = Query<Item>().filter("kind = ?", Item::Kind::exam).filter("groupID = ?", courseID);
        EXPECT_EQ(exams.order("weight DESC").fetchAll(db), QList<Item>({exam, quiz}));
        EXPECT_EQ(exams.order("weight ASC").fetchAll(db), QList<Item>({quiz, exam}));
        // The third condition is joined to the first two. Only the weight of 40 is above 20.
        EXPECT_EQ(exams.filter("weight > ?", 20).fetchAll(db), QList<Item>({exam}));
        // The Boolean argument has to be bound in its stored form, an integer, to match the
        // column.
        EXPECT_EQ(exams.filter("dueHasTime = ?", false).fetchCount(db), 2);
        // An empty optional is bound as NULL, and in SQL a comparison with NULL is never true. The
        // count is therefore 0 whether or not there are items without a course.
        EXPECT_EQ(Query<Item>().filter("groupID = ?", std::optional<QUuid>()).fetchCount(db), 0);
    });
}

TEST_F(RecordMappingTest, AQueryWhoseArgumentsDoNotMatchItsPlaceholdersFails)
{
    // The mismatch is tested both ways: first a placeholder without an argument, then an argument
    // without a placeholder. SQLite would treat an unbound placeholder as NULL and quietly find
    // nothing, so the first case has to be reported as an error.
    read([](Database& db) {
        EXPECT_THROW(Query<Item>().filter("title = ?").fetchAll(db), DatabaseError);
        EXPECT_THROW(Query<Item>().filter("title = 'Essay'", QStringLiteral("Essay")).fetchCount(db), DatabaseError);
    });
}

} // namespace
