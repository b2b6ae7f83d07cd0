/*
 * Exercises the Backups functions on plain folders and files, without opening a database: naming,
 * reading info.json, listing, the daily check, thinning, copying elsewhere and removing a leftover
 * shared-memory file. The fixture builds backups that hold little more than an info.json, which is
 * enough for a backup to be listed. Times are written as Berlin local time and passed in, so no
 * result depends on the real clock except where list() is called without a time. Failing disks are
 * played by FailingBackupFiles, handed to prune and copy as their last argument.
 */
#include "support/WrenTest.h"

#include "BackupTestSupport.h"
#include "WrenCore/FileError.h"
#include "WrenStore/Backups/BackupError.h"
#include "WrenStore/Backups/Backups.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace wren;

namespace {

// Only content for the info files here; no migration runs in these tests.
const QStringList backupsTestCurrent{QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3")};

class BackupsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    Instant at(const char* localTime) const { return test::at(QString::fromLatin1(localTime), m_calendar); }
    BackupInfo info(BackupInfo::Kind kind, const char* localTime) const
    {
        return BackupInfo{kind, at(localTime), backupsTestCurrent, QStringLiteral("1.4")};
    }
    // Folder name and info come from the same instant, so they agree. The folder gets no database
    // file; tests that need one write it themselves. Returns the folder's path.
    QString add(BackupInfo::Kind kind, const char* localTime)
    {
        const BackupInfo backup = info(kind, localTime);
        return test::writeBackupFolder(m_backups, Backups::folderName(kind, backup.createdAt, m_calendar), backup);
    }
    // Keeps the order of list(), so a comparison checks the sorting as well.
    QStringList listedNames(const QString& folder) const
    {
        QStringList names;
        for (const BackupEntry& entry : Backups::list(folder))
            names.append(QFileInfo(entry.path).fileName());
        return names;
    }

    QTemporaryDir m_dir;
    // Not created by the fixture; the first file written below it makes the folder.
    QString m_backups = m_dir.filePath(QStringLiteral("Backups"));
    Calendar m_calendar = test::berlin();
};

TEST_F(BackupsTest, FolderNamesUseLocalTimeAndTheKindsLabel)
{
    const Instant now = at("2026-03-03 14:05:09");
    EXPECT_EQ(Backups::folderName(BackupInfo::Kind::automatic, now, m_calendar),
              QStringLiteral("Wrenfold Backup 2026-03-03 14.05.09 (daily)"));
    EXPECT_EQ(Backups::folderName(BackupInfo::Kind::manual, now, m_calendar),
              QStringLiteral("Wrenfold Backup 2026-03-03 14.05.09 (manual)"));
    // The fraction is cut off, not rounded: 14:05:09.9 still gives 09.
    EXPECT_EQ(Backups::folderName(BackupInfo::Kind::beforeRestore, now + 0.9, m_calendar),
              QStringLiteral("Wrenfold Backup 2026-03-03 14.05.09 (before restore)"));
    // Midnight in summer time is 22:00 UTC on 30 June, so a name built from UTC would show the
    // wrong day.
    EXPECT_EQ(Backups::folderName(BackupInfo::Kind::beforeUpdate, at("2026-07-01 00:00:00"), m_calendar),
              QStringLiteral("Wrenfold Backup 2026-07-01 00.00.00 (before update)"));
}

TEST_F(BackupsTest, InfoJsonHasItsFourKeysInOrderAndReadsBack)
{
    // Given in UTC because the file stores UTC, marked by the Z.
    const BackupInfo written{BackupInfo::Kind::beforeRestore, test::utc(QStringLiteral("2026-03-03 13:05:09")), backupsTestCurrent,
                             QStringLiteral("1.4")};
    const QByteArray bytes = written.toJsonBytes();
    // Compares bytes, so key order, indentation and the final line break are all part of the
    // format that is held fixed.
    EXPECT_EQ(bytes, QByteArray("{\n"
                                "    \"appVersion\": \"1.4\",\n"
                                "    \"createdAt\": \"2026-03-03T13:05:09Z\",\n"
                                "    \"kind\": \"beforeRestore\",\n"
                                "    \"migrations\": [\n"
                                "        \"v1\",\n"
                                "        \"v2\",\n"
                                "        \"v3\"\n"
                                "    ]\n"
                                "}\n"));
    EXPECT_EQ(BackupInfo::fromJsonBytes(bytes), written);
}

// One info.json text and what becomes of it: the instant it must be read as, or nothing when the
// backup has to be left out of the list.
struct InfoCase
{
    const char* name;
    const char* json;
    std::optional<Instant> createdAt; // nothing: not listed
};

class BackupsInfoTest : public BackupsTest, public ::testing::WithParamInterface<InfoCase>
{
};

TEST_P(BackupsInfoTest, OnlyCompleteInfoFilesList)
{
    // The folder's name carries no date, so the time in the entry can only come from info.json.
    test::writeBytes(QDir(m_backups).filePath(QStringLiteral("Wrenfold Backup x/info.json")), GetParam().json);
    const QList<BackupEntry> entries = Backups::list(m_backups);
    // A bad info file makes the backup disappear from the list; it must not make list() throw, or
    // one broken folder would hide the good ones.
    if (!GetParam().createdAt) {
        EXPECT_TRUE(entries.isEmpty());
        return;
    }
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].info.createdAt, *GetParam().createdAt);
    EXPECT_EQ(entries[0].info.kind, BackupInfo::Kind::manual);
}

