/*
 * Runs AppDatabase against real files in a temporary folder, covering opening, migrating,
 * refusing, page checking, backups and closing. Most checks prepare a file with the helpers, close
 * it, hash it, act on it and compare the hashes, because a refused or damaged file has to stay
 * byte for byte as it was. Later checks follow the page walk: a current file opens before it is
 * walked, writes wait for the answer, and damage stops writes, backups and the copying of "-wal"
 * into the file. Scopes and discarded results matter throughout, since a database closes when its
 * object goes, and closing can itself change the file.
 */
#include "support/WrenTest.h"

#include "StoreTestFiles.h"
#include "WrenCore/FileError.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Backups/Backups.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/DatabaseQueue.h"
#include "WrenStore/Database/Row.h"
#include "WrenStore/PageCheck.h"
#include "WrenStore/Schema.h"
#include "WrenStore/StoreError.h"

#include "support/DamagedDataFile.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace wren;

namespace {

// Follows from the fixture's clock: 14:05:09 on 2026-03-03 in its calendar becomes 14.05.09 in the
// name. Changing m_now means changing this too.
const QString copyName = QStringLiteral("Before update 2026-03-03 14.05.09.sqlite");
// Everything a fully migrated file reports, in this order. A new migration has to be added here,
// and the files built up to "v3" then stop being current.
const QStringList current{QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3")};

/// A database file at `path` migrated up to `lastMigration`, then changed by `extra`.
void makeFile(const QString& path, const QString& lastMigration, const std::function<void(Database&)>& extra = {})
{
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Local to the function, so the connection is closed on return and callers can hash, copy or
    // damage a finished file.
    DatabaseQueue queue(path);
    Schema::migrator().migrate(queue, lastMigration);
    if (extra)
        queue.write(extra);
}

void addCourse(Database& db)
{
    db.execute(QStringLiteral("INSERT INTO itemGroup (id, name, colorSlot, createdAt) VALUES (?, ?, 3, ?)"),
               QByteArray(16, '\x01'), QStringLiteral("Linear Algebra"), QStringLiteral("2026-01-01 00:00:00.000"));
}

void recordMigration(Database& db, const QString& identifier)
{
    // Creates the table only if needed, so this works both on a migrated file and on one with no
    // schema at all. It records a name and changes nothing else, which is enough to imitate a file
    // from a newer version.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS grdb_migrations (identifier TEXT NOT NULL PRIMARY KEY)"));
    db.execute(QStringLiteral("INSERT INTO grdb_migrations (identifier) VALUES (?)"), identifier);
}

// Asks the file directly, without AppDatabase, so looking at a copy can't migrate it. The result
// is a set, so order plays no part.
QSet<QString> recordedIn(const QString& path)
{
    DatabaseQueue queue(path);
    return queue.read([](Database& db) { return Schema::migrator().appliedIdentifiers(db); });
}

class AppDatabaseTest : public ::testing::Test
{
protected:
    // A fatal failure here makes googletest skip the test body, so no check runs against a folder
    // that doesn't exist.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Returns the database by value: a bare `open();` opens and closes it within that statement,
    // while a named result stays open to the end of its scope.
    AppDatabase open() { return AppDatabase::open(m_path, m_backups, m_now, m_calendar); }

    // Declared first because the two paths below are built from it; members are initialised in
    // order of declaration, as m_calendar has to be before m_now. "Data" isn't created here, so a
    // test can start without the folder.
    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(QStringLiteral("Data/Wrenfold.sqlite"));
    QString m_backups = m_dir.filePath(QStringLiteral("Data/Backups"));
    Calendar m_calendar = test::berlin();
    Instant m_now = test::at(QStringLiteral("2026-03-03 14:05:09"), m_calendar);
};

enum class Outcome { opened, refusedAsNewer, notADatabase };

struct OpenCase
{
    const char* name;
    std::function<void(const QString& path)> setUp;
    Outcome outcome;
    // Whether a copy from before the update is expected. If not, the backups folder itself must
    // not appear either.
    bool copied;
};

class AppDatabaseOpenTest : public AppDatabaseTest, public ::testing::WithParamInterface<OpenCase>
{
};

TEST_P(AppDatabaseOpenTest, OpensMigratesOrRefuses)
{
    const OpenCase& c = GetParam();
    c.setUp(m_path);
    const QByteArray before = test::sha256(m_path);

    switch (c.outcome) {
    case Outcome::opened: {
        // Lives only inside this case's braces, so the database is closed before the backups
        // folder is looked at.
        const AppDatabase database = open();
        EXPECT_EQ(database.appliedMigrations(), current);
        EXPECT_EQ(database.tableNames().size(), 9);
        break;
    }
    case Outcome::refusedAsNewer:
        try {
            open();
            // Returns from the test at once. Only StoreError is caught, so an exception of another
            // type fails the case as well.
            FAIL() << "a newer file was opened";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreError::Kind::madeByNewerVersion);
            EXPECT_EQ(error.message(), QStringLiteral("Your Wrenfold data was saved by a newer version of the app. "
                                                      "Update Wrenfold to open it. Nothing has been changed."));
        }
        EXPECT_EQ(test::sha256(m_path), before);
        break;
    case Outcome::notADatabase:
        EXPECT_THROW(open(), DatabaseError);
        EXPECT_EQ(test::sha256(m_path), before);
        break;
    }

    // Two checks, because a folder created without the copy in it would also be wrong: both exist
    // or neither does.
    EXPECT_EQ(QFileInfo::exists(m_backups), c.copied);
    EXPECT_EQ(QFileInfo::exists(QDir(m_backups).filePath(copyName)), c.copied);
}

INSTANTIATE_TEST_SUITE_P(
    AppDatabase, AppDatabaseOpenTest,
    ::testing::Values(
        OpenCase{"noFolder", [](const QString&) {}, Outcome::opened, false},
        OpenCase{"emptyFile",
                 [](const QString& path) {
                     QDir().mkpath(QFileInfo(path).absolutePath());
                     // SQLite treats a file of zero bytes as an empty database, so this one is
                     // migrated from nothing, and no copy is made.
                     test::writeFile(path, {});
                 },
                 Outcome::opened, false},
        OpenCase{"v1WithACourse", [](const QString& path) { makeFile(path, QStringLiteral("v1"), addCourse); },
                 Outcome::opened, true},
        OpenCase{"v2", [](const QString& path) { makeFile(path, QStringLiteral("v2")); }, Outcome::opened, true},
        OpenCase{"current", [](const QString& path) { makeFile(path, QStringLiteral("v3")); }, Outcome::opened, false},
        OpenCase{"v4",
                 [](const QString& path) {
                     // Has every known migration and one more; the x9 case below has an unknown
                     // one alone. Both are refused, so a single unknown name is enough, whatever
                     // else is recorded.
                     makeFile(path, QStringLiteral("v3"),
                              [](Database& db) { recordMigration(db, QStringLiteral("v4")); });
                 },
                 Outcome::refusedAsNewer, false},
        OpenCase{"x9",
                 [](const QString& path) {
                     QDir().mkpath(QFileInfo(path).absolutePath());
                     DatabaseQueue queue(path);
                     queue.write([](Database& db) { recordMigration(db, QStringLiteral("x9")); });
                 },
                 Outcome::refusedAsNewer, false},
        OpenCase{"textFile",
                 [](const QString& path) {
                     QDir().mkpath(QFileInfo(path).absolutePath());
                     // 44 bytes × 200 make 8,800, well beyond the 100 bytes of an SQLite header,
                     // so the refusal is due to the content and not to a short file.
                     test::writeFile(path, QByteArray("These are my lecture notes, not a database.\n").repeated(200));
                 },
                 Outcome::notADatabase, false}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(AppDatabaseTest, TheCopyBeforeAnUpdateHoldsTheDataAsItWas)
{
    makeFile(m_path, QStringLiteral("v1"), addCourse);

    const AppDatabase database = open();

    const QString copy = QDir(m_backups).filePath(copyName);
    // Only "v1" is recorded, which shows the copy was taken before the first migration step ran
    // and was not migrated afterwards.
    EXPECT_EQ(recordedIn(copy), QSet<QString>{QStringLiteral("v1")});
    DatabaseQueue queue(copy);
    EXPECT_EQ(queue.read([](Database& db) {
        return db.fetchOne(QStringLiteral("SELECT name FROM itemGroup"),
                           [](const Row& row) { return row.value<QString>(0); });
    }),
              QStringLiteral("Linear Algebra"));
    EXPECT_EQ(database.writer().read([](Database& db) {
        return db.fetchOne(QStringLiteral("SELECT name FROM itemGroup"),
                           [](const Row& row) { return row.value<QString>(0); });
    }),
              QStringLiteral("Linear Algebra"));
}

TEST_F(AppDatabaseTest, ACopyOfTheSameNameIsOverwritten)
{
    makeFile(m_path, QStringLiteral("v1"), addCourse);
    const QString copy = QDir(m_backups).filePath(copyName);
    // The older copy differs in a way that can be seen: it records v1 to v3. If it were kept, the
    // set read below would have three names and not one.
    makeFile(copy, QStringLiteral("v3"));

    open();

    EXPECT_EQ(recordedIn(copy), QSet<QString>{QStringLiteral("v1")});
}

TEST_F(AppDatabaseTest, ACurrentFileIsOpenedWithoutAnyWrite)
{
    open(); // creates it; the pool leaves it checkpointed in WAL mode when it closes
    const QByteArray before = test::sha256(m_path);

    open();

    EXPECT_EQ(test::sha256(m_path), before);
}

TEST_F(AppDatabaseTest, ARefusedFileWithUncheckpointedWalStaysByteIdentical)
{
    // A WAL file whose newest pages are still only in "-wal", as a crash leaves it: copied aside while the
    // connection that wrote them is open.
    const QString source = m_dir.filePath(QStringLiteral("source.sqlite"));
    makeFile(source, QStringLiteral("v3"));
    DatabaseQueue writer(source);
    // SQLite can't switch into WAL mode inside a transaction, so this goes around the one that
    // write() opens.
    writer.writeWithoutTransaction([](Database& db) { db.execute(QStringLiteral("PRAGMA journal_mode = WAL")); });
    writer.write([](Database& db) { recordMigration(db, QStringLiteral("v4")); });
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // `writer` has to be open still: when the last connection closes, SQLite moves the "-wal"
    // content into the file and deletes it, and "v4" would no longer be only in "-wal". No "-shm"
    // is copied.
    ASSERT_TRUE(QFile::copy(source, m_path));
    ASSERT_TRUE(QFile::copy(source + QStringLiteral("-wal"), m_path + QStringLiteral("-wal")));
    const QByteArray file = test::sha256(m_path);
    const QByteArray wal = test::sha256(m_path + QStringLiteral("-wal"));
    ASSERT_FALSE(wal.isEmpty());

    EXPECT_THROW(open(), StoreError);

    EXPECT_EQ(test::sha256(m_path), file);
    EXPECT_EQ(test::sha256(m_path + QStringLiteral("-wal")), wal);
}

/// Every item below `folder` with its SHA-256 (folders and other items by name only), to compare before and after.
QStringList snapshotOf(const QString& folder)
{
    QStringList items;
    // Hidden and System make the listing complete: on Unix, pipes, devices and broken links count
    // as system entries and would be left out otherwise.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // Only regular files are read: hashing a pipe would wait for a writer, and a link to a
        // device could deliver data without end.
        items.append(QDir(folder).relativeFilePath(path) + QLatin1Char(' ') +
                     (info.isFile() && !info.isSymLink() ? QString::fromLatin1(test::sha256(path)) : QString()));
    }
    // QDirIterator promises no order, so two listings of the same folder are comparable only once
    // sorted.
    items.sort();
    return items;
}

/// A WAL-mode file that records `migration` after the current ones, closed cleanly (its "-wal" checkpointed).
void makeWalFile(const QString& path, const QString& migration)
{
    makeFile(path, QStringLiteral("v3"));
    DatabaseQueue queue(path);
    // WAL mode is recorded in the file's header, so it outlasts this connection and the next one
    // to open the file meets it.
    queue.writeWithoutTransaction([](Database& db) { db.execute(QStringLiteral("PRAGMA journal_mode = WAL")); });
    queue.write([&migration](Database& db) { recordMigration(db, migration); });
}

struct UntouchedCase
{
    const char* name;
    std::function<void(const QString& path)> setUp;
};

class AppDatabaseRefusalTest : public AppDatabaseTest, public ::testing::WithParamInterface<UntouchedCase>
{
};

// "Nothing has been changed" holds for the whole folder: no "-wal" or "-shm" appears, none is rewritten.
TEST_P(AppDatabaseRefusalTest, RefusingAFileWritesNothingBesideIt)
{
    GetParam().setUp(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    const QStringList before = snapshotOf(folder);

    // Takes any exception, as the cases fail for different reasons; what matters here is the
    // folder afterwards.
    EXPECT_ANY_THROW(open());

    EXPECT_EQ(snapshotOf(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    AppDatabase, AppDatabaseRefusalTest,
    ::testing::Values(UntouchedCase{"newerInWalMode",
                                    [](const QString& path) { makeWalFile(path, QStringLiteral("v4")); }},
                      UntouchedCase{"newerWithAStaleSharedMemoryFile",
                                    [](const QString& path) {
                                        makeWalFile(path, QStringLiteral("v4"));
                                        // A "-shm" that doesn't belong to the file. SQLite would
                                        // normally rebuild it on opening, and that is a write the
                                        // snapshot would show.
                                        test::writeFile(path + QStringLiteral("-shm"), QByteArray(32768, '\x5a'));
                                    }},
                      UntouchedCase{"damaged",
                                    [](const QString& path) {
                                        QDir().mkpath(QFileInfo(path).absolutePath());
                                        // 15 characters and 4,081 bytes make 4,096. SQLite's
                                        // header text ends in a zero byte, but byte 16 here is
                                        // 0x01, so the file looks almost right and still isn't a
                                        // database.
                                        test::writeFile(path, QByteArray("SQLite format 3").append(4081, '\x01'));
                                    }}),
    [](const ::testing::TestParamInfo<UntouchedCase>& info) { return std::string(info.param.name); });

struct NotAFileCase
{
    const char* name;
    const char* suffix; // the item that is no regular file: the database or one beside it
    std::function<void(const QString& path)> place;
};

class AppDatabaseNotAFileTest : public AppDatabaseTest, public ::testing::WithParamInterface<NotAFileCase>
{
};

// A pipe would block the start inside SQLite's open (no window for as long as it waits); a device would be
// read as data.
TEST_P(AppDatabaseNotAFileTest, IsRefusedAsNoDatabaseFileAtOnce)
{
    const NotAFileCase& c = GetParam();
    // With a suffix, a proper database has to exist first, so that the item beside it is the only
    // thing wrong. Without one, the path must stay free for the item itself. The QByteArray makes
    // this a comparison of text, not of pointers.
    if (QByteArray(c.suffix) != "")
        makeFile(m_path, QStringLiteral("v3"));
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const QString placed = m_path + QString::fromLatin1(c.suffix);
    c.place(placed);
    const QStringList before = snapshotOf(QFileInfo(m_path).absolutePath());

    QElapsedTimer timer;
    timer.start();
    try {
        open();
        FAIL() << "opened " << placed.toStdString();
    } catch (const FileError& error) {
        // Names the item that was placed, so for "fifoAsTheWal" the message carries the path
        // ending in "-wal" and not the database's.
        EXPECT_EQ(error.message(), QStringLiteral("Couldn't read the file “%1”: it isn't a database file").arg(placed));
    }
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(snapshotOf(QFileInfo(m_path).absolutePath()), before);
}

// A function returning void, because googletest's ASSERT macros leave the function with a plain
// return. Such a failure ends the helper, not the test that called it.
void placeFifo(const QString& path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

INSTANTIATE_TEST_SUITE_P(
    AppDatabase, AppDatabaseNotAFileTest,
    ::testing::Values(NotAFileCase{"fifo", "", placeFifo},
                      NotAFileCase{
                          "linkToDevice", "",
                          [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }},
                      NotAFileCase{"folder", "", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
                      NotAFileCase{"fifoAsTheWal", "-wal", placeFifo}),
    [](const ::testing::TestParamInfo<NotAFileCase>& info) { return std::string(info.param.name); });

void setModified(const QString& path, Instant when)
{
    // Access and modification time get the same whole second; a fraction in `when` is dropped.
    const timespec times[2] = {{qint64(when.unixSeconds()), 0}, {qint64(when.unixSeconds()), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0) << path.toStdString();
}

/// Creates `folder` with a file in it, both last changed `age` seconds before `now`.
void makeAgedFolder(const QString& folder, Instant now, double age, bool withInfo = false)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& name : withInfo ? QStringList{QStringLiteral("Wrenfold.sqlite"), QStringLiteral("info.json")}
                                        : QStringList{QStringLiteral("Wrenfold.sqlite")}) {
        test::writeFile(QDir(folder).filePath(name), "partial copy");
        setModified(QDir(folder).filePath(name), now - age);
    }
    // Comes last: creating files in a folder updates the folder's own modification time, which
    // would make it look new.
    setModified(folder, now - age);
}

// An interrupted restore or backup leaves a full copy behind; the launch's clean-ups remove such leftovers once
// they have lain untouched for an hour, and nothing of another name or kind.
TEST_F(AppDatabaseTest, LaunchCleanUpRemovesLeftoversOfInterruptedBackupsAndRestores)
{
    const QString data = QFileInfo(m_path).absolutePath();
    const QDir backups(m_backups);
    const double hours = 3600.0;
    // Three restore folders separate the rules: this one fits by name and age (2 hours) and goes;
    // the next is only 30 minutes old; the third is old enough, but its name doesn't fit.
    makeAgedFolder(data + QStringLiteral("/Wrenfold restore aB3xZ9"), m_now, 2 * hours);
    makeAgedFolder(data + QStringLiteral("/Wrenfold restore Qq7Rt2"), m_now, 0.5 * hours); // still under way
    makeAgedFolder(data + QStringLiteral("/Wrenfold restore of mine"), m_now, 2 * hours);
    makeAgedFolder(backups.filePath(QStringLiteral("Wrenfold Backup 2026-03-01 10.00.00 (daily)")), m_now, 50 * hours);
    makeAgedFolder(backups.filePath(QStringLiteral("Wrenfold Backup 2026-03-01 10.00.00 (manual) 2")), m_now,
                   50 * hours);
    // Of the folders named like backups and older than an hour, this is the only one with an
    // info.json, and it stays at 20 hours. The two before it, 50 hours old and without that file,
    // go. The next is 6 minutes old and stays.
    makeAgedFolder(backups.filePath(QStringLiteral("Wrenfold Backup 2026-03-02 10.00.00 (before restore)")), m_now,
                   20 * hours, true);
    makeAgedFolder(backups.filePath(QStringLiteral("Wrenfold Backup 2026-03-03 14.00.00 (daily)")), m_now, 0.1 * hours);
    makeAgedFolder(backups.filePath(QStringLiteral("My own backup")), m_now, 50 * hours);
    // A link named like a backup: neither it nor what it points at is touched.
    makeAgedFolder(m_dir.filePath(QStringLiteral("Elsewhere")), m_now, 50 * hours);
    ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("Elsewhere")),
                            backups.filePath(QStringLiteral("Wrenfold Backup 2026-03-01 11.00.00 (daily)"))));

    open();
    // Called directly with the fixture's clock, the same one the folders were aged by, so the
    // one-hour limit doesn't depend on the real time.
    Backups::removeLeftovers(data, m_backups, m_now);

    QStringList left = QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    left += backups.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    // Two sorted listings in a row: the data folder first, then the backups. Of the ten entries,
    // three are gone: one restore folder and two unfinished backups.
    EXPECT_EQ(left, (QStringList{QStringLiteral("Backups"), QStringLiteral("Wrenfold restore Qq7Rt2"),
                                 QStringLiteral("Wrenfold restore of mine"), QStringLiteral("My own backup"),
                                 QStringLiteral("Wrenfold Backup 2026-03-01 11.00.00 (daily)"),
                                 QStringLiteral("Wrenfold Backup 2026-03-02 10.00.00 (before restore)"),
                                 QStringLiteral("Wrenfold Backup 2026-03-03 14.00.00 (daily)")}));
    // Following the link and emptying its target would leave the listing above unchanged, so the
    // target is checked on its own.
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(QStringLiteral("Elsewhere/Wrenfold.sqlite"))));
}

TEST_F(AppDatabaseTest, AFolderThatCannotBeCreatedIsAFileError)
{
    // A plain file where the data folder should be.
    test::writeFile(m_dir.filePath(QStringLiteral("Data")), "not a folder");
    try {
        open();
        FAIL() << "opened below a file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.operation(), FileError::Operation::createFolder);
        // Only the start is compared; the reason after the colon is left open.
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("Couldn't create the folder “%1”: ").arg(m_dir.filePath(QStringLiteral("Data")))))
            << qPrintable(error.message());
    }
}

