#pragma once

#include "WrenStore/Database/Database.h"
#include "WrenStore/Records/Query.h"
#include "WrenStore/Records/Record.h"
#include "WrenStore/Records/RecordSql.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace wren::RecordOps {

// The record operations over any `Record<T>`, each one statement on the connection it is given (inside the
// caller's transaction). Writes fill every column, so a cleared optional field is written as NULL; constraint
// failures (a taken key or `sourceID`, a check, a foreign key) come back as DatabaseError and replace nothing.

namespace detail {

template<class Tuple>
void bindTuple(Statement& statement, const Tuple& values)
{
    std::apply([&statement](const auto&... value) { statement.bindAll(value...); }, values);
}

template<class T>
struct Sql
{
    using R = Record<T>;
    static_assert(std::tuple_size_v<decltype(R::values(std::declval<const T&>()))> == R::columns.size(),
                  "Record::values must give one value per column");

    static const QString& insert()
    {
        static const QString sql = RecordSql::insert(R::databaseTableName, R::columns);
        return sql;
    }
    static const QString& update()
    {
        static const QString sql = RecordSql::update(R::databaseTableName, R::columns, R::keyColumns);
        return sql;
    }
    static const QString& upsert()
    {
        static const QString sql = RecordSql::upsert(R::databaseTableName, R::columns, R::keyColumns);
        return sql;
    }
    static const QString& selectByKey()
    {
        static const QString sql = RecordSql::selectByKey(R::databaseTableName, R::columns, R::keyColumns);
        return sql;
    }
    static const QString& deleteByKey()
    {
        static const QString sql = RecordSql::deleteByKey(R::databaseTableName, R::keyColumns);
        return sql;
    }
};

} // namespace detail

/// A new row with every column; fails when the key is taken.
template<class T>
void insert(Database& database, const T& record)
{
    database.withCachedStatement(detail::Sql<T>::insert(), [&record](Statement& statement) {
        detail::bindTuple(statement, Record<T>::values(record));
        statement.execute();
    });
}

/// Writes every non-key column of the row with the record's key; false when there is no such row.
template<class T>
bool update(Database& database, const T& record)
{
    return database.withCachedStatement(detail::Sql<T>::update(), [&database, &record](Statement& statement) {
        detail::bindTuple(statement, Record<T>::values(record));
        statement.execute();
        return database.changedRowCount() > 0;
    });
}

/// Inserts the record, or updates every non-key column of the row that has its key. The row is updated in
/// place, never deleted and inserted again, so rows that refer to it keep standing.
template<class T>
void upsert(Database& database, const T& record)
{
    database.withCachedStatement(detail::Sql<T>::upsert(), [&record](Statement& statement) {
        detail::bindTuple(statement, Record<T>::values(record));
        statement.execute();
    });
}

/// Every row, in no particular order.
template<class T>
QList<T> fetchAll(Database& database)
{
    return Query<T>().fetchAll(database);
}

template<class T>
std::optional<T> fetchOne(Database& database, const typename Record<T>::Key& key)
{
    return database.withCachedStatement(detail::Sql<T>::selectByKey(), [&key](Statement& statement) {
        detail::bindTuple(statement, Record<T>::keyValues(key));
        return statement.fetchOne([](const Row& row) { return Record<T>::fromRow(row); });
    });
}

/// False when no row has the key.
template<class T>
bool deleteOne(Database& database, const typename Record<T>::Key& key)
{
    return database.withCachedStatement(detail::Sql<T>::deleteByKey(), [&database, &key](Statement& statement) {
        detail::bindTuple(statement, Record<T>::keyValues(key));
        statement.execute();
        return database.changedRowCount() > 0;
    });
}

template<class T>
qint64 count(Database& database)
{
    return Query<T>().fetchCount(database);
}

} // namespace wren::RecordOps
