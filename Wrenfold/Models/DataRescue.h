#pragma once

#include "Models/AppEnvironment.h"
#include "Platform/AppPaths.h"
#include "WrenStore/Backups/BackupEntry.h"

#include <optional>

namespace wren {

class BackupFiles;
class Relauncher;

/// The way back when the data file is damaged and nothing else opened: the newest daily or manual backup, put
/// in the damaged file's place (which is kept as a "before restore" backup), then a restart. Main thread only.
class DataRescue final
{
public:
    /// Everything given outlives the rescue.
    DataRescue(AppPaths paths, Relauncher& relauncher, AppEnvironment environment,
               const BackupFiles* files = nullptr);

    const AppEnvironment& environment() const { return m_environment; }
    /// The newest daily or manual backup in the backups folder, looked up afresh.
    std::optional<BackupEntry> newestBackup() const;
    /// Restores `entry` over the damaged file, applies the backup's settings and restarts; the problem's words
    /// when the restore fails (nothing is changed then).
    std::optional<QString> restore(const BackupEntry& entry);

private:
    AppPaths m_paths;
    Relauncher& m_relauncher;
    AppEnvironment m_environment;
    const BackupFiles* m_files;
};

} // namespace wren
