/*
 * Runs Database, Statement and DatabaseQueue against real SQLite, mostly through a fixture whose
 * in-memory queue starts with one empty table, note. Test bodies change the table inside a queue
 * closure, then read it back through the same queue and compare values, row counts or the
 * DatabaseError that came out. The fixture is built anew for each test, so no rows carry over. The
 * last two tests do without it: one needs a database file on disk, the other a bare Database that
 * takes a stop flag.
 */
#include "support/WrenTest.h"

#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/DatabaseQueue.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace wren;

namespace {

// An extended code: the primary code 19 in the low byte plus 8 << 8, so 19 + 2048 = 2067. It must
// be compared with extendedResultCode(); 20 and 21 are primary codes and go with resultCode().
constexpr int sqliteConstraintUnique = 2067;
constexpr int sqliteMismatch = 20;
constexpr int databaseTestSqliteMisuse = 21;

class DatabaseTest : public ::testing::Test
{
protected:
    // The UNIQUE on code does not stop tests from inserting several rows without a code, because
    // SQLite treats NULLs as distinct from each other in a unique index.
    void SetUp() override
    {
        m_queue.writeWithoutTransaction([](Database& db) {
            db.execute(QStringLiteral("CREATE TABLE note (id INTEGER PRIMARY KEY, title TEXT, body BLOB, "
                                      "score DOUBLE, done BOOLEAN, code TEXT UNIQUE)"));
        });
    }

    // Opens its own access to m_queue, so it is called after the write closures have returned, not
    // from inside one.
    qint64 count()
    {
        return m_queue.read([](Database& db) {
            // count(*) without GROUP BY gives exactly one row even for an empty table, so the
            // result can be dereferenced unchecked.
            return *db.fetchOne(QStringLiteral("SELECT count(*) FROM note"),
                                [](const Row& row) { return row.value<qint64>(0); });
        });
    }

    DatabaseQueue m_queue{Database::inMemoryPath};
};

TEST_F(DatabaseTest, BoundValuesComeBackAsTheyWere)
{
    // The quotes and the second statement must stay plain data. If the title were spliced into the
    // SQL, the count at the end would not find note with its two rows.
    const QString title = QStringLiteral("Ünïcødé 'quoted'; DROP TABLE note; --");
    // The length has to be given: the first byte is zero, and without the 3 QByteArray would stop
    // there and be empty. The 0xff is never valid UTF-8, so a detour through text would show too.
    const QByteArray body("\0\x01\xff", 3);
    m_queue.write([&](Database& db) {
        db.execute(QStringLiteral("INSERT INTO note (title, body, score, done) VALUES (?, ?, ?, ?)"), title, body, 2.5,
                   true);
        db.execute(QStringLiteral("INSERT INTO note (title, body, score, done) VALUES (?, ?, ?, ?)"), QString(),
                   QByteArray(""), std::optional<double>(), std::optional<bool>(false));
    });

    // Nullable columns are read into optionals to keep NULL apart from an empty value: nullopt
    // does not equal QString(""). A plain bool will do for done, as both rows store a value there.
    struct Note
    {
        std::optional<QString> title;
        std::optional<QByteArray> body;
        std::optional<double> score;
        bool done;
    };
    const auto notes = m_queue.read([](Database& db) {
        return db.fetchAll(QStringLiteral("SELECT title, body, score, done FROM note ORDER BY id"), [](const Row& row) {
            return Note{row.value<std::optional<QString>>("title"), row.value<std::optional<QByteArray>>("body"),
                        row.value<std::optional<double>>("score"), row.value<bool>("done")};
        });
    });

    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].title, title);
    EXPECT_EQ(notes[0].body, body);
    EXPECT_EQ(notes[0].score, 2.5);
    EXPECT_TRUE(notes[0].done);
    // An empty text and an empty blob stay values; an absent optional is NULL.
    EXPECT_EQ(notes[1].title, QString(""));
    EXPECT_EQ(notes[1].body, QByteArray(""));
    EXPECT_EQ(notes[1].score, std::nullopt);
    EXPECT_FALSE(notes[1].done);
    EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseTest, ColumnsAreFoundByNameIgnoringCaseAndUnknownNamesFail)
{
    m_queue.write([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO note (title) VALUES (?)"), QStringLiteral("a"));
        Statement statement(db, QStringLiteral("SELECT title AS Title, id FROM note"));
        // A row can be read only after step() has returned true. ASSERT_TRUE leaves with a bare
        // return, which ends this lambda and not the test, and compiles only because the lambda
        // returns void.
        ASSERT_TRUE(statement.step());
        EXPECT_EQ(statement.row().value<QString>("Title"), QStringLiteral("a"));
        EXPECT_EQ(statement.row().value<QString>("TITLE"), QStringLiteral("a"));
        EXPECT_THROW(statement.row().value<QString>("missing"), DatabaseError);

        // Of two equal names the leftmost counts, however often it is read.
        Statement twice(db, QStringLiteral("SELECT 1 AS n, 2 AS n"));
        ASSERT_TRUE(twice.step());
        EXPECT_EQ(twice.row().value<int>("n"), 1);
        EXPECT_EQ(twice.row().value<int>("n"), 1);
    });
}

