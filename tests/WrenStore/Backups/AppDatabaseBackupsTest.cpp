/*
 * Runs AppDatabase against real files in a temporary folder: making backups, restoring them over
 * the live database, and failing at chosen steps. The fixture opens a database with three courses
 * under a fixed clock, and the tests then call makeBackup and restore through two small wrappers
 * that fill in the folders, times and app versions. Results are checked from three sides: the rows
 * the open database returns, the rows a separate connection finds in a backup's file, and the
 * names left on disk. The parameterised suite feeds restore one damaged or too new database file
 * after another and expects the live data to stay as it was.
 */
#include "support/WrenTest.h"

#include "BackupTestSupport.h"
#include "WrenCore/FileError.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Backups/BackupError.h"
#include "WrenStore/Backups/Backups.h"
#include "WrenStore/Database/DatabaseQueue.h"
#include "WrenStore/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace wren;

namespace {

// The migrations a fully opened database has applied, in order. A new migration in the schema has
// to be added here, and the 'v4' case below then needs a higher identifier.
const QStringList appDatabaseBackupsTestCurrent{QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3")};

// Reads through its own read-only connection, so the result shows what is in that file and not
// what m_db holds.
QStringList coursesIn(const QString& databasePath)
{
    Database database(databasePath, Database::OpenMode::readOnly);
    return test::courseNames(database);
}

class AppDatabaseBackupsTest : public ::testing::Test
{
protected:
    // The members are initialised before this runs, so m_db is already open here. The courses are
    // "Live 0", "Live 1" and "Live 2"; their names are kept for comparison after the live rows
    // have changed.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db.writer().write([](Database& db) { test::addCourses(db, 3, QStringLiteral("Live")); });
        m_liveCourses = courses();
    }

    AppDatabase open() { return AppDatabase::open(m_path, m_backups, m_now, m_calendar); }

    QStringList courses() const
    {
        return m_db.writer().read([](Database& db) { return test::courseNames(db); });
    }

    // The clock stays at m_now, so repeated calls ask for the same name and exercise the
    // numbering. Without settings the backup gets no settings file.
    BackupEntry backUp(BackupInfo::Kind kind = BackupInfo::Kind::manual, std::optional<QByteArray> settings = {})
    {
        return m_db.makeBackup(m_backups, kind, settings, QStringLiteral("1.4"), m_now, m_calendar);
    }

    // Returns the safety backup made of the live data, not the entry that was restored. Time and
    // app version differ from those in backUp(), so a test can tell the two backups apart by name
    // and info.
    BackupEntry restore(const BackupEntry& entry, const BackupFiles& files = BackupFiles::local())
    {
        return m_db.restore(entry, m_backups, QByteArray("appDatabaseBackupsTestCurrent settings"), QStringLiteral("1.5"), m_later,
                            m_calendar, files);
    }

    /// Backups in the data folder's "Backups" of the given kind.
    qsizetype countOf(BackupInfo::Kind kind) const
    {
        const QList<BackupEntry> entries = Backups::list(m_backups);
        return std::count_if(entries.begin(), entries.end(),
                             [kind](const BackupEntry& e) { return e.info.kind == kind; });
    }

    /// Leftover private folders of a restore, in the data folder or the system's temporary folder.
    QStringList restoreLeftovers() const
    {
        // Looks only at names directly in the two folders, hidden ones included. An empty list
        // means the restore cleaned up after itself, whether it succeeded or threw.
        QStringList found;
        for (const QString& folder : {m_data, QDir::tempPath()}) {
            for (const QString& name : test::namesIn(folder)) {
                if (name.startsWith(QLatin1String("Wrenfold restore")))
                    found.append(name);
            }
        }
        return found;
    }

    QTemporaryDir m_dir;
    QString m_data = m_dir.filePath(QStringLiteral("Data"));
    QString m_path = m_dir.filePath(QStringLiteral("Data/Wrenfold.sqlite"));
    QString m_backups = m_dir.filePath(QStringLiteral("Data/Backups"));
    Calendar m_calendar = test::berlin();
    // The quarter second is there to be dropped: names and info hold whole seconds, so 14:05:09.25
    // has to come back as 14:05:09.
    Instant m_now = test::at(QStringLiteral("2026-03-03 14:05:09"), m_calendar) + 0.25;
    // One hour on, which puts 15.05.09 into the safety backup's name.
    Instant m_later = m_now + 3600;
    // Must stay below the paths, the calendar and m_now: members are initialised in the order of
    // their declaration, and open() reads all of them.
    AppDatabase m_db = open();
    QStringList m_liveCourses;
};

// All three calls share m_now, so the names collide. The first keeps the plain name, and the
// number goes after the closing bracket, starting at 2.
TEST_F(AppDatabaseBackupsTest, BackupsMadeInOneSecondGetNumberedNames)
{
    const BackupEntry first = backUp();
    const BackupEntry second = backUp();
    const BackupEntry third = backUp();

    const QString name = QStringLiteral("Wrenfold Backup 2026-03-03 14.05.09 (manual)");
    EXPECT_EQ(QFileInfo(first.path).fileName(), name);
    EXPECT_EQ(QFileInfo(second.path).fileName(), name + QStringLiteral(" 2"));
    EXPECT_EQ(QFileInfo(third.path).fileName(), name + QStringLiteral(" 3"));
    EXPECT_EQ(Backups::list(m_backups).size(), 3);
}

TEST_F(AppDatabaseBackupsTest, ABackupIsOneSelfContainedFileWithItsInfo)
{
    const BackupEntry entry = backUp(BackupInfo::Kind::automatic);

    // The time is given without the fraction that m_now carries, so this also checks that the
    // returned entry matches what a reader of info.json gets, not the unrounded clock.
    const BackupInfo expected{BackupInfo::Kind::automatic, test::at(QStringLiteral("2026-03-03 14:05:09"), m_calendar),
                              appDatabaseBackupsTestCurrent, QStringLiteral("1.4")};
    EXPECT_EQ(entry.info, expected);
    EXPECT_EQ(BackupInfo::fromJsonBytes(test::readBytes(QDir(entry.path).filePath(QStringLiteral("info.json")))),
              expected);
    EXPECT_EQ(Backups::list(m_backups), QList<BackupEntry>{entry});
    // The exact list also rules out a settings file and journal files. Sorting is case-sensitive,
    // so the capital W comes before the i.
    EXPECT_EQ(test::namesIn(entry.path), (QStringList{QStringLiteral("Wrenfold.sqlite"), QStringLiteral("info.json")}));
    EXPECT_EQ(entry.settingsPath(), std::nullopt);

    // The copy opens alone, in rollback-journal mode, with the live rows.
    const QString copy = entry.databasePath();
    // Bytes 18 and 19 of an SQLite header are the write and read format versions: 1 means rollback
    // journal, 2 means WAL. The length is passed explicitly to take exactly these two bytes.
    EXPECT_EQ(test::readBytes(copy).mid(18, 2), QByteArray("\x01\x01", 2)); // not flagged as WAL
    {
        // The block closes this connection before the checks below, so they see what remains on
        // disk after a reader has come and gone.
        Database database(copy, Database::OpenMode::readOnly);
        EXPECT_EQ(database.fetchOne(QStringLiteral("PRAGMA journal_mode"),
                                    [](const Row& row) { return row.value<QString>(0); }),
                  QStringLiteral("delete"));
        EXPECT_EQ(test::courseNames(database), m_liveCourses);
    }
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("-shm")));
}

