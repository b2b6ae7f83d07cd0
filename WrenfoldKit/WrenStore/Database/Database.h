#pragma once

#include "WrenStore/Database/DatabaseRegion.h"
#include "WrenStore/Database/Statement.h"

#include <QHashFunctions>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace wren {

/// One SQLite connection. A queue or a pool owns it and lends it to one read or write function at a time; it is
/// never used by two threads at once. Statements prepared on it must be gone before it is destroyed.
class Database
{
public:
    enum class OpenMode {
        readWriteCreate, ///< creates a missing file
        readOnly,        ///< never writes to the file, and never checkpoints a WAL into it when it closes
        /// Reads the main file as it lies on disk, taking no lock and creating, reading or changing nothing beside
        /// it ("-wal", "-shm", "-journal"): for a look at a file that may yet be refused. Commits still waiting in
        /// a "-wal" file are not seen.
        immutable,
    };
    enum class TransactionKind { deferred, immediate };

    /// Opens the file at `path`, or a private in-memory database for ":memory:". Every connection waits up to
    /// `busyTimeoutMs` for a lock held by another connection.
    explicit Database(const QString& path, OpenMode mode = OpenMode::readWriteCreate);
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static constexpr int busyTimeoutMs = 5000;
    static const QString inMemoryPath;

    const QString& path() const { return m_path; }
    /// For the layer's own code (hooks, backup); never hand it outside WrenStore.
    sqlite3* handle() const { return m_handle; }

    /// Runs one statement to completion, with `args` bound to its parameters in order.
    template<class... Args>
    void execute(const QString& sql, const Args&... args)
    {
        Statement statement(*this, sql);
        statement.bindAll(args...);
        statement.execute();
    }

    /// The first row of `sql` through `map`, or nothing when it yields no row.
    template<class F, class... Args>
    auto fetchOne(const QString& sql, F&& map, const Args&... args)
    {
        Statement statement(*this, sql);
        statement.bindAll(args...);
        return statement.fetchOne(std::forward<F>(map));
    }

    /// Every row of `sql` through `map`.
    template<class F, class... Args>
    auto fetchAll(const QString& sql, F&& map, const Args&... args)
    {
        Statement statement(*this, sql);
        statement.bindAll(args...);
        return statement.fetchAll(std::forward<F>(map));
    }

    /// Runs `fn(statement)` with the statement for `sql` prepared once per connection and kept, so `sql` must be
    /// one of a fixed set of texts (code constants). The statement comes reset and is reset afterwards; a use of
    /// the same SQL nested inside `fn` gets a statement of its own.
    template<class F>
    decltype(auto) withCachedStatement(const QString& sql, F&& fn)
    {
        CachedStatement* cached = leaseStatement(sql);
        if (!cached) {
            Statement statement(*this, sql);
            return fn(statement);
        }
        struct Lease
        {
            CachedStatement* cached;
            ~Lease() { releaseStatement(cached); }
        } lease{cached};
        return fn(*cached->statement);
    }

