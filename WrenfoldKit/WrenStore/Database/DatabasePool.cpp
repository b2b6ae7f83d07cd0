#include "WrenStore/Database/DatabasePool.h"

#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/ExclusiveAccess.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace wren {

namespace {

void mapDatabaseFile(Database& database)
{
    // Answers with the size in force: 0 where SQLite was built without memory-mapped reads, which then read as
    // before.
    database.fetchOne(QStringLiteral("PRAGMA mmap_size = %1").arg(DatabasePool::mapBytes),
                      [](const Row& row) { return row.value<qint64>(0); });
}

} // namespace

DatabasePool::DatabasePool(const QString& path) : m_path(path), m_writer(std::make_unique<Database>(path))
{
    m_writer->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    mapDatabaseFile(*m_writer);
    const QString journalMode = QStringLiteral("PRAGMA journal_mode = WAL");
    const auto mode = m_writer->fetchOne(journalMode, [](const Row& row) { return row.value<QString>(0); });
    // SQLite answers with the mode in force, which stays the old one when the switch is impossible.
    if (mode.value_or(QString()).compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw DatabaseError(SQLITE_ERROR, QStringLiteral("The database can't use the WAL journal"), journalMode);
}

DatabasePool::~DatabasePool()
{
    // Readers first: the writer, closing last, checkpoints the WAL into the file, unless the file is to stay as
    // it lies. Decided here, where nothing else uses the connection any more.
    m_idleReaders.clear();
    // An empty "-wal" has nothing to copy, and goes with the "-shm" as at any close.
    if (QFileInfo(m_path + QStringLiteral("-wal")).size() > 0 && (m_keepFileAsItLies || !closeCheckPasses()))
        m_writer->keepFileOnClose();
    m_writer.reset();
}

bool DatabasePool::closeCheckPasses() noexcept
{
    if (!m_closeCheck)
        return true;
    try {
        return m_closeCheck(*m_writer);
    } catch (...) {
        return false;
    }
}

void DatabasePool::noticeDamage(const std::function<void()>& access) const
{
    try {
        access();
    } catch (const DatabaseError& error) {
        if (error.isDamage() && m_onDamage)
            m_onDamage();
        throw;
    }
}

void DatabasePool::withWriter(const Access& access)
{
    if (m_writeCheck)
        m_writeCheck();
    noticeDamage([&] {
        ExclusiveAccess exclusive(m_writerMutex, m_writerOwner);
        access(*m_writer);
    });
}

void DatabasePool::withReader(const Access& access)
{
    noticeDamage([&] {
        std::unique_ptr<Database> reader = takeReader();
        struct Return
        {
            DatabasePool& pool;
            std::unique_ptr<Database>& reader;
            ~Return() { pool.returnReader(std::move(reader)); }
        } giveBack{*this, reader};
        access(*reader);
    });
}

std::unique_ptr<Database> DatabasePool::takeReader()
{
    {
        std::unique_lock lock(m_readersMutex);
        m_readerReturned.wait(lock, [this] { return !m_idleReaders.empty() || m_readerCount < maximumReaderCount; });
        if (!m_idleReaders.empty()) {
            std::unique_ptr<Database> reader = std::move(m_idleReaders.back());
            m_idleReaders.pop_back();
            return reader;
        }
        ++m_readerCount;
    }
    // Opened outside the lock: another thread may take or return an idle reader meanwhile.
    try {
        auto reader = std::make_unique<Database>(m_path);
        reader->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        reader->execute(QStringLiteral("PRAGMA query_only = ON"));
        mapDatabaseFile(*reader);
        return reader;
    } catch (...) {
        {
            std::lock_guard lock(m_readersMutex);
            --m_readerCount;
        }
        m_readerReturned.notify_one();
        throw;
    }
}

void DatabasePool::returnReader(std::unique_ptr<Database> reader)
{
    {
        std::lock_guard lock(m_readersMutex);
        m_idleReaders.push_back(std::move(reader));
    }
    m_readerReturned.notify_one();
}

} // namespace wren
