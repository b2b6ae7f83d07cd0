/*
 * Checks the database schema from the outside, by writing rows and looking at which SQLite
 * constraint refuses them. Rows holds the inserts, failureOf runs them in one write and turns a
 * DatabaseError into its extended result code, and count looks at what a delete left behind. Tests
 * built on the SchemaTest fixture each get a fresh in-memory database with the migrations already
 * applied. The last test drives the migrator itself, because it needs a database that stops at v1
 * for a while. Parents have to be inserted before the rows that name them.
 */
#include "support/WrenTest.h"

#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/DatabaseQueue.h"
#include "WrenStore/Schema.h"

#include <QUuid>

using namespace wren;

namespace {

// Extended codes carry the general constraint code 19 in the low byte and the kind of constraint
// above it: 275 is 19 + 1 * 256 and 787 is 19 + 3 * 256. Comparing these, and not just 19, proves
// that the intended rule refused the row.
constexpr int sqliteConstraintCheck = 275;
constexpr int sqliteConstraintForeignKey = 787;
constexpr int sqliteConstraintPrimaryKey = 1555;
constexpr int sqliteConstraintUnique = 2067;

const QString stamp = QStringLiteral("2026-03-03 13:05:09.000");

QByteArray newID()
{
    // Gives the 16 raw bytes of a random UUID, so an id that was not inserted can stand for a
    // missing parent.
    return QUuid::createUuid().toRfc4122();
}

/// Inserts rows through bound values, one row per call.
struct Rows
{
    Database& db;

    void course(const QByteArray& id)
    {
        // Placeholders are filled in the order of the arguments. The literals in these inserts are
        // values the CHECK constraints accept, so a test that fails here fails because of the ids
        // or days it passed in.
        db.execute(QStringLiteral("INSERT INTO itemGroup (id, name, colorSlot, createdAt) VALUES (?, 'Maths', 0, ?)"),
                   id, stamp);
    }
    // An empty optional is stored as NULL, which satisfies the foreign key without a parent and
    // does not collide under the UNIQUE rule on sourceID.
    void item(const QByteArray& id, const std::optional<QByteArray>& groupID = {},
              const std::optional<QString>& sourceID = {})
    {
        db.execute(QStringLiteral("INSERT INTO item (id, kind, title, groupID, sourceID, createdAt, updatedAt) "
                                  "VALUES (?, 'task', 'Essay', ?, ?, ?, ?)"),
                   id, groupID, sourceID, stamp, stamp);
    }
    void capture(const QByteArray& id, const std::optional<QByteArray>& itemID)
    {
        // Leaves out the kind column, and habit() leaves out focusMinutes. The migration test
        // calls both on a v1 database, so naming a newer column here would break it.
        db.execute(QStringLiteral("INSERT INTO capture (id, text, capturedAt, itemID) VALUES (?, 'essay', ?, ?)"), id,
                   stamp, itemID);
    }
    void session(const QByteArray& id, const std::optional<QByteArray>& groupID)
    {
        db.execute(QStringLiteral("INSERT INTO focusSession (id, startedAt, endedAt, plannedSeconds, focusedSeconds, "
                                  "outcome, coins, species, groupID) VALUES (?, ?, ?, 1500, 1500, 'completed', 25, "
                                  "'oak', ?)"),
                   id, stamp, stamp, groupID);
    }
    void choice(const QString& calendarID, const std::optional<QByteArray>& groupID)
    {
        db.execute(QStringLiteral("INSERT INTO calendarChoice (calendarID, isIncluded, isLectures, groupID) "
                                  "VALUES (?, 1, 0, ?)"),
                   calendarID, groupID);
    }
    void habit(const QByteArray& id)
    {
        db.execute(QStringLiteral("INSERT INTO habit (id, name, symbol, weeklyTarget, minimumText, createdAt) "
                                  "VALUES (?, 'Run', 'figure.run', 3, '5 min', ?)"),
                   id, stamp);
    }
    void tick(const QByteArray& habitID, const QString& day)
    {
        db.execute(QStringLiteral("INSERT INTO habitTick (habitID, day, kind, source) VALUES (?, ?, 'full', 'manual')"),
                   habitID, day);
    }
    void answer(const QByteArray& habitID, const QString& day)
    {
        db.execute(QStringLiteral("INSERT INTO habitPromptAnswer (habitID, day) VALUES (?, ?)"), habitID, day);
    }
};

// Takes SQL with no placeholder or with one. The id is bound only if the statement has a
// parameter, so an id passed with plain SQL is ignored.
qint64 count(Database& db, const QString& sql, const QByteArray& id = {})
{
    Statement statement(db, sql);
    if (statement.parameterCount() > 0)
        statement.bindAll(id);
    // Dereferencing is sound because a bare count(*) yields one row even when nothing matches. SQL
    // that can return no rows does not belong here.
    return *statement.fetchOne([](const Row& row) { return row.value<qint64>(0); });
}

class SchemaTest : public ::testing::Test
{
protected:
    /// Runs `fn(Rows&)` in one write and returns the extended result code it failed with, 0 when it did not.
    template<class F>
    int failureOf(F fn)
    {
        try {
            m_database.writer().write([&](Database& db) {
                Rows rows{db};
                fn(rows);
            });
        } catch (const DatabaseError& error) {
            return error.extendedResultCode();
        }
        return 0;
    }