// The offset cases name this same instant: 13:30 at +01:30 and 07:00 at -05:00 are both 12:00 UTC.
const Instant noon = test::utc(QStringLiteral("2026-03-03 12:00:00"));

// Unknown keys and an empty migration list are accepted. A missing key, a wrong type, a fraction
// of a second, a time without a zone or a day such as 30 February is not. "daily" is refused
// because it is the label used in folder names, not a kind as written in info.json.
INSTANTIATE_TEST_SUITE_P(
    Backups, BackupsInfoTest,
    ::testing::Values(
        InfoCase{"valid", R"({"appVersion":"1","createdAt":"2026-03-03T12:00:00Z","kind":"manual","migrations":[]})",
                 noon},
        InfoCase{"offsetAndExtraKey",
                 R"({"appVersion":"1","createdAt":"2026-03-03T13:30:00+01:30","kind":"manual","migrations":["v1"],
                     "note":"hi"})",
                 noon},
        InfoCase{"negativeOffset",
                 R"({"appVersion":"1","createdAt":"2026-03-03T07:00:00-05:00","kind":"manual","migrations":[]})", noon},
        InfoCase{"unknownKind",
                 R"({"appVersion":"1","createdAt":"2026-03-03T12:00:00Z","kind":"daily","migrations":[]})",
                 {}},
        InfoCase{"noAppVersion", R"({"createdAt":"2026-03-03T12:00:00Z","kind":"manual","migrations":[]})", {}},
        InfoCase{"fractionalSeconds",
                 R"({"appVersion":"1","createdAt":"2026-03-03T12:00:00.5Z","kind":"manual","migrations":[]})",
                 {}},
        InfoCase{
            "noZone", R"({"appVersion":"1","createdAt":"2026-03-03T12:00:00","kind":"manual","migrations":[]})", {}},
        InfoCase{"dateAsNumber", R"({"appVersion":"1","createdAt":794232000,"kind":"manual","migrations":[]})", {}},
        InfoCase{"migrationNotText",
                 R"({"appVersion":"1","createdAt":"2026-03-03T12:00:00Z","kind":"manual","migrations":[1]})",
                 {}},
        InfoCase{"impossibleDate",
                 R"({"appVersion":"1","createdAt":"2026-02-30T12:00:00Z","kind":"manual","migrations":[]})",
                 {}},
        InfoCase{"notJson", "appVersion=1", {}}, InfoCase{"array", "[]", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupsTest, ListsEveryKindNewestFirstAndNothingElse)
{
    // Added out of date order, so neither the order of creation nor that of the kinds can pass for
    // the sorting.
    add(BackupInfo::Kind::manual, "2026-03-01 10:00:00");
    add(BackupInfo::Kind::automatic, "2026-03-03 09:00:00");
    add(BackupInfo::Kind::beforeUpdate, "2026-02-01 10:00:00");
    add(BackupInfo::Kind::beforeRestore, "2026-03-02 10:00:00");
    // Three things to skip: a hidden file, a folder without its own info.json, and a valid
    // info.json one level too deep. The last is dated 4 March, so it would head the list if the
    // search went into subfolders.
    test::writeBytes(QDir(m_backups).filePath(QStringLiteral(".hidden")), "x");
    QDir(m_backups).mkpath(QStringLiteral("Photos"));
    test::writeBytes(QDir(m_backups).filePath(QStringLiteral("Photos/inner/info.json")),
                     info(BackupInfo::Kind::manual, "2026-03-04 10:00:00").toJsonBytes());

    EXPECT_EQ(listedNames(m_backups),
              (QStringList{QStringLiteral("Wrenfold Backup 2026-03-03 09.00.00 (daily)"),
                           QStringLiteral("Wrenfold Backup 2026-03-02 10.00.00 (before restore)"),
                           QStringLiteral("Wrenfold Backup 2026-03-01 10.00.00 (manual)"),
                           QStringLiteral("Wrenfold Backup 2026-02-01 10.00.00 (before update)")}));
    const BackupEntry newest = Backups::list(m_backups).first();
    EXPECT_EQ(newest.info, info(BackupInfo::Kind::automatic, "2026-03-03 09:00:00"));
    EXPECT_EQ(newest.databasePath(), QDir(newest.path).filePath(QStringLiteral("Wrenfold.sqlite")));
    EXPECT_EQ(newest.settingsPath(), std::nullopt);
    // The entry was fetched before this file existed. settingsPath() therefore has to look at the
    // disk when called and not remember what the listing saw.
    test::writeBytes(QDir(newest.path).filePath(QStringLiteral("settings.plist")), "bplist00");
    EXPECT_EQ(newest.settingsPath(), QDir(newest.path).filePath(QStringLiteral("settings.plist")));
}