TEST_F(AppDatabaseTest, WithoutABackupsFolderAnOlderFileIsNotMigrated)
{
    makeFile(m_path, QStringLiteral("v1"), addCourse);
    // Has to follow makeFile(), which creates the "Data" folder this path lies in.
    test::writeFile(m_backups, "not a folder");

    EXPECT_THROW(open(), FileError);

    // Still "v1": the copy comes before the migration, so if it can't be made, the file is not
    // taken further.
    EXPECT_EQ(recordedIn(m_path), QSet<QString>{QStringLiteral("v1")});
}

TEST(AppDatabaseInMemoryTest, IsFullyMigratedAndListsOnlyRegisteredMigrations)
{
    const AppDatabase database = AppDatabase::inMemory();
    // The name is added after opening, so it can't cause a refusal; it only shows that
    // appliedMigrations() leaves out names the migrator doesn't know.
    database.writer().write([](Database& db) { recordMigration(db, QStringLiteral("x9")); });

    EXPECT_EQ(database.appliedMigrations(), current);
    EXPECT_EQ(database.tableNames().first(), QStringLiteral("calendarChoice"));
    EXPECT_FALSE(database.tableNames().contains(QStringLiteral("grdb_migrations")));
}

/// Four hundred items, so the item table spans pages.
void addItems(Database& db)
{
    // The notes alone take 400 × 200 = 80,000 bytes, about 20 pages of 4,096 bytes, so the middle
    // of the file is item data. The ids are random, so the function can run twice on one database.
    for (int index = 0; index < 400; ++index) {
        db.execute(QStringLiteral("INSERT INTO item (id, kind, title, notes, createdAt, updatedAt) "
                                  "VALUES (?, 'task', ?, ?, '2026-01-01 00:00:00.000', '2026-01-01 00:00:00.000')"),
                   QUuid::createUuid().toRfc4122(), QStringLiteral("Essay %1").arg(index),
                   QString(200, QLatin1Char('n')));
    }
}

