#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenStore/Backups/BackupEntry.h"
#include "WrenStore/Backups/BackupFiles.h"
#include "WrenStore/Backups/BackupInfo.h"

#include <QList>
#include <QString>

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

/// Whether `folder` lists an automatic backup made on the calendar day (midnight to midnight) of `day`.
bool hasAutomaticBackup(const QString& folder, Instant day, const Calendar& calendar);

/// Removes the automatic backups of `folder` that BackupRetention gives up and returns how many went. Never
/// fails: a backup that can't be removed stays, is not counted and is tried again next time.
int prune(const QString& folder, Instant now, const Calendar& calendar,
          const BackupFiles& files = BackupFiles::local());

/// Copies the backup into `targetFolder` (created with its parents) under its own name, replacing an item of
/// that name only once the new copy is complete. Copying a backup onto itself does nothing; a target inside
/// the backup is refused. Throws FileError.
void copy(const BackupEntry& entry, const QString& targetFolder, const BackupFiles& files = BackupFiles::local());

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

} // namespace wren::Backups
