#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Reading files that the app does not control (settings, calendars, backups a student copied in) without ever
/// blocking: only a regular file is opened, after following symbolic links. A FIFO, socket, device or folder in
/// its place is reported, never opened for reading, so a pipe with no writer cannot stall a start.
namespace wren::RegularFile {

enum class Failure {
    missing,    ///< nothing at the path (a dangling symbolic link included)
    notRegular, ///< a folder, FIFO, socket or device
    tooLarge,   ///< more bytes than the caller allows
    unreadable, ///< the system refused to open or read it
};

struct Read
{
    QByteArray bytes;
    std::optional<Failure> failure;
    QString reason; ///< the system's text for `unreadable`; empty otherwise
};

/// Whether `path` is a regular file now: checked on the path, then again on a descriptor opened without blocking,
/// so a file swapped for a FIFO between the two cannot block. Nothing when it is.
std::optional<Failure> check(const QString& path);

/// The whole file, at most `maxSize` bytes.
Read read(const QString& path, qint64 maxSize);

/// Words for logs and settings problems: "it is missing", "it is not a regular file" …
QString describe(Failure failure);

} // namespace wren::RegularFile
