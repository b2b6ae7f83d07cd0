#include "WrenStore/AppDatabase.h"

#include "WrenCore/FileError.h"
#include "WrenStore/Backups/BackupError.h"
#include "WrenStore/Backups/Backups.h"
#include "WrenStore/DataWork/WorkControl.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/DatabasePool.h"
#include "WrenStore/Database/DatabaseQueue.h"
#include "WrenStore/Schema.h"
#include "WrenStore/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace wren {

namespace {

const QString databaseFileName = QStringLiteral("Wrenfold.sqlite");
// 4 MiB of 4 KiB pages a slice: a cancel is heard within a few milliseconds, and the copy costs no more than in
// one step.
constexpr int backupPagesPerStep = 1024;

bool isTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

/// Where a restore keeps its private copy: beside the live database, on its file system, so a small or full
/// system temporary folder can't make a good backup look damaged. In-memory stores use the system's.
QString privateFolderParent(const DatabaseWriter& writer)
{
    QString path;
    if (const auto* pool = dynamic_cast<const DatabasePool*>(&writer))
        path = pool->path();
    else if (const auto* queue = dynamic_cast<const DatabaseQueue*>(&writer))
        path = queue->path();
    if (path.isEmpty() || path == Database::inMemoryPath)
        return QDir::tempPath();
    return QFileInfo(path).absolutePath();
}

/// The backup looks right when it has the table "item" and SQLite finds nothing wrong in it.
bool looksLikeOurs(Database& database)
{
    const bool hasItems =
        database
            .fetchOne(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'item'"),
                      [](const Row&) { return true; })
            .value_or(false);
    if (!hasItems)
        return false;
    const auto answer = database.fetchOne(QStringLiteral("PRAGMA integrity_check"),
                                          [](const Row& row) { return row.value<QString>(0); });
    return answer == QStringLiteral("ok");
}

/// The backup's database copied to `copyPath`, checked and brought up to the current schema, so a backup the
/// migrations can't handle never replaces the data. Throws BackupError for anything that isn't a backup of ours.
std::unique_ptr<DatabaseQueue> checkedCopy(const BackupEntry& entry, const QString& copyPath, const BackupFiles& files)
{
    Backups::requireRestorableFiles(entry);
    try {
        files.copyFile(entry.databasePath(), copyPath);
    } catch (const FileError& error) {
        // A backup that can't be read is no backup; a copy that can't be written is our disk's problem.
        if (error.operation() == FileError::Operation::readFile)
            throw BackupError(BackupError::Kind::notABackup);
        throw;
    }

    const Migrator migrator = Schema::migrator();
    std::unique_ptr<DatabaseQueue> copy;
    try {
        copy = std::make_unique<DatabaseQueue>(copyPath);
        if (!copy->read(looksLikeOurs))
            throw BackupError(BackupError::Kind::notABackup);
    } catch (const BackupError&) {
        throw;
    } catch (...) {
        throw BackupError(BackupError::Kind::notABackup);
    }
    if (copy->read([&migrator](Database& database) { return migrator.hasBeenSuperseded(database); }))
        throw BackupError(BackupError::Kind::madeByNewerVersion);
    try {
        migrator.migrate(*copy);
    } catch (...) {
        throw BackupError(BackupError::Kind::notABackup);
    }
    return copy;
}

std::unique_ptr<QTemporaryDir> privateFolder(const QString& parent)
{
    auto temporary = std::make_unique<QTemporaryDir>(QDir(parent).filePath(QStringLiteral("Wrenfold restore XXXXXX")));
    if (!temporary->isValid()) {
        throw FileError(FileError::Operation::createFolder, QDir(parent).filePath(QStringLiteral("Wrenfold restore")),
                        temporary->errorString());
    }
    return temporary;
}

QString freeBackupPath(const QString& folder, BackupInfo::Kind kind, Instant now, const Calendar& calendar)
{
    const QDir backups(folder);
    const QString name = Backups::folderName(kind, now, calendar);
    QString path = backups.filePath(name);
    for (int counter = 2; isTaken(path); ++counter)
        path = backups.filePath(name + QLatin1Char(' ') + QString::number(counter));
    return path;
}

const QStringList companionSuffixes = {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

} // namespace

BackupEntry AppDatabase::makeBackup(const QString& folder, BackupInfo::Kind kind,
                                    const std::optional<QByteArray>& settings, const QString& appVersion, Instant now,
                                    const Calendar& calendar, const BackupFiles& files,
                                    const WorkControl* control) const
{
    // A copy of damaged pages would be no backup, and the thinning after it could drop a good one.
    if (isDamaged())
        throw StoreError(StoreError::Kind::damaged);
    if (m_pageCheck)
        m_pageCheck->requireSound();
    const QString path = freeBackupPath(folder, kind, now, calendar);
    files.createFolder(path);

    try {
        const QString databasePath = QDir(path).filePath(databaseFileName);
        QStringList migrations;
        {
            DatabaseQueue copy(databasePath);
            // From one reader's snapshot: commits still in the live "-wal" file are part of it. In slices, so a
            // cancel is heard and progress shows; the snapshot stays the same across them.
            WorkControl::checkpoint(control);
            m_writer->backup(copy, backupPagesPerStep, [control](qint64 copied, qint64 pageCount) {
                if (control)
                    control->report(copied, pageCount);
            });
            copy.writeWithoutTransaction([&migrations](Database& database) {
                // The copy carries the live file's WAL flag; a backup must be one self-contained file.
                const QString pragma = QStringLiteral("PRAGMA journal_mode = DELETE");
                const auto mode = database.fetchOne(pragma, [](const Row& row) { return row.value<QString>(0); });
                if (mode.value_or(QString()).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
                    throw DatabaseError(SQLITE_ERROR, QStringLiteral("The backup copy can't leave the WAL journal"),
                                        pragma);
                migrations = Schema::migrator().appliedMigrations(database);
            });
        }
        Backups::removeLeftoverSharedMemory(databasePath);
        // Damage that came after the launch's walk (a failing disk, a sync tool) is copied as it lies: the copy
        // counts only once it passes the same walk. It is private and closed, so this costs the live data nothing.
        WorkControl::checkpoint(control);
        if (!Backups::passesPageCheck(databasePath)) {
            reportDamage();
            throw StoreError(StoreError::Kind::damaged);
        }
        if (settings)
            files.writeFile(QDir(path).filePath(QStringLiteral("settings.plist")), *settings);
        // "info.json" holds whole seconds; the entry says what a listing will read back.
        const BackupInfo info{kind, Instant::fromIso8601(now.toIso8601()).value_or(now), migrations, appVersion};
        files.writeFile(QDir(path).filePath(QStringLiteral("info.json")), info.toJsonBytes());
        return BackupEntry{path, info};
    } catch (...) {
        files.remove(path);
        throw;
    }
}

BackupEntry AppDatabase::restore(const BackupEntry& entry, const QString& safetyFolder,
                                 const std::optional<QByteArray>& currentSettings, const QString& appVersion,
                                 Instant now, const Calendar& calendar, const BackupFiles& files) const
{
    // Everything up to the safety backup happens in this folder, which goes however the restore ends.
    const std::unique_ptr<QTemporaryDir> temporary = privateFolder(privateFolderParent(*m_writer));
    // Closed before the folder goes.
    const std::unique_ptr<DatabaseQueue> copy =
        checkedCopy(entry, temporary->filePath(databaseFileName), files);

    BackupEntry safety =
        makeBackup(safetyFolder, BackupInfo::Kind::beforeRestore, currentSettings, appVersion, now, calendar, files);
    // One backup step: the live data is replaced whole or not at all.
    copy->backup(*m_writer);
    Schema::migrator().migrate(*m_writer);
    return safety;
}

BackupEntry AppDatabase::restoreOver(const QString& databasePath, const BackupEntry& entry,
                                     const QString& safetyFolder, const std::optional<QByteArray>& currentSettings,
                                     const QString& appVersion, Instant now, const Calendar& calendar,
                                     const BackupFiles& files)
{
    // Beside the file, so the last step is a rename within one file system.
    const std::unique_ptr<QTemporaryDir> temporary = privateFolder(QFileInfo(databasePath).absolutePath());
    const QString copyPath = temporary->filePath(databaseFileName);
    checkedCopy(entry, copyPath, files).reset(); // closed: the file is whole on its own

    // The damaged file is kept byte for byte: SQLite can't read it, so only a plain copy can keep it.
    const QString path = freeBackupPath(safetyFolder, BackupInfo::Kind::beforeRestore, now, calendar);
    files.createFolder(path);
    try {
        const QString kept = QDir(path).filePath(databaseFileName);
        if (QFileInfo::exists(databasePath))
            files.copyFile(databasePath, kept);
        for (const QString& suffix : companionSuffixes) {
            if (QFileInfo::exists(databasePath + suffix))
                files.copyFile(databasePath + suffix, kept + suffix);
        }
        if (currentSettings)
            files.writeFile(QDir(path).filePath(QStringLiteral("settings.plist")), *currentSettings);
        const BackupInfo info{BackupInfo::Kind::beforeRestore, Instant::fromIso8601(now.toIso8601()).value_or(now),
                              QStringList(), appVersion};
        files.writeFile(QDir(path).filePath(QStringLiteral("info.json")), info.toJsonBytes());
    } catch (...) {
        files.remove(path);
        throw;
    }

    // The companions belong to the damaged file: beside the restored one SQLite would read them as its own.
    for (const QString& suffix : companionSuffixes) {
        const QString companion = databasePath + suffix;
        if (isTaken(companion) && !files.remove(companion))
            throw FileError(FileError::Operation::remove, companion, QString());
    }
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(copyPath).toStdString()),
                            std::filesystem::path(QFile::encodeName(databasePath).toStdString()), error);
    if (error)
        throw FileError(FileError::Operation::writeFile, databasePath, error);
    return BackupEntry{path, BackupInfo{BackupInfo::Kind::beforeRestore,
                                        Instant::fromIso8601(now.toIso8601()).value_or(now), QStringList(),
                                        appVersion}};
}

} // namespace wren
