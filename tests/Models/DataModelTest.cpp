/*
 * Runs DataModel against a real database and real folders in a temporary directory, with fakes for
 * the folder chooser, the file revealer and the relauncher. It covers daily and manual backups,
 * the extra folder, export, restore and quitting. A worker does the slow part, so a test calls the
 * model, settles until it is no longer busy, and then looks at its lists, its last problem and the
 * disk. Variants of BackupFiles slow, hold or fail single file steps to stop the worker at a known
 * point. Such a variant must outlive the model that uses it.
 */
#include "support/WrenTest.h"

#include "Models/DataModel.h"
#include "Models/FakeFolderChooser.h"
#include "Models/FeatureModelFixture.h"
#include "WrenCore/FileError.h"
#include "WrenStore/Backups/BackupTestSupport.h"
#include "WrenStore/Backups/BackupError.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Backups/BackupFiles.h"
#include "WrenStore/Backups/Backups.h"
#include "WrenStore/Queries.h"
#include "support/FakeFileRevealer.h"
#include "support/EventLoop.h"
#include "support/FakeRelauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sys/stat.h>

#include <memory>
#include <semaphore>
#include <thread>

using namespace wren;

namespace {

// Berlin wall time, the same zone the tests pass on when they make backups, so "the same day"
// means the same on every machine.
Instant dataModelTestBerlinAt(const char* text)
{
    return test::at(QString::fromLatin1(text), test::berlin());
}

// Holds the model with the fakes it is given by reference. The model is not built in the set-up,
// so a test can first change defaults or choose its own BackupFiles.
class DataModelTest : public test::FeatureModelFixture
{
protected:
    // Passes `files` on as a plain pointer, so it has to live longer than the model. When
    // rebuilding, reset m_model first: make_unique creates the new model before the assignment
    // destroys the old one, and for a moment both would work on the same folder.
    void makeModel(const BackupFiles* files = nullptr)
    {
        // The session is asked for through a lambda that reads m_sessionActive at the time of the
        // call, so a test can change the flag after the model is built.
        m_model = std::make_unique<DataModel>(
            m_database, AppPaths(m_dir.filePath(QStringLiteral("Data"))), [this] { return m_sessionActive; },
            DataModel::Services{m_chooser, m_revealer, m_relauncher, files}, m_environment);
    }

    /// Lets the data worker finish and its results arrive.
    void settle() { ASSERT_TRUE(test::waitUntil([this] { return !m_model->isBusy(); })); }

    QString backupsFolder() const { return m_dir.filePath(QStringLiteral("Data/Backups")); }

    // Counts in the model's own list, not on the disk, so the result is as fresh as the last
    // settle or reload.
    int countOf(BackupInfo::Kind kind) const
    {
        int count = 0;
        for (const BackupEntry& entry : m_model->backups())
            count += entry.info.kind == kind ? 1 : 0;
        return count;
    }

    // The path is returned even if creating it fails; the failure is recorded and the test goes
    // on.
    QString makeFolder(const QString& name) const
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    /// Exports into a plain file where a folder should be, which fails, and lets the failure arrive; returns the
    /// file's path.
    QString exportIntoAPlainFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("plain file"));
        // Opening for writing creates the file, and closing it leaves it empty. An export needs a
        // folder at this path and finds none.
        QFile plain(file);
        EXPECT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.close();
        m_chooser.setAnswer(file);
        m_model->exportData();
        settle();
        return file;
    }

    bool m_sessionActive = false;
    test::FakeFolderChooser m_chooser;
    test::FakeFileRevealer m_revealer;
    test::FakeRelauncher m_relauncher;
    // Declared after the fakes and so destroyed before them. That does not help a BackupFiles
    // local to a test, which is gone before the fixture is; those tests reset the model
    // themselves.
    std::unique_ptr<DataModel> m_model;
};

