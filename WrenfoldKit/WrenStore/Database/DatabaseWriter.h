#pragma once

#include "WrenStore/Database/Database.h"

#include <functional>
#include <optional>
#include <type_traits>

namespace wren {

/// Access to one database, shared by the pool (the live file) and the queue (copies, in-memory stores).
///
/// - `write(fn)`: `fn(Database&)` runs on the one writing connection between BEGIN IMMEDIATE and COMMIT; a throw
///   rolls back and reaches the caller. Writes never overlap and do not nest.
/// - `read(fn)`: `fn(Database&)` runs on a read-only connection inside one transaction, so it sees one committed
///   state throughout.
/// - `writeWithoutTransaction(fn)`: the writing connection with no transaction around it, for statements that
///   refuse to run inside one (journal mode, foreign-key enforcement).
/// - `backup(destination)`: every page of this database into `destination` in one step.
///
/// The writing connection reports the tables each committed write changed to its commit listener
/// (`Database::setCommitListener`); a backup into it reports every table.
class DatabaseWriter
{
public:
    virtual ~DatabaseWriter() = default;

    template<class F>
    std::invoke_result_t<F&, Database&> write(F&& fn)
    {
        return run(&DatabaseWriter::withWriter, [&fn](Database& database) {
            return database.inTransaction(Database::TransactionKind::immediate, fn);
        });
    }

    template<class F>
    std::invoke_result_t<F&, Database&> read(F&& fn)
    {
        return run(&DatabaseWriter::withReader, [&fn](Database& database) {
            return database.inTransaction(Database::TransactionKind::deferred, fn);
        });
    }

    template<class F>
    std::invoke_result_t<F&, Database&> writeWithoutTransaction(F&& fn)
    {
        return run(&DatabaseWriter::withWriter, [&fn](Database& database) {
            // Statements run here commit one by one; their changes are reported however `fn` ends.
            struct Publish
            {
                Database& database;
                ~Publish() { database.publishCommittedChanges(); }
            } publish{database};
            return fn(database);
        });
    }

    /// Copies this database into `destination`, replacing its content: read from one committed state here,
    /// written through the destination's writer. With `pagesPerStep` > 0 it goes in slices, `onStep` after each
    /// (see Database::backup); the snapshot stays the same throughout, whatever is committed meanwhile.
    void backup(DatabaseWriter& destination, int pagesPerStep = -1, const Database::BackupStep& onStep = {});

protected:
    using Access = std::function<void(Database&)>;

    /// Runs `access` with exclusive use of the writing connection, outside any transaction.
    virtual void withWriter(const Access& access) = 0;
    /// Runs `access` on a connection that refuses writes, outside any transaction.
    virtual void withReader(const Access& access) = 0;

private:
    template<class F>
    std::invoke_result_t<F&, Database&> run(void (DatabaseWriter::*with)(const Access&), F&& fn)
    {
        using Result = std::invoke_result_t<F&, Database&>;
        if constexpr (std::is_void_v<Result>) {
            (this->*with)([&fn](Database& database) { fn(database); });
        } else {
            std::optional<Result> result;
            (this->*with)([&fn, &result](Database& database) { result.emplace(fn(database)); });
            return std::move(*result);
        }
    }
};

} // namespace wren
