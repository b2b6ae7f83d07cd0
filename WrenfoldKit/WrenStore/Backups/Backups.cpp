#include "WrenStore/Backups/Backups.h"

#include "WrenCore/BackupRetention.h"
#include "WrenCore/FileError.h"
#include "WrenCore/RegularFile.h"
#include "WrenStore/Backups/BackupError.h"
#include "WrenStore/DataWork/WorkControl.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/Database/Row.h"
#include "WrenStore/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

namespace wren::Backups {

namespace {

const QString infoFileName = QStringLiteral("info.json");
// Far above any real "info.json": a bigger file is not ours and is not read whole.
constexpr qint64 maximumInfoSize = 64 * 1024;

/// When a loose pre-update copy was made: it is never written after the copy, so the modification date serves
/// where the file system keeps no birth time.
Instant fileDate(const QFileInfo& info)
{
    const QDateTime born = info.birthTime();
    if (born.isValid())
        return Instant::fromDateTime(born);
    const QDateTime modified = info.lastModified();
    if (modified.isValid())
        return Instant::fromDateTime(modified);
    return Instant::distantPast();
}

std::optional<BackupInfo> readInfo(const QString& folder)
{
    // Only a regular file: a FIFO named "info.json" in a folder being listed must not block the listing.
    const RegularFile::Read read = RegularFile::read(QDir(folder).filePath(infoFileName), maximumInfoSize);
    if (read.failure)
        return std::nullopt;
    return BackupInfo::fromJsonBytes(read.bytes);
}

/// The absolute path with symbolic links and "..": resolved as far as the path exists, the rest appended as is.
QString resolved(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString current = absolute;
    QStringList rest;
    while (true) {
        const QString canonical = QFileInfo(current).canonicalFilePath();
        if (!canonical.isEmpty()) {
            rest.prepend(canonical);
            return QDir::cleanPath(rest.join(QLatin1Char('/')));
        }
        const QFileInfo info(current);
        const QString parent = info.path();
        if (parent == current)
            return absolute;
        rest.prepend(info.fileName());
        current = parent;
    }
}

bool isInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

QString randomSuffix()
{
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

/// Bytes added since the last call, from one file's running count.
using Added = std::function<void(qint64 bytes)>;

BackupFiles::Wrote perFile(const Added& added)
{
    if (!added)
        return {};
    return [added, last = qint64(0)](qint64 written) mutable {
        added(written - last);
        last = written;
    };
}

/// Copies a folder's files and subfolders; at the top level "info.json" goes last, so a copy cut short never
/// lists as a backup. Symbolic links are not followed: a backup folder holds none of its own.
void copyFolder(const QString& source, const QString& destination, const BackupFiles& files, bool topLevel,
                const Added& wrote)
{
    files.createFolder(destination);
    std::error_code error;
    std::filesystem::directory_iterator it(std::filesystem::path(QFile::encodeName(source).toStdString()), error);
    if (error)
        throw FileError(FileError::Operation::readFile, source, error);
    bool hasInfo = false;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(it->path().filename().string()));
        const QString from = QDir(source).filePath(name);
        const QString to = QDir(destination).filePath(name);
        const std::filesystem::file_status status = it->symlink_status();
        if (std::filesystem::is_directory(status)) {
            copyFolder(from, to, files, false, wrote);
        } else if (std::filesystem::is_regular_file(status)) {
            if (topLevel && name == infoFileName)
                hasInfo = true;
            else
                files.copyFile(from, to, perFile(wrote));
        }
    }
    if (error)
        throw FileError(FileError::Operation::readFile, source, error);
    if (hasInfo)
        files.copyFile(QDir(source).filePath(infoFileName), QDir(destination).filePath(infoFileName),
                       perFile(wrote));
}

/// The bytes of the regular files in a backup (a folder walked without following links, or one loose file).
qint64 backupSize(const QString& path)
{
    std::error_code error;
    const std::filesystem::path root(QFile::encodeName(path).toStdString());
    const std::filesystem::file_status status = std::filesystem::symlink_status(root, error);
    if (error)
        return 0;
    if (std::filesystem::is_regular_file(status))
        return qint64(std::filesystem::file_size(root, error));
    qint64 total = 0;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && !it->is_symlink(error))
            total += qint64(it->file_size(error));
    }
    return total;
}

/// The same failure told about the place the student chose: the hidden name of a copy under way means nothing
/// to them.
FileError aboutDestination(const FileError& error, const QString& partial, const QString& destination)
{
    if (!error.path().startsWith(partial))
        return error;
    return FileError(error.operation(), destination + error.path().mid(partial.size()), error.reason());
}

Q_LOGGING_CATEGORY(backupLeftoversLog, "app.wrenfold.backups")

/// The newest modification among a folder and its direct entries (links not followed), as an instant.
Instant leftoverLastTouched(const QString& folder)
{
    Instant newest = Instant::fromDateTime(QFileInfo(folder).lastModified());
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                             QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries)
        newest = std::max(newest, Instant::fromDateTime(entry.lastModified()));
    return newest;
}