TEST_F(DataModelTest, oneDailyBackupAfterTwentySecondsAndANewOneAfterMidnight)
{
    makeModel();
    // Stops one millisecond short of the first check, so the single millisecond further on is what
    // sets it off.
    m_scheduler.advance(DataModel::firstCheckMilliseconds - 1);
    settle();
    EXPECT_TRUE(m_model->backups().isEmpty());
    m_scheduler.advance(1);
    settle();
    EXPECT_EQ(countOf(BackupInfo::Kind::automatic), 1);
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);

    // The scheduler and the clock move separately: the scheduler makes the check run, the clock
    // tells it the day. At 23:50 the day already has its backup, so the count stays at 1.
    m_clock.set(dataModelTestBerlinAt("2025-03-12 23:50"));
    m_scheduler.advance(DataModel::checkIntervalMilliseconds);
    settle();
    EXPECT_EQ(countOf(BackupInfo::Kind::automatic), 1);

    // An hour after the last check it is 13 March, and a second backup is due although no 24 hours
    // have passed: the day counts, not the age.
    m_clock.set(dataModelTestBerlinAt("2025-03-13 00:50"));
    m_scheduler.advance(DataModel::checkIntervalMilliseconds);
    settle();
    EXPECT_EQ(countOf(BackupInfo::Kind::automatic), 2);

    // A new model the same day makes none.
    m_model.reset();
    makeModel();
    // The new model finds today's backup among those already there, so its first check adds
    // nothing and the count stays at 2.
    m_scheduler.advance(DataModel::firstCheckMilliseconds);
    settle();
    EXPECT_EQ(countOf(BackupInfo::Kind::automatic), 2);
}

TEST_F(DataModelTest, missingExtraFolderIsReportedAndTheBackupStillMade)
{
    makeModel();
    // The folder does not exist and can be set all the same. The message names the last part of
    // the path only, here "Wrenfold" without "USB Stick".
    m_model->setExtraFolder(m_dir.filePath(QStringLiteral("USB Stick/Wrenfold")));
    m_model->backUpNow();
    settle();
    EXPECT_EQ(countOf(BackupInfo::Kind::manual), 1);
    EXPECT_EQ(m_model->lastProblem(), QStringLiteral("The extra backup folder isn't available right now (Wrenfold). "
                                                     "Backups are still saved on this computer."));
}

TEST_F(DataModelTest, extraFolderGetsACopy)
{
    makeModel();
    const QString extra = makeFolder(QStringLiteral("Synced"));
    m_model->setExtraFolder(extra);
    m_model->backUpNow();
    settle();
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);
    // Lists the extra folder itself, so the check rests on what reached the disk.
    EXPECT_EQ(Backups::list(extra).size(), 1);
}

