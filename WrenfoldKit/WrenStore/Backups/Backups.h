#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenStore/Backups/BackupEntry.h"
#include "WrenStore/Backups/BackupFiles.h"
#include "WrenStore/Backups/BackupInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace wren {
class WorkControl;
}

/// Backup folders on disk: their names, listing, thinning out old daily ones and copying them elsewhere.
/// A backup folder holds "Wrenfold.sqlite", an optional "settings.plist" and "info.json"; loose
/// "Before update ….sqlite" copies beside them are listed too.
namespace wren::Backups {

/// The time stamp of folder and file names: "yyyy-MM-dd HH.mm.ss" in the calendar's zone, ASCII digits.
QString timeStamp(Instant instant, const Calendar& calendar);

/// "Wrenfold Backup 2026-03-03 14.05.09 (daily)". Taken names get " 2", " 3" … from the maker.
QString folderName(BackupInfo::Kind kind, Instant instant, const Calendar& calendar);

/// The backups directly in `folder`, hidden items included, newest first; entries made at the same instant keep
/// the folder listing's order. Items without a readable "info.json" are left out. Never fails: an unreadable
/// folder lists nothing.
QList<BackupEntry> list(const QString& folder);
/// The same, but those made after `now` (while the clock was set ahead) come last, newest first among them:
/// their date can't say how new their data is, so none of them goes before a backup made up to `now`.
QList<BackupEntry> list(const QString& folder, Instant now);

/// Whether `folder` lists an automatic backup made on the calendar day (midnight to midnight) of `day`.
bool hasAutomaticBackup(const QString& folder, Instant day, const Calendar& calendar);

/// Removes the automatic backups of `folder` that BackupRetention gives up and returns how many went. Never
/// fails: a backup that can't be removed stays, is not counted and is tried again next time.
int prune(const QString& folder, Instant now, const Calendar& calendar,
          const BackupFiles& files = BackupFiles::local());

/// Copies the backup into `targetFolder` (created with its parents) under its own name, replacing an item of
/// that name only once the new copy is complete. Copying a backup onto itself does nothing; a target inside
/// the backup is refused. Throws FileError naming the destination, never the hidden copy under way; with a
/// `control`, reports bytes copied of the backup's size and throws WorkCancelled once cancelled. Either way the
/// partial copy is removed.
void copy(const BackupEntry& entry, const QString& targetFolder, const BackupFiles& files = BackupFiles::local(),
          const WorkControl* control = nullptr);

/// The hidden name a copy of `name` is made under until it is complete: ".<name>.partial-<random>".
QString partialName(const QString& name);

/// Whether the backup database at `databasePath` is one that counts: a regular file that holds the table "item"
/// and whose every page passes the walk that the live file gets after the launch (`Schema::pagesAreSound`). Read
/// as it lies, changing nothing beside it; a file that can't be read fails. Costs a read of the whole file: off
/// the main thread.
bool passesPageCheck(const QString& databasePath);

/// Removes "<databasePath>-shm" when no "-wal" file is beside it; a "-wal" file is never touched. Never fails.
void removeLeftoverSharedMemory(const QString& databasePath);

/// How long a leftover must have lain untouched before it is removed: a backup or restore still under way
/// writes into its folder far more often than that.
inline constexpr double leftoverAge = 3600.0;

/// Removes what an interrupted restore or backup left behind, once nothing in it changed for `leftoverAge`
/// before `now`: "Wrenfold restore XXXXXX" folders in `dataFolder`, and folders in `backupsFolder` named as
/// the backup maker names them but without "info.json". Only real folders of exactly those names go (never a
/// symbolic link, nothing of another name); each removal is logged. Returns the removed paths. Never fails.
QStringList removeLeftovers(const QString& dataFolder, const QString& backupsFolder, Instant now,
                            const BackupFiles& files = BackupFiles::local());

/// The largest "settings.plist" a restore reads, as for the user defaults' own file: a real one is a few KiB.
inline constexpr qint64 maximumSettingsSize = qint64(16) * 1024 * 1024;

/// Refuses, with BackupError::notABackup, a backup whose database file is not a regular file (a FIFO or device
/// would block or feed a restore without end), or whose "-wal", "-shm" or "-journal" companion is present as
/// anything but a regular file. Opens nothing that could block.
void requireRestorableFiles(const BackupEntry& entry);

/// What a restore reads of a backup before it changes anything: checks the files as `requireRestorableFiles`
/// and returns the bytes of its "settings.plist", nothing when the backup has none. Throws
/// BackupError::notABackup when that file is no regular file, cannot be read or is larger than
/// `maximumSettingsSize`.
std::optional<QByteArray> prepareRestore(const BackupEntry& entry);

/// Removes, once untouched for `leftoverAge` before `now`, the hidden copies that `copy` left in `folder` when it
/// was killed: real files and folders named ".<backup name>.partial-<random>", nothing else. Logs each removal;
/// returns the removed paths. Never fails.
QStringList removeLeftoverCopies(const QString& folder, Instant now, const BackupFiles& files = BackupFiles::local());

} // namespace wren::Backups
