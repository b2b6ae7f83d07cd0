#pragma once

#include "Models/AppEnvironment.h"
#include "Platform/AppPaths.h"
#include "WrenStore/Backups/BackupEntry.h"

#include <QFuture>
#include <QList>
#include <QThreadPool>

#include <optional>

namespace wren {

class BackupFiles;
class Relauncher;

/// The way back when the data file is damaged: a backup that passes the walk over its pages, the newest daily or
/// manual one unless the student picks another, put in the damaged file's place (which is kept as a "before
/// restore" backup), then a restart. A backup known to be damaged is never offered. Main thread only.
class DataRescue final
{
public:
    /// Everything given outlives the rescue.
    DataRescue(AppPaths paths, Relauncher& relauncher, AppEnvironment environment,
               const BackupFiles* files = nullptr);
    /// Waits for a look-up under way.
    ~DataRescue();

    const AppEnvironment& environment() const { return m_environment; }
    /// The backups of the backups folder, newest first (those dated after now last), without those whose
    /// database fails the walk over its pages (Backups::passesPageCheck). Reads every backup whole: off the main thread. Any thread.
    QList<BackupEntry> soundBackups() const;
    /// `soundBackups()` on a thread of the rescue's own; the list is the future's one result.
    QFuture<QList<BackupEntry>> findSoundBackups();
    /// The backup offered first: the newest daily or manual one of `sound` (newest first) made up to `now`.
    static std::optional<BackupEntry> offered(const QList<BackupEntry>& sound, Instant now);
    /// Whether the backups folder lists any backup at all, damaged or not.
    bool hasAnyBackup() const;
    /// Restores `entry` over the damaged file, applies the backup's settings and restarts; the problem's words
    /// when the restore fails (nothing is changed then).
    std::optional<QString> restore(const BackupEntry& entry);

private:
    AppPaths m_paths;
    Relauncher& m_relauncher;
    AppEnvironment m_environment;
    const BackupFiles* m_files;
    QThreadPool m_lookUp; // last: it finishes before anything it reads goes
};

} // namespace wren
