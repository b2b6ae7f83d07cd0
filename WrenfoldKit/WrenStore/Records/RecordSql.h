#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <span>

namespace wren {
class Statement;
}

namespace wren::RecordSql {

// The SQL texts of the record operations, built from a record's table and column names (code constants, never
// outside input). Values are parameters: "?N" stands for the N-th column, so one binding of every column in
// order serves insert, update and upsert alike.

using Names = std::span<const char* const>;

/// `"name"`.
QString quoted(const char* name);
/// `"a", "b", "c"`.
QString columnList(Names columns);

QString insert(const char* table, Names columns);
/// Sets every non-key column of the row with the same key.
QString update(const char* table, Names columns, Names keys);
/// Inserts, or on a taken key updates every non-key column; never deletes and re-inserts the row.
QString upsert(const char* table, Names columns, Names keys);
/// `selection` from `table`, the filters joined by AND, then the order when there is one.
QString select(const char* table, const QString& selection, const QStringList& filters = {},
               const QString& order = {});
/// Every column of the row whose key equals parameters 1, 2, ... in key order.
QString selectByKey(const char* table, Names columns, Names keys);
QString deleteByKey(const char* table, Names keys);

/// Throws DatabaseError unless `statement` has exactly `count` parameters: a `?` left without its argument would
/// quietly compare with NULL and match nothing.
void checkParameterCount(const Statement& statement, size_t count);

} // namespace wren::RecordSql
