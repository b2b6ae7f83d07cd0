/*
 * Runs real SQL against a pool on a temporary file and checks which tables are reported as read or
 * changed. Reads are measured by handing a reader a region to fill while one callback runs.
 * Changes arrive through a commit listener on the writer, which appends each reported region to a
 * vector. The listener goes in after the tables exist, so the vector is empty when a test body
 * starts, and its indexes follow the order of the reports.
 */
#include "support/WrenTest.h"

#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/DatabasePool.h"
#include "WrenStore/Database/DatabaseQueue.h"

#include <QTemporaryDir>

#include <vector>

using namespace wren;

namespace {

// Builds a set, so comparisons ignore the order in which a statement touched its tables, and a
// name given twice counts once.
QSet<QString> tables(std::initializer_list<const char*> names)
{
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

/// A pool on a file with a parent and a child table, recording what its writer reports.
class ChangeTrackingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running. The pool has already been
        // constructed by then, as it is a member initialiser.
        ASSERT_TRUE(m_dir.isValid());
        m_pool.writeWithoutTransaction([this](Database& db) {
            db.execute(QStringLiteral("CREATE TABLE course (id INTEGER PRIMARY KEY, name TEXT)"));
            // SET NULL makes deleting a course write to its tasks, a change that the DELETE
            // statement itself doesn't name.
            db.execute(QStringLiteral("CREATE TABLE task (id INTEGER PRIMARY KEY, "
                                      "courseID INTEGER REFERENCES course(id) ON DELETE SET NULL)"));
            // CASCADE makes deleting a task delete its notes as well.
            db.execute(QStringLiteral("CREATE TABLE note (id INTEGER PRIMARY KEY, "
                                      "taskID INTEGER REFERENCES task(id) ON DELETE CASCADE)"));
            // No foreign key touches this table, so its reports stand alone. The primary key makes
            // a second row with the same name fail.
            db.execute(QStringLiteral("CREATE TABLE tag (name TEXT PRIMARY KEY)"));
            // Installed last, so that creating the tables leaves nothing in m_reports.
            db.setCommitListener([this](const DatabaseRegion& changed) { m_reports.push_back(changed); });
        });
    }

    /// The tables `fn` reads on a reader.
    DatabaseRegion readRegion(const std::function<void(Database&)>& fn)
    {
        DatabaseRegion region;
        m_pool.read([&](Database& db) {
            db.setReadRegion(&region);
            fn(db);
            // The region is a local of this function, so the connection must not keep a pointer to
            // it after the call.
            db.setReadRegion(nullptr);
        });
        return region;
    }

    // Declared before the pool because members are built in order and destroyed in reverse: the
    // directory exists before the file is opened, and is removed only after the pool is gone.
    QTemporaryDir m_dir;
    DatabasePool m_pool{m_dir.filePath(QStringLiteral("tracking.sqlite"))};
    std::vector<DatabaseRegion> m_reports;
};

TEST_F(ChangeTrackingTest, AReadLearnsEveryTableItsStatementsRead)
{
    const auto count = [](Database& db) {
        // COUNT(*) names no column, yet the table still has to appear in the region.
        db.fetchOne(QStringLiteral("SELECT COUNT(*) FROM tag"), [](const Row& row) { return row.value<qint64>(0); });
    };
    EXPECT_EQ(readRegion(count).tables(), tables({"tag"}));
    EXPECT_EQ(readRegion([](Database& db) {
                  db.execute(QStringLiteral("SELECT task.id FROM task JOIN course ON course.id = task.courseID"));
              }).tables(),
              tables({"task", "course"}));
    // A statement that touches no table leaves the region empty.
    EXPECT_TRUE(readRegion([](Database& db) { db.execute(QStringLiteral("SELECT 1")); }).isEmpty());

    // A cached statement was prepared (and authorised) once; it reports its tables on every run all the same.
    const auto cached = [](Database& db) {
        db.withCachedStatement(QStringLiteral("SELECT name FROM course"), [](Statement& s) { s.execute(); });
    };
    // Each call fills a fresh region, so the second result can't be left over from the first.
    EXPECT_EQ(readRegion(cached).tables(), tables({"course"}));
    EXPECT_EQ(readRegion(cached).tables(), tables({"course"}));
}

TEST_F(ChangeTrackingTest, ACommitReportsTheTablesItChangedForeignKeyActionsIncluded)
{
    // Three inserts in one transaction give one report holding the union of their tables.
    m_pool.write([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO course (id, name) VALUES (1, 'Algebra')"));
        db.execute(QStringLiteral("INSERT INTO task (id, courseID) VALUES (1, 1)"));
        db.execute(QStringLiteral("INSERT INTO note (id, taskID) VALUES (1, 1)"));
    });
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].tables(), tables({"course", "task", "note"}));

    // Two separate writes add two reports, making three. The first sets courseID of task 1 to NULL
    // but keeps the row, so note is untouched; the second removes task 1 and, with it, note 1.
    m_pool.write([](Database& db) { db.execute(QStringLiteral("DELETE FROM course WHERE id = 1")); });
    m_pool.write([](Database& db) { db.execute(QStringLiteral("DELETE FROM task WHERE id = 1")); });
    ASSERT_EQ(m_reports.size(), 3u);
    EXPECT_EQ(m_reports[1].tables(), tables({"course", "task"})); // SET NULL
    EXPECT_EQ(m_reports[2].tables(), tables({"task", "note"}));   // CASCADE
}

