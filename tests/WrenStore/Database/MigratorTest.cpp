/*
 * Checks how Migrator brings a database up to date, records what it ran and behaves when a
 * migration fails. The fixture registers a first migration, parents, and tests may append another
 * before calling migrate() on an in-memory queue. The outcome is then read back through the
 * migrator's own questions, the table list and attempts to store orphan rows.
 */
#include "support/WrenTest.h"

#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/DatabaseQueue.h"
#include "WrenStore/Database/Migrator.h"

using namespace wren;

namespace {

// Primary code 19 plus 3 << 8: 19 + 768 = 787.
constexpr int sqliteConstraintForeignKey = 787;

QStringList tables(DatabaseWriter& writer)
{
    // Sorted by name, so the result can be compared with a fixed list whatever order the tables
    // were created in.
    return writer.read([](Database& db) {
        const auto names = db.fetchAll(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                      "ORDER BY name"),
                                       [](const Row& row) { return row.value<QString>(0); });
        return QStringList(names.begin(), names.end());
    });
}

class MigratorTest : public ::testing::Test
{
protected:
    MigratorTest()
    {
        // Registered in the constructor, so a migration added by a test body comes second and
        // finds both tables in place.
        m_migrator.registerMigration(QStringLiteral("parents"), [](Database& db) {
            db.execute(QStringLiteral("CREATE TABLE parent (id INTEGER PRIMARY KEY)"));
            db.execute(QStringLiteral("CREATE TABLE child (parentID INTEGER REFERENCES parent(id))"));
        });
    }

    // Passes a question to the migrator inside a read access. F is deduced from the member
    // function, so one helper serves the bool, list and set answers.
    template<class F>
    F answer(F (Migrator::*question)(Database&) const)
    {
        return m_queue.read([&](Database& db) { return (m_migrator.*question)(db); });
    }

    Migrator m_migrator;
    DatabaseQueue m_queue{Database::inMemoryPath};
};

TEST_F(MigratorTest, AppliesPendingMigrationsInOrderAndRecordsThem)
{
    m_migrator.registerMigration(QStringLiteral("names"), [](Database& db) {
        db.execute(QStringLiteral("ALTER TABLE parent ADD COLUMN name TEXT"));
    });
    EXPECT_FALSE(answer(&Migrator::hasCompletedMigrations));
    // Asking must not create the bookkeeping table: the database is still empty after the question
    // above.
    EXPECT_EQ(tables(m_queue), QStringList());

    // The named migration is the last to run, itself included, which leaves names pending.
    m_migrator.migrate(m_queue, QStringLiteral("parents"));
    EXPECT_EQ(answer(&Migrator::appliedMigrations), QStringList{QStringLiteral("parents")});
    EXPECT_FALSE(answer(&Migrator::hasCompletedMigrations));

    m_migrator.migrate(m_queue);
    m_migrator.migrate(m_queue); // nothing pending: nothing runs twice
    // The order is that of registration; sorted by name, names would come before parents.
    EXPECT_EQ(answer(&Migrator::appliedMigrations), (QStringList{QStringLiteral("parents"), QStringLiteral("names")}));
    EXPECT_TRUE(answer(&Migrator::hasCompletedMigrations));
    EXPECT_EQ(tables(m_queue),
              (QStringList{QStringLiteral("child"), QStringLiteral("grdb_migrations"), QStringLiteral("parent")}));
}

TEST_F(MigratorTest, AnUnregisteredRecordedIdentifierMeansANewerVersion)
{
    m_migrator.migrate(m_queue);
    EXPECT_FALSE(answer(&Migrator::hasBeenSuperseded));
    m_queue.write([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO grdb_migrations VALUES (?)"), QStringLiteral("future"));
    });
    EXPECT_TRUE(answer(&Migrator::hasBeenSuperseded));
    // The unknown identifier is left out of appliedMigrations, which covers registered ones, but
    // stays in appliedIdentifiers, which gives everything recorded.
    EXPECT_EQ(answer(&Migrator::appliedMigrations), QStringList{QStringLiteral("parents")});
    EXPECT_EQ(answer(&Migrator::appliedIdentifiers),
              (QSet<QString>{QStringLiteral("parents"), QStringLiteral("future")}));
}

TEST_F(MigratorTest, AFailingMigrationRollsBackAndLeavesForeignKeysOn)
{
    m_migrator.registerMigration(QStringLiteral("broken"), [](Database& db) {
        // This statement succeeds and the next fails for want of a table. SQLite can roll back
        // CREATE TABLE, so half must be gone afterwards, while parents, already committed, stays.
        db.execute(QStringLiteral("CREATE TABLE half (x)"));
        db.execute(QStringLiteral("INSERT INTO nowhere VALUES (1)"));
    });

    EXPECT_THROW(m_migrator.migrate(m_queue), DatabaseError);

    EXPECT_EQ(answer(&Migrator::appliedMigrations), QStringList{QStringLiteral("parents")});
    EXPECT_FALSE(tables(m_queue).contains(QStringLiteral("half")));
    try {
        // No parent has id 42, so the insert fails only if enforcement was switched back on after
        // the failure.
        m_queue.write([](Database& db) { db.execute(QStringLiteral("INSERT INTO child VALUES (42)")); });
        FAIL() << "orphan accepted after a failed migration";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.extendedResultCode(), sqliteConstraintForeignKey);
    }
}

TEST_F(MigratorTest, AMigrationLeavingAnOrphanFailsBeforeCommit)
{
    m_migrator.registerMigration(QStringLiteral("orphan"), [](Database& db) {
        // Accepted while enforcement is suspended, caught by the check before COMMIT.
        db.execute(QStringLiteral("INSERT INTO child VALUES (7)"));
    });

    try {
        m_migrator.migrate(m_queue);
        FAIL() << "orphan committed";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.extendedResultCode(), sqliteConstraintForeignKey);
    }
    EXPECT_EQ(answer(&Migrator::appliedMigrations), QStringList{QStringLiteral("parents")});
    // The orphan row was inserted without an error, so a count of 0 shows that the late check
    // undid it.
    EXPECT_EQ(m_queue.read([](Database& db) {
        return *db.fetchOne(QStringLiteral("SELECT count(*) FROM child"),
                            [](const Row& row) { return row.value<qint64>(0); });
    }),
              0);
}

} // namespace