TEST_F(AppDatabaseBackupsTest, SettingsAreWrittenBesideTheCopy)
{
    // The bytes only resemble a property list. They have to come back unchanged, so they must not
    // be parsed or rewritten on the way.
    const BackupEntry entry = backUp(BackupInfo::Kind::manual, QByteArray("bplist00 snapshot"));
    ASSERT_TRUE(entry.settingsPath().has_value());
    EXPECT_EQ(test::readBytes(*entry.settingsPath()), QByteArray("bplist00 snapshot"));
}

TEST_F(AppDatabaseBackupsTest, ABackupHoldsCommitsStillInTheWal)
{
    m_db.writer().write([](Database& db) { test::addCourses(db, 2, QStringLiteral("Fresh")); });
    // A precondition of the test: with a non-empty log, a plain copy of the main file could miss
    // the two rows just committed.
    ASSERT_TRUE(QFileInfo(m_path + QStringLiteral("-wal")).size() > 0);

    const BackupEntry entry = backUp();

    EXPECT_EQ(coursesIn(entry.databasePath()), courses());
    // Three live courses plus two fresh ones. The count guards against both lists being equal but
    // short.
    EXPECT_EQ(coursesIn(entry.databasePath()).size(), 5);
}

TEST_F(AppDatabaseBackupsTest, AFailingInfoWriteLeavesNoTrace)
{
    test::FailingBackupFiles files;
    // The info file is refused while file copies still work, so the failure comes from inside the
    // making of a backup.
    files.failWritingName = QStringLiteral("info.json");

    EXPECT_THROW(m_db.makeBackup(m_backups, BackupInfo::Kind::manual, QByteArray("settings"), QStringLiteral("1.4"),
                                 m_now, m_calendar, files),
                 FileError);
    // Hidden names count too, so an unfinished folder under a temporary name would fail this as
    // well.
    EXPECT_TRUE(test::namesIn(m_backups).isEmpty());
}

