#include "WrenStore/Database/DatabaseQueue.h"

#include "WrenStore/Database/ExclusiveAccess.h"

#include <sqlite3.h>

namespace wren {

DatabaseQueue::DatabaseQueue(const QString& path) : m_database(std::make_unique<Database>(path))
{
    m_database->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

DatabaseQueue::~DatabaseQueue() = default;

void DatabaseQueue::withWriter(const Access& access)
{
    ExclusiveAccess exclusive(m_mutex, m_owner);
    access(*m_database);
}

void DatabaseQueue::withReader(const Access& access)
{
    ExclusiveAccess exclusive(m_mutex, m_owner);
    // Reads refuse writes here too, so code that passes on an in-memory store behaves the same on the pool.
    m_database->execute(QStringLiteral("PRAGMA query_only = ON"));
    struct Restore
    {
        Database& database;
        ~Restore() { sqlite3_exec(database.handle(), "PRAGMA query_only = OFF", nullptr, nullptr, nullptr); }
    } restore{*m_database};
    access(*m_database);
}

} // namespace wren