TEST_F(BackupsTest, LooseCopiesBeforeAnUpdateListWithoutInfo)
{
    const QString loose = QDir(m_backups).filePath(QStringLiteral("Before update 2026-03-03 14.05.09.sqlite"));
    test::writeBytes(loose, "SQLite format 3");
    // Near misses, each off in one respect: no prefix, the prefix not at the start, a lower-case
    // b, and a journal file's ending.
    for (const char* other : {"Wrenfold.sqlite", "Copy of Before update.sqlite", "before update 1.sqlite",
                              "Before update 2026-03-03 14.05.09.sqlite-wal"})
        test::writeBytes(QDir(m_backups).filePath(QString::fromLatin1(other)), "x");

    const QList<BackupEntry> entries = Backups::list(m_backups);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].path, loose);
    EXPECT_EQ(entries[0].info.kind, BackupInfo::Kind::beforeUpdate);
    // A loose copy has no info.json, so these fields stay empty; only the kind follows from the
    // name. The entry's path is the database file itself and not a folder around it.
    EXPECT_TRUE(entries[0].info.migrations.isEmpty());
    EXPECT_TRUE(entries[0].info.appVersion.isEmpty());
    EXPECT_EQ(entries[0].databasePath(), loose);
    EXPECT_EQ(entries[0].settingsPath(), std::nullopt);
}

TEST_F(BackupsTest, AMissingFolderListsNothing)
{
    // A backups folder that doesn't exist yet is an ordinary state: the answer is an empty list
    // and false, without an exception.
    EXPECT_TRUE(Backups::list(m_dir.filePath(QStringLiteral("nowhere"))).isEmpty());
    EXPECT_FALSE(
        Backups::hasAutomaticBackup(m_dir.filePath(QStringLiteral("nowhere")), at("2026-03-03 12:00"), m_calendar));
}