TEST_F(ChangeTrackingTest, RolledBackAndEmptyWritesReportNothing)
{
    // The insert has already changed a row when the exception leaves the callback, so the change
    // must be dropped along with the rollback.
    EXPECT_THROW(m_pool.write([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO tag (name) VALUES ('exam')"));
        throw DatabaseError(1, QStringLiteral("changed my mind"));
    }),
                 DatabaseError);
    EXPECT_THROW(m_pool.write([](Database& db) {
        // This insert succeeds, as the earlier 'exam' was rolled back; the one after it breaks the
        // primary key and undoes both.
        db.execute(QStringLiteral("INSERT INTO tag (name) VALUES ('exam')"));
        db.execute(QStringLiteral("INSERT INTO tag (name) VALUES ('exam')")); // taken
    }),
                 DatabaseError);
    // This transaction commits, but it only reads, so there is nothing to report.
    m_pool.write([](Database& db) { db.execute(QStringLiteral("SELECT * FROM tag")); });
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(ChangeTrackingTest, AnUnfilteredDeleteIsReportedRowByRow)
{
    m_pool.write([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO tag (name) VALUES ('a')"));
        db.execute(QStringLiteral("INSERT INTO tag (name) VALUES ('b')"));
    });
    // Drops the report of the two inserts, so that the delete's report is at index 0.
    m_reports.clear();
    // Without help SQLite empties such a table in one go, unseen by the update hook.
    m_pool.write([](Database& db) {
        db.execute(QStringLiteral("DELETE FROM tag"));
        EXPECT_EQ(db.changedRowCount(), 2);
    });
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].tables(), tables({"tag"}));
}

TEST_F(ChangeTrackingTest, DropsStillDropAndStatementsOutsideATransactionReportToo)
{
    // With no surrounding transaction each statement commits by itself.
    m_pool.writeWithoutTransaction([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO tag (name) VALUES ('a')"));
        db.execute(QStringLiteral("CREATE INDEX tag_on_name ON tag(name)"));
        db.execute(QStringLiteral("DROP INDEX tag_on_name"));
        db.execute(QStringLiteral("DROP TABLE tag"));
    });
    // The number of reports is left open; only the last one, after DROP TABLE, must name the
    // table.
    ASSERT_FALSE(m_reports.empty());
    EXPECT_TRUE(m_reports.back().tables().contains(QStringLiteral("tag")));
    // Selecting from the table now fails, which shows that the drop took effect and wasn't merely
    // reported.
    EXPECT_THROW(m_pool.read([](Database& db) { db.execute(QStringLiteral("SELECT * FROM tag")); }), DatabaseError);
}

TEST_F(ChangeTrackingTest, ABackupIntoTheDatabaseChangesEverything)
{
    DatabaseQueue other(Database::inMemoryPath);
    other.write([](Database& db) { db.execute(QStringLiteral("CREATE TABLE other (id INTEGER PRIMARY KEY)")); });
    // The backup overwrites the pool's whole content instead of running row statements, so no list
    // of tables would describe the change.
    other.backup(m_pool);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_TRUE(m_reports[0].isEverything());
}

TEST_F(ChangeTrackingTest, ACachedStatementUsedAgainInsideItselfGetsAStatementOfItsOwn)
{
    m_pool.write([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO tag (name) VALUES ('a')"));
        db.execute(QStringLiteral("INSERT INTO tag (name) VALUES ('b')"));
    });
    const QString sql = QStringLiteral("SELECT name FROM tag ORDER BY name");
    const QStringList pairs = m_pool.read([&sql](Database& db) {
        QStringList found;
        // The outer statement is still stepping through its rows when the same SQL is requested
        // again. Sharing one statement would make the inner loop disturb the outer one's position.
        db.withCachedStatement(sql, [&](Statement& outer) {
            outer.forEach([&](const Row& row) {
                const QString first = row.value<QString>(0);
                db.withCachedStatement(sql, [&](Statement& inner) {
                    // With the outer row at 'a' the inner loop adds "aa" and "ab"; the outer loop
                    // must then still move on to 'b' for "ba" and "bb".
                    inner.forEach([&](const Row& other) { found.append(first + other.value<QString>(0)); });
                });
            });
        });
        return found;
    });
    EXPECT_EQ(pairs, QStringList({QStringLiteral("aa"), QStringLiteral("ab"), QStringLiteral("ba"),
                                  QStringLiteral("bb")}));
}

} // namespace
