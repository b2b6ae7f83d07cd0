/*
 * Works out where helpers and data lie by joining relative paths, fixed at build time, to the
 * executable's folder.
 */
#include "Platform/InstallLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Set by the build from the install's folders: the private folder and the data folder relative to bin/.
#ifndef WREN_HELPERS_FROM_BIN
#define WREN_HELPERS_FROM_BIN "../libexec/wrenfold"
#endif
#ifndef WREN_DATA_FROM_BIN
#define WREN_DATA_FROM_BIN "../share"
#endif

namespace wren::InstallLayout {

QStringList helperFolders(const QString& executableFolder)
{
    const QDir dir(executableFolder);
    // From "/usr/bin" the default gives "/usr/bin" and "/usr/libexec/wrenfold"; `cleanPath`
    // resolves the ".." as text, so neither folder has to exist.
    return {QDir::cleanPath(executableFolder), QDir::cleanPath(dir.filePath(QStringLiteral(WREN_HELPERS_FROM_BIN)))};
}

QString helperPath(const QString& executableFolder, const QString& name)
{
    const QStringList folders = helperFolders(executableFolder);
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        // A folder that happens to bear the helper's name is passed over.
        if (QFileInfo(path).isFile())
            return path;
    }
    // `front()` relies on `helperFolders` returning at least one folder.
    return QDir(folders.front()).filePath(name);
}

QString dataFolder(const QString& executableFolder)
{
    return QDir::cleanPath(QDir(executableFolder).filePath(QStringLiteral(WREN_DATA_FROM_BIN)));
}

QString executableFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace wren::InstallLayout
