/*
 * Exercises the long-running operations on the store's data: backup, extra copy, export, restore
 * checks, clean-up, failed opens and the worker that runs jobs in turn. Most tests share a fixture
 * holding a live database of 6,000 captures in a temporary folder. Progress callbacks serve as
 * hooks into the middle of an operation: a test records the reports, writes to the database or
 * cancels from there, then looks at which files are left. Damaged backups and open errors are run
 * as tables of cases, each carrying its own expected outcome.
 */
#include "support/WrenTest.h"

#include "WrenStore/Backups/BackupTestSupport.h"
#include "WrenCore/FileError.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Backups/BackupError.h"
#include "WrenStore/Backups/Backups.h"
#include "WrenStore/DataOpenProblem.h"
#include "WrenStore/DataWork/DataWorker.h"
#include "WrenStore/DataWork/WorkCancelled.h"
#include "WrenStore/DataWork/WorkControl.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/DatabaseQueue.h"
#include "WrenStore/Export/Exporter.h"
#include "WrenStore/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace wren;

namespace {

/// Rows of progress as an operation reported them.
struct Reports
{
    std::vector<std::pair<qint64, qint64>> seen;

    // The callback keeps a pointer to this object, so the Reports must outlive the control that
    // was given it.
    WorkControl::Progress recorder()
    {
        return [this](qint64 done, qint64 total) { seen.emplace_back(done, total); };
    }
    /// Never backwards, never beyond the total, and ending at the total.
    void expectOrderlyAndComplete() const
    {
        // Stops here when nothing was reported, because the last line reads the final element.
        ASSERT_FALSE(seen.empty());
        for (std::size_t index = 0; index < seen.size(); ++index) {
            EXPECT_LE(seen[index].first, seen[index].second) << "report " << index;
            if (index > 0) {
                EXPECT_GE(seen[index].first, seen[index - 1].first) << "report " << index;
                EXPECT_LE(double(seen[index].first) / seen[index].second,
                          1.0) << "report " << index;
            }
        }
        EXPECT_EQ(seen.back().first, seen.back().second);
    }
};

/// A file writer for the extra folder that copies a kilobyte at a time, each chunk one report: a slow USB stick
/// without the waiting. `onChunk` runs after each chunk.
class SteppingBackupFiles : public BackupFiles
{
public:
    // Gets the running total over all files, while `wrote` gets the position within the current
    // file.
    std::function<void(qint64 copiedSoFar)> onChunk;
    // Mutable because copyFile is const. It keeps growing from one copy to the next until a test
    // resets it.
    mutable qint64 copied = 0;

    void copyFile(const QString& source, const QString& destination, const Wrote& wrote = {}) const override
    {
        const QByteArray bytes = test::readBytes(source);
        QFile out(destination);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw FileError(FileError::Operation::writeFile, destination, out.errorString());
        // A file of 2,500 bytes goes in chunks of 1024, 1024 and 452, and `wrote` hears 1024, 2048
        // and 2500. An empty file is created but reports nothing.
        for (qint64 at = 0; at < bytes.size(); at += 1024) {
            const qint64 size = std::min<qint64>(1024, bytes.size() - at);
            out.write(bytes.constData() + at, size);
            copied += size;
            // Runs before `wrote`, so a cancel set here is already in place when the same chunk is
            // reported.
            if (onChunk)
                onChunk(copied);
            if (wrote)
                wrote(at + size);
        }
    }
};

/// A live database on disk of several backup slices (about 6 MiB).
class DataWorkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Opened here rather than in the member's initialiser, so that a missing temporary folder
        // fails the test first.
        m_database.emplace(AppDatabase::open(m_path, m_backups, m_now, m_calendar));
        m_database->writer().write([](Database& db) { addCaptures(db, 6000, 1000); });
    }

    static void addCaptures(Database& db, int count, int length)
    {
        // One statement builds all the rows by counting up to `count`. The counter starts at 1
        // whatever the limit, so at least one row is always inserted.
        db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "INSERT INTO capture (id, text, capturedAt) "
                                  "SELECT randomblob(16), printf('capture %d ', i) || ?, '2026-03-01 10:00:00.000' "
                                  "FROM n"),
                   qint64(count), QString(length, QLatin1Char('c')));
    }
    qint64 captureCount(DatabaseWriter& writer)
    {
        return writer.read([](Database& db) {
            // A query that yields no row gives -1, which can't be mistaken for a real count.
            return db.fetchOne(QStringLiteral("SELECT count(*) FROM capture"),
                               [](const Row& row) { return row.value<qint64>(0); })
                .value_or(-1);
        });
    }
    BackupEntry backUp(const WorkControl* control = nullptr)
    {
        return m_database->makeBackup(m_backups, BackupInfo::Kind::manual, std::nullopt, QStringLiteral("1.0"), m_now,
                                      m_calendar, BackupFiles::local(), control);
    }

    // Order matters: the paths below are built from this folder, and m_database comes last so that
    // it is closed before the folder is deleted.
    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(QStringLiteral("Wrenfold.sqlite"));
    QString m_backups = m_dir.filePath(QStringLiteral("Backups"));
    QString m_extra = m_dir.filePath(QStringLiteral("Extra"));
    Instant m_now = test::utc(QStringLiteral("2026-03-03 13:05"));
    Calendar m_calendar = test::berlin();
    std::optional<AppDatabase> m_database;
};

