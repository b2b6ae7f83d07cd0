/*
 * Set operations on table names in which the "everything" flag outranks the names; the name set
 * stays empty while the flag is on, so equal regions compare equal.
 */
#include "WrenStore/Database/DatabaseRegion.h"

namespace wren {

DatabaseRegion DatabaseRegion::everything()
{
    DatabaseRegion region;
    region.m_everything = true;
    return region;
}

void DatabaseRegion::insert(const QString& table)
{
    if (!m_everything)
        m_tables.insert(table);
}

void DatabaseRegion::unite(const DatabaseRegion& other)
{
    if (m_everything)
        return;
    if (other.m_everything) {
        *this = everything();
        return;
    }
    m_tables.unite(other.m_tables);
}

void DatabaseRegion::clear()
{
    m_everything = false;
    m_tables.clear();
}

bool DatabaseRegion::intersects(const DatabaseRegion& other) const
{
    // Comes before the flag test: "everything" against an empty region shares no table.
    if (isEmpty() || other.isEmpty())
        return false;
    if (m_everything || other.m_everything)
        return true;
    return m_tables.intersects(other.m_tables);
}

} // namespace wren