    AppDatabase m_database = AppDatabase::inMemory();
};

TEST_F(SchemaTest, HoldsTheNineTablesAndFourIndexes)
{
    // The names are spelled out as well as compared with Schema::tableNames(), so a table added to
    // or dropped from both the database and that list still has to be acknowledged here.
    EXPECT_EQ(m_database.tableNames(), (QStringList{"calendarChoice", "capture", "focusSession", "habit",
                                                    "habitPromptAnswer", "habitTick", "item", "itemGroup", "unlock"}));
    EXPECT_EQ(m_database.tableNames(), Schema::tableNames()) << "the open's check looks for these";
    const auto indexes = m_database.writer().read([](Database& db) {
        // The indexes SQLite makes by itself for PRIMARY KEY and UNIQUE have a NULL sql column, so
        // this filter leaves those created by a CREATE INDEX statement.
        return db.fetchAll(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                          "ORDER BY name"),
                           [](const Row& row) { return row.value<QString>(0); });
    });
    EXPECT_EQ(indexes, (std::vector<QString>{"focusSession_on_groupID", "focusSession_on_startedAt", "item_on_dueAt",
                                             "item_on_groupID"}));
    EXPECT_EQ(m_database.appliedMigrations(), (QStringList{"v1", "v2", "v3"}));
}

struct CheckCase
{
    const char* name;
    const char* sql;
};

// Adds the parameter through WithParamInterface because SchemaTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class SchemaCheckTest : public SchemaTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(SchemaCheckTest, RefusesValuesOutsideTheirChecks)
{
    const QByteArray habitID = newID();
    // Tick cases name this habit as their parent, so their kind or source is the one thing wrong
    // with them.
    ASSERT_EQ(failureOf([&](Rows& rows) { rows.habit(habitID); }), 0);
    const int code = failureOf([&](Rows& rows) {
        const QString sql = QString::fromLatin1(GetParam().sql);
        Statement statement(rows.db, sql);
        // Each case uses only some of the named parameters, so a name is bound only where the SQL
        // contains it. A name used twice, like :at in the item cases, is a single parameter in
        // SQLite and is bound once.
        if (sql.contains(QStringLiteral(":id")))
            statement.bind(":id", newID());
        if (sql.contains(QStringLiteral(":at")))
            statement.bind(":at", stamp);
        if (sql.contains(QStringLiteral(":habit")))
            statement.bind(":habit", habitID);
        statement.execute();
    });
    EXPECT_EQ(code, sqliteConstraintCheck);
}