TEST_F(DataWorkTest, BackupCopiesInSlicesFromOneSnapshotWhileWritesGoOn)
{
    Reports reports;
    int writes = 0;
    // The callback runs in the middle of the backup and writes through the live database's own
    // writer, so the copying must not keep that writer to itself.
    WorkControl control([&](qint64 done, qint64 total) {
        reports.recorder()(done, total);
        // A commit between two slices would start an unpinned copy over; this one must not reach the backup.
        if (writes++ == 0)
            m_database->writer().write([](Database& db) { addCaptures(db, 10, 10); });
    });
    const BackupEntry entry = backUp(&control);

    ASSERT_GE(reports.seen.size(), 2u) << "more than one slice";
    reports.expectOrderlyAndComplete();
    // Opens the backup's own file. The ten rows added during the copy show up in the live count,
    // 6,010, and not in this one.
    DatabaseQueue copy(entry.databasePath());
    EXPECT_EQ(captureCount(copy), 6000);
    EXPECT_EQ(captureCount(m_database->writer()), 6010);
    EXPECT_EQ(Backups::list(m_backups), QList<BackupEntry>{entry});
}

TEST_F(DataWorkTest, CancelledBackupLeavesNoFolder)
{
    // The callback has to cancel the very control it is being built into, so it goes through a
    // pointer that is set before the backup starts.
    WorkControl* self = nullptr;
    int slices = 0;
    WorkControl cancelling([&self, &slices](qint64, qint64) {
        ++slices;
        self->cancel();
    });
    self = &cancelling;
    EXPECT_THROW(backUp(&cancelling), WorkCancelled) << "cancelled after its first slice";
    // One report and no more: the cancel is noticed before a second slice is copied.
    EXPECT_EQ(slices, 1);
    EXPECT_TRUE(test::namesIn(m_backups).isEmpty()) << test::namesIn(m_backups).join(u',').toStdString();

    WorkControl control;
    control.cancel();
    EXPECT_THROW(backUp(&control), WorkCancelled) << "cancelled before it began";
    EXPECT_TRUE(test::namesIn(m_backups).isEmpty());
}

TEST_F(DataWorkTest, ExtraCopyReportsBytesAndACancelRemovesThePartialCopyOnly)
{
    const BackupEntry first = backUp();
    Backups::copy(first, m_extra);
    // Kept to prove later that a cancelled second copy of the same backup left the first one's
    // database untouched.
    const QByteArray kept = test::readBytes(QDir(m_extra).filePath(QFileInfo(first.path).fileName() +
                                                                   QStringLiteral("/Wrenfold.sqlite")));

    // A full copy with progress: bytes of the backup's files, ending at its size.
    Reports reports;
    SteppingBackupFiles slow;
    const QString other = m_dir.filePath(QStringLiteral("Other"));
    {
        WorkControl control(reports.recorder());
        Backups::copy(first, other, slow, &control);
    }
    reports.expectOrderlyAndComplete();
    // Compares the last reported figure with the bytes counted by the file writer itself, so the
    // total can't merely agree with its own estimate.
    EXPECT_EQ(reports.seen.back().first, slow.copied);
    EXPECT_GT(reports.seen.size(), 1000u);
    EXPECT_EQ(Backups::list(other).size(), 1);

    // Cancelled a third of the way through the same copy again into the first extra folder.
    WorkControl control;
    // The counter still holds the whole first copy; without the reset the very first chunk would
    // pass the threshold.
    slow.copied = 0;
    slow.onChunk = [&](qint64 copied) {
        if (copied >= reports.seen.back().first / 3)
            control.cancel();
    };
    // Two controls: `control` only carries the cancel flag, and its checkpoint throws from inside
    // the callback of `reporting`. WorkCancelled thus has to travel out through the copy, which
    // must still tidy up after itself.
    WorkControl reporting([&](qint64, qint64) { control.checkpoint(); });
    EXPECT_THROW(Backups::copy(first, m_extra, slow, &reporting), WorkCancelled);
    EXPECT_EQ(test::namesIn(m_extra), QStringList{QFileInfo(first.path).fileName()}) << "no partial copy";
    EXPECT_EQ(test::readBytes(QDir(m_extra).filePath(QFileInfo(first.path).fileName() +
                                                     QStringLiteral("/Wrenfold.sqlite"))),
              kept);
}