// The two reasons for refusal the cases tell apart: a file that can't be used as a backup, and a
// sound one with a migration this version doesn't know.
enum class Damage { notABackup, madeByNewerVersion };

struct DamagedCase
{
    // Becomes part of the test's name, so it has to be unique in the suite and made of letters and
    // digits.
    const char* name;
    /// Writes the backup's database file, given the path and a valid backup made from the live data.
    std::function<void(const QString& path, const QString& validCopy)> write;
    Damage expected;
};

class AppDatabaseDamagedRestoreTest : public AppDatabaseBackupsTest, public ::testing::WithParamInterface<DamagedCase>
{
};

// The damaged backup goes to "Elsewhere" and not to the backups folder. That folder is empty when
// the restore starts, so anything found in it afterwards was made by the restore.
TEST_P(AppDatabaseDamagedRestoreTest, IsRefusedBeforeAnythingChanges)
{
    {
        // A valid backup with many rows, so that half of it misses pages.
        m_db.writer().write([](Database& db) { test::addCourses(db, 300, QStringLiteral("Bulk")); });
        const QString valid = backUp().path;
        const QString damaged = QDir(m_dir.path()).filePath(QStringLiteral("Elsewhere/Wrenfold Backup damaged"));
        GetParam().write(QDir(damaged).filePath(QStringLiteral("Wrenfold.sqlite")),
                         QDir(valid).filePath(QStringLiteral("Wrenfold.sqlite")));
        // The info is complete and names the current migrations in all cases. The entry is
        // therefore listed, and the refusal has to come from looking into the database file
        // itself.
        test::writeBytes(QDir(damaged).filePath(QStringLiteral("info.json")),
                         BackupInfo{BackupInfo::Kind::manual, m_now, appDatabaseBackupsTestCurrent, QStringLiteral("9")}.toJsonBytes());
        ASSERT_TRUE(BackupFiles::local().remove(valid));
    }
    // Taken after the bulk rows went in, so it holds 303 names.
    const QStringList before = courses();
    // value(0) gives an empty entry when nothing is listed, and the assertion below then stops the
    // test instead of an out-of-range access.
    const BackupEntry entry = Backups::list(m_dir.filePath(QStringLiteral("Elsewhere"))).value(0);
    ASSERT_FALSE(entry.path.isEmpty());

    // Written as try and catch because the error's kind matters, which EXPECT_THROW can't check.
    // FAIL() leaves the test if the restore goes through.
    try {
        restore(entry);
        FAIL() << "restored";
    } catch (const BackupError& error) {
        EXPECT_EQ(error.kind(), GetParam().expected == Damage::notABackup ? BackupError::Kind::notABackup
                                                                          : BackupError::Kind::madeByNewerVersion);
    }
    EXPECT_TRUE(Backups::list(m_backups).isEmpty()); // no safety backup
    EXPECT_TRUE(restoreLeftovers().isEmpty());
    EXPECT_EQ(courses(), before);
    EXPECT_EQ(m_db.appliedMigrations(), appDatabaseBackupsTestCurrent);
}

// Creates the parent folder first, since SQLite creates a missing file but not a missing folder.
// The queue ends with the function, before the test lists the backup.
void makeDatabase(const QString& path, const std::function<void(Database&)>& fill)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    DatabaseQueue queue(path);
    queue.writeWithoutTransaction(fill);
}

