/*
 * Runs one SQLite prepared statement: the constructor compiles the SQL, the bind functions fill
 * its parameters, and step() moves through the rows, which m_row reads from the same handle.
 * SQLite refuses to bind in the middle of a run, so bind before the first step or after a reset;
 * step() resets by itself when the rows end or a step fails. The first step of a run reports the
 * tables noted at prepare time to the database, if it is recording reads. Column names are looked
 * up in a map built once, with a guess that the next column follows the last.
 */
#include "WrenStore/Database/Statement.h"

#include "WrenStore/Database/Database.h"
#include "WrenStore/Database/DatabaseError.h"

#include <sqlite3.h>

#include <cmath>
#include <utility>

namespace wren {

namespace {

// Judges what follows the first statement: spaces and further semicolons pass, but a comment after
// the semicolon counts as more text and makes the constructor throw.
bool isBlank(const char16_t* text, const char16_t* end)
{
    for (; text < end; ++text) {
        if (!QChar::isSpace(*text) && *text != u';')
            return false;
    }
    return true;
}

} // namespace

Statement::Statement(Database& database, const QString& sql) : m_database(&database), m_row(this)
{
    const auto* text = reinterpret_cast<const char16_t*>(sql.utf16());
    const void* tail = nullptr;
    database.beginPrepare();
    // The length is in bytes, two for each UTF-16 unit. SQLite points the tail at the first unit
    // it did not compile, inside the same buffer.
    const int code =
        sqlite3_prepare16_v3(database.handle(), text, static_cast<int>(sql.size() * 2), 0, &m_handle, &tail);
    // Taken before the result is checked, so this happens after a failed prepare too.
    m_readTables = database.takePreparedTables();
    if (code != SQLITE_OK)
        throw DatabaseError::fromConnection(database.handle(), sql);
    // Empty or comment-only SQL compiles without an error but yields no handle.
    if (!m_handle)
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("No statement to prepare"), sql);
    if (!isBlank(static_cast<const char16_t*>(tail), text + sql.size())) {
        // The destructor does not run when a constructor throws, so the handle is released here.
        sqlite3_finalize(m_handle);
        m_handle = nullptr;
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("More than one statement; prepare them one at a time"), sql);
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_handle);
}

// The row is built on this object, not moved, since the other's row points at the other statement.
// The source is left with a null handle, which finalises as a no-op, and is marked as having no
// column map.
Statement::Statement(Statement&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_database(other.m_database), m_row(this),
      m_readTables(std::move(other.m_readTables)), m_readsReported(other.m_readsReported),
      m_columns(std::move(other.m_columns)), m_columnNames(std::move(other.m_columnNames)),
      m_firstOfName(std::move(other.m_firstOfName)), m_columnsBuilt(std::exchange(other.m_columnsBuilt, false)),
      m_nextColumn(other.m_nextColumn)
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_handle);
        m_handle = std::exchange(other.m_handle, nullptr);
        m_database = other.m_database;
        m_columns = std::move(other.m_columns);
        m_columnNames = std::move(other.m_columnNames);
        m_firstOfName = std::move(other.m_firstOfName);
        m_columnsBuilt = std::exchange(other.m_columnsBuilt, false);
        m_nextColumn = other.m_nextColumn;
        m_readTables = std::move(other.m_readTables);
        m_readsReported = other.m_readsReported;
    }
    return *this;
}

QString Statement::sql() const
{
    return QString::fromUtf8(sqlite3_sql(m_handle));
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_handle);
}

void Statement::throwError(int code) const
{
    // The connection's message belongs to the failed call; the SQL is the unexpanded text, never the values.
    const QString text = sql();
    // The low byte is the primary result code. If the connection holds a different one, its
    // message is about another call, and the error is made from the code alone.
    if (sqlite3_errcode(m_database->handle()) == (code & 0xff))
        throw DatabaseError::fromConnection(m_database->handle(), text);
    throw DatabaseError::fromCode(code, text);
}

void Statement::checkBind(int code, int index) const
{
    if (code == SQLITE_OK)
        return;
    if (code == SQLITE_RANGE)
        throw DatabaseError(code, QStringLiteral("No parameter %1 to bind").arg(index), sql());
    throwError(code);
}

void Statement::bind(int index, std::nullptr_t)
{
    checkBind(sqlite3_bind_null(m_handle, index), index);
}

void Statement::bind(int index, bool value)
{
    checkBind(sqlite3_bind_int(m_handle, index, value ? 1 : 0), index);
}

void Statement::bind(int index, int value)
{
    checkBind(sqlite3_bind_int(m_handle, index, value), index);
}

void Statement::bind(int index, qint64 value)
{
    checkBind(sqlite3_bind_int64(m_handle, index, value), index);
}

void Statement::bind(int index, double value)
{
    if (std::isnan(value))
        throw DatabaseError(SQLITE_MISMATCH,
                            QStringLiteral("Can't bind parameter %1: the value is not a number").arg(index), sql());
    checkBind(sqlite3_bind_double(m_handle, index, value), index);
}