TEST_F(DataWorkTest, FailedExtraCopyNamesTheRealDestinationAndAFullDisk)
{
    const BackupEntry entry = backUp();
    class FullDisk : public BackupFiles
    {
    public:
        void copyFile(const QString&, const QString& destination, const Wrote& = {}) const override
        {
            // Fails with the path it was handed, so the copy has to turn its working name into the
            // final one before the error gets out.
            throw FileError(FileError::Operation::writeFile, destination, std::make_error_code(std::errc::no_space_on_device));
        }
    } full;
    try {
        Backups::copy(entry, m_extra, full);
        FAIL() << "expected a FileError";
    } catch (const FileError& error) {
        const QString destination = QDir(m_extra).filePath(QFileInfo(entry.path).fileName());
        // The slash makes sure that the path lies inside the destination folder, rather than in a
        // folder whose name merely begins the same way.
        EXPECT_TRUE(error.path().startsWith(destination + QLatin1Char('/'))) << error.path().toStdString();
        EXPECT_FALSE(error.message().contains(QStringLiteral(".partial-"))) << error.message().toStdString();
        EXPECT_TRUE(error.message().endsWith(QStringLiteral(": The disk is full"))) << error.message().toStdString();
    }
    EXPECT_TRUE(test::namesIn(m_extra).isEmpty());
    // A used-up quota is worded like a full disk.
    EXPECT_EQ(FileError::reasonFor(EDQUOT), QStringLiteral("The disk is full"));
}

TEST_F(DataWorkTest, ExportReportsRowsAndACancelAt42PercentLeavesNothing)
{
    const QString parent = m_dir.filePath(QStringLiteral("Documents"));
    Reports reports;
    QString folder;
    {
        WorkControl control(reports.recorder());
        folder = m_database->exportTo(parent, m_now, m_calendar, &control);
    }
    reports.expectOrderlyAndComplete();
    EXPECT_EQ(reports.seen.back().first, 4 * 6000);
    EXPECT_EQ(test::namesIn(parent), QStringList{QFileInfo(folder).fileName()});
    // Clears away the finished export, so that the last check can expect an empty parent folder.
    ASSERT_TRUE(BackupFiles::local().remove(folder));

    WorkControl control;
    WorkControl cancelling([&](qint64 done, qint64 total) {
        // Whole-number form of "at least 42 percent": with a total of 24,000 it holds from 10,080
        // on.
        if (done * 100 >= total * 42)
            control.cancel();
        // Throws out of the progress callback; the control given to the export is never cancelled
        // itself.
        control.checkpoint();
    });
    EXPECT_THROW(m_database->exportTo(parent, m_now, m_calendar, &cancelling), WorkCancelled);
    EXPECT_TRUE(test::namesIn(parent).isEmpty()) << test::namesIn(parent).join(u',').toStdString();
}

/// What a restore finds in a backup folder chosen on disk.
struct RestoreCase
{
    const char* name;
    // Applied to a complete backup, so the damage is the only thing wrong with it.
    std::function<void(const QString& folder)> damage;
    bool refused;
    // Takes the value of `refused` unless a case sets it, so it must stay declared after that
    // member. The settings cases set it to false, because there only the preparation refuses.
    bool storeRefuses = refused; ///< the store's restore itself (it reads no settings)
};

// Adds the parameter to the existing fixture through WithParamInterface, since TestWithParam would
// bring in a second Test base.
class RestorePreparationTest : public DataWorkTest, public ::testing::WithParamInterface<RestoreCase>
{
};

