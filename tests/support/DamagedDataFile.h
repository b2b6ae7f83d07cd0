#pragma once

#include <QString>

namespace wren::test {

/// Overwrites three pages in the middle of the SQLite file at `path`, as a bad sector or a stray write leaves
/// them: the header and the schema still read, only a walk over the pages finds the damage. Fails the calling
/// test when the file can't be written or is too small to have a middle.
void overwriteMiddlePages(const QString& path);

} // namespace wren::test