TEST_F(DataModelTest, readOnlyExtraFolderGivesTheCopyText)
{
    makeModel();
    const QString extra = makeFolder(QStringLiteral("Locked"));
    ASSERT_TRUE(QFile::setPermissions(extra, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Some users, root above all, may write regardless of the permission bits. If the probe can be
    // created, the copy would succeed and there would be no failure to check, so the test is
    // skipped.
    if (QFile probe(extra + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    m_model->setExtraFolder(extra);
    m_model->backUpNow();
    settle();
    // Write permission comes back before the assertions, because a failing ASSERT returns at once
    // and would leave a locked folder for the clean-up of the temporary directory.
    QFile::setPermissions(extra, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(countOf(BackupInfo::Kind::manual), 1);
    ASSERT_TRUE(m_model->lastProblem().has_value());
    // Only the beginning is compared; what follows the colon is the cause of the failure and can
    // differ between systems.
    EXPECT_TRUE(m_model->lastProblem()->startsWith(QStringLiteral("Couldn't copy the backup to Locked: ")))
        << m_model->lastProblem()->toStdString();
}

// Gives the fixture a QVariant parameter, because a stored default can hold any type and not just
// a string.
class UnusableExtraFolderTest : public DataModelTest, public ::testing::WithParamInterface<QVariant>
{
};

TEST_P(UnusableExtraFolderTest, meansNoExtraFolder)
{
    // A relative path would resolve against the working folder, where backups would be copied and thinned.
    m_defaults.set(DataModel::extraFolderKey, GetParam());
    makeModel();
    EXPECT_EQ(m_model->extraFolder(), std::nullopt);
    m_model->backUpNow();
    settle();
    EXPECT_EQ(countOf(BackupInfo::Kind::manual), 1);
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);
    // Looks in the working folder, where the relative value "Backups" would have led.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Backups")));
}

// The test runs once for each value. The number matters because a QVariant turns it into the text
// "7" on request, which would pass for a relative path.
INSTANTIATE_TEST_SUITE_P(Values, UnusableExtraFolderTest,
                         ::testing::Values(QVariant(QString()), QVariant(QStringLiteral("Backups")),
                                           QVariant(qint64(7))));

TEST_F(DataModelTest, choosingAFolderCopiesOnlyDailyOrManualBackups)
{
    makeModel();
    for (BackupInfo::Kind kind : {BackupInfo::Kind::beforeRestore, BackupInfo::Kind::beforeUpdate}) {
        // Made by the database directly, without the model knowing, hence the reload below. The
        // list is up to date as soon as reload returns, without a settle.
        m_database.makeBackup(backupsFolder(), kind, std::nullopt, QString(), m_clock.now(), test::berlin());
    }
    m_model->reload();
    ASSERT_EQ(m_model->backups().size(), 2);
    const QString extra = makeFolder(QStringLiteral("Second"));
    m_chooser.setAnswer(extra);
    m_model->chooseExtraFolder();
    settle();
    EXPECT_EQ(m_model->extraFolder(), extra);
    // Two backups exist, but they were made before a restore and before an update, and neither
    // kind is copied when the folder is chosen.
    EXPECT_TRUE(QDir(extra).isEmpty());
    ASSERT_EQ(m_chooser.requests().size(), 1);
    EXPECT_EQ(m_chooser.requests().first().acceptLabel, QStringLiteral("Use This Folder"));
    EXPECT_EQ(m_chooser.requests().first().message,
              QStringLiteral("Choose a second place for Wrenfold's daily backups, like a synced folder or a USB drive."));

    m_model->backUpNow();
    settle();
    EXPECT_EQ(Backups::list(extra).size(), 1);
}

TEST_F(DataModelTest, restoreIsRefusedWhileASessionIsPaused)
{
    makeModel();
    m_model->backUpNow();
    settle();
    // Set after the backup is finished, so it can affect nothing but the restore.
    m_sessionActive = true;
    m_model->restore(m_model->backups().first());
    settle();
    EXPECT_EQ(m_model->lastProblem(), QStringLiteral("Finish or give up the focus session first."));
    EXPECT_FALSE(m_model->isWorking());
    EXPECT_EQ(m_relauncher.count(), 0);
    // Still one backup: the refusal comes before the restore would add one of its own.
    EXPECT_EQ(m_model->backups().size(), 1);
}

TEST_F(DataModelTest, restoreAppliesTheBackupsSettingsAndRelaunches)
{
    m_defaults.set(QStringLiteral("idle.graceSeconds"), 30);
    makeModel();
    m_model->backUpNow();
    settle();
    const BackupEntry backup = m_model->backups().first();
    // The backup holds 30 and the current value becomes 90. Finding 30 again at the end proves
    // that the settings came from the backup.
    m_defaults.set(QStringLiteral("idle.graceSeconds"), 90);

    m_model->restore(backup);
    settle();
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);
    // isWorking stays true after a successful restore although settle has seen isBusy turn false.
    // The two are not the same: the model remains at work until the relaunch takes over.
    EXPECT_TRUE(m_model->isWorking());
    EXPECT_EQ(m_relauncher.count(), 1);
    EXPECT_EQ(m_defaults.integer(QStringLiteral("idle.graceSeconds")), 30);
}

TEST_F(DataModelTest, restoreFromAFolderFindsOnlyListedBackups)
{
    makeModel();
    m_model->backUpNow();
    settle();
    const BackupEntry backup = m_model->backups().first();

    m_chooser.setAnswer(makeFolder(QStringLiteral("Not a backup")));
    // No settle is needed, since the problem or the pending restore is set by the time the call
    // returns.
    m_model->restoreFromFolder();
    EXPECT_EQ(m_model->lastProblem(), BackupError(BackupError::Kind::notABackup).message());
    EXPECT_EQ(m_model->lastProblem(), QStringLiteral("That isn't a Wrenfold backup, or it is damaged."));
    EXPECT_EQ(m_model->pendingRestore(), std::nullopt);

    // Spells the backup's own path in a roundabout way, as in "X/../X/" with a slash at the end.
    // It must still lead to the listed entry, so comparing the raw strings would not do.
    m_chooser.setAnswer(backup.path + QStringLiteral("/../") + QFileInfo(backup.path).fileName() + QStringLiteral("/"));
    m_model->restoreFromFolder();
    EXPECT_EQ(m_model->pendingRestore(), backup);

    m_chooser.setAnswer(std::nullopt);
    // Cleared first, so that a cancelled chooser is seen to leave it empty and not merely to leave
    // the old entry in place.
    m_model->setPendingRestore(std::nullopt);
    m_model->restoreFromFolder();
    EXPECT_EQ(m_model->pendingRestore(), std::nullopt);
}

TEST_F(DataModelTest, cancelledExportLeavesNothingAndAFinishedOneIsRevealed)
{
    makeModel();
    const QString target = makeFolder(QStringLiteral("Exports"));
    // No answer has been set, and the chooser then behaves as if cancelled. That is neither an
    // export nor a problem.
    m_model->exportData();
    settle();
    EXPECT_TRUE(QDir(target).isEmpty());
    EXPECT_TRUE(m_revealer.revealed().isEmpty());
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);

    m_chooser.setAnswer(target);
    m_model->exportData();
    settle();
    ASSERT_EQ(m_revealer.revealed().size(), 1);
    // The parent of the revealed path is the chosen folder: an export makes a folder of its own
    // inside it and does not spread its files there.
    EXPECT_EQ(QFileInfo(m_revealer.revealed().first()).absolutePath(), QFileInfo(target).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(m_revealer.revealed().first()).isDir());
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);
}

TEST_F(DataModelTest, failedExportIsReported)
{
    makeModel();
    exportIntoAPlainFile();
    ASSERT_TRUE(m_model->lastProblem().has_value());
    EXPECT_TRUE(m_model->lastProblem()->startsWith(QStringLiteral("Export failed: ")));
    EXPECT_TRUE(m_revealer.revealed().isEmpty());
}

/// The extra folder on a slow stick: copies a kilobyte per step, and takes a step only when the test allows one.
/// While it waits it reports again, so a cancel is heard at once.
class SlowStickFiles : public BackupFiles
{
public:
    // Each permit pays for one step. It starts at 0, so a copy to the stick stands still until a
    // test releases some. The members are mutable because copyFile is const.
    mutable std::counting_semaphore<1 << 20> allowed{0};
    // Set on the worker's thread and read by the test, hence atomic. It is never reset: it says
    // that a copy has once run out of permits, not that one is waiting now.
    mutable std::atomic<bool> waiting{false};

    void copyFile(const QString& source, const QString& destination, const Wrote& wrote = {}) const override
    {
        // Decided by the folder's name in the destination, so a test has to call its extra folder
        // "Stick". The backup itself is written elsewhere and runs at full speed.
        if (!destination.contains(QLatin1String("/Stick/"))) {
            BackupFiles::copyFile(source, destination, wrote);
            return;
        }
        QFile in(source);
        QFile out(destination);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            throw FileError(FileError::Operation::writeFile, destination, QStringLiteral("test"));
        qint64 written = 0;
        while (!in.atEnd()) {
            // Without a permit the only way out of this loop is an exception from the callback.
            // That is why it keeps reporting the same number: a copy that waited silently would
            // never notice a cancel.
            while (!allowed.try_acquire()) {
                waiting = true;
                if (wrote)
                    wrote(written);
                std::this_thread::yield();
            }
            written += out.write(in.read(1024));
            if (wrote)
                wrote(written);
        }
    }
};

TEST_F(DataModelTest, aBackupOnAFullDiskSaysSoInPlainWords)
{
    // SQLite's refusal as it comes from a full disk, thrown where the backup writes its last file.
    class FullDisk : public BackupFiles
    {
    public:
        // Replaces just this step, so the backup gets as far as its last file and has something to
        // clear away when it fails.
        void writeFile(const QString&, const QByteArray&) const override
        {
            throw DatabaseError(13, QStringLiteral("database or disk is full"), QStringLiteral("COMMIT"));
        }
    } full;
    makeModel(&full);
    m_model->backUpNow();
    settle();
    // SQLite's own wording, "database or disk is full", must not reach the reader; the error's
    // code 13 is SQLite's number for a full disk.
    EXPECT_EQ(m_model->lastProblem(), QStringLiteral("The backup couldn't be made: The disk is full."));
    EXPECT_TRUE(m_model->backups().isEmpty()) << "nothing half made is listed";
    m_model.reset(); // before the fake goes
}

TEST_F(DataModelTest, aSecondBackUpNowWhileOneRunsIsOneBackup)
{
    makeModel();
    m_model->backUpNow();
    // The first backup is still under way or waiting, because no settle lies between the calls, so
    // this one joins it and does not queue another.
    m_model->backUpNow();
    m_scheduler.advance(DataModel::firstCheckMilliseconds); // the daily check meanwhile waits its turn, not twice
    settle();
    EXPECT_EQ(countOf(BackupInfo::Kind::manual), 1);
    // Leaves open whether the daily check adds a backup of its own; a second manual one would
    // already have failed the line before.
    EXPECT_LE(m_model->backups().size(), 2);
    m_model->backUpNow();
    settle();
    EXPECT_EQ(countOf(BackupInfo::Kind::manual) + countOf(BackupInfo::Kind::automatic), m_model->backups().size());
    EXPECT_GE(countOf(BackupInfo::Kind::manual), 1);
}

TEST_F(DataModelTest, theExtraCopyShowsItsProgressAndACancelLeavesNoPartialCopy)
{
    SlowStickFiles stick;
    // Declared after `stick` and so run before it is destroyed, also when an ASSERT leaves the
    // test early. The model must be gone before the files its worker uses.
    const auto modelGoesFirst = qScopeGuard([this] { m_model.reset(); });
    makeModel(&stick);
    const QString extra = makeFolder(QStringLiteral("Stick"));
    m_model->setExtraFolder(extra);
    // Keeps a copy of every state as it is announced. The backup step can be over before a poll
    // sees it, but its announcement is not missed.
    std::vector<DataWorkQueue::State> seen;
    QObject::connect(m_model.get(), &DataModel::workChanged, [&] {
        if (m_model->work())
            seen.push_back(*m_model->work());
    });
    m_model->backUpNow();
    ASSERT_TRUE(test::waitUntil([&] { return m_model->work() && m_model->work()->kind == DataWorkQueue::Kind::extraCopy; }));
    // Forty steps of at most 1024 bytes let the copy pass the 20 × 1024 = 20480 bytes waited for,
    // and then it stands still again. The backup is larger than that, so the total remains above
    // what is done.
    stick.allowed.release(40);
    ASSERT_TRUE(test::waitUntil([&] { return m_model->work() && m_model->work()->done >= 20 * 1024; }));
    // Copied, because the model's state goes on changing while it is checked.
    const DataWorkQueue::State copying = *m_model->work();
    EXPECT_EQ(copying.folder, extra);
    EXPECT_TRUE(copying.cancellable);
    EXPECT_GT(copying.total, copying.done);
    EXPECT_TRUE(copying.percent().has_value());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().kind, DataWorkQueue::Kind::backup);
    // Making the backup cannot be cancelled; copying it to the extra folder can. A cancel
    // therefore costs the copy and never the backup.
    EXPECT_FALSE(seen.front().cancellable);

    m_model->cancelWork();
    settle();
    EXPECT_FALSE(m_model->work());
    EXPECT_TRUE(test::namesIn(extra).isEmpty()) << test::namesIn(extra).join(u',').toStdString();
    EXPECT_EQ(m_model->lastProblem(), std::nullopt) << "a cancel is no failure";
    EXPECT_EQ(countOf(BackupInfo::Kind::manual), 1) << "the backup itself stays";
}

