#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace wren {

class Database;
class DatabaseWriter;

/// Named schema migrations, applied in the order they were registered. Each applied identifier is recorded in
/// the table "grdb_migrations" of the database itself, the name the original application's files use, so that
/// those files open as they are.
class Migrator
{
public:
    using Migration = std::function<void(Database&)>;

    static const QString tableName;

    void registerMigration(const QString& identifier, Migration migration);
    /// The registered identifiers, in order.
    QStringList identifiers() const;

    // Questions about a database; call them inside a read (or on a connection of your own).

    /// Every identifier the database records, registered or not; empty when it records none.
    QSet<QString> appliedIdentifiers(Database& database) const;
    /// The registered identifiers that the database records, in registration order.
    QStringList appliedMigrations(Database& database) const;
    /// Whether the database records an identifier that is not registered here: a newer version wrote it.
    bool hasBeenSuperseded(Database& database) const { return hasBeenSuperseded(appliedIdentifiers(database)); }
    bool hasBeenSuperseded(const QSet<QString>& applied) const;
    /// Whether the last registered migration is recorded and nothing registered before it is missing.
    bool hasCompletedMigrations(Database& database) const
    {
        return hasCompletedMigrations(appliedIdentifiers(database));
    }
    bool hasCompletedMigrations(const QSet<QString>& applied) const;

    /// Applies every registered migration the database lacks, each in its own transaction with foreign-key
    /// enforcement suspended and every foreign key checked before it commits. A failing migration is rolled back
    /// and thrown; the ones before it stay applied. Writes nothing when nothing is pending.
    void migrate(DatabaseWriter& writer) const;
    /// The same, stopping after the migration `lastIdentifier`.
    void migrate(DatabaseWriter& writer, const QString& lastIdentifier) const;

private:
    void migrate(Database& database, qsizetype count) const;

    std::vector<std::pair<QString, Migration>> m_migrations;
};

} // namespace wren
