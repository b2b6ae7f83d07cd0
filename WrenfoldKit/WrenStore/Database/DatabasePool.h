#pragma once

#include "WrenStore/Database/DatabaseWriter.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace wren {

/// The live database file in WAL mode: one writing connection behind a mutex, and up to `maximumReaderCount`
/// read-only connections opened on demand, each reading one committed state while a write goes on.
class DatabasePool final : public DatabaseWriter
{
public:
    static constexpr int maximumReaderCount = 4;
    /// How much of the file each connection maps into memory instead of copying pages into a cache of its own.
    /// Through SQLite's 2 MiB cache every page read is a system call, and a table that outgrows the cache is read
    /// from the file again on each visit; mapped, every visit is a memory access to the system's file cache, and
    /// the launch's first reads take about a third less time. The writer maps it too: the launch's purge scans
    /// the whole item table (about 20 ms of --large's 900 pages through the cache, against 5 mapped). 256 MiB holds about 25 times the --large sample
    /// data; the rest of a larger file is read as before.
    static constexpr qint64 mapBytes = 256 * 1024 * 1024;

    /// Opens (creating when missing) the file and switches it to the WAL journal.
    explicit DatabasePool(const QString& path);
    ~DatabasePool() override;

    const QString& path() const { return m_path; }

    /// From now on every write first calls `check` on its own thread, before it takes the writing connection:
    /// `check` returns once writes may go on, or throws, and the write then throws that, writing nothing. Set
    /// before the pool is shared between threads.
    void setWriteCheck(std::function<void()> check) { m_writeCheck = std::move(check); }
    /// Closing then leaves the file and its "-wal" as they lie: no checkpoint copies the "-wal" into the file. An
    /// empty "-wal" goes at the close as always. Any thread, also from inside an access.
    void keepFileAsItLies() { m_keepFileAsItLies = true; }
    /// The close calls `check` on the writing connection before it would copy a non-empty "-wal" into the file,
    /// and keeps both as they lie unless `check` answers true (an exception counts as false). Set before the pool
    /// is shared between threads.
    void setCloseCheck(std::function<bool(Database&)> check) { m_closeCheck = std::move(check); }
    /// From now on `onDamage` is called, on the accessing thread after its access has let go of its connection,
    /// each time a read or a write ends with SQLite saying the file is damaged (SQLITE_CORRUPT, SQLITE_NOTADB);
    /// the error still reaches the caller. Set before the pool is shared between threads.
    void setOnDamage(std::function<void()> onDamage) { m_onDamage = std::move(onDamage); }

protected:
    void withWriter(const Access& access) override;
    void withReader(const Access& access) override;

private:
    std::unique_ptr<Database> takeReader();
    void returnReader(std::unique_ptr<Database> reader);

    bool closeCheckPasses() noexcept;
    /// Calls `m_onDamage` when `access` throws SQLite's word for a damaged file, then passes the error on.
    void noticeDamage(const std::function<void()>& access) const;

    QString m_path;
    std::function<void()> m_writeCheck;
    std::function<void()> m_onDamage;
    std::function<bool(Database&)> m_closeCheck;
    std::atomic<bool> m_keepFileAsItLies{false};
    std::unique_ptr<Database> m_writer;
    std::mutex m_writerMutex;
    std::atomic<std::thread::id> m_writerOwner;

    std::mutex m_readersMutex;
    std::condition_variable m_readerReturned;
    std::vector<std::unique_ptr<Database>> m_idleReaders;
    int m_readerCount = 0; // opened ones, idle or lent
};

} // namespace wren
