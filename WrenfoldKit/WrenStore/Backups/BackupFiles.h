#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace wren {

/// The file operations that making, copying and restoring backups go through, on the local file system. Each
/// is virtual so a test can make one of them fail the way a full or read-only disk would.
class BackupFiles
{
public:
    virtual ~BackupFiles() = default;

    /// The one instance the app uses.
    static const BackupFiles& local();

    /// Creates the folder with any missing parents; an existing folder is fine. Throws FileError.
    virtual void createFolder(const QString& path) const;
    /// After each chunk of a copy: the bytes of this file written so far. May throw to stop the copy.
    using Wrote = std::function<void(qint64 written)>;

    /// Copies one regular file's bytes to `destination`, replacing it. Throws FileError: `readFile` naming
    /// `source` when that can't be read (or is a FIFO, socket or device), `writeFile` naming `destination` when
    /// the copy can't be written (a partial copy is removed).
    virtual void copyFile(const QString& source, const QString& destination, const Wrote& wrote = {}) const;
    /// Writes `bytes` to `path` atomically: a temporary file moved into place. Throws FileError.
    virtual void writeFile(const QString& path, const QByteArray& bytes) const;
    /// Renames an item within one folder's file system; `to` must not exist. Throws FileError.
    virtual void rename(const QString& from, const QString& to) const;
    /// Removes a file, or a folder with everything in it. False when something is left.
    virtual bool remove(const QString& path) const noexcept;
};

} // namespace wren
