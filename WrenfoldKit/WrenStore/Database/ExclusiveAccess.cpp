/*
 * Locks a mutex for one access and records the holding thread, refusing a nested access before it
 * could block.
 */
#include "WrenStore/Database/ExclusiveAccess.h"

#include "WrenStore/Database/DatabaseError.h"

#include <sqlite3.h>

namespace wren {

ExclusiveAccess::ExclusiveAccess(std::mutex& mutex, std::atomic<std::thread::id>& owner) : m_owner(owner)
{
    if (owner.load() == std::this_thread::get_id())
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("Database accesses can't be nested"));
    m_lock = std::unique_lock(mutex);
    m_owner.store(std::this_thread::get_id());
}

ExclusiveAccess::~ExclusiveAccess()
{
    // The lock member is released after this body, so the owner is cleared while the mutex is
    // still held and can't wipe the next holder's id.
    m_owner.store(std::thread::id());
}

} // namespace wren
