#include "WrenStore/Database/Database.h"

#include "WrenStore/Database/DatabaseError.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace wren {

const QString Database::inMemoryPath = QStringLiteral(":memory:");

namespace {

void noteTable(std::vector<std::string>& tables, const char* table)
{
    // A handful of tables at most, and most calls repeat the last one.
    if (!tables.empty() && tables.back() == table)
        return;
    if (std::find(tables.begin(), tables.end(), table) == tables.end())
        tables.emplace_back(table);
}

QByteArray fileName(const QString& path)
{
    // SQLite here is built to read "file:" names as URIs, whose query can change how the file is opened. A path
    // is only ever a path.
    if (path.startsWith(QLatin1String("file:")))
        return QFile::encodeName(QStringLiteral("./") + path);
    return QFile::encodeName(path);
}

/// The file as a URI with "immutable=1"; every character of the path that a URI could read otherwise is escaped.
QByteArray immutableUri(const QString& path)
{
    const QByteArray absolute = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    return "file:" + absolute.toPercentEncoding("/") + "?immutable=1";
}

} // namespace

Database::Database(const QString& path, OpenMode mode) : m_path(path)
{
    if (path.isEmpty())
        throw DatabaseError(SQLITE_CANTOPEN, QStringLiteral("No database file given"));

    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    QByteArray name = fileName(path);
    switch (mode) {
    case OpenMode::readWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case OpenMode::readOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case OpenMode::immutable:
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = immutableUri(path);
        break;
    }
    const int code = sqlite3_open_v2(name.constData(), &m_handle, flags, nullptr);
    if (code != SQLITE_OK) {
        const DatabaseError error = m_handle ? DatabaseError::fromConnection(m_handle) : DatabaseError::fromCode(code);
        sqlite3_close(m_handle);
        m_handle = nullptr;
        throw error;
    }
    sqlite3_extended_result_codes(m_handle, 1);
    sqlite3_busy_timeout(m_handle, busyTimeoutMs);
    if (mode != OpenMode::readWriteCreate)
        sqlite3_db_config(m_handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_set_authorizer(m_handle, &Database::authorize, this);
    sqlite3_update_hook(m_handle, &Database::noteUpdate, this);
    sqlite3_commit_hook(m_handle, &Database::noteCommit, this);
    sqlite3_rollback_hook(m_handle, &Database::noteRollback, this);
}

Database::~Database()
{
    m_statements.clear();
    if (sqlite3_close(m_handle) != SQLITE_OK) {
        // A statement outlived its connection: let SQLite close once it is finalised rather than leak the file.
        sqlite3_close_v2(m_handle);
    }
}

void Database::stopWhen(const std::atomic<bool>* flag) noexcept
{
    if (!flag) {
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        m_handle, 1000,
        [](void* stop) { return static_cast<const std::atomic<bool>*>(stop)->load(std::memory_order_relaxed) ? 1 : 0; },
        const_cast<std::atomic<bool>*>(flag));
}

void Database::keepFileOnClose() noexcept
{
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void Database::interrupt() noexcept
{
    sqlite3_interrupt(m_handle);
}

bool Database::isInsideTransaction() const
{
    return sqlite3_get_autocommit(m_handle) == 0;
}

qint64 Database::lastInsertedRowID() const
{
    return sqlite3_last_insert_rowid(m_handle);
}

qint64 Database::changedRowCount() const
{
    return sqlite3_changes64(m_handle);
}

void Database::begin(TransactionKind kind)
{
    execute(kind == TransactionKind::immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

void Database::commit()
{
    execute(QStringLiteral("COMMIT"));
}

void Database::rollbackQuietly() noexcept
{
    // SQLite may already have rolled back by itself (a full disk, an interrupted statement).
    if (isInsideTransaction())
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
    // A COMMIT that failed after the commit hook ran has moved its changes already: none of them happened.
    m_pendingChanges.clear();
    m_committedChanges.clear();
}

void Database::publishCommittedChanges() noexcept
{
    if (m_committedChanges.empty() || isInsideTransaction())
        return;
    DatabaseRegion changed;
    try {
        for (const std::string& table : m_committedChanges)
            changed.insert(QString::fromStdString(table));
    } catch (...) {
        changed = DatabaseRegion::everything();
    }
    m_committedChanges.clear();
    publish(changed);
}

void Database::publish(const DatabaseRegion& changed) noexcept
{
    if (!m_commitListener)
        return;
    try {
        m_commitListener(changed);
    } catch (...) {
        // The write has committed: a listener's failure must not turn it into a reported error.
    }
}

Database::CachedStatement* Database::leaseStatement(const QString& sql)
{
    auto found = m_statements.find(sql);
    if (found == m_statements.end())
        found = m_statements.emplace(sql, CachedStatement{std::make_unique<Statement>(*this, sql), false}).first;
    CachedStatement& cached = found->second;
    if (cached.leased)
        return nullptr;
    cached.leased = true;
    cached.statement->reset();
    return &cached;
}

void Database::releaseStatement(CachedStatement* cached) noexcept
{
    // Reset, so a half-read statement holds no read lock, and unbound, so it keeps no copy of the values.
    cached->statement->reset();
    cached->statement->clearBindings();
    cached->leased = false;
}

void Database::beginPrepare()
{
    m_preparedTables.clear();
    m_preparingDrop = false;
}

int Database::authorize(void* data, int action, const char* first, const char*, const char*, const char*)
{
    auto* database = static_cast<Database*>(data);
    switch (action) {
    case SQLITE_READ:
        // COUNT(*) reads the table with an empty column name; it counts as a read of the table all the same.
        if (first)
            noteTable(database->m_preparedTables, first);
        return SQLITE_OK;
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_VTABLE:
        database->m_preparingDrop = true;
        return SQLITE_OK;
    case SQLITE_DELETE:
        // An unfiltered DELETE would empty the table in one go without telling the update hook, and observers
        // would miss it; IGNORE makes SQLite delete row by row. A DROP also asks for DELETE, where IGNORE would
        // silently skip the drop, and so do SQLite's own tables.
        if (database->m_preparingDrop || !first || std::strncmp(first, "sqlite_", 7) == 0)
            return SQLITE_OK;
        return SQLITE_IGNORE;
    default:
        return SQLITE_OK;
    }
}

void Database::noteUpdate(void* data, int, const char*, const char* table, long long)
{
    noteTable(static_cast<Database*>(data)->m_pendingChanges, table);
}

int Database::noteCommit(void* data)
{
    auto* database = static_cast<Database*>(data);
    for (const std::string& table : database->m_pendingChanges)
        noteTable(database->m_committedChanges, table.c_str());
    database->m_pendingChanges.clear();
    return 0; // go ahead with the commit
}

void Database::noteRollback(void* data)
{
    static_cast<Database*>(data)->m_pendingChanges.clear();
}

void Database::backup(Database& source, Database& destination, int pagesPerStep, const BackupStep& onStep)
{
    sqlite3_backup* backup = sqlite3_backup_init(destination.m_handle, "main", source.m_handle, "main");
    if (!backup)
        throw DatabaseError::fromConnection(destination.m_handle);
    int stepCode = SQLITE_OK;
    try {
        do {
            stepCode = sqlite3_backup_step(backup, pagesPerStep > 0 ? pagesPerStep : -1);
            if (onStep && (stepCode == SQLITE_OK || stepCode == SQLITE_DONE)) {
                const qint64 pageCount = sqlite3_backup_pagecount(backup);
                onStep(pageCount - sqlite3_backup_remaining(backup), pageCount);
            }
        } while (stepCode == SQLITE_OK);
    } catch (...) {
        sqlite3_backup_finish(backup); // releases the locks; the destination's own transaction rolls back
        throw;
    }
    // finish reports the failure of any step and must run either way to release the locks.
    const int finishCode = sqlite3_backup_finish(backup);
    if (stepCode != SQLITE_DONE || finishCode != SQLITE_OK) {
        if (finishCode != SQLITE_OK)
            throw DatabaseError::fromConnection(destination.m_handle);
        throw DatabaseError::fromCode(stepCode);
    }
    // Whatever the destination held before is gone: to its observers every table changed.
    destination.m_pendingChanges.clear();
    destination.m_committedChanges.clear();
    destination.publish(DatabaseRegion::everything());
}

} // namespace wren