TEST_F(DataModelTest, quittingDuringACopyCancelsItAndLeavesNothingHalfWritten)
{
    SlowStickFiles stick;
    const auto modelGoesFirst = qScopeGuard([this] { m_model.reset(); });
    makeModel(&stick);
    const QString extra = makeFolder(QStringLiteral("Stick"));
    m_model->setExtraFolder(extra);
    m_model->backUpNow();
    // No permit is ever released in this test. Once the flag is set the copy is certain to be
    // under way and unable to finish by itself.
    ASSERT_TRUE(test::waitUntil([&] { return stick.waiting.load(); }));
    const QString exports = makeFolder(QStringLiteral("Exports"));
    m_chooser.setAnswer(exports);
    m_model->exportData(); // waits behind the copy

    // With no time to wait, false says that the work did not end by itself. By the time the call
    // returns, the copy has been cancelled and cleared away and the queued export dropped.
    EXPECT_FALSE(m_model->finishWork(0)) << "the stick never got faster: cancelled after the wait";
    EXPECT_FALSE(m_model->isBusy());
    EXPECT_TRUE(test::namesIn(extra).isEmpty());
    EXPECT_TRUE(test::namesIn(exports).isEmpty()) << "the export behind it never wrote";
    m_model.reset(); // nothing left to wait for
}

