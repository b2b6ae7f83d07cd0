/*
 * Turns a failed open of the data file into text for the user. The folder is probed first, then
 * the exception's dynamic type and codes are weighed against those facts to pick one cause, and
 * the cause selects the sentence put before the error's own message. Picking the cause touches no
 * disk: it relies on the facts it is handed, so they should be taken close to the failure.
 */
#include "WrenStore/DataOpenProblem.h"

#include "WrenCore/FileError.h"
#include "WrenCore/UserError.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace wren::DataOpenProblem {

FolderFacts FolderFacts::of(const QString& folder)
{
    QString existing = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Climbs while the path is missing or is not a folder: for "/data/a/b" with only "/data"
    // present, "/data" is probed. The root is its own parent, which ends the loop.
    while (!QFileInfo(existing).isDir()) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            break;
        existing = parent;
    }
    const QByteArray path = QFile::encodeName(existing);
    FolderFacts facts;
    // Creating a file in a folder takes search permission as well as write permission.
    facts.writable = ::access(path.constData(), W_OK | X_OK) == 0;
    struct statvfs status {};
    // If the call fails, `diskFull` stays false, so a full disk is not blamed without evidence.
    if (::statvfs(path.constData(), &status) == 0)
        facts.diskFull = status.f_bavail == 0;
    return facts;
}

Cause causeOf(const std::exception& error, const FolderFacts& facts)
{
    if (const auto* store = dynamic_cast<const StoreError*>(&error); store && store->kind() == StoreError::Kind::damaged)
        return Cause::damaged;
    bool full = facts.diskFull;
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error)) {
        if (database->resultCode() == SQLITE_CORRUPT || database->resultCode() == SQLITE_NOTADB)
            return Cause::damaged;
        full = full || database->resultCode() == SQLITE_FULL;
    }
    if (const auto* file = dynamic_cast<const FileError*>(&error))
        full = full || file->reason() == FileError::reasonFor(ENOSPC);
    // Tested before writability: a full disk in an unwritable folder is reported as full.
    if (full)
        return Cause::diskFull;
    if (!facts.writable)
        return Cause::folderNotWritable;
    return Cause::other;
}

QString message(const std::exception& error, const QString& folder, const FolderFacts& facts)
{
    const auto* userError = dynamic_cast<const UserError*>(&error);
    const QString detail = userError ? userError->message() : QString::fromUtf8(error.what());
    switch (causeOf(error, facts)) {
    case Cause::damaged:
        return StoreError(StoreError::Kind::damaged).message();
    case Cause::folderNotWritable:
        return QStringLiteral("Wrenfold can't write to its data folder (%1). Check that you own it and that the "
                              "disk isn't read-only.")
                   .arg(QDir::toNativeSeparators(folder)) +
               QStringLiteral("\n\n") + detail;
    case Cause::diskFull:
        return QStringLiteral("The disk holding Wrenfold's data is full. Free some space, then open Wrenfold "
                              "again.\n\n") +
               detail;
    case Cause::other:
        break;
    }
    return detail;
}

QString damagedAfterWrites()
{
    return QStringLiteral("Your Wrenfold data file is damaged, so Wrenfold stopped using it. What you saved before "
                          "then is still in it; nothing has been written to it since.");
}

} // namespace wren::DataOpenProblem