TEST_F(AppDatabaseTest, ACurrentFileOpensUnwalkedAndAWriteWaitsForTheWalkWhichRefusesItOnDamage)
{
    {
        AppDatabase database = open();
        // The closing brace matters: closing moves the new pages from "-wal" into the file, where
        // the overwriting that follows can hit them.
        database.writer().write(addItems);
    }
    test::overwriteMiddlePages(m_path);
    const QByteArray damaged = test::sha256(m_path);

    {
        AppDatabase database = open();
        // Nothing walked yet: the write walks first, on its own thread, and writes nothing.
        EXPECT_THROW(database.writer().write([](Database& db) { addCourse(db); }), StoreError);
        // The refused write has already caused the walk. Asked directly, the database gives the
        // reason, and the next write is refused as well.
        EXPECT_EQ(database.checkPages(), PageCheck::Answer::damaged);
        EXPECT_THROW(database.writer().write([](Database& db) { addCourse(db); }), StoreError);
        // Nor is a copy of it kept as a backup, which could thin out a good one.
        EXPECT_THROW(database.makeBackup(m_backups, BackupInfo::Kind::automatic, std::nullopt, QString(), m_now,
                                         m_calendar),
                     StoreError);
    }
    // Hashed after the scope, so it covers the close as well as the refused writes.
    EXPECT_EQ(test::sha256(m_path), damaged);
    EXPECT_TRUE(Backups::list(m_backups).isEmpty());
}

