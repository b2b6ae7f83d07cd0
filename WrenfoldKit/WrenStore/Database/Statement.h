#pragma once

#include "WrenStore/Database/Row.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

namespace wren {

class Database;

/// One prepared SQL statement, finalised when it goes out of scope. Values are always bound, never written into
/// the SQL. It must not outlive its database.
class Statement
{
public:
    /// Prepares exactly one statement; more than one, or none, is an error.
    Statement(Database& database, const QString& sql);
    ~Statement();

    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    QString sql() const;
    int parameterCount() const;

    /// Parameters count from 1. Named ones include their prefix (":title"). A NaN is refused: SQLite would store
    /// it as NULL.
    void bind(int index, std::nullptr_t);
    void bind(int index, bool value);
    void bind(int index, int value);
    void bind(int index, qint64 value);
    void bind(int index, double value);
    void bind(int index, const QString& value);
    void bind(int index, const QByteArray& value);
    // A C string would silently bind as a bool: say QString or QByteArray.
    void bind(int index, const char* value) = delete;
    template<class T>
    void bind(int index, const std::optional<T>& value)
    {
        if (value)
            bind(index, *value);
        else
            bind(index, nullptr);
    }
    template<class T>
    void bind(std::string_view name, const T& value) { bind(parameterIndex(name), value); }

    /// Resets the statement and binds `args` to parameters 1, 2, ... in order.
    template<class... Args>
    void bindAll(const Args&... args)
    {
        reset();
        clearBindings();
        int index = 1;
        (bind(index++, args), ...);
    }
    void clearBindings();

    /// Moves to the next row: true when `row()` holds one, false when the statement is done (it is then reset,
    /// ready to run again with its bindings).
    bool step();
    /// Steps to completion and resets.
    void execute();
    void reset();

    /// The current row; valid until the next step or reset.
    const Row& row() const { return m_row; }

    int columnCount() const;
    QString columnName(int index) const;
    /// The index of the named column (exact name first, then ignoring ASCII case); throws when there is none.
    int columnIndex(std::string_view name) const;
    /// The same, or nothing when there is none.
    std::optional<int> findColumn(std::string_view name) const
    {
        // A mapping reads the columns in the same order on every row: the one after the last match is a good
        // guess, checked here without a call. Of two equal names the leftmost one counts, as in the map.
        if (m_nextColumn < m_columnNames.size() && m_firstOfName[m_nextColumn] && m_columnNames[m_nextColumn] == name)
            return static_cast<int>(m_nextColumn++);
        return findColumnByName(name);
    }

    template<class F>
    void forEach(F&& fn)
    {
        while (step())
            fn(m_row);
    }

    template<class F>
    auto fetchAll(F&& map) -> std::vector<std::decay_t<std::invoke_result_t<F&, const Row&>>>
    {
        std::vector<std::decay_t<std::invoke_result_t<F&, const Row&>>> values;
        while (step())
            values.push_back(map(m_row));
        return values;
    }

    template<class F>
    auto fetchOne(F&& map) -> std::optional<std::decay_t<std::invoke_result_t<F&, const Row&>>>
    {
        std::optional<std::decay_t<std::invoke_result_t<F&, const Row&>>> value;
        if (step()) {
            value = map(m_row);
            reset();
        }
        return value;
    }

    sqlite3_stmt* handle() const { return m_handle; }

private:
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };

    int parameterIndex(std::string_view name) const;
    [[noreturn]] void throwError(int code) const;
    void checkBind(int code, int index) const;
    void buildColumnMap() const;
    std::optional<int> findColumnByName(std::string_view name) const;
    void reportReads();

    sqlite3_stmt* m_handle = nullptr;
    Database* m_database = nullptr;
    Row m_row;
    // The tables the statement reads, as the authorizer reported them when it was prepared.
    std::vector<std::string> m_readTables;
    bool m_readsReported = false; // since the last reset
    // Built on the first lookup by name, once per statement.
    mutable std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_columns;
    mutable std::vector<std::string> m_columnNames;
    mutable std::vector<bool> m_firstOfName;
    mutable bool m_columnsBuilt = false;
    mutable size_t m_nextColumn = 0;
};

} // namespace wren