/// Holds a restore at its first step, the copy of the chosen backup, until the test lets it go.
class HeldRestoreFiles : public BackupFiles
{
public:
    // Starts at 0, so the first matching copy blocks. The test releases it once, which is enough
    // for one such copy; a second would wait forever.
    mutable std::binary_semaphore go{0};
    // Set before the wait begins, so a test that sees it knows the restore has started and cannot
    // pass this point yet.
    mutable std::atomic<bool> held{false};

    void copyFile(const QString& source, const QString& destination, const Wrote& wrote = {}) const override
    {
        // A restore is recognised by this text in its destination; the copies of an ordinary
        // backup pass straight through.
        if (destination.contains(QLatin1String("Wrenfold restore "))) {
            held = true;
            go.acquire();
        }
        BackupFiles::copyFile(source, destination, wrote);
    }
};

// Ctrl+Q or a termination signal half a second into "Restore and Restart": the restore finished soundly, the app
// exited, and a second later it started itself again. The restore still completes, and the quit stays a quit.
TEST_F(DataModelTest, aQuitDuringARestoreLetsItCompleteAndStartsNothing)
{
    HeldRestoreFiles files;
    makeModel(&files);
    ItemDraft kept;
    kept.title = QStringLiteral("In the backup");
    m_database.addItem(kept, std::nullopt, m_clock.now());
    m_model->backUpNow();
    settle();
    const BackupEntry backup = m_model->backups().first();
    ItemDraft later;
    later.title = QStringLiteral("Written after the backup");
    m_database.addItem(later, std::nullopt, m_clock.now());

    m_model->restore(backup);
    ASSERT_TRUE(test::waitUntil([&] { return files.held.load(); }));
    // Must come before the release. Otherwise the restore could finish and relaunch the app before
    // it hears of the quit.
    m_model->prepareForQuit();
    files.go.release();
    m_model->finishWork(0); // the quit's wait, cancelling at once what it may
    m_model.reset();

    // The same restore without a quit counts one relaunch.
    EXPECT_EQ(m_relauncher.count(), 0);
    const QString database = m_dir.filePath(QStringLiteral("Data/Wrenfold.sqlite"));
    // Opens the database as the next start would, with the first model gone. The item added after
    // the backup must be missing, which shows that the restore was carried through and not
    // cancelled by the wait of 0.
    AppDatabase next = AppDatabase::open(database, backupsFolder(), m_clock.now(), test::berlin());
    QStringList titles;
    for (const Item& item : next.writer().read([](Database& db) { return Queries::openItems(db); }))
        titles.append(item.title);
    EXPECT_EQ(titles, QStringList{QStringLiteral("In the backup")}) << "the next start opens the restored data";
    int beforeRestore = 0;
    for (const BackupEntry& entry : Backups::list(backupsFolder(), m_clock.now()))
        beforeRestore += entry.info.kind == BackupInfo::Kind::beforeRestore ? 1 : 0;
    EXPECT_EQ(beforeRestore, 1);
}

