#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

/// File writes that report what the system said: every failure is a FileError naming the path the caller asked
/// for, with the system's reason ("The disk is full" for ENOSPC and EDQUOT; Qt's file classes turn some of
/// those into "Unknown error").
namespace wren::SafeFile {

/// Called after each chunk with the bytes written so far; may throw to stop (the partial file is removed).
using Wrote = std::function<void(qint64 written)>;

/// Whether a write waits for the data to reach the disk: backups do (a copy on a USB stick must be there when
/// it is said to be done); an export, which is never the only copy, does not, as Qt's own save file does not.
enum class Sync { toDisk, none };

/// Replaces `path` with `bytes` in one step: written under a hidden temporary name beside it, then renamed, so a
/// reader sees the old file or the new one. Nothing is left behind on failure.
void write(const QString& path, const QByteArray& bytes, const Wrote& wrote = {}, Sync sync = Sync::toDisk);

/// Copies the regular file `source` (never opened when it is a FIFO, socket or device) to `destination`,
/// replacing it. Throws FileError: `readFile` naming `source`, `writeFile` naming `destination` (the partial
/// copy is removed). The copy reaches the disk before it counts as done.
void copy(const QString& source, const QString& destination, const Wrote& wrote = {});

} // namespace wren::SafeFile
