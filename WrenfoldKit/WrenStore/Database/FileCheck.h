#pragma once

#include <QString>

/// Looks at the bytes of a live SQLite file and its "-wal" that SQLite itself trusts once it has read them.
namespace wren::FileCheck {

/// Whether every frame the live "-wal" index of the file at `databasePath` knows reads as it was written: the
/// header and each frame carry the salts and the running checksum SQLite gave them. SQLite checks these only
/// when it rebuilds the index, so a frame overwritten while the file is open would otherwise be copied into the
/// file by the next checkpoint. Reads "-wal" once, up to the last indexed frame. An empty or missing "-wal" is
/// sound; a "-wal" whose index can't be read is not.
bool walFramesAreSound(const QString& databasePath);

/// Whether the 100-byte header of the file at `databasePath` still reads as that of a WAL-mode SQLite file with
/// pages of `pageSize` bytes. An open connection reads it once, so overwriting it goes unseen by a walk.
bool headerIsSound(const QString& databasePath, qint64 pageSize);

} // namespace wren::FileCheck
