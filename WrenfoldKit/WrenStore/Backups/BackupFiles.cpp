#include "WrenStore/Backups/BackupFiles.h"

#include "WrenCore/FileError.h"
#include "WrenStore/DataWork/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace wren {

namespace {

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

const BackupFiles& BackupFiles::local()
{
    static const BackupFiles files;
    return files;
}

void BackupFiles::createFolder(const QString& path) const
{
    std::error_code error;
    std::filesystem::create_directories(nativePath(path), error);
    if (error)
        throw FileError(FileError::Operation::createFolder, path, error);
    if (!QFileInfo(path).isDir())
        throw FileError(FileError::Operation::createFolder, path, std::make_error_code(std::errc::not_a_directory));
}

void BackupFiles::copyFile(const QString& source, const QString& destination, const Wrote& wrote) const
{
    SafeFile::copy(source, destination, wrote);
}

void BackupFiles::writeFile(const QString& path, const QByteArray& bytes) const
{
    // "settings.plist" and "info.json" beside a database copy SQLite has synced: one lost to a crash leaves a
    // folder that doesn't list as a backup, never a wrong one, so they don't wait for the disk.
    SafeFile::write(path, bytes, {}, SafeFile::Sync::none);
}

void BackupFiles::rename(const QString& from, const QString& to) const
{
    // std::rename keeps a folder's contents as they are and never copies across file systems.
    if (QFileInfo::exists(to))
        throw FileError(FileError::Operation::writeFile, to, std::make_error_code(std::errc::file_exists));
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    if (error)
        throw FileError(FileError::Operation::writeFile, to, error);
}

bool BackupFiles::remove(const QString& path) const noexcept
{
    try {
        std::error_code error;
        std::filesystem::remove_all(nativePath(path), error);
        return !error && !std::filesystem::exists(std::filesystem::symlink_status(nativePath(path)));
    } catch (...) {
        return false;
    }
}

} // namespace wren