/// The real folders directly in `parent` whose names match `pattern` and that `keep` does not keep.
QStringList leftoverFolders(const QString& parent, const QRegularExpression& pattern, Instant now,
                            const std::function<bool(const QString&)>& keep)
{
    QStringList found;
    const QDir dir(parent);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isDir() || keep(path))
            continue;
        if (now - leftoverLastTouched(path) < leftoverAge)
            continue;
        found.append(path);
    }
    return found;
}

} // namespace

QString timeStamp(Instant instant, const Calendar& calendar)
{
    const QDateTime local = instant.toDateTime().toTimeZone(calendar.timeZone());
    return QLocale::c().toString(local, QStringLiteral("yyyy-MM-dd HH.mm.ss"));
}

QString folderName(BackupInfo::Kind kind, Instant instant, const Calendar& calendar)
{
    return QStringLiteral("Wrenfold Backup ") + timeStamp(instant, calendar) + QStringLiteral(" (") +
           BackupInfo::folderLabel(kind) + QLatin1Char(')');
}

QList<BackupEntry> list(const QString& folder)
{
    QList<BackupEntry> entries;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        if (info.suffix() == QLatin1String("sqlite") && name.startsWith(QLatin1String("Before update"))) {
            entries.append(BackupEntry{path, BackupInfo{BackupInfo::Kind::beforeUpdate, fileDate(info), {}, {}}});
            continue;
        }
        if (auto backupInfo = readInfo(path))
            entries.append(BackupEntry{path, std::move(*backupInfo)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BackupEntry& a, const BackupEntry& b) { return a.info.createdAt > b.info.createdAt; });
    return entries;
}

QList<BackupEntry> list(const QString& folder, Instant now)
{
    QList<BackupEntry> entries = list(folder);
    std::stable_partition(entries.begin(), entries.end(),
                          [now](const BackupEntry& entry) { return entry.info.createdAt <= now; });
    return entries;
}

bool hasAutomaticBackup(const QString& folder, Instant day, const Calendar& calendar)
{
    const QList<BackupEntry> entries = list(folder);
    return std::any_of(entries.begin(), entries.end(), [&](const BackupEntry& entry) {
        return entry.info.kind == BackupInfo::Kind::automatic && calendar.isSameDay(entry.info.createdAt, day);
    });
}

int prune(const QString& folder, Instant now, const Calendar& calendar, const BackupFiles& files)
{
    int removed = 0;
    try {
        QList<BackupEntry> automatic = list(folder);
        automatic.removeIf([](const BackupEntry& entry) { return entry.info.kind != BackupInfo::Kind::automatic; });
        QList<Instant> dates;
        dates.reserve(automatic.size());
        for (const BackupEntry& entry : automatic)
            dates.append(entry.info.createdAt);
        const QSet<Instant> toDelete = BackupRetention::toDelete(dates, now, calendar);
        for (const BackupEntry& entry : automatic) {
            if (toDelete.contains(entry.info.createdAt) && files.remove(entry.path))
                ++removed;
        }
    } catch (...) {
        // Pruning is housekeeping: whatever stays is tried again next time.
    }
    return removed;
}

void copy(const BackupEntry& entry, const QString& targetFolder, const BackupFiles& files, const WorkControl* control)
{
    const QFileInfo source(entry.path);
    const QString name = source.fileName();
    const QString sourcePath = resolved(entry.path);
    const QString destination = QDir(targetFolder).filePath(name);

    // With the backups folder itself as the target, the destination is the backup: replacing it would delete it.
    if (resolved(destination) == sourcePath)
        return;
    if (isInside(resolved(targetFolder), sourcePath)) {
        throw FileError(FileError::Operation::createFolder, destination,
                        QStringLiteral("It lies inside the backup being copied"));
    }
    if (!source.exists())
        throw FileError(FileError::Operation::readFile, entry.path,
                        std::make_error_code(std::errc::no_such_file_or_directory));

    files.createFolder(targetFolder);
    const qint64 total = control ? backupSize(entry.path) : 0;
    qint64 done = 0;
    Added wrote;
    if (control) {
        wrote = [&](qint64 bytes) {
            done += bytes;
            control->report(done, std::max(total, done));
        };
    }
    // The copy is made beside its destination under a hidden name and swapped in only when complete, so a copy
    // that fails halfway leaves the earlier one as it was; a kill leaves a name the launch's clean-up knows.
    const QString partial = QDir(targetFolder).filePath(partialName(name));
    try {
        WorkControl::checkpoint(control);
        if (source.isDir())
            copyFolder(entry.path, partial, files, true, wrote);
        else
            files.copyFile(entry.path, partial, perFile(wrote));
        WorkControl::checkpoint(control);
        const QFileInfo existing(destination);
        if ((existing.exists() || existing.isSymLink()) && !files.remove(destination))
            throw FileError(FileError::Operation::remove, destination, QString());
        files.rename(partial, destination);
    } catch (const FileError& error) {
        files.remove(partial);
        throw aboutDestination(error, partial, destination);
    } catch (...) {
        files.remove(partial);
        throw;
    }
}

QString partialName(const QString& name)
{
    return QLatin1Char('.') + name + QStringLiteral(".partial-") + randomSuffix();
}

