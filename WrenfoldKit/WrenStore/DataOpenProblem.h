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
    damaged,
    folderNotWritable,
    diskFull,
    other,
};

/// A damaged file when the store or SQLite says so; a full disk when the error or the facts say so; an unwritable
/// folder when the folder can't be written; else another cause.
Cause causeOf(const std::exception& error, const FolderFacts& facts);

/// The screen's text: the cause's sentence (none for another cause), a blank line, then the error's message. A
/// damaged file gets the store's sentence alone: SQLite's line about it names only a statement.
QString message(const std::exception& error, const QString& folder, const FolderFacts& facts);

/// The screen's text for a file found damaged while open, after writes had gone into it: those stay in it, and
/// nothing has been written since.
QString damagedAfterWrites();

} // namespace wren::DataOpenProblem
