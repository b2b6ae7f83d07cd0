#include "WrenStore/Backups/BackupFiles.h"

#include "WrenCore/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

void BackupFiles::copyFile(const QString& source, const QString& destination) const
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        throw FileError(FileError::Operation::readFile, source, in.errorString());
    QFile out(destination);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileError(FileError::Operation::writeFile, destination, out.errorString());

    auto failWrite = [&out, &destination](const QString& reason) {
        out.close();
        QFile::remove(destination);
        throw FileError(FileError::Operation::writeFile, destination, reason);
    };
    constexpr qint64 chunkSize = 1 << 20;
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    while (true) {
        const qint64 read = in.read(chunk.data(), chunkSize);
        if (read < 0) {
            out.close();
            QFile::remove(destination);
            throw FileError(FileError::Operation::readFile, source, in.errorString());
        }
        if (read == 0)
            break;
        if (out.write(chunk.constData(), read) != read)
            failWrite(out.errorString());
    }
    if (!out.flush())
        failWrite(out.errorString());
    out.close();
    if (out.error() != QFileDevice::NoError)
        failWrite(out.errorString());
}

void BackupFiles::writeFile(const QString& path, const QByteArray& bytes) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(FileError::Operation::writeFile, path, file.errorString());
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