TEST_F(AppDatabaseTest, AnOlderFileIsWalkedBeforeItsMigrationAndRefusedUntouchedOnDamage)
{
    makeFile(m_path, QStringLiteral("v2"), addItems);
    test::overwriteMiddlePages(m_path);
    const QByteArray damaged = test::sha256(m_path);

    try {
        open();
        ADD_FAILURE() << "opened";
    } catch (const StoreError& error) {
        // Unlike a current file, which opens first and is walked later, an older one is refused by
        // open() itself, because migrating would write into it.
        EXPECT_EQ(error.kind(), StoreError::Kind::damaged);
    }
    EXPECT_EQ(test::sha256(m_path), damaged);
    // A copy would carry the same damage, so none is made: the walk comes before the copy, and the
    // copy before the migration.
    EXPECT_FALSE(QFileInfo::exists(QDir(m_backups).filePath(copyName)));
}

TEST_F(AppDatabaseTest, AStoppedWalkAnswersStoppedAndRefusesWritesWithoutWaiting)
{
    // The temporary database lives to the end of this statement, so the items are written and the
    // file is closed before it is opened again.
    open().writer().write(addItems);
    AppDatabase database = open();
    database.stopPageCheck();
    EXPECT_EQ(database.checkPages(), PageCheck::Answer::stopped);
    // A DatabaseError and not the StoreError that damage gives: the walk didn't finish, so nothing
    // is known against the file.
    EXPECT_THROW(database.writer().write([](Database& db) { addCourse(db); }), DatabaseError);
    // Reads go on: the data is still shown until the application has gone.
    EXPECT_EQ(database.tableNames().size(), Schema::tableNames().size());
}

} // namespace