TEST_F(BackupsTest, AnAutomaticBackupCountsForItsOwnCalendarDayOnly)
{
    // A manual backup from the same day doesn't stand in for the automatic one.
    add(BackupInfo::Kind::manual, "2026-03-02 12:00:00");
    EXPECT_FALSE(Backups::hasAutomaticBackup(m_backups, at("2026-03-02 13:00"), m_calendar));

    // Calendar days are compared, not hours. A backup at 23:59 counts for 00:00 of the same day,
    // almost 24 hours earlier, but not for 00:00 of the next day, one minute later.
    add(BackupInfo::Kind::automatic, "2026-03-03 23:59:00");
    EXPECT_TRUE(Backups::hasAutomaticBackup(m_backups, at("2026-03-03 00:00"), m_calendar));
    EXPECT_FALSE(Backups::hasAutomaticBackup(m_backups, at("2026-03-04 00:00"), m_calendar));
    EXPECT_FALSE(Backups::hasAutomaticBackup(m_backups, at("2026-03-02 23:59"), m_calendar));
}

TEST_F(BackupsTest, PruneRemovesOnlyAutomaticBackupsTheRuleGivesUp)
{
    // Two automatic backups on one day: the later one is kept and the earlier one goes.
    const QString morning = add(BackupInfo::Kind::automatic, "2026-03-03 09:00:00");
    const QString evening = add(BackupInfo::Kind::automatic, "2026-03-03 18:00:00");
    const Instant now = at("2026-03-03 20:00:00");
    // A hundred days old, yet it stays, since thinning touches automatic backups only.
    const QString oldManual = add(BackupInfo::Kind::manual, "2025-11-23 10:00:00");

    EXPECT_EQ(Backups::prune(m_backups, now, m_calendar), 1);
    EXPECT_FALSE(QFileInfo::exists(morning));
    EXPECT_TRUE(QFileInfo::exists(evening));
    EXPECT_TRUE(QFileInfo::exists(oldManual));
    // A second run finds nothing more to remove, so running prune repeatedly with the same time
    // doesn't eat into the backups that were kept.
    EXPECT_EQ(Backups::prune(m_backups, now, m_calendar), 0);
}

// Seven dailies, then one whose clock was set ahead half a year and one made later today than now: listed after
// every backup made up to now, and the thinning keeps each real daily beside them.
TEST_F(BackupsTest, BackupsDatedAfterNowListLastAndPushNoDailyOut)
{
    QStringList dailies; // newest first
    // Counts down from 15 to 9, so the seven paths are already in the order list() should return.
    // The padding turns 9 into "09", and the temporary string behind c_str() lives until add() has
    // returned.
    for (int day = 15; day >= 9; --day)
        dailies << add(BackupInfo::Kind::automatic, QStringLiteral("2026-12-%1 09:00:00").arg(day, 2, 10, QLatin1Char('0')).toStdString().c_str());
    const QString farAhead = add(BackupInfo::Kind::automatic, "2027-06-01 12:00:00");
    // On the same calendar day as now, but three hours after it.
    const QString laterToday = add(BackupInfo::Kind::automatic, "2026-12-15 23:00:00");
    const Instant now = at("2026-12-15 20:00:00");

    QStringList listed;
    for (const BackupEntry& entry : Backups::list(m_backups, now))
        listed << entry.path;
    // Backups dated after now go to the end, newest first among themselves, so a wrongly set clock
    // can't put one at the head of the list.
    EXPECT_EQ(listed, dailies + QStringList({farAhead, laterToday}));

    // 15 December has backups at 09:00 and 23:00. If the later one counted as that day's daily,
    // the 09:00 one would be given up, as the morning backup is in the test above. Being after
    // now, it displaces nothing.
    EXPECT_EQ(Backups::prune(m_backups, now, m_calendar), 0);
    for (const QString& path : std::as_const(dailies) + QStringList{farAhead, laterToday})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(BackupsTest, PruneCountsOnlyRemovalsThatWorked)
{
    const QString morning = add(BackupInfo::Kind::automatic, "2026-03-03 09:00:00");
    add(BackupInfo::Kind::automatic, "2026-03-03 18:00:00");
    test::FailingBackupFiles files;
    // The morning backup is the one the rule gives up, and its removal is made to fail. The result
    // has to be 0, because the count is of folders gone and not of folders chosen.
    files.failRemovingName = QFileInfo(morning).fileName();

    EXPECT_EQ(Backups::prune(m_backups, at("2026-03-03 20:00:00"), m_calendar, files), 0);
    EXPECT_TRUE(QFileInfo::exists(morning));
    EXPECT_EQ(Backups::prune(m_dir.filePath(QStringLiteral("nowhere")), at("2026-03-03 20:00:00"), m_calendar), 0);
}

class BackupsCopyTest : public BackupsTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the check of the temporary folder has to be
        // called by hand.
        BackupsTest::SetUp();
        m_backup = add(BackupInfo::Kind::automatic, "2026-03-03 09:00:00");
        test::writeBytes(QDir(m_backup).filePath(QStringLiteral("Wrenfold.sqlite")), QByteArray(3000, 'd'));
        test::writeBytes(QDir(m_backup).filePath(QStringLiteral("settings.plist")), "bplist00 settings");
        // Read back through list(), so the tests copy an entry of the kind the app would pass.
        m_entry = Backups::list(m_backups).first();
    }

    /// Each file of the backup compared with the same file under `copy`.
    void expectSameFiles(const QString& copy) const
    {
        // The names are compared first because the loop only walks the original's files and would
        // miss an extra file in the copy.
        EXPECT_EQ(test::namesIn(copy), test::namesIn(m_backup));
        for (const QString& name : test::namesIn(m_backup))
            EXPECT_EQ(test::readBytes(QDir(copy).filePath(name)), test::readBytes(QDir(m_backup).filePath(name)))
                << name.toStdString();
    }

    QString m_backup;
    BackupEntry m_entry;
    // None of these three folder levels exists at the start; copy() has to create them.
    QString m_extra = m_dir.filePath(QStringLiteral("USB/Wrenfold/Backups"));
};

