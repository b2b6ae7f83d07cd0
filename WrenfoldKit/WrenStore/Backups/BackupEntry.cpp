/*
 * Works out where a backup's parts lie from `path`, without opening them.
 */
#include "WrenStore/Backups/BackupEntry.h"

#include <QDir>
#include <QFileInfo>

namespace wren {

QString BackupEntry::databasePath() const
{
    // The name alone decides, by its last suffix and case-sensitively; the disk isn't asked.
    if (QFileInfo(path).suffix() == QLatin1String("sqlite"))
        return path;
    return QDir(path).filePath(QStringLiteral("Wrenfold.sqlite"));
}

std::optional<QString> BackupEntry::settingsPath() const
{
    const QString settings = QDir(path).filePath(QStringLiteral("settings.plist"));
    // For a loose ".sqlite" copy this looks below a file, finds nothing and gives no settings.
    if (!QFileInfo(settings).isFile())
        return std::nullopt;
    return settings;
}

} // namespace wren