TEST_F(DataModelTest, aProblemStaysUntilTheSameOperationSucceedsOrAnotherReplacesIt)
{
    makeModel();
    const QString file = exportIntoAPlainFile();
    ASSERT_TRUE(m_model->lastProblem().has_value());
    const QString failed = *m_model->lastProblem();

    // The daily backup 20 s after launch succeeds: the export's failure stays.
    m_scheduler.advance(DataModel::firstCheckMilliseconds);
    // The daily backup is a different operation from the export, so its success may not clear the
    // export's problem.
    settle();
    EXPECT_EQ(countOf(BackupInfo::Kind::automatic), 1);
    EXPECT_EQ(m_model->lastProblem(), failed);

    // An export that works clears it, and says where it went.
    const QString exports = makeFolder(QStringLiteral("Exports"));
    m_chooser.setAnswer(exports);
    // The export succeeds and only opening its folder fails. That goes to exportRevealProblem,
    // while lastProblem is cleared and lastExport still tells where the files are.
    m_revealer.setFailure(QStringLiteral("Couldn't open the folder."));
    m_model->exportData();
    settle();
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);
    EXPECT_EQ(QFileInfo(m_model->lastExport()).absolutePath(), QFileInfo(exports).absoluteFilePath());
    EXPECT_EQ(m_model->exportRevealProblem(), QStringLiteral("Couldn't open the folder."));

    // Another operation's problem replaces it, and a backup leaves that one too.
    m_chooser.setAnswer(file);
    m_model->exportData();
    settle();
    ASSERT_TRUE(m_model->lastProblem().has_value());
    // The folder is good enough to export into but is no backup, so the restore's problem takes
    // the place of the failed export's.
    m_chooser.setAnswer(exports);
    m_model->restoreFromFolder();
    EXPECT_EQ(m_model->lastProblem(), BackupError(BackupError::Kind::notABackup).message());
    m_model->backUpNow();
    settle();
    EXPECT_EQ(m_model->lastProblem(), BackupError(BackupError::Kind::notABackup).message());
}

