#pragma once

#include "WrenStore/Database/DatabaseError.h"

#include <QString>

namespace wren {

/// A fetched row that does not make a record: a NULL where a value is required, a missing column, or a value
/// in a form that the field does not take. The message names table and column ("Couldn't read
/// focusSession.outcome: unknown value 'paused'"); it quotes enumeration texts only, never the user's text.
class DecodingError : public DatabaseError
{
public:
    DecodingError(QString table, QString column, QString reason);

    const QString& table() const { return m_table; }
    const QString& column() const { return m_column; }
    const QString& reason() const { return m_reason; }

private:
    QString m_table;
    QString m_column;
    QString m_reason;
};

} // namespace wren
