/*
 * Reads the current row straight from SQLite: a Row keeps no values, only a pointer to its
 * statement, so what it returns changes with each step() of that statement. The value<T>()
 * template checks the index and NULL through isNull(), then calls one of the unchecked read
 * functions. Whoever calls those directly must have made both checks first.
 */
#include "WrenStore/Database/Row.h"

#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace wren {

int Row::columnCount() const
{
    // Counts only while a row is current: before the first step and after the last it is 0, so the
    // range checks below then reject every index.
    return sqlite3_data_count(m_statement->handle());
}

bool Row::isNull(int index) const
{
    if (index < 0 || index >= columnCount())
        throw DatabaseError(SQLITE_RANGE, QStringLiteral("No column %1 in the row").arg(index), m_statement->sql());
    return sqlite3_column_type(m_statement->handle(), index) == SQLITE_NULL;
}

bool Row::isNull(std::string_view name) const
{
    return isNull(columnIndex(name));
}

Row::StorageClass Row::storageClass(int index) const
{
    if (index < 0 || index >= columnCount())
        throw DatabaseError(SQLITE_RANGE, QStringLiteral("No column %1 in the row").arg(index), m_statement->sql());
    return storageClassUnchecked(index);
}

// Ask before reading the value: SQLite leaves the reported type undefined once a read has
// converted it.
Row::StorageClass Row::storageClassUnchecked(int index) const
{
    switch (sqlite3_column_type(m_statement->handle(), index)) {
    case SQLITE_INTEGER:
        return StorageClass::integer;
    case SQLITE_FLOAT:
        return StorageClass::real;
    case SQLITE_TEXT:
        return StorageClass::text;
    case SQLITE_BLOB:
        return StorageClass::blob;
    default:
        return StorageClass::null;
    }
}

std::optional<int> Row::findColumn(std::string_view name) const
{
    return m_statement->findColumn(name);
}

int Row::columnIndex(std::string_view name) const
{
    return m_statement->columnIndex(name);
}

int Row::readInt(int index) const
{
    // Clamping keeps the sign: 3000000000 becomes 2147483647, where a plain cast would wrap to
    // -1294967296.
    const qint64 value = readInteger(index);
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qint64 Row::readInteger(int index) const
{
    return sqlite3_column_int64(m_statement->handle(), index);
}

double Row::readReal(int index) const
{
    return sqlite3_column_double(m_statement->handle(), index);
}

QString Row::readText(int index) const
{
    sqlite3_stmt* statement = m_statement->handle();
    // The text call comes first because it may convert the value, and the byte count is that of
    // the converted form: the integer 1234 gives 4.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, index));
}

QByteArray Row::readBlob(int index) const
{
    sqlite3_stmt* statement = m_statement->handle();
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, index));
    // SQLite hands out a null pointer for an empty blob, so the result is then a null QByteArray
    // of size 0.
    return QByteArray(data, sqlite3_column_bytes(statement, index));
}

std::string_view Row::readUtf8(int index) const
{
    sqlite3_stmt* statement = m_statement->handle();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    const int size = sqlite3_column_bytes(statement, index);
    return text ? std::string_view(text, static_cast<size_t>(size)) : std::string_view();
}

QByteArrayView Row::readBlobView(int index) const
{
    sqlite3_stmt* statement = m_statement->handle();
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, index));
    return QByteArrayView(data, sqlite3_column_bytes(statement, index));
}

void Row::throwUnexpectedNull(int index) const
{
    throw DatabaseError(SQLITE_MISMATCH,
                        QStringLiteral("Unexpected NULL in column %1").arg(m_statement->columnName(index)),
                        m_statement->sql());
}

} // namespace wren
