/*
 * Turns an SQLite result code, message and optional statement into one error text, taken from a
 * connection's last failure or from a bare code.
 */
#include "WrenStore/Database/DatabaseError.h"

#include <sqlite3.h>

namespace wren {

DatabaseError::DatabaseError(int extendedCode, QString sqliteMessage, QString sql)
    : m_extendedCode(extendedCode), m_sqliteMessage(std::move(sqliteMessage)), m_sql(std::move(sql))
{
    // Both values go in through one arg call, so a "%1" inside SQLite's message stays as it is.
    QString text = QStringLiteral("SQLite error %1: %2").arg(QString::number(resultCode()), m_sqliteMessage);
    if (!m_sql.isEmpty())
        text += QStringLiteral(" - while executing `") + m_sql + QLatin1Char('`');
    setMessage(text);
}

bool DatabaseError::isDiskFull() const
{
    return resultCode() == SQLITE_FULL;
}

bool DatabaseError::isDamage() const
{
    // The low byte decides: extended code 267 (SQLITE_CORRUPT_VTAB) gives 11, SQLITE_CORRUPT, and
    // counts as damage.
    return resultCode() == SQLITE_CORRUPT || resultCode() == SQLITE_NOTADB;
}

DatabaseError DatabaseError::fromConnection(sqlite3* connection, QString sql)
{
    return DatabaseError(sqlite3_extended_errcode(connection), QString::fromUtf8(sqlite3_errmsg(connection)),
                         std::move(sql));
}

DatabaseError DatabaseError::fromCode(int code, QString sql)
{
    return DatabaseError(code, QString::fromUtf8(sqlite3_errstr(code)), std::move(sql));
}

} // namespace wren
