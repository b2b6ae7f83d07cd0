#pragma once

#include "WrenStore/Database/Database.h"
#include "WrenStore/Records/Record.h"
#include "WrenStore/Records/RecordSql.h"
#include "WrenStore/Records/StoredForm.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <variant>
#include <vector>

namespace wren {

/// A read of the records of one table: filters joined by AND, an order, then all rows or their count.
///
///     Query<Item>().filter("deletedAt < ?", cutOff).order("deletedAt DESC").fetchAll(db)
///
/// Filters and orders are SQL written in the code (string literals); every value goes in as an argument,
/// bound in its stored form (so a date compares chronologically with a date column).
template<class T>
class Query
{
public:
    /// `sql` has one plain `?` for each argument, in order.
    template<size_t N, class... Args>
    Query filter(const char (&sql)[N], const Args&... arguments) const
    {
        Query query = *this;
        query.m_filters.append(QString::fromUtf8(sql));
        (query.m_arguments.push_back(StoredForm::toValue(arguments)), ...);
        return query;
    }

    /// Replaces the order: column names with ASC or DESC, separated by commas.
    template<size_t N>
    Query order(const char (&sql)[N]) const
    {
        Query query = *this;
        query.m_order = QString::fromUtf8(sql);
        return query;
    }

    QList<T> fetchAll(Database& database) const
    {
        const QString sql = RecordSql::select(Record<T>::databaseTableName, columnList(), m_filters, m_order);
        return database.withCachedStatement(sql, [this](Statement& statement) {
            bindArguments(statement);
            QList<T> records;
            statement.forEach([&records](const Row& row) { records.append(Record<T>::fromRow(row)); });
            return records;
        });
    }

    qint64 fetchCount(Database& database) const
    {
        const QString sql = RecordSql::select(Record<T>::databaseTableName, QStringLiteral("COUNT(*)"), m_filters);
        return database.withCachedStatement(sql, [this](Statement& statement) {
            bindArguments(statement);
            return statement.fetchOne([](const Row& row) { return row.value<qint64>(0); }).value_or(0);
        });
    }

private:
    static const QString& columnList()
    {
        static const QString list = RecordSql::columnList(Record<T>::columns);
        return list;
    }

    void bindArguments(Statement& statement) const
    {
        RecordSql::checkParameterCount(statement, m_arguments.size());
        int index = 1;
        for (const StoredForm::Value& argument : m_arguments) {
            std::visit([&statement, index](const auto& value) { statement.bind(index, value); }, argument);
            ++index;
        }
    }

    QStringList m_filters;
    QString m_order;
    std::vector<StoredForm::Value> m_arguments;
};

} // namespace wren