namespace {

/// Hundreds of items, so the table spans pages in the middle of the file, all in the file itself (none in "-wal").
void addItemsAndCheckpoint(AppDatabase& database)
{
    database.writer().write(addItems);
    // A checkpoint can't run inside the transaction that write() opens. It is needed because
    // SQLite prefers a page's newer version in "-wal", which would hide damage done to the same
    // page in the file.
    database.writer().writeWithoutTransaction(
        [](Database& db) { db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); });
}

int backupFolderCount(const QString& folder)
{
    // Hidden folders count too, so a half-made copy under a name starting with a dot is noticed as
    // well.
    return int(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size());
}

} // namespace

TEST_F(AppDatabaseTest, ABackupOfPagesDamagedAfterTheWalkIsRefusedAndOlderBackupsStay)
{
    AppDatabase database = open();
    int damageHeard = 0;
    database.setOnDamage([&damageHeard] { ++damageHeard; });
    addItemsAndCheckpoint(database);
    ASSERT_EQ(database.checkPages(), PageCheck::Answer::sound);
    // 86,400 seconds are one day, so this backup is dated 2026-03-02 14:05:09. It is made while
    // the pages are still sound and serves as the good one that must survive.
    const BackupEntry yesterday = database.makeBackup(m_backups, BackupInfo::Kind::automatic, std::nullopt,
                                                      QString(), m_now - 86'400, m_calendar);

    // A failing disk or a sync tool, after the walk said the file is sound.
    test::overwriteMiddlePages(m_path);
    const QByteArray damaged = test::sha256(m_path);
    for (const BackupInfo::Kind kind : {BackupInfo::Kind::manual, BackupInfo::Kind::automatic}) {
        SCOPED_TRACE(toString(kind).toStdString());
        try {
            database.makeBackup(m_backups, kind, QByteArray("settings"), QString(), m_now, m_calendar);
            ADD_FAILURE() << "a copy of damaged pages was kept as a backup";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreError::Kind::damaged);
        }
        // Nothing of the refused copy stays; the good backup stays as it was, the only one listed.
        EXPECT_EQ(backupFolderCount(m_backups), 1);
        const QList<BackupEntry> listed = Backups::list(m_backups);
        ASSERT_EQ(listed.size(), 1);
        EXPECT_EQ(listed.first(), yesterday);
        EXPECT_TRUE(Backups::passesPageCheck(yesterday.databasePath()));
    }
    // Two backups were refused, yet the callback ran once: damage is announced when first found,
    // not at each refusal.
    EXPECT_EQ(damageHeard, 1);
    EXPECT_TRUE(database.isDamaged());
    // Nothing more goes into the damaged file, and closing leaves it as it lies.
    EXPECT_THROW(database.writer().write([](Database& db) { addCourse(db); }), StoreError);
    // Assigning another database closes the file's one, so the hash below includes whatever the
    // close did.
    database = AppDatabase::inMemory();
    EXPECT_EQ(test::sha256(m_path), damaged);
}

