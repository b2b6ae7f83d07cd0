#pragma once

#include <QSet>
#include <QString>

namespace wren {

/// A set of tables: the ones a fetch read, or the ones a committed write changed. "Everything" stands for every
/// table there is or will be, for a fetch that has not yet learnt what it reads and for a restored database.
class DatabaseRegion
{
public:
    DatabaseRegion() = default;
    static DatabaseRegion everything();

    bool isEverything() const { return m_everything; }
    bool isEmpty() const { return !m_everything && m_tables.isEmpty(); }
    /// The named tables; empty for "everything".
    const QSet<QString>& tables() const { return m_tables; }

    void insert(const QString& table);
    void unite(const DatabaseRegion& other);
    void clear();
    bool intersects(const DatabaseRegion& other) const;

    bool operator==(const DatabaseRegion&) const = default;

private:
    bool m_everything = false;
    QSet<QString> m_tables;
};

} // namespace wren
