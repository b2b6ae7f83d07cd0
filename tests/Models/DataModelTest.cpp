#include "support/WrenTest.h"

#include "Models/DataModel.h"
#include "Models/FakeFolderChooser.h"
#include "Models/FeatureModelFixture.h"
#include "WrenStore/Backups/BackupError.h"
#include "WrenStore/Backups/Backups.h"
#include "support/FakeFileRevealer.h"
#include "support/FakeRelauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

using namespace wren;

namespace {

Instant dataModelTestBerlinAt(const char* text)
{
    return test::at(QString::fromLatin1(text), test::berlin());
}

class DataModelTest : public test::FeatureModelFixture
{
protected:
    void makeModel()
    {
        m_model = std::make_unique<DataModel>(
            m_database, AppPaths(m_dir.filePath(QStringLiteral("Data"))), [this] { return m_sessionActive; },
            DataModel::Services{m_chooser, m_revealer, m_relauncher}, m_environment);
    }

    QString backupsFolder() const { return m_dir.filePath(QStringLiteral("Data/Backups")); }

    int countOf(BackupInfo::Kind kind) const
    {
        int count = 0;
        for (const BackupEntry& entry : m_model->backups())
            count += entry.info.kind == kind ? 1 : 0;
        return count;
    }

    QString makeFolder(const QString& name) const
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    bool m_sessionActive = false;
    test::FakeFolderChooser m_chooser;
    test::FakeFileRevealer m_revealer;
    test::FakeRelauncher m_relauncher;
    std::unique_ptr<DataModel> m_model;
};

TEST_F(DataModelTest, oneDailyBackupAfterTwentySecondsAndANewOneAfterMidnight)
{
    makeModel();
    m_scheduler.advance(DataModel::firstCheckMilliseconds - 1);
    EXPECT_TRUE(m_model->backups().isEmpty());
    m_scheduler.advance(1);
    EXPECT_EQ(countOf(BackupInfo::Kind::automatic), 1);
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);

    m_clock.set(dataModelTestBerlinAt("2025-03-12 23:50"));
    m_scheduler.advance(DataModel::checkIntervalMilliseconds);
    EXPECT_EQ(countOf(BackupInfo::Kind::automatic), 1);

    m_clock.set(dataModelTestBerlinAt("2025-03-13 00:50"));
    m_scheduler.advance(DataModel::checkIntervalMilliseconds);
    EXPECT_EQ(countOf(BackupInfo::Kind::automatic), 2);

    // A new model the same day makes none.
    m_model.reset();
    makeModel();
    m_scheduler.advance(DataModel::firstCheckMilliseconds);
    EXPECT_EQ(countOf(BackupInfo::Kind::automatic), 2);
}

TEST_F(DataModelTest, missingExtraFolderIsReportedAndTheBackupStillMade)
{
    makeModel();
    m_model->setExtraFolder(m_dir.filePath(QStringLiteral("USB Stick/Wrenfold")));
    m_model->backUpNow();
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
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);
    EXPECT_EQ(Backups::list(extra).size(), 1);
}