TEST_F(AppDatabaseTest, DamageMetByAReadStopsWritesAndIsHeardOnce)
{
    AppDatabase database = open();
    // Atomic, so the count holds whichever thread the callback runs on.
    std::atomic<int> damageHeard = 0;
    database.setOnDamage([&damageHeard] { ++damageHeard; });
    addItemsAndCheckpoint(database);
    ASSERT_EQ(database.checkPages(), PageCheck::Answer::sound);
    test::overwriteMiddlePages(m_path);

    // Fetches the notes of every item, so the scan has to go through the pages that were
    // overwritten.
    const auto readAll = [](Database& db) {
        return db.fetchAll(QStringLiteral("SELECT notes FROM item"), [](const Row& row) { return row.value<QString>(0); })
            .size();
    };
    // Both rounds have to fail with a damage error, while the second must not add to the count.
    // Reads report SQLite's DatabaseError; the write afterwards is refused with a StoreError.
    for (int round = 0; round < 2; ++round) {
        try {
            database.writer().read(readAll);
            ADD_FAILURE() << "read damaged pages";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.isDamage()) << error.message().toStdString();
        }
    }
    EXPECT_EQ(damageHeard, 1);
    EXPECT_THROW(database.writer().write([](Database& db) { addCourse(db); }), StoreError);
}

