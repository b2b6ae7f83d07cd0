#pragma once

#include "WrenCore/UserError.h"

#include <QString>

struct sqlite3;

namespace wren {

/// A failure reported by SQLite: its result code, its message and the statement that failed. Bound values are
/// never part of it, so the message can go into diagnostics as it stands.
class DatabaseError : public UserError
{
public:
    /// `extendedCode` is SQLite's extended result code (the primary code in its low byte).
    DatabaseError(int extendedCode, QString sqliteMessage, QString sql = {});

    /// The error that `connection` reports for its last call.
    static DatabaseError fromConnection(sqlite3* connection, QString sql = {});
    /// An error with SQLite's own text for `code`.
    static DatabaseError fromCode(int code, QString sql = {});

    int resultCode() const { return m_extendedCode & 0xff; }
    int extendedResultCode() const { return m_extendedCode; }
    const QString& sqliteMessage() const { return m_sqliteMessage; }
    const QString& sql() const { return m_sql; }
    /// SQLite found no room left on the disk (or in the quota).
    bool isDiskFull() const;
    /// SQLite found the file broken or not a database at all.
    bool isDamage() const;

private:
    int m_extendedCode;
    QString m_sqliteMessage;
    QString m_sql;
};

} // namespace wren