TEST_P(RestorePreparationTest, OnlyRegularFilesAreReadAndSettingsAreBounded)
{
    // Given settings, so that the backup has a settings file for the cases to damage.
    const BackupEntry entry = m_database->makeBackup(m_backups, BackupInfo::Kind::manual, QByteArray("settings"),
                                                     QStringLiteral("1.0"), m_now, m_calendar);
    GetParam().damage(entry.path);
    if (GetParam().refused) {
        try {
            Backups::prepareRestore(entry);
            FAIL() << "expected notABackup";
        } catch (const BackupError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("That isn't a Wrenfold backup, or it is damaged."));
        }
        if (!GetParam().storeRefuses)
            return;
        // Taken before the attempt, so that a safety backup made ahead of the refusal would show
        // up as an extra entry.
        const QList<BackupEntry> before = Backups::list(m_backups);
        EXPECT_THROW(m_database->restore(entry, m_backups, std::nullopt, QStringLiteral("1.0"), m_now, m_calendar),
                     BackupError);
        EXPECT_EQ(Backups::list(m_backups), before) << "no safety backup: nothing was replaced";
    } else {
        // Compares just the first eight bytes, because the case at the limit pads the file with
        // zeros behind them. "none" makes absent settings fail.
        EXPECT_EQ(Backups::prepareRestore(entry).value_or(QByteArray("none")).left(8), QByteArray("settings"));
    }
}