TEST_F(AppDatabaseTest, ClosedBeforeTheWalkAnswersLeavesTheFileAndItsWalAsTheyLay)
{
    // A crash left commits in "-wal": copied while the writer still held them there.
    const QString crashed = m_dir.filePath(QStringLiteral("Crashed"));
    ASSERT_TRUE(QDir().mkpath(crashed));
    {
        AppDatabase database = open();
        database.writer().write(addItems);
        // Makes sure the commits are still waiting in "-wal"; if they had already been moved into
        // the file, the copies would not resemble a crash.
        ASSERT_GT(QFileInfo(m_path + QStringLiteral("-wal")).size(), 0);
        ASSERT_TRUE(QFile::copy(m_path, QDir(crashed).filePath(QStringLiteral("Wrenfold.sqlite"))));
        ASSERT_TRUE(QFile::copy(m_path + QStringLiteral("-wal"), QDir(crashed).filePath(QStringLiteral("Wrenfold.sqlite-wal"))));
    }
    const QString path = QDir(crashed).filePath(QStringLiteral("Wrenfold.sqlite"));
    const QByteArray file = test::sha256(path);
    const QByteArray wal = test::sha256(path + QStringLiteral("-wal"));

    {
        // Quit as the window appears: the walk is stopped before it could answer.
        AppDatabase database = AppDatabase::open(path, m_backups, m_now, m_calendar);
        // Reads but doesn't write or ask for the walk's answer, since either would wait for the
        // walk and so allow the close to copy the commits in.
        EXPECT_EQ(database.tableNames().size(), Schema::tableNames().size());
    }
    EXPECT_EQ(test::sha256(path), file);
    EXPECT_EQ(test::sha256(path + QStringLiteral("-wal")), wal);

    // Once the walk has found it sound, a close copies the commits in as always.
    {
        AppDatabase database = AppDatabase::open(path, m_backups, m_now, m_calendar);
        ASSERT_EQ(database.checkPages(), PageCheck::Answer::sound);
    }
    // The counterpart to the scope above: with the same files and a sound answer, the commits go
    // into the file and "-wal" disappears. It proves that there was something to copy all along.
    EXPECT_NE(test::sha256(path), file);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
}