TEST_F(DatabaseTest, NullIntoAPlainValueIsAnError)
{
    m_queue.write([](Database& db) { db.execute(QStringLiteral("INSERT INTO note (title) VALUES (NULL)")); });
    try {
        m_queue.read([](Database& db) {
            // A plain QString has no way to say NULL, so the conversion throws inside the row
            // closure, and the error passes through fetchOne and read to the catch below.
            return db.fetchOne(QStringLiteral("SELECT title FROM note"),
                               [](const Row& row) { return row.value<QString>("title"); });
        });
        FAIL() << "NULL read as a text";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.resultCode(), sqliteMismatch);
    }
}

TEST_F(DatabaseTest, ErrorsCarryCodeMessageAndStatementButNeverBoundValues)
{
    const QString insert = QStringLiteral("INSERT INTO note (code) VALUES (?)");
    m_queue.write([&](Database& db) { db.execute(insert, QStringLiteral("secret-code")); });
    try {
        m_queue.write([&](Database& db) { db.execute(insert, QStringLiteral("secret-code")); });
        FAIL() << "duplicate accepted";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.extendedResultCode(), sqliteConstraintUnique);
        EXPECT_EQ(error.sqliteMessage(), QStringLiteral("UNIQUE constraint failed: note.code"));
        EXPECT_EQ(error.sql(), insert);
        // The 19 is the primary code, the low byte of 2067. The statement appears as it was
        // prepared, with its placeholder, which is why the bound text is absent from the message.
        EXPECT_EQ(error.message(), QStringLiteral("SQLite error 19: UNIQUE constraint failed: note.code - while "
                                                  "executing `INSERT INTO note (code) VALUES (?)`"));
        EXPECT_FALSE(error.message().contains(QStringLiteral("secret")));
    }
}

TEST_F(DatabaseTest, OneStatementPerPrepare)
{
    m_queue.write([](Database& db) {
        // What follows the first statement decides: a second statement is refused, trailing blanks
        // are accepted. Text without a statement is refused as well.
        EXPECT_THROW(Statement(db, QStringLiteral("DELETE FROM note; DROP TABLE note")), DatabaseError);
        EXPECT_THROW(Statement(db, QStringLiteral("   ")), DatabaseError);
        EXPECT_NO_THROW(Statement(db, QStringLiteral("DELETE FROM note;  ")));
        EXPECT_THROW(db.execute(QStringLiteral("SELECT ?"), 1, 2), DatabaseError); // more values than parameters
    });
}

TEST_F(DatabaseTest, AStatementRunsAgainWithNewBindings)
{
    m_queue.write([](Database& db) {
        Statement insert(db, QStringLiteral("INSERT INTO note (title) VALUES (:title)"));
        for (const char* title : {"a", "b", "c"}) {
            // SQLite refuses to bind to a statement that was stepped and not reset, so the second
            // round works only if a reset happens between execute() and the next bind().
            insert.bind(":title", QString::fromLatin1(title));
            insert.execute();
        }
    });
    EXPECT_EQ(count(), 3);
}