bool passesPageCheck(const QString& databasePath)
{
    // Only a regular file is opened: a FIFO in its place would block the walk.
    if (RegularFile::check(databasePath))
        return false;
    try {
        // A backup is one self-contained file in rollback-journal mode: read as it lies, it gains no companion.
        Database database(databasePath, Database::OpenMode::immutable);
        const bool hasItems =
            database
                .fetchOne(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'item'"),
                          [](const Row&) { return true; })
                .value_or(false);
        return hasItems && Schema::pagesAreSound(database);
    } catch (...) {
        // Not a database, or a page that can't be read: no backup to count on.
        return false;
    }
}

void removeLeftoverSharedMemory(const QString& databasePath)
{
    const QString wal = databasePath + QStringLiteral("-wal");
    const QString shm = databasePath + QStringLiteral("-shm");
    if (!QFileInfo(wal).exists() && !QFileInfo(wal).isSymLink() && QFileInfo(shm).isFile())
        QFile::remove(shm);
}

QStringList removeLeftovers(const QString& dataFolder, const QString& backupsFolder, Instant now,
                            const BackupFiles& files)
{
    // QTemporaryDir's six random letters and digits; the maker's folder names with their optional " 2", " 3" ….
    static const QRegularExpression restoreName(QStringLiteral("^Wrenfold restore [A-Za-z0-9]{6}$"));
    static const QRegularExpression backupName(
        QStringLiteral("^Wrenfold Backup \\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}\\.\\d{2} "
                       "\\((daily|manual|before restore|before update)\\)( [1-9][0-9]*)?$"));
    QStringList removed;
    try {
        QStringList candidates = leftoverFolders(dataFolder, restoreName, now, [](const QString&) { return false; });
        candidates += leftoverFolders(backupsFolder, backupName, now, [](const QString& folder) {
            const QFileInfo info(QDir(folder).filePath(infoFileName));
            return info.exists() || info.isSymLink();
        });
        for (const QString& path : candidates) {
            if (files.remove(path)) {
                qCInfo(backupLeftoversLog).noquote()
                    << QStringLiteral("Removed \"%1\", left by an interrupted backup or restore.")
                           .arg(QDir::toNativeSeparators(path));
                removed.append(path);
            } else {
                qCWarning(backupLeftoversLog).noquote()
                    << QStringLiteral("Could not remove \"%1\", left by an interrupted backup or restore.")
                           .arg(QDir::toNativeSeparators(path));
            }
        }
    } catch (...) {
        // Housekeeping: whatever stays is tried again at the next start.
    }
    return removed;
}

void requireRestorableFiles(const BackupEntry& entry)
{
    const QString database = entry.databasePath();
    if (RegularFile::check(database))
        throw BackupError(BackupError::Kind::notABackup);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = database + QLatin1String(suffix);
        const std::optional<RegularFile::Failure> failure = RegularFile::check(companion);
        if (failure && *failure != RegularFile::Failure::missing)
            throw BackupError(BackupError::Kind::notABackup);
    }
}

std::optional<QByteArray> prepareRestore(const BackupEntry& entry)
{
    requireRestorableFiles(entry);
    if (entry.databasePath() == entry.path)
        return std::nullopt; // a loose copy carries no settings
    const QString settings = QDir(entry.path).filePath(QStringLiteral("settings.plist"));
    const QFileInfo info(settings);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    RegularFile::Read read = RegularFile::read(settings, maximumSettingsSize);
    if (read.failure)
        throw BackupError(BackupError::Kind::notABackup);
    return std::move(read.bytes);
}

QStringList removeLeftoverCopies(const QString& folder, Instant now, const BackupFiles& files)
{
    // Exactly what `copy` names its copy under way: a backup's own name between "." and ".partial-<base 36>".
    static const QRegularExpression copyUnderWay(
        QStringLiteral("^\\.(Wrenfold Backup \\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}\\.\\d{2} "
                       "\\((daily|manual|before restore|before update)\\)( [1-9][0-9]*)?"
                       "|Before update \\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}\\.\\d{2}\\.sqlite)"
                       "\\.partial-[0-9a-z]{1,13}$"));
    QStringList removed;
    try {
        const QDir dir(folder);
        const QStringList names =
            dir.entryList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : names) {
            if (!copyUnderWay.match(name).hasMatch())
                continue;
            const QString path = dir.filePath(name);
            const QFileInfo info(path);
            if (info.isSymLink() || !(info.isDir() || info.isFile()))
                continue;
            const Instant touched =
                info.isDir() ? leftoverLastTouched(path) : Instant::fromDateTime(info.lastModified());
            if (now - touched < leftoverAge)
                continue;
            if (files.remove(path)) {
                qCInfo(backupLeftoversLog).noquote()
                    << QStringLiteral("Removed \"%1\", left by an interrupted copy of a backup.")
                           .arg(QDir::toNativeSeparators(path));
                removed.append(path);
            }
        }
    } catch (...) {
        // Housekeeping: whatever stays is tried again at the next start.
    }
    return removed;
}

} // namespace wren::Backups
