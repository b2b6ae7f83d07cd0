/*
 * Fills in an error for an undecodable row, under SQLite's mismatch code and with a message that
 * names the place.
 */
#include "WrenStore/Records/DecodingError.h"

#include <sqlite3.h>

namespace wren {

// The base is initialised before the members, so it gets a copy of `reason`; moving it there would
// leave `m_reason` without its text.
DecodingError::DecodingError(QString table, QString column, QString reason)
    : DatabaseError(SQLITE_MISMATCH, reason), m_table(std::move(table)), m_column(std::move(column)),
      m_reason(std::move(reason))
{
    // Uses the members because the parameters have been moved from by now. The three texts go in
    // with one `arg` call, so a "%1" inside the reason stays as it is.
    setMessage(QStringLiteral("Couldn't read %1.%2: %3").arg(m_table, m_column, m_reason));
}

} // namespace wren