TEST_F(DatabaseTest, AThrowRollsTheWholeWriteBackAndReachesTheCaller)
{
    // The insert succeeds before the throw, so a count of 0 proves a rollback and not merely a
    // write that never ran. The exception keeps its own type on the way out.
    EXPECT_THROW(m_queue.write([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO note (title) VALUES ('kept?')"));
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(count(), 0);
}

TEST_F(DatabaseTest, AFailedInnerBeginLeavesTheOuterTransactionAlone)
{
    m_queue.write([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO note (title) VALUES ('outer')"));
        // write() has already begun a transaction and SQLite does not nest BEGIN, so this one
        // fails. The failure must not issue a ROLLBACK, which would end the outer transaction and
        // lose the row inserted above.
        EXPECT_THROW(db.inTransaction(Database::TransactionKind::immediate, [](Database&) {}), DatabaseError);
        EXPECT_TRUE(db.isInsideTransaction());
    });
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, ReadsRefuseWritesAndAccessesDoNotNest)
{
    EXPECT_THROW(m_queue.read([](Database& db) { db.execute(QStringLiteral("DELETE FROM note")); }), DatabaseError);
    try {
        // The outer write ends only when this closure returns, so an inner one that waited for it
        // would block forever. It throws instead, and the error leaves through the outer write.
        m_queue.write([this](Database&) { m_queue.write([](Database&) {}); });
        FAIL() << "nested write ran";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.resultCode(), databaseTestSqliteMisuse);
    }
    // Writes work again afterwards.
    m_queue.write([](Database& db) { db.execute(QStringLiteral("INSERT INTO note (title) VALUES ('x')")); });
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, BackupReplacesTheDestinationWithEveryPage)
{
    m_queue.write([](Database& db) { db.execute(QStringLiteral("INSERT INTO note (title) VALUES ('copied')")); });
    DatabaseQueue copy(Database::inMemoryPath);
    // Gives the destination a table of its own. A backup that merely added to it would leave both
    // names in the list read below.
    copy.writeWithoutTransaction([](Database& db) { db.execute(QStringLiteral("CREATE TABLE other (x)")); });

    m_queue.backup(copy);

    const auto tables = copy.read([](Database& db) {
        return db.fetchAll(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                           [](const Row& row) { return row.value<QString>(0); });
    });
    EXPECT_EQ(tables, std::vector<QString>{QStringLiteral("note")});
    EXPECT_THROW(m_queue.backup(m_queue), DatabaseError);
}

TEST(DatabasePathTest, APathStartingWithFileIsAFileNotAUri)
{
    QTemporaryDir dir;
    // The path has to begin with "file:", so it must be relative, and the working directory is
    // moved to the temporary folder for it. It is process-wide, hence the return to the previous
    // one afterwards.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        // As a URI this would be a private in-memory database and no file would appear.
        DatabaseQueue queue(QStringLiteral("file:notes.sqlite?mode=memory"));
        // SQLite may put off creating the file until something is written, so opening the queue
        // alone would not prove anything.
        queue.writeWithoutTransaction([](Database& db) { db.execute(QStringLiteral("CREATE TABLE t (x)")); });
    }
    QDir::setCurrent(previous);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("file:notes.sqlite?mode=memory"))));
}

} // namespace

namespace {

constexpr int sqliteInterrupt = 9;

TEST(DatabaseStopTest, ARaisedFlagEndsARunningStatementAndALoweredOneLetsItRun)
{
    Database database(Database::inMemoryPath);
    std::atomic<bool> stop{true};
    // The database gets the address of the flag, not its value, so the later store of false takes
    // effect without another call.
    database.stopWhen(&stop);
    // Over a million steps: far past the thousand the flag is looked at after.
    const QString counting = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                            "WHERE x < 200000) SELECT count(*) FROM n");
    const auto count = [&] {
        return database.fetchOne(counting, [](const Row& row) { return row.value<qint64>(0); });
    };
    try {
        count();
        // ADD_FAILURE does not return, unlike FAIL, so the lowered flag is still tried after a
        // failure here.
        ADD_FAILURE() << "the statement ran to its end";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.resultCode(), sqliteInterrupt);
    }
    stop = false;
    // The same connection runs the same query to its end, so an interrupted statement leaves
    // nothing behind that blocks the next.
    EXPECT_EQ(count(), 200000);
}

} // namespace
