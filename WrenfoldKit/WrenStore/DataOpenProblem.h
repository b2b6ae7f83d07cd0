#pragma once

#include <QString>

#include <exception>

/// The words of the data-problem screen: the commonest causes of a failed open in plain words, before the
/// error's own line, which stays as the detail ("SQLite error 14: unable to open database file - while
/// executing `PRAGMA journal_mode = WAL`").
namespace wren::DataOpenProblem {

/// What the data folder's file system says at the moment of the failure.
struct FolderFacts
{
    bool writable = true;  ///< the folder can be written into
    bool diskFull = false; ///< no block is left for this user

    /// Looks at `folder` (or, when it is missing, its nearest existing parent).
    static FolderFacts of(const QString& folder);
};

enum class Cause {
    folderNotWritable,
    diskFull,
    other,
};

/// A full disk when the error or the facts say so; an unwritable folder when the folder can't be written; else
/// another cause.
Cause causeOf(const std::exception& error, const FolderFacts& facts);

/// The screen's text: the cause's sentence (none for another cause), a blank line, then the error's message.
QString message(const std::exception& error, const QString& folder, const FolderFacts& facts);

} // namespace wren::DataOpenProblem