// Puts a named pipe in place of the file. Opening a pipe for reading normally blocks until a
// writer appears, so code that opened it without checking its type would hang. The old file goes
// first because mkfifo refuses an existing path.
void fifo(const QString& path)
{
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RestorePreparationTest,
    ::testing::Values(
        RestoreCase{"intact", [](const QString&) {}, false},
        RestoreCase{"databaseIsFifo", [](const QString& f) { fifo(f + QStringLiteral("/Wrenfold.sqlite")); }, true},
        RestoreCase{"walIsFifo", [](const QString& f) { fifo(f + QStringLiteral("/Wrenfold.sqlite-wal")); }, true},
        RestoreCase{"databaseIsDevice",
                    [](const QString& f) {
                        QFile::remove(f + QStringLiteral("/Wrenfold.sqlite"));
                        // A link to a device that never ends: reading it through would not finish,
                        // so the type has to be checked with links in mind.
                        QFile::link(QStringLiteral("/dev/zero"), f + QStringLiteral("/Wrenfold.sqlite"));
                    },
                    true},
        RestoreCase{"settingsIsFifo", [](const QString& f) { fifo(f + QStringLiteral("/settings.plist")); }, true,
                    false},
        RestoreCase{"settingsOverLimit",
                    [](const QString& f) {
                        // Sparse: 16 MiB and one byte without writing them.
                        ASSERT_EQ(::truncate(QFile::encodeName(f + QStringLiteral("/settings.plist")).constData(),
                                             Backups::maximumSettingsSize + 1),
                                  0);
                    },
                    true, false},
        RestoreCase{"settingsAtLimit",
                    [](const QString& f) {
                        // Exactly at the limit is still accepted, whereas the case above, one byte
                        // more, is refused.
                        ASSERT_EQ(::truncate(QFile::encodeName(f + QStringLiteral("/settings.plist")).constData(),
                                             Backups::maximumSettingsSize),
                                  0);
                    },
                    false}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

TEST_F(DataWorkTest, LaunchCleanUpRemovesOnlyOldPartialCopiesInTheExtraFolder)
{
    const QDir extra(m_extra);
    ASSERT_TRUE(extra.mkpath(QStringLiteral(".")));
    // All of these go once they are old enough: a hidden name, a backup's name with or without a
    // number after it, and a random part of any length from one character up. The last one is a
    // single file rather than a folder.
    const QStringList partial{
        QStringLiteral(".Wrenfold Backup 2026-03-03 14.05.09 (daily).partial-3k9x1a"),
        QStringLiteral(".Wrenfold Backup 2026-03-03 14.05.09 (manual) 2.partial-z"),
        QStringLiteral(".Before update 2026-03-03 14.05.09.sqlite.partial-0a"),
    };
    const QStringList others{
        QStringLiteral("Wrenfold Backup 2026-03-03 14.05.09 (daily)"),     // a backup, complete or not
        QStringLiteral(".Wrenfold Backup 2026-03-03 14.05.09 (daily).partial-"), // no random part
        QStringLiteral(".Holiday photos.partial-3k9x1a"),                        // not a backup's name
        QStringLiteral("Wrenfold Backup 2026-03-03 14.05.09 (daily).partial-3k9x1a"), // not hidden
    };
    for (const QString& name : partial + others) {
        // Single-file names become files and the others become folders with a database inside, so
        // the clean-up has to remove both sorts.
        if (name.contains(QLatin1String(".sqlite")))
            test::writeBytes(extra.filePath(name), "sqlite");
        else
            test::writeBytes(extra.filePath(name + QStringLiteral("/Wrenfold.sqlite")), "sqlite");
    }
    // The name alone would qualify, but this is a link to a folder that must stay. Neither the
    // link nor its target may go.
    const QString linked = QStringLiteral(".Wrenfold Backup 2026-03-02 14.05.09 (daily).partial-abc");
    ASSERT_TRUE(QFile::link(extra.filePath(others[0]), extra.filePath(linked)));

    const Instant now = Instant::fromDateTime(QDateTime::currentDateTimeUtc());
    EXPECT_TRUE(Backups::removeLeftoverCopies(m_extra, now).isEmpty()) << "a copy under way is young";
    // The entries were only just made, so age is simulated by passing a later time.
    QStringList removed = Backups::removeLeftoverCopies(m_extra, now + Backups::leftoverAge + 60);
    for (QString& path : removed)
        path = QFileInfo(path).fileName();
    // The order in which the clean-up returns the paths is not part of the check, so both lists
    // are sorted.
    removed.sort();
    QStringList expected = partial;
    expected.sort();
    EXPECT_EQ(removed, expected);
    QStringList left = others + QStringList{linked};
    left.sort();
    EXPECT_EQ(test::namesIn(m_extra), left);
}

TEST_F(DataWorkTest, AFailedOpenLeavesNoEmptyDatabaseOrCompanions)
{
    // A "-shm" SQLite can't create: the open fails after the database file was made, as on a full disk.
    const QString folder = m_dir.filePath(QStringLiteral("Fresh"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("Wrenfold.sqlite"));
    // A link into a folder that doesn't exist: the name is taken, yet no file can be created
    // through it.
    ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("missing/folder/shm")), path + QStringLiteral("-shm")));

    EXPECT_ANY_THROW(AppDatabase::open(path, QDir(folder).filePath(QStringLiteral("Backups")), m_now, m_calendar));
    EXPECT_EQ(test::namesIn(folder), QStringList{QStringLiteral("Wrenfold.sqlite-shm")}) << "only what was there";

    // The same beside a database that was there: it stays as it was, and gains no "-wal".
    QFile::remove(path + QStringLiteral("-shm"));
    // The returned database is a temporary that is destroyed at the end of this statement, so the
    // bytes read next belong to a closed file.
    AppDatabase::open(path, QDir(folder).filePath(QStringLiteral("Backups")), m_now, m_calendar);
    const QByteArray before = test::bytesOf(path);
    ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("missing/folder/shm")), path + QStringLiteral("-shm")));
    EXPECT_ANY_THROW(AppDatabase::open(path, QDir(folder).filePath(QStringLiteral("Backups")), m_now, m_calendar));
    EXPECT_EQ(test::namesIn(folder), (QStringList{QStringLiteral("Wrenfold.sqlite"), QStringLiteral("Wrenfold.sqlite-shm")}));
    // Compares the content as well as the name, so a failed open may not alter the existing
    // database either.
    EXPECT_EQ(test::bytesOf(path), before);
}

struct OpenProblemCase
{
    const char* name;
    // Throws the error under test, so that it reaches the handler with its real type.
    std::function<void()> raise;
    DataOpenProblem::FolderFacts facts;
    QString firstLine; // empty: the error's own line alone
};

class DataOpenProblemTest : public ::testing::TestWithParam<OpenProblemCase>
{
};

const QString cantOpen = QStringLiteral("SQLite error 14: unable to open database file - while executing `PRAGMA "
                                        "journal_mode = WAL`");

TEST_P(DataOpenProblemTest, NamesTheCommonCauseBeforeTheErrorsOwnLine)
{
    try {
        GetParam().raise();
        FAIL() << "raise() must throw";
    } catch (const std::exception& error) {
        const QString text = DataOpenProblem::message(error, QStringLiteral("/home/ana/.local/share/Wrenfold"),
                                                      GetParam().facts);
        // The handler catches by the standard base class, but the user's wording comes from
        // UserError, so the error must be one of those too.
        const auto* user = dynamic_cast<const UserError*>(&error);
        ASSERT_TRUE(user);
        if (GetParam().firstLine.isEmpty())
            EXPECT_EQ(text, user->message());
        else
            EXPECT_EQ(text, GetParam().firstLine + QStringLiteral("\n\n") + user->message());
    }
}

