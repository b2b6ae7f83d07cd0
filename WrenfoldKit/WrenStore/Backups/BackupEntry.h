#pragma once

#include "WrenStore/Backups/BackupInfo.h"

#include <QString>

#include <optional>

namespace wren {

/// One listed backup: a backup folder, or a loose "Before update ….sqlite" copy. Its identity is `path`.
struct BackupEntry
{
    QString path;
    BackupInfo info;

    bool operator==(const BackupEntry&) const = default;

    /// The database copy: `path` itself for a loose ".sqlite" file, else "Wrenfold.sqlite" inside the folder.
    QString databasePath() const;
    /// "settings.plist" inside the folder when that file exists now.
    std::optional<QString> settingsPath() const;
};

} // namespace wren