// Each statement breaks a single rule and is otherwise acceptable, or the code could come from a
// different constraint. The weekly target is tried at 0 and 8, just outside the seven days of a
// week.
INSTANTIATE_TEST_SUITE_P(
    Schema, SchemaCheckTest,
    ::testing::Values(
        CheckCase{"itemKindNote", "INSERT INTO item (id, kind, title, createdAt, updatedAt) "
                                  "VALUES (:id, 'note', 't', :at, :at)"},
        CheckCase{"itemPriorityUrgent", "INSERT INTO item (id, kind, title, priority, createdAt, updatedAt) "
                                        "VALUES (:id, 'task', 't', 'urgent', :at, :at)"},
        CheckCase{"sessionOutcomePaused",
                  "INSERT INTO focusSession (id, startedAt, endedAt, plannedSeconds, focusedSeconds, outcome, coins, "
                  "species) VALUES (:id, :at, :at, 60, 60, 'paused', 1, 'oak')"},
        CheckCase{"habitTargetZero", "INSERT INTO habit (id, name, symbol, weeklyTarget, minimumText, createdAt) "
                                     "VALUES (:id, 'a', 's', 0, 'm', :at)"},
        CheckCase{"habitTargetEight", "INSERT INTO habit (id, name, symbol, weeklyTarget, minimumText, createdAt) "
                                      "VALUES (:id, 'a', 's', 8, 'm', :at)"},
        CheckCase{"habitFocusMinutesZero",
                  "INSERT INTO habit (id, name, symbol, weeklyTarget, minimumText, createdAt, focusMinutes) "
                  "VALUES (:id, 'a', 's', 3, 'm', :at, 0)"},
        CheckCase{"tickKindHalf", "INSERT INTO habitTick (habitID, day, kind, source) "
                                  "VALUES (:habit, '2026-03-03', 'half', 'manual')"},
        CheckCase{"tickSourceImport", "INSERT INTO habitTick (habitID, day, kind, source) "
                                      "VALUES (:habit, '2026-03-03', 'full', 'import')"},
        CheckCase{"captureKindMemo", "INSERT INTO capture (id, text, capturedAt, kind) "
                                     "VALUES (:id, 'x', :at, 'memo')"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(SchemaTest, SourceIDIsUniqueOnlyAmongItemsThatHaveOne)
{
    // SQL treats NULLs as distinct under UNIQUE, so the two items without a source coexist. The
    // third row stays in the database and is what the next write collides with.
    EXPECT_EQ(failureOf([](Rows& rows) {
                  rows.item(newID());
                  rows.item(newID());
                  rows.item(newID(), {}, QStringLiteral("capture/1"));
              }),
              0);
    EXPECT_EQ(failureOf([](Rows& rows) { rows.item(newID(), {}, QStringLiteral("capture/1")); }),
              sqliteConstraintUnique);
}

// SQLite by default leaves foreign keys unenforced until a connection turns them on, so this also
// fails if the writer connection does not. Each insert has its own write, since the first refusal
// would end a shared one.
TEST_F(SchemaTest, RowsNamingAMissingParentAreRefused)
{
    EXPECT_EQ(failureOf([](Rows& rows) { rows.item(newID(), newID()); }), sqliteConstraintForeignKey);
    EXPECT_EQ(failureOf([](Rows& rows) { rows.session(newID(), newID()); }), sqliteConstraintForeignKey);
    EXPECT_EQ(failureOf([](Rows& rows) { rows.choice(QStringLiteral("cal"), newID()); }), sqliteConstraintForeignKey);
    EXPECT_EQ(failureOf([](Rows& rows) { rows.capture(newID(), newID()); }), sqliteConstraintForeignKey);
    EXPECT_EQ(failureOf([](Rows& rows) { rows.tick(newID(), QStringLiteral("2026-03-03")); }),
              sqliteConstraintForeignKey);
    EXPECT_EQ(failureOf([](Rows& rows) { rows.answer(newID(), QStringLiteral("2026-03-03")); }),
              sqliteConstraintForeignKey);
}

// Each table gets a single linked row, so a count of 1 with a NULL link shows both that the row
// survived and that its link was cleared. A cascading delete would give 0.
TEST_F(SchemaTest, DeletingACourseOrAnItemLeavesTheirDependantsWithoutIt)
{
    const QByteArray course = newID();
    const QByteArray item = newID();
    ASSERT_EQ(failureOf([&](Rows& rows) {
                  rows.course(course);
                  rows.item(item, course);
                  rows.session(newID(), course);
                  rows.choice(QStringLiteral("cal"), course);
                  rows.capture(newID(), item);
              }),
              0);

    m_database.writer().write(
        [&](Database& db) { db.execute(QStringLiteral("DELETE FROM itemGroup WHERE id = ?"), course); });
    m_database.writer().read([&](Database& db) {
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM item WHERE groupID IS NULL")), 1);
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM focusSession WHERE groupID IS NULL")), 1);
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM calendarChoice WHERE groupID IS NULL")), 1);
    });

    // The item outlived its course, so it can now be deleted to test the link from capture.
    m_database.writer().write([&](Database& db) { db.execute(QStringLiteral("DELETE FROM item WHERE id = ?"), item); });
    m_database.writer().read([&](Database& db) {
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM capture WHERE itemID IS NULL")), 1);
    });
}

// The second habit is the control: its two ticks and one answer must remain, which a delete
// reaching beyond its own habit would not leave.
TEST_F(SchemaTest, DeletingAHabitDeletesItsTicksAndAnswers)
{
    const QByteArray kept = newID();
    const QByteArray deleted = newID();
    ASSERT_EQ(failureOf([&](Rows& rows) {
                  for (const QByteArray& habit : {kept, deleted}) {
                      rows.habit(habit);
                      rows.tick(habit, QStringLiteral("2026-03-02"));
                      rows.tick(habit, QStringLiteral("2026-03-03"));
                      rows.answer(habit, QStringLiteral("2026-03-03"));
                  }
              }),
              0);

    m_database.writer().write(
        [&](Database& db) { db.execute(QStringLiteral("DELETE FROM habit WHERE id = ?"), deleted); });

    m_database.writer().read([&](Database& db) {
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM habitTick WHERE habitID = ?"), kept), 2);
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM habitTick WHERE habitID = ?"), deleted), 0);
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM habitPromptAnswer WHERE habitID = ?"), deleted), 0);
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM habitPromptAnswer WHERE habitID = ?"), kept), 1);
    });
}

TEST_F(SchemaTest, TicksAndAnswersAreKeyedByHabitAndDay)
{
    const QByteArray habit = newID();
    ASSERT_EQ(failureOf([&](Rows& rows) {
                  rows.habit(habit);
                  rows.tick(habit, QStringLiteral("2026-03-03"));
                  rows.answer(habit, QStringLiteral("2026-03-03"));
              }),
              0);
    EXPECT_EQ(failureOf([&](Rows& rows) { rows.tick(habit, QStringLiteral("2026-03-03")); }),
              sqliteConstraintPrimaryKey);
    EXPECT_EQ(failureOf([&](Rows& rows) { rows.answer(habit, QStringLiteral("2026-03-03")); }),
              sqliteConstraintPrimaryKey);
    // Another day for the same habit is accepted, so the key is the pair and not the habit alone.
    EXPECT_EQ(failureOf([&](Rows& rows) { rows.tick(habit, QStringLiteral("2026-03-04")); }), 0);
}

// Uses its own queue because AppDatabase::inMemory() comes with v1 to v3 applied, leaving no
// moment at which to write an older row.
TEST(SchemaMigrationTest, RowsWrittenBeforeV2AndV3ReadBackWithoutTheNewColumns)
{
    DatabaseQueue queue(Database::inMemoryPath);
    const Migrator migrator = Schema::migrator();
    migrator.migrate(queue, QStringLiteral("v1"));
    queue.write([](Database& db) {
        Rows rows{db};
        rows.capture(newID(), std::nullopt);
        rows.habit(newID());
    });

    // Without a target name the migrator goes on to the newest version, here running v2 and v3
    // over a database that already holds rows.
    migrator.migrate(queue);

    queue.read([](Database& db) {
        // The result is an optional inside an optional: the outer one says whether a row was
        // found, the inner one whether its column is non-NULL. The outer ones are asserted first,
        // so a lost row is not mistaken for a NULL column.
        const auto kind = db.fetchOne(QStringLiteral("SELECT kind FROM capture"),
                                      [](const Row& row) { return row.value<std::optional<QString>>("kind"); });
        const auto focusMinutes = db.fetchOne(QStringLiteral("SELECT focusMinutes FROM habit"), [](const Row& row) {
            return row.value<std::optional<qint64>>("focusMinutes");
        });
        ASSERT_TRUE(kind && focusMinutes);
        EXPECT_FALSE(kind->has_value());
        EXPECT_FALSE(focusMinutes->has_value());
    });
}

} // namespace