INSTANTIATE_TEST_SUITE_P(
    AppDatabase, AppDatabaseDamagedRestoreTest,
    ::testing::Values(
        DamagedCase{"emptyFile", [](const QString& path, const QString&) { test::writeBytes(path, {}); },
                    Damage::notABackup},
        DamagedCase{"textFile",
                    [](const QString& path, const QString&) { test::writeBytes(path, QByteArray(5000, 'w')); },
                    Damage::notABackup},
        DamagedCase{"missingFile", [](const QString& path, const QString&) { QDir().mkpath(QFileInfo(path).path()); },
                    Damage::notABackup},
        DamagedCase{"truncatedCopy",
                    [](const QString& path, const QString& valid) {
                        // The first half keeps the SQLite header, so a look at the first bytes
                        // would still accept the file. With 303 rows of at least 200 characters
                        // each, over 60,000 bytes in all, the missing half holds real pages.
                        const QByteArray bytes = test::readBytes(valid);
                        test::writeBytes(path, bytes.left(bytes.size() / 2));
                    },
                    Damage::notABackup},
        DamagedCase{"noItemTable",
                    [](const QString& path, const QString&) {
                        // A sound SQLite database, but with none of the app's tables.
                        makeDatabase(
                            path, [](Database& db) { db.execute(QStringLiteral("CREATE TABLE notes (text TEXT)")); });
                    },
                    Damage::notABackup},
        DamagedCase{"itemWithoutMigrations",
                    [](const QString& path, const QString&) {
                        // Has a table called item but no record of migrations, so the table's name
                        // alone isn't enough to pass.
                        makeDatabase(path, [](Database& db) {
                            db.execute(QStringLiteral("CREATE TABLE item (id BLOB PRIMARY KEY, title TEXT)"));
                        });
                    },
                    Damage::notABackup},
        DamagedCase{"recordsV4",
                    [](const QString& path, const QString& valid) {
                        // Schema and rows are those of a valid backup; only the extra identifier
                        // marks it as newer. Its info.json still says v1 to v3, so the answer has
                        // to come from the table.
                        QDir().mkpath(QFileInfo(path).path());
                        BackupFiles::local().copyFile(valid, path);
                        DatabaseQueue queue(path);
                        queue.write([](Database& db) {
                            db.execute(QStringLiteral("INSERT INTO grdb_migrations (identifier) VALUES ('v4')"));
                        });
                    },
                    Damage::madeByNewerVersion}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppDatabaseBackupsTest, ABackupMadeAtV1RestoresToTheCurrentSchemaWithItsData)
{
    const QString old = QDir(m_dir.path()).filePath(QStringLiteral("Old/Wrenfold Backup 2025-01-01 10.00.00 (manual)"));
    QDir().mkpath(old);
    {
        DatabaseQueue queue(QDir(old).filePath(QStringLiteral("Wrenfold.sqlite")));
        // Stops at v1, so the restore has two more migrations to apply before the file fits the
        // current schema.
        Schema::migrator().migrate(queue, QStringLiteral("v1"));
        queue.write([](Database& db) { test::addCourses(db, 2, QStringLiteral("Old")); });
        queue.writeWithoutTransaction([](Database& db) {
            db.fetchOne(QStringLiteral("PRAGMA journal_mode = DELETE"), [](const Row&) { return 0; });
        });
    }
    test::writeBytes(QDir(old).filePath(QStringLiteral("info.json")),
                     BackupInfo{BackupInfo::Kind::manual, m_now - 86400, {QStringLiteral("v1")}, QStringLiteral("1.0")}
                         .toJsonBytes());
    const BackupEntry entry = Backups::list(m_dir.filePath(QStringLiteral("Old"))).value(0);

    QObject receiver;
    QStringList observed;
    // The callback holds a reference to observed, so observed is declared first and outlives the
    // observation.
    const Observation observation =
        m_db.observe<QStringList>([](Database& db) { return test::courseNames(db); }, &receiver,
                                  [&observed](QStringList names) { observed = names; });
    // Waits for the first delivery, so that the change seen after the restore can't be mistaken
    // for the initial value.
    ASSERT_TRUE(test::waitUntil([&] { return observed == m_liveCourses; }));

    const BackupEntry safety = restore(entry);

    EXPECT_EQ(courses(), (QStringList{QStringLiteral("Old 0"), QStringLiteral("Old 1")}));
    EXPECT_EQ(m_db.appliedMigrations(), appDatabaseBackupsTestCurrent);
    // The observation was registered before the restore and isn't renewed: it has to follow the
    // database to the restored rows.
    EXPECT_TRUE(test::waitUntil([&] {
        return observed == QStringList{QStringLiteral("Old 0"), QStringLiteral("Old 1")};
    }));

    // Exactly one safety backup, holding the data as it was and the appDatabaseBackupsTestCurrent settings.
    EXPECT_EQ(countOf(BackupInfo::Kind::beforeRestore), 1);
    EXPECT_EQ(Backups::list(m_backups), QList<BackupEntry>{safety});
    EXPECT_EQ(QFileInfo(safety.path).fileName(),
              QStringLiteral("Wrenfold Backup 2026-03-03 15.05.09 (before restore)"));
    EXPECT_EQ(coursesIn(safety.databasePath()), m_liveCourses);
    // Without a settings file the empty path reads as no bytes, so the comparison fails instead of
    // an empty optional being dereferenced.
    EXPECT_EQ(test::readBytes(safety.settingsPath().value_or(QString())), QByteArray("appDatabaseBackupsTestCurrent settings"));
    EXPECT_EQ(safety.info.appVersion, QStringLiteral("1.5"));
    EXPECT_TRUE(restoreLeftovers().isEmpty());

    // The restored file is the live one: it opens again as it is.
    m_db = AppDatabase::inMemory();
    // m_db was pointed at an in-memory database first, so these rows are read by a fresh open of
    // the file.
    const AppDatabase reopened = open();
    EXPECT_EQ(reopened.writer().read([](Database& db) { return test::courseNames(db); }),
              (QStringList{QStringLiteral("Old 0"), QStringLiteral("Old 1")}));
}

TEST_F(AppDatabaseBackupsTest, ALooseCopyBeforeAnUpdateRestores)
{
    // Opening a v2 file leaves the copy "Before update ….sqlite" in the backups folder.
    m_db = AppDatabase::inMemory();
    // Removes the live file and its backups together, which is why m_db had to be replaced before
    // this.
    ASSERT_TRUE(BackupFiles::local().remove(m_data));
    {
        QDir().mkpath(m_data);
        DatabaseQueue queue(m_path);
        // One migration short of the current schema, so the open() below has to update the file
        // and leaves a copy first.
        Schema::migrator().migrate(queue, QStringLiteral("v2"));
        queue.write([](Database& db) { test::addCourses(db, 1, QStringLiteral("Before")); });
    }
    m_db = open();
    // Empties the live table, so "Before 0" can only come back from the copy.
    m_db.writer().write([](Database& db) { db.execute(QStringLiteral("DELETE FROM itemGroup")); });
    const QList<BackupEntry> listed = Backups::list(m_backups);
    ASSERT_EQ(listed.size(), 1);
    ASSERT_EQ(listed[0].info.kind, BackupInfo::Kind::beforeUpdate);

    restore(listed[0]);

    EXPECT_EQ(courses(), QStringList{QStringLiteral("Before 0")});
    EXPECT_EQ(m_db.appliedMigrations(), appDatabaseBackupsTestCurrent);
    EXPECT_EQ(countOf(BackupInfo::Kind::beforeRestore), 1);
    // Still one: the restore neither uses up the loose copy nor adds another of this kind.
    EXPECT_EQ(countOf(BackupInfo::Kind::beforeUpdate), 1);
}

TEST_F(AppDatabaseBackupsTest, ACopyThatCannotBeWrittenIsAFileErrorAndChangesNothing)
{
    const BackupEntry entry = backUp();
    // A row the backup lacks. If the restore took effect despite the error, "Later 0" would be
    // gone.
    m_db.writer().write([](Database& db) { test::addCourses(db, 1, QStringLiteral("Later")); });
    const QStringList before = courses();
    test::FailingBackupFiles files;
    // The very first file copy fails.
    files.copiesBeforeFailure = 0;

    try {
        restore(entry, files);
        FAIL() << "restored";
    } catch (const FileError& error) {
        EXPECT_EQ(error.operation(), FileError::Operation::writeFile);
        // The path shows that the failed copy was headed for the restore's private folder and not
        // for the live file.
        EXPECT_TRUE(error.path().contains(QLatin1String("Wrenfold restore"))) << error.path().toStdString();
    }
    EXPECT_EQ(courses(), before);
    EXPECT_EQ(countOf(BackupInfo::Kind::beforeRestore), 0);
    EXPECT_TRUE(restoreLeftovers().isEmpty());
}

TEST_F(AppDatabaseBackupsTest, AFailingSafetyBackupLeavesTheLiveDataAlone)
{
    const BackupEntry entry = backUp();
    m_db.writer().write([](Database& db) { test::addCourses(db, 1, QStringLiteral("Later")); });
    const QStringList before = courses();
    test::FailingBackupFiles files;
    // Copies succeed here, so the restore gets as far as its safety backup and fails when that
    // writes its info.
    files.failWritingName = QStringLiteral("info.json");

    EXPECT_THROW(restore(entry, files), FileError);
    EXPECT_EQ(courses(), before);
    // Only the backup made at the start is listed; the failed safety backup leaves no entry.
    EXPECT_EQ(Backups::list(m_backups), QList<BackupEntry>{entry});
    EXPECT_TRUE(restoreLeftovers().isEmpty());
}

} // namespace
