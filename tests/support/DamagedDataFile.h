#pragma once

#include <QString>

namespace wren::test {

/// Overwrites three pages in the middle of the SQLite file at `path`, as a bad sector or a stray write leaves
/// them: the header and the schema still read, only a walk over the pages finds the damage. Fails the calling
/// test when the file can't be written or is too small to have a middle.
void overwriteMiddlePages(const QString& path);

/// Overwrites the page of every frame in the "-wal" beside the SQLite file at `path`, leaving the frame headers:
/// what a stray write does to a "-wal" whose frames the open connections have already indexed. Fails the calling
/// test when the "-wal" can't be written or holds no frame.
void overwriteWalFrames(const QString& path);

} // namespace wren::test
