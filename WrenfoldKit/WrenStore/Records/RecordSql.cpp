/*
 * Builds the SQL texts for the record operations and checks a statement's parameter count before
 * binding. Two numberings are in use: insert, update and upsert number parameters by column
 * position, so the tuple from Record::values fits all three, while selectByKey and deleteByKey
 * number them by key position, to fit Record::keyValues. RecordOps keeps the finished texts in
 * statics, one set per record type.
 */
#include "WrenStore/Records/RecordSql.h"

#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace wren::RecordSql {

namespace {

bool isKey(const char* column, Names keys)
{
    // Compares the characters, not the pointers: equal names in columns and keys may be separate
    // literals.
    return std::any_of(keys.begin(), keys.end(), [column](const char* key) { return std::strcmp(key, column) == 0; });
}

/// `"a" = ?1 AND "b" = ?2` for the keys, numbered in key order.
QString keyCondition(Names keys)
{
    // Keys "habitID" and "day" give "habitID" = ?1 AND "day" = ?2, wherever they stand among the
    // columns.
    QStringList parts;
    for (size_t index = 0; index < keys.size(); ++index)
        parts.append(quoted(keys[index]) + QStringLiteral(" = ?") + QString::number(index + 1));
    return parts.join(QStringLiteral(" AND "));
}

/// The same with each key numbered by its position among the columns.
QString keyConditionByColumn(Names columns, Names keys)
{
    // For columns a, b, c with key c this gives "c" = ?3, where keyCondition would give ?1 and
    // compare the key with the value of a.
    QStringList parts;
    for (size_t index = 0; index < columns.size(); ++index) {
        if (isKey(columns[index], keys))
            parts.append(quoted(columns[index]) + QStringLiteral(" = ?") + QString::number(index + 1));
    }
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

QString quoted(const char* name)
{
    return QLatin1Char('"') + QString::fromLatin1(name) + QLatin1Char('"');
}

QString columnList(Names columns)
{
    QStringList names;
    for (const char* column : columns)
        names.append(quoted(column));
    return names.join(QStringLiteral(", "));
}

QString insert(const char* table, Names columns)
{
    QStringList parameters;
    for (size_t index = 0; index < columns.size(); ++index)
        parameters.append(QLatin1Char('?') + QString::number(index + 1));
    // The three texts go in through one arg call, so a percent sign inside one of them isn't taken
    // for a place marker.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(table), columnList(columns), parameters.join(QStringLiteral(", ")));
}

QString update(const char* table, Names columns, Names keys)
{
    QStringList assignments;
    for (size_t index = 0; index < columns.size(); ++index) {
        // Skipping a key leaves a gap but doesn't shift the numbers: columns id, name with key id
        // give SET "name" = ?2 WHERE "id" = ?1.
        if (!isKey(columns[index], keys))
            assignments.append(quoted(columns[index]) + QStringLiteral(" = ?") + QString::number(index + 1));
    }
    // A record that is all key still runs an UPDATE, so that it answers whether the row exists.
    if (assignments.isEmpty()) {
        // Sets each key column to the value the WHERE clause already demands, so the row is
        // counted as changed but keeps its contents.
        for (size_t index = 0; index < columns.size(); ++index)
            assignments.append(quoted(columns[index]) + QStringLiteral(" = ?") + QString::number(index + 1));
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(quoted(table), assignments.join(QStringLiteral(", ")), keyConditionByColumn(columns, keys));
}

QString upsert(const char* table, Names columns, Names keys)
{
    QStringList assignments;
    for (const char* column : columns) {
        // excluded is SQLite's name for the row that failed to go in, so the new values are reused
        // without binding them twice.
        if (!isKey(column, keys))
            assignments.append(quoted(column) + QStringLiteral(" = excluded.") + quoted(column));
    }
    const QString action = assignments.isEmpty()
                               ? QStringLiteral("DO NOTHING")
                               : QStringLiteral("DO UPDATE SET ") + assignments.join(QStringLiteral(", "));
    // Only a conflict on the key columns takes this action; a clash on another unique column still
    // fails.
    return insert(table, columns) + QStringLiteral(" ON CONFLICT(%1) %2").arg(columnList(keys), action);
}

QString select(const char* table, const QString& selection, const QStringList& filters, const QString& order)
{
    QString sql = QStringLiteral("SELECT ") + selection + QStringLiteral(" FROM ") + quoted(table);
    if (!filters.isEmpty()) {
        QStringList conditions;
        // The brackets keep a filter containing OR whole: without them, a OR b joined with c would
        // read as a OR (b AND c).
        for (const QString& filter : filters)
            conditions.append(QLatin1Char('(') + filter + QLatin1Char(')'));
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    // Without an order, SQLite may return the rows in any sequence.
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

QString selectByKey(const char* table, Names columns, Names keys)
{
    // The braces make a list of one filter, so the whole key condition becomes the WHERE clause.
    return select(table, columnList(columns), {keyCondition(keys)});
}

QString deleteByKey(const char* table, Names keys)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), keyCondition(keys));
}

void checkParameterCount(const Statement& statement, size_t count)
{
    // Checked before the first bind, so a mismatch runs nothing.
    if (static_cast<size_t>(statement.parameterCount()) == count)
        return;
    throw DatabaseError(SQLITE_MISUSE,
                        QStringLiteral("The query has %1 parameters for %2 arguments")
                            .arg(QString::number(statement.parameterCount()), QString::number(count)),
                        statement.sql());
}

} // namespace wren::RecordSql