void Statement::bind(int index, const QString& value)
{
    // The UTF-8 copy dies on return, so SQLITE_TRANSIENT makes SQLite keep its own.
    const QByteArray utf8 = value.toUtf8();
    checkBind(sqlite3_bind_text64(m_handle, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                  SQLITE_TRANSIENT, SQLITE_UTF8),
              index);
}

void Statement::bind(int index, const QByteArray& value)
{
    // A null QByteArray has no data pointer, which SQLite would store as NULL; an empty blob stays a blob.
    static const char empty = 0;
    const char* data = value.isNull() ? &empty : value.constData();
    checkBind(sqlite3_bind_blob64(m_handle, index, data, static_cast<sqlite3_uint64>(value.size()), SQLITE_TRANSIENT),
              index);
}

int Statement::parameterIndex(std::string_view name) const
{
    // SQLite needs a terminated string, which a string_view need not be.
    const std::string key(name);
    const int index = sqlite3_bind_parameter_index(m_handle, key.c_str());
    if (index == 0)
        throw DatabaseError(SQLITE_RANGE, QStringLiteral("No parameter named %1").arg(QString::fromUtf8(key)), sql());
    return index;
}

void Statement::clearBindings()
{
    sqlite3_clear_bindings(m_handle);
}

// Adds the statement's tables to the region being recorded. All are checked against the held
// region first, so a HeldTableRead leaves nothing recorded, the statement unstepped and the flag
// unset: the next step checks again.
void Statement::reportReads()
{
    if (const DatabaseRegion* held = m_database->m_heldRegion) {
        for (const std::string& table : m_readTables) {
            if (held->tables().contains(QString::fromStdString(table)))
                throw Database::HeldTableRead{};
        }
    }
    m_readsReported = true;
    for (const std::string& table : m_readTables)
        m_database->m_readRegion->insert(QString::fromStdString(table));
}

bool Statement::step()
{
    // Done once a run, not once a row. Without a read region the held region isn't consulted
    // either.
    if (!m_readsReported && m_database->m_readRegion)
        reportReads();
    const int code = sqlite3_step(m_handle);
    if (code == SQLITE_ROW)
        return true;
    // The run has ended, well or badly, so the next one must report again.
    m_readsReported = false;
    if (code == SQLITE_DONE) {
        sqlite3_reset(m_handle);
        return false;
    }
    // Take the message before the reset, which leaves the statement ready to run again.
    const DatabaseError error = DatabaseError::fromConnection(m_database->handle(), sql());
    sqlite3_reset(m_handle);
    throw error;
}

void Statement::execute()
{
    while (step()) {
    }
}

void Statement::reset()
{
    // The result code repeats the last step's failure, which step() has already reported.
    sqlite3_reset(m_handle);
    m_readsReported = false;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_handle);
}

QString Statement::columnName(int index) const
{
    return QString::fromUtf8(sqlite3_column_name(m_handle, index));
}

void Statement::buildColumnMap() const
{
    const int count = columnCount();
    m_columnNames.reserve(static_cast<size_t>(count));
    // For the columns id, title, id the map holds id at 0 and title at 1, and m_firstOfName is
    // true, true, false, so a guess never settles on the second id.
    for (int index = 0; index < count; ++index) {
        const char* name = sqlite3_column_name(m_handle, index);
        m_columnNames.emplace_back(name ? name : "");
        // The leftmost of two equal names wins, as in SQL.
        m_firstOfName.push_back(m_columns.try_emplace(m_columnNames.back(), index).second);
    }
    m_columnsBuilt = true;
}

int Statement::columnIndex(std::string_view name) const
{
    if (const std::optional<int> index = findColumn(name))
        return *index;
    throw DatabaseError(SQLITE_RANGE, QStringLiteral("No column named %1").arg(QString::fromUtf8(name)), sql());
}

std::optional<int> Statement::findColumnByName(std::string_view name) const
{
    if (!m_columnsBuilt) {
        buildColumnMap();
        // The guess in findColumn() had no names to compare with until now, so it is repeated
        // here.
        if (m_nextColumn < m_columnNames.size() && m_firstOfName[m_nextColumn] && m_columnNames[m_nextColumn] == name)
            return static_cast<int>(m_nextColumn++);
    }
    if (const auto found = m_columns.find(name); found != m_columns.end()) {
        // Sets the next guess. After columns 0, 1 and 2 of three it is 3, out of range; the next
        // row's first name is then found in the map and puts it back to 1.
        m_nextColumn = static_cast<size_t>(found->second) + 1;
        return found->second;
    }
    // SQL names ignore case.
    for (size_t index = 0; index < m_columnNames.size(); ++index) {
        // Sizes are compared first, or "titles" would match "title". A match here leaves the guess
        // as it was.
        const std::string& candidate = m_columnNames[index];
        if (candidate.size() == name.size() &&
            sqlite3_strnicmp(candidate.data(), name.data(), static_cast<int>(name.size())) == 0)
            return static_cast<int>(index);
    }
    return std::nullopt;
}

} // namespace wren