TEST_F(DataModelTest, readOnlyExtraFolderGivesTheCopyText)
{
    makeModel();
    const QString extra = makeFolder(QStringLiteral("Locked"));
    ASSERT_TRUE(QFile::setPermissions(extra, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (QFile probe(extra + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    m_model->setExtraFolder(extra);
    m_model->backUpNow();
    QFile::setPermissions(extra, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(countOf(BackupInfo::Kind::manual), 1);
    ASSERT_TRUE(m_model->lastProblem().has_value());
    EXPECT_TRUE(m_model->lastProblem()->startsWith(QStringLiteral("Couldn't copy the backup to Locked: ")))
        << m_model->lastProblem()->toStdString();
}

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
    EXPECT_EQ(countOf(BackupInfo::Kind::manual), 1);
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Backups")));
}

INSTANTIATE_TEST_SUITE_P(Values, UnusableExtraFolderTest,
                         ::testing::Values(QVariant(QString()), QVariant(QStringLiteral("Backups")),
                                           QVariant(qint64(7))));

TEST_F(DataModelTest, choosingAFolderCopiesOnlyDailyOrManualBackups)
{
    makeModel();
    for (BackupInfo::Kind kind : {BackupInfo::Kind::beforeRestore, BackupInfo::Kind::beforeUpdate}) {
        m_database.makeBackup(backupsFolder(), kind, std::nullopt, QString(), m_clock.now(), test::berlin());
    }
    m_model->reload();
    ASSERT_EQ(m_model->backups().size(), 2);
    const QString extra = makeFolder(QStringLiteral("Second"));
    m_chooser.setAnswer(extra);
    m_model->chooseExtraFolder();
    EXPECT_EQ(m_model->extraFolder(), extra);
    EXPECT_TRUE(QDir(extra).isEmpty());
    ASSERT_EQ(m_chooser.requests().size(), 1);
    EXPECT_EQ(m_chooser.requests().first().acceptLabel, QStringLiteral("Use This Folder"));
    EXPECT_EQ(m_chooser.requests().first().message,
              QStringLiteral("Choose a second place for Wrenfold's daily backups, like a synced folder or a USB drive."));

    m_model->backUpNow();
    EXPECT_EQ(Backups::list(extra).size(), 1);
}

TEST_F(DataModelTest, restoreIsRefusedWhileASessionIsPaused)
{
    makeModel();
    m_model->backUpNow();
    m_sessionActive = true;
    m_model->restore(m_model->backups().first());
    EXPECT_EQ(m_model->lastProblem(), QStringLiteral("Finish or give up the focus session first."));
    EXPECT_FALSE(m_model->isWorking());
    EXPECT_EQ(m_relauncher.count(), 0);
    EXPECT_EQ(m_model->backups().size(), 1);
}

TEST_F(DataModelTest, restoreAppliesTheBackupsSettingsAndRelaunches)
{
    m_defaults.set(QStringLiteral("idle.graceSeconds"), 30);
    makeModel();
    m_model->backUpNow();
    const BackupEntry backup = m_model->backups().first();
    m_defaults.set(QStringLiteral("idle.graceSeconds"), 90);

    m_model->restore(backup);
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);
    EXPECT_TRUE(m_model->isWorking());
    EXPECT_EQ(m_relauncher.count(), 1);
    EXPECT_EQ(m_defaults.integer(QStringLiteral("idle.graceSeconds")), 30);
}

TEST_F(DataModelTest, restoreFromAFolderFindsOnlyListedBackups)
{
    makeModel();
    m_model->backUpNow();
    const BackupEntry backup = m_model->backups().first();

    m_chooser.setAnswer(makeFolder(QStringLiteral("Not a backup")));
    m_model->restoreFromFolder();
    EXPECT_EQ(m_model->lastProblem(), BackupError(BackupError::Kind::notABackup).message());
    EXPECT_EQ(m_model->lastProblem(), QStringLiteral("That isn't a Wrenfold backup, or it is damaged."));
    EXPECT_EQ(m_model->pendingRestore(), std::nullopt);

    m_chooser.setAnswer(backup.path + QStringLiteral("/../") + QFileInfo(backup.path).fileName() + QStringLiteral("/"));
    m_model->restoreFromFolder();
    EXPECT_EQ(m_model->pendingRestore(), backup);

    m_chooser.setAnswer(std::nullopt);
    m_model->setPendingRestore(std::nullopt);
    m_model->restoreFromFolder();
    EXPECT_EQ(m_model->pendingRestore(), std::nullopt);
}

TEST_F(DataModelTest, cancelledExportLeavesNothingAndAFinishedOneIsRevealed)
{
    makeModel();
    const QString target = makeFolder(QStringLiteral("Exports"));
    m_model->exportData();
    EXPECT_TRUE(QDir(target).isEmpty());
    EXPECT_TRUE(m_revealer.revealed().isEmpty());
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);

    m_chooser.setAnswer(target);
    m_model->exportData();
    ASSERT_EQ(m_revealer.revealed().size(), 1);
    EXPECT_EQ(QFileInfo(m_revealer.revealed().first()).absolutePath(), QFileInfo(target).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(m_revealer.revealed().first()).isDir());
    EXPECT_EQ(m_model->lastProblem(), std::nullopt);
}

TEST_F(DataModelTest, failedExportIsReported)
{
    makeModel();
    const QString file = m_dir.filePath(QStringLiteral("plain file"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    m_chooser.setAnswer(file);
    m_model->exportData();
    ASSERT_TRUE(m_model->lastProblem().has_value());
    EXPECT_TRUE(m_model->lastProblem()->startsWith(QStringLiteral("Export failed: ")));
    EXPECT_TRUE(m_revealer.revealed().isEmpty());
}

} // namespace