TEST_F(DataModelTest, theExportChooserOpensInTheDocumentsFolderEachTime)
{
    makeModel();
    m_chooser.setAnswer(std::nullopt);
    m_model->exportData();
    // A chooser for another purpose comes between the two exports. The fake records cancelled
    // requests as well, so 0 and 2 are the exports and 1 is the extra folder.
    m_model->chooseExtraFolder();
    m_model->exportData();
    ASSERT_EQ(m_chooser.requests().size(), 3);
    for (int index : {0, 2}) {
        EXPECT_EQ(m_chooser.requests()[index].startFolder, DataModel::exportStartFolder());
        EXPECT_FALSE(m_chooser.requests()[index].startFolder.isEmpty());
        EXPECT_TRUE(QFileInfo(m_chooser.requests()[index].startFolder).isDir());
    }
}

// Opening a FIFO to read blocks until someone opens it to write, and here nobody does. The restore
// therefore has to look at the kind of file before it opens it, or the worker would hang and
// settle would time out.
TEST_F(DataModelTest, restoreRefusesAFifoInAChosenBackupWithoutHanging)
{
    makeModel();
    m_model->backUpNow();
    settle();
    const BackupEntry backup = m_model->backups().first();
    const QString settings = backup.path + QStringLiteral("/settings.plist");
    // mkfifo fails if the name is taken, so the real settings file has to go first.
    QFile::remove(settings);
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    m_model->restore(backup);
    settle();
    EXPECT_EQ(m_model->lastProblem(), QStringLiteral("That isn't a Wrenfold backup, or it is damaged."));
    EXPECT_FALSE(m_model->isWorking());
    EXPECT_EQ(m_relauncher.count(), 0);
    EXPECT_EQ(countOf(BackupInfo::Kind::beforeRestore), 0) << "refused before anything changed";
}

} // namespace