TEST_F(BackupsCopyTest, CreatesMissingFoldersAndReplacesAnItemOfTheSameName)
{
    Backups::copy(m_entry, m_extra);
    const QString copy = QDir(m_extra).filePath(QFileInfo(m_backup).fileName());
    expectSameFiles(copy);
    EXPECT_EQ(Backups::list(m_extra), (QList<BackupEntry>{BackupEntry{copy, m_entry.info}}));

    // The stray file shows whether the second copy replaces the folder as a whole. Merging into it
    // would leave stale.txt behind and fail the comparison of names.
    test::writeBytes(QDir(copy).filePath(QStringLiteral("stale.txt")), "old");
    test::writeBytes(QDir(copy).filePath(QStringLiteral("Wrenfold.sqlite")), "old");
    Backups::copy(m_entry, m_extra);
    expectSameFiles(copy);
    EXPECT_EQ(test::namesIn(m_extra), QStringList{QFileInfo(m_backup).fileName()});
}

TEST_F(BackupsCopyTest, CopyingIntoItsOwnFolderLeavesTheBackupAsItWas)
{
    const QStringList before = test::namesIn(m_backup);
    Backups::copy(m_entry, m_backups);
    // The same folder spelled differently, with ".." and a slash at the end. Comparing the paths
    // as text would miss that, and replacing the item of the same name would then hit the source
    // itself.
    Backups::copy(m_entry, m_dir.filePath(QStringLiteral("Backups/../Backups/")));
    EXPECT_EQ(Backups::list(m_backups), QList<BackupEntry>{m_entry});
    EXPECT_EQ(test::namesIn(m_backup), before);
    EXPECT_EQ(test::readBytes(QDir(m_backup).filePath(QStringLiteral("Wrenfold.sqlite"))), QByteArray(3000, 'd'));
}

TEST_F(BackupsCopyTest, ATargetInsideTheBackupIsRefused)
{
    // Kept to show that the refusal comes before any folder is created: "deeper" must not appear
    // inside the backup.
    const QStringList before = test::namesIn(m_backup);
    EXPECT_THROW(Backups::copy(m_entry, m_backup), FileError);
    EXPECT_THROW(Backups::copy(m_entry, QDir(m_backup).filePath(QStringLiteral("deeper/still"))), FileError);
    EXPECT_EQ(test::namesIn(m_backup), before);
}