    /// Runs `fn(*this)` between BEGIN and COMMIT; rolls back and rethrows when anything throws, COMMIT included.
    template<class F>
    std::invoke_result_t<F&, Database&> inTransaction(TransactionKind kind, F&& fn)
    {
        // Outside the try: a BEGIN that fails (say, inside another transaction) must not roll back the outer one.
        begin(kind);
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<F&, Database&>>) {
                fn(*this);
                commit();
                publishCommittedChanges();
            } else {
                auto result = fn(*this);
                commit();
                publishCommittedChanges();
                return result;
            }
        } catch (...) {
            rollbackQuietly();
            throw;
        }
    }

    // Change observation --------------------------------------------------------------------------------------

    /// Receives the tables that committed transactions of this connection changed (rows changed by foreign-key
    /// actions included, and every row of an unfiltered DELETE), and "everything" after `backup` replaced the
    /// content. Called on the writing thread right after the commit, before the write returns; it must not use
    /// this connection. Rolled-back changes are never reported.
    using CommitListener = std::function<void(const DatabaseRegion& changed)>;
    void setCommitListener(CommitListener listener) { m_commitListener = std::move(listener); }
    /// Reports changes committed outside `inTransaction` (statements run in autocommit mode). For the layer's own
    /// code; `inTransaction` reports its own.
    void publishCommittedChanges() noexcept;

    /// While a region is set, every statement run on this connection adds the tables it reads to it (learnt when
    /// the statement was prepared). Pass nullptr to stop.
    void setReadRegion(DatabaseRegion* region) { m_readRegion = region; }
    /// Thrown, before the statement runs, by a statement that reads a table of the held region. Deliberately no
    /// std::exception: nothing but the code that set the region should catch it.
    struct HeldTableRead
    {
    };
    /// While a region is set (together with a read region), a statement that reads one of its tables throws
    /// HeldTableRead instead of running. Pass nullptr to stop.
    void setHeldRegion(const DatabaseRegion* region) { m_heldRegion = region; }

    bool isInsideTransaction() const;
    /// Once `flag` is set (by any thread), a statement running on this connection stops with SQLITE_INTERRUPT
    /// within a thousand steps of SQLite's machine. Null stops looking; `flag` outlives the connection's use.
    void stopWhen(const std::atomic<bool>* flag) noexcept;
    /// Makes the statement running now stop with SQLITE_INTERRUPT, also inside one long step (a walk over the
    /// pages); one that starts after it ends runs. The one call that is safe from another thread, while the
    /// connection is open.
    void interrupt() noexcept;
    /// Closing leaves the file and its "-wal" as they lie: no checkpoint copies the "-wal" into the file.
    void keepFileOnClose() noexcept;
    qint64 lastInsertedRowID() const;
    /// Rows changed by the last INSERT, UPDATE or DELETE.
    qint64 changedRowCount() const;

    /// After each slice of a backup: the pages copied so far and the source's page count.
    using BackupStep = std::function<void(qint64 copied, qint64 pageCount)>;
    /// Copies every page of `source` into `destination`, replacing its content; the destination's commit listener
    /// hears that every table changed. With `pagesPerStep` > 0 the copy goes in slices of that many pages with
    /// `onStep` after each; a throw from `onStep` abandons the copy (the destination keeps what it held) and
    /// reaches the caller. The caller keeps a read open on `source` across the slices, or a commit between two
    /// of them starts the copy over.
    static void backup(Database& source, Database& destination, int pagesPerStep = -1,
                       const BackupStep& onStep = {});

private:
    friend class Statement;

    struct CachedStatement
    {
        std::unique_ptr<Statement> statement;
        bool leased = false;
    };
    struct TextHash
    {
        size_t operator()(const QString& text) const noexcept { return qHash(text); }
    };

    void begin(TransactionKind kind);
    void commit();
    void rollbackQuietly() noexcept;
    void publish(const DatabaseRegion& changed) noexcept;
    /// Nothing when the statement for `sql` is already in use.
    CachedStatement* leaseStatement(const QString& sql);
    static void releaseStatement(CachedStatement* cached) noexcept;

    // Around each prepare, so that a statement knows the tables it reads: the authorizer reports them only then.
    void beginPrepare();
    std::vector<std::string> takePreparedTables() { return std::move(m_preparedTables); }

    static int authorize(void* database, int action, const char* first, const char* second, const char* schema,
                         const char* trigger);
    static void noteUpdate(void* database, int operation, const char* schema, const char* table, long long rowID);
    static int noteCommit(void* database);
    static void noteRollback(void* database);

    QString m_path;
    sqlite3* m_handle = nullptr;

    CommitListener m_commitListener;
    std::vector<std::string> m_pendingChanges;   // tables changed by the open transaction
    std::vector<std::string> m_committedChanges; // committed and not yet published
    DatabaseRegion* m_readRegion = nullptr;
    const DatabaseRegion* m_heldRegion = nullptr;
    std::vector<std::string> m_preparedTables;
    bool m_preparingDrop = false;
    std::unordered_map<QString, CachedStatement, TextHash> m_statements;
};

} // namespace wren
