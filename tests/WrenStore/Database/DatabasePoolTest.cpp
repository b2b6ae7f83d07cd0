/*
 * Exercises a pool on a temporary file: connection settings, commit and rollback, reads beside an
 * open write, nested writes and backups in both directions. Most tests judge the outcome by
 * counting parent rows through a reader, which sees committed data only. One test holds a write
 * open on a second thread and uses two promises to fix the order of events.
 */
#include "support/WrenTest.h"

#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/DatabasePool.h"
#include "WrenStore/Database/DatabaseQueue.h"

#include <QTemporaryDir>

#include <future>
#include <thread>

using namespace wren;

namespace {

constexpr int sqliteMisuse = 21;

qint64 scalar(Database& db, const QString& sql)
{
    return *db.fetchOne(sql, [](const Row& row) { return row.value<qint64>(0); });
}

class DatabasePoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_pool.writeWithoutTransaction([](Database& db) {
            db.execute(QStringLiteral("CREATE TABLE parent (id INTEGER PRIMARY KEY)"));
            // The reference has no delete action; it is there so that a child without a parent is
            // refused.
            db.execute(QStringLiteral("CREATE TABLE child (parentID INTEGER REFERENCES parent(id))"));
        });
    }

    // Counts through a reader even when called inside a write, so the caller's own uncommitted
    // rows are not included.
    qint64 parents()
    {
        return m_pool.read([](Database& db) { return scalar(db, QStringLiteral("SELECT count(*) FROM parent")); });
    }

    QTemporaryDir m_dir;
    DatabasePool m_pool{m_dir.filePath(QStringLiteral("pool.sqlite"))};
};

TEST_F(DatabasePoolTest, WriterAndReadersAreConfigured)
{
    m_pool.writeWithoutTransaction([](Database& db) {
        EXPECT_EQ(
            db.fetchOne(QStringLiteral("PRAGMA journal_mode"), [](const Row& row) { return row.value<QString>(0); }),
            QStringLiteral("wal"));
        EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA foreign_keys")), 1);
        EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA busy_timeout")), 5000);
    });
    m_pool.read([](Database& db) {
        // SQLite keeps foreign_keys and busy_timeout per connection, so the writer's values say
        // nothing about a reader's.
        EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA foreign_keys")), 1);
        EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA query_only")), 1);
        EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA busy_timeout")), 5000);
    });
    EXPECT_THROW(m_pool.read([](Database& db) { db.execute(QStringLiteral("INSERT INTO parent VALUES (1)")); }),
                 DatabaseError);
    // No parent has id 9, so this fails only if foreign keys are really enforced.
    EXPECT_THROW(m_pool.write([](Database& db) { db.execute(QStringLiteral("INSERT INTO child VALUES (9)")); }),
                 DatabaseError);
}

TEST_F(DatabasePoolTest, AWriteCommitsOnReturnAndRollsBackOnAThrow)
{
    // The callback's result is passed out of write(). A NULL key lets SQLite choose the id, which
    // is 1 in an empty table.
    const qint64 id = m_pool.write([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO parent VALUES (NULL)"));
        return db.lastInsertedRowID();
    });
    EXPECT_EQ(id, 1);
    EXPECT_THROW(m_pool.write([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO parent VALUES (NULL)"));
        // The exception reaches the caller with its own type, and the second row is undone, so the
        // count stays at 1.
        throw std::runtime_error("no");
    }),
                 std::runtime_error);
    EXPECT_EQ(parents(), 1);
}

TEST_F(DatabasePoolTest, AReadDuringAnOpenWriteSeesOnlyTheLastCommit)
{
    m_pool.write([](Database& db) { db.execute(QStringLiteral("INSERT INTO parent VALUES (1)")); });
    std::promise<void> inserted;
    std::promise<void> release;
    std::thread writer([&] {
        m_pool.write([&](Database& db) {
            db.execute(QStringLiteral("INSERT INTO parent VALUES (2)"));
            // Signals with the row inserted but the transaction still open, then holds it open
            // until the main thread has read.
            inserted.set_value();
            release.get_future().wait();
        });
    });
    inserted.get_future().wait();
    // Must come before release is set: a reader that waited for the writer would hang here.
    const qint64 during = parents();
    release.set_value();
    // Joining first ensures that the commit is finished before the second count.
    writer.join();

    EXPECT_EQ(during, 1);
    EXPECT_EQ(parents(), 2);
}

TEST_F(DatabasePoolTest, ANestedWriteFailsInsteadOfWaitingForItself)
{
    try {
        // The inner write runs on the thread that already holds the writer, so waiting for its
        // turn would never end.
        m_pool.write([this](Database&) { m_pool.write([](Database&) {}); });
        FAIL() << "nested write ran";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.resultCode(), sqliteMisuse);
    }
    // A read inside a write is fine: it sees the last commit.
    m_pool.write([this](Database& db) {
        db.execute(QStringLiteral("INSERT INTO parent VALUES (1)"));
        // The row just inserted isn't committed yet, so the reader still counts 0.
        EXPECT_EQ(parents(), 0);
    });
    EXPECT_EQ(parents(), 1);
}

TEST_F(DatabasePoolTest, BacksUpOutOfAndIntoThePool)
{
    m_pool.write([](Database& db) { db.execute(QStringLiteral("INSERT INTO parent VALUES (1)")); });
    DatabaseQueue copy(m_dir.filePath(QStringLiteral("copy.sqlite")));
    m_pool.backup(copy);
    copy.write([](Database& db) { db.execute(QStringLiteral("INSERT INTO parent VALUES (2)")); });

    // Replaces the pool's content with the copy's, rows 1 and 2, rather than merging, so the count
    // is 2.
    copy.backup(m_pool);

    EXPECT_EQ(parents(), 2);
    // The live file keeps its WAL journal.
    m_pool.writeWithoutTransaction([](Database& db) {
        EXPECT_EQ(
            db.fetchOne(QStringLiteral("PRAGMA journal_mode"), [](const Row& row) { return row.value<QString>(0); }),
            QStringLiteral("wal"));
    });
}

} // namespace