TEST_F(BackupsCopyTest, ACopyFailingHalfwayKeepsTheEarlierCopy)
{
    Backups::copy(m_entry, m_extra);
    const QString copy = QDir(m_extra).filePath(QFileInfo(m_backup).fileName());
    // The source now differs from the earlier copy, 'n' against 'd', so the last checks can tell
    // which version is in the target.
    test::writeBytes(QDir(m_backup).filePath(QStringLiteral("Wrenfold.sqlite")), QByteArray(3000, 'n'));

    test::FailingBackupFiles files;
    // The backup has three files, so the first copy succeeds and the second fails, which leaves
    // the new copy unfinished.
    files.copiesBeforeFailure = 1;
    EXPECT_THROW(Backups::copy(m_entry, m_extra, files), FileError);

    EXPECT_EQ(test::namesIn(m_extra), QStringList{QFileInfo(m_backup).fileName()}); // no partial copy left
    // Still the old bytes: the earlier copy may only give way once the new one is complete.
    EXPECT_EQ(test::readBytes(QDir(copy).filePath(QStringLiteral("Wrenfold.sqlite"))), QByteArray(3000, 'd'));
    EXPECT_EQ(Backups::list(m_extra).size(), 1);
}

TEST_F(BackupsCopyTest, ALooseCopyIsCopiedAsAFile)
{
    const QString loose = QDir(m_backups).filePath(QStringLiteral("Before update 2026-03-03 14.05.09.sqlite"));
    test::writeBytes(loose, "SQLite format 3 and more");
    const auto entries = Backups::list(m_backups);
    // The fixture's folder backup is listed too, so the loose copy is looked up by its path and
    // not by position.
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const BackupEntry& e) { return e.path == loose; });
    ASSERT_NE(it, entries.end());

    Backups::copy(*it, m_extra);
    EXPECT_EQ(test::readBytes(QDir(m_extra).filePath(QFileInfo(loose).fileName())), "SQLite format 3 and more");
    // Just the file under its own name, with no folder made around it and no temporary name left.
    EXPECT_EQ(test::namesIn(m_extra), QStringList{QFileInfo(loose).fileName()});
}

// Which companion files lie beside the database, and whether the -shm file should still be there
// afterwards.
struct CompanionCase
{
    const char* name;
    bool wal;
    bool shm;
    bool shmStays;
};

class BackupsSharedMemoryTest : public BackupsTest, public ::testing::WithParamInterface<CompanionCase>
{
};

TEST_P(BackupsSharedMemoryTest, AStrayShmGoesAndAWalIsNeverTouched)
{
    const QString database = m_dir.filePath(QStringLiteral("Wrenfold.sqlite"));
    // Short texts serve as contents, because the test is only about which files are present.
    test::writeBytes(database, "db");
    if (GetParam().wal)
        test::writeBytes(database + QStringLiteral("-wal"), "wal");
    if (GetParam().shm)
        test::writeBytes(database + QStringLiteral("-shm"), "shm");

    Backups::removeLeftoverSharedMemory(database);

    // A -wal file can hold commits that aren't in the main file yet, so it must survive in every
    // case. The -shm file is only an index into that log and is worthless without it.
    EXPECT_EQ(QFileInfo::exists(database + QStringLiteral("-wal")), GetParam().wal);
    EXPECT_EQ(QFileInfo::exists(database + QStringLiteral("-shm")), GetParam().shmStays);
    EXPECT_TRUE(QFileInfo::exists(database));
}

// All four combinations of the two files. Only shmAlone expects a removal; with a -wal beside it,
// the -shm file stays.
INSTANTIATE_TEST_SUITE_P(Backups, BackupsSharedMemoryTest,
                         ::testing::Values(CompanionCase{"walAndShm", true, true, true},
                                           CompanionCase{"shmAlone", false, true, false},
                                           CompanionCase{"walAlone", true, false, false},
                                           CompanionCase{"neither", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sentences are compared word for word, so a change of wording has to be made here as well.
TEST(BackupErrorTest, MessagesAreTheFixedSentences)
{
    EXPECT_EQ(BackupError(BackupError::Kind::notABackup).message(),
              QStringLiteral("That isn't a Wrenfold backup, or it is damaged."));
    EXPECT_EQ(BackupError(BackupError::Kind::madeByNewerVersion).message(),
              QStringLiteral("That backup was made by a newer version of Wrenfold. Update Wrenfold to restore it."));
    EXPECT_EQ(BackupError(BackupError::Kind::sessionRunning).message(),
              QStringLiteral("Finish or give up the focus session first."));
}

} // namespace