const QString unwritableLine = QStringLiteral("Wrenfold can't write to its data folder (/home/ana/.local/share/"
                                              "Wrenfold). Check that you own it and that the disk isn't read-only.");
const QString fullLine =
    QStringLiteral("The disk holding Wrenfold's data is full. Free some space, then open Wrenfold again.");

// The first two cases raise the same SQLite code, 14, and get different lines purely from the
// folder facts. In the next two the error itself says that the disk is full, and that is enough
// without the facts. The last has no known cause and keeps its own line alone.
INSTANTIATE_TEST_SUITE_P(
    Causes, DataOpenProblemTest,
    ::testing::Values(
        OpenProblemCase{"readOnlyFolder", [] { throw DatabaseError(14, QStringLiteral("unable to open database file"),
                                                                   QStringLiteral("PRAGMA journal_mode = WAL")); },
                        {false, false}, unwritableLine},
        OpenProblemCase{"fullDiskByFacts", [] { throw DatabaseError(14, QStringLiteral("unable to open database file")); },
                        {true, true}, fullLine},
        OpenProblemCase{"fullDiskBySqlite", [] { throw DatabaseError(13, QStringLiteral("database or disk is full")); },
                        {true, false}, fullLine},
        OpenProblemCase{"fullDiskByFile",
                        [] {
                            throw FileError(FileError::Operation::createFolder, QStringLiteral("/x"),
                                            std::make_error_code(std::errc::no_space_on_device));
                        },
                        {true, false}, fullLine},
        OpenProblemCase{"otherCause", [] { throw DatabaseError(5, QStringLiteral("database is locked")); },
                        {true, false}, QString()}),
    [](const ::testing::TestParamInfo<OpenProblemCase>& info) { return std::string(info.param.name); });

TEST(DataOpenProblemWordsTest, ADamagedFileIsSaidInTheStoresWordsAlone)
{
    const QString damaged = StoreError(StoreError::Kind::damaged).message();
    const DataOpenProblem::FolderFacts facts;
    // Both codes, 11 and 26, lead to the same cause. Unlike the other causes, the message has no
    // second paragraph with SQLite's text or the statement.
    for (const DatabaseError& error : {DatabaseError(11, QStringLiteral("database disk image is malformed"),
                                                     QStringLiteral("SELECT \"id\", \"kind\" FROM \"item\"")),
                                       DatabaseError(26, QStringLiteral("file is not a database"))}) {
        EXPECT_EQ(DataOpenProblem::causeOf(error, facts), DataOpenProblem::Cause::damaged);
        EXPECT_EQ(DataOpenProblem::message(error, QStringLiteral("/data"), facts), damaged);
    }
    EXPECT_EQ(DataOpenProblem::message(StoreError(StoreError::Kind::damaged), QStringLiteral("/data"), facts),
              damaged);
}

// Ties the expected wording to the message that DatabaseError builds from its code, text and
// statement.
TEST(DataOpenProblemWordsTest, TheDetailLineIsSqlitesOwn)
{
    EXPECT_EQ(DatabaseError(14, QStringLiteral("unable to open database file"),
                            QStringLiteral("PRAGMA journal_mode = WAL"))
                  .message(),
              cantOpen);
}

TEST(DataWorkerTest, RunsJobsOneAtATimeInTheOrderGiven)
{
    std::vector<int> order;
    std::mutex mutex;
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    {
        DataWorker worker;
        for (int index = 0; index < 20; ++index) {
            worker.submit([&, index] {
                // Counts the jobs inside the body at this moment and keeps the peak; two
                // overlapping jobs would raise it to 2.
                most = std::max(most.load(), ++running);
                {
                    // Keeps the vector intact even if jobs did overlap, so that a mistake shows up
                    // as a failed expectation and not as a data race on the list.
                    std::lock_guard lock(mutex);
                    order.push_back(index);
                }
                --running;
            });
        }
        // -1 waits without a time limit. The block then destroys the worker before the results are
        // read.
        EXPECT_TRUE(worker.waitForDone(-1));
    }
    std::vector<int> expected(20);
    for (int index = 0; index < 20; ++index)
        expected[std::size_t(index)] = index;
    // Equal vectors prove three things at once: no job was lost, none ran twice, and they ran in
    // the order submitted.
    EXPECT_EQ(order, expected);
    EXPECT_EQ(most.load(), 1);
}

} // namespace