void overwrite(const QString& path, qint64 offset, qint64 size)
{
    QFile file(path);
    // ReadWrite keeps the existing content; WriteOnly on its own would empty the file first. The
    // file is closed on return, so the bytes are written before a caller hashes it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(QByteArray(size, char(0x5a))), size);
}

struct LateDamageCase
{
    const char* name;
    std::function<void(const QString& path)> damage;
};

class AppDatabaseLateDamageTest : public AppDatabaseTest, public ::testing::WithParamInterface<LateDamageCase>
{};

// The walk found the file sound; damage comes later, to "-wal" frames SQLite has already indexed (it checks their
// checksums only when it rebuilds the index) or to the file itself. The close copies none of it in.
TEST_P(AppDatabaseLateDamageTest, TheCloseLeavesTheFileAndItsWalAsTheyLay)
{
    AppDatabase database = open();
    addItemsAndCheckpoint(database);
    ASSERT_EQ(database.checkPages(), PageCheck::Answer::sound);
    // A second batch, without a checkpoint this time, so the close has commits in "-wal" that it
    // would normally copy. The first batch is in the file already and gives the walk pages to find
    // sound.
    database.writer().write(addItems);
    ASSERT_GT(QFileInfo(m_path + QStringLiteral("-wal")).size(), 0);
    GetParam().damage(m_path);
    // Hashed after the damage and before the close, so a difference can only come from closing.
    const QByteArray file = test::sha256(m_path);
    const QByteArray wal = test::sha256(m_path + QStringLiteral("-wal"));
    database = AppDatabase::inMemory();
    EXPECT_EQ(test::sha256(m_path), file);
    EXPECT_EQ(test::sha256(m_path + QStringLiteral("-wal")), wal);
}

INSTANTIATE_TEST_SUITE_P(
    AppDatabase, AppDatabaseLateDamageTest,
    ::testing::Values(LateDamageCase{"walFrames", test::overwriteWalFrames},
                      LateDamageCase{"filePages", test::overwriteMiddlePages},
                      LateDamageCase{"fileHeader", [](const QString& path) { overwrite(path, 0, 100); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppDatabaseTest, ADataFileThatIsALinkToItselfIsSaidInPlainWords)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    // The link's target is its own path, so following it never reaches a file and the system gives
    // up with an error. The message has to say so in words a user understands.
    ASSERT_EQ(::symlink(QFile::encodeName(m_path).constData(), QFile::encodeName(m_path).constData()), 0);
    try {
        open();
        ADD_FAILURE() << "opened";
    } catch (const UserError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("“%1” can't be opened: it is a link that points back to itself.")
                                       .arg(m_path));
    }
}
