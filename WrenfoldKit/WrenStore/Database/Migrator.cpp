/*
 * Brings a database up to a list of registered migrations, in registration order, skipping those
 * already recorded in a table of identifiers. Each pending one gets its own transaction, so a
 * failure undoes that migration alone and leaves the earlier ones committed. The writer is entered
 * without a transaction, because foreign-key enforcement has to be switched outside one.
 */
#include "WrenStore/Database/Migrator.h"

#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/DatabaseWriter.h"

#include <sqlite3.h>

namespace wren {

const QString Migrator::tableName = QStringLiteral("grdb_migrations");

namespace {

/// Turns foreign-key enforcement off for one migration and back on however the migration ends. The pragma does
/// nothing inside a transaction, so it is set before BEGIN and restored after COMMIT or ROLLBACK.
class ForeignKeysSuspended
{
public:
    explicit ForeignKeysSuspended(Database& database) : m_database(database)
    {
        if (database.isInsideTransaction())
            throw DatabaseError(SQLITE_MISUSE, QStringLiteral("Migrations can't run inside a transaction"));
        // Remembered so that a connection with enforcement already off is left that way.
        m_wasOn =
            database.fetchOne(QStringLiteral("PRAGMA foreign_keys"), [](const Row& row) { return row.value<bool>(0); })
                .value_or(false);
        if (m_wasOn)
            database.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    }

    ~ForeignKeysSuspended()
    {
        // Calls SQLite directly and passes over the result, since an exception must not leave a
        // destructor.
        if (m_wasOn)
            sqlite3_exec(m_database.handle(), "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    }

    ForeignKeysSuspended(const ForeignKeysSuspended&) = delete;
    ForeignKeysSuspended& operator=(const ForeignKeysSuspended&) = delete;

private:
    Database& m_database;
    bool m_wasOn = false;
};

// Makes up for the suspended enforcement by checking the whole database before COMMIT. One
// violating row is enough: the throw rolls the migration back.
void checkForeignKeys(Database& database)
{
    const QString check = QStringLiteral("PRAGMA foreign_key_check");
    const auto violation = database.fetchOne(
        check, [](const Row& row) { return std::pair(row.value<QString>("table"), row.value<QString>("parent")); });
    if (violation) {
        throw DatabaseError(SQLITE_CONSTRAINT_FOREIGNKEY,
                            QStringLiteral("FOREIGN KEY constraint failed: a row of %1 names a missing row of %2")
                                .arg(violation->first, violation->second),
                            check);
    }
}

} // namespace

void Migrator::registerMigration(const QString& identifier, Migration migration)
{
    // Identifiers must be unique: they are the primary key of the table of applied migrations, and
    // a lookup by name finds only the first.
    Q_ASSERT(!identifiers().contains(identifier));
    m_migrations.emplace_back(identifier, std::move(migration));
}

QStringList Migrator::identifiers() const
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(m_migrations.size()));
    for (const auto& migration : m_migrations)
        list.append(migration.first);
    return list;
}

QSet<QString> Migrator::appliedIdentifiers(Database& database) const
{
    // A database that was never migrated lacks the table, and selecting from it would fail; it
    // counts as having nothing applied.
    const bool exists = database
                            .fetchOne(
                                QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                                [](const Row&) { return true; }, tableName)
                            .has_value();
    QSet<QString> applied;
    if (!exists)
        return applied;
    Statement statement(database, QStringLiteral("SELECT identifier FROM grdb_migrations"));
    statement.forEach([&applied](const Row& row) { applied.insert(row.value<QString>(0)); });
    return applied;
}

QStringList Migrator::appliedMigrations(Database& database) const
{
    const QSet<QString> applied = appliedIdentifiers(database);
    QStringList list;
    // Walking the registered list gives registration order, which the set lacks, and leaves out
    // applied identifiers that aren't registered.
    for (const auto& migration : m_migrations) {
        if (applied.contains(migration.first))
            list.append(migration.first);
    }
    return list;
}

// True when the database records a migration that isn't registered here: applied {a, b, c} against
// registered a, b gives true. An empty set gives false.
bool Migrator::hasBeenSuperseded(const QSet<QString>& applied) const
{
    const QStringList registered = identifiers();
    for (const QString& identifier : applied) {
        if (!registered.contains(identifier))
            return true;
    }
    return false;
}

// Extra applied identifiers don't matter here, so this can be true together with
// hasBeenSuperseded. With nothing registered it is true.
bool Migrator::hasCompletedMigrations(const QSet<QString>& applied) const
{
    for (const auto& migration : m_migrations) {
        if (!applied.contains(migration.first))
            return false;
    }
    return true;
}

void Migrator::migrate(DatabaseWriter& writer) const
{
    const auto count = static_cast<qsizetype>(m_migrations.size());
    writer.writeWithoutTransaction([this, count](Database& database) { migrate(database, count); });
}

void Migrator::migrate(DatabaseWriter& writer, const QString& lastIdentifier) const
{
    const qsizetype index = identifiers().indexOf(lastIdentifier);
    if (index < 0)
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("No migration named %1").arg(lastIdentifier));
    // The index counts from zero and the callee takes a count: the third migration has index 2 and
    // passes 3, so the named one runs too.
    writer.writeWithoutTransaction([this, index](Database& database) { migrate(database, index + 1); });
}

void Migrator::migrate(Database& database, qsizetype count) const
{
    // Read once before the loop: each pass adds only its own identifier, so the set stays right
    // for the later ones.
    const QSet<QString> applied = appliedIdentifiers(database);
    for (qsizetype index = 0; index < count; ++index) {
        const QString& identifier = m_migrations[static_cast<size_t>(index)].first;
        const Migration& migration = m_migrations[static_cast<size_t>(index)].second;
        if (applied.contains(identifier))
            continue;
        // Must be declared before the transaction starts, so that its destructor runs after the
        // transaction has ended.
        ForeignKeysSuspended suspended(database);
        database.inTransaction(Database::TransactionKind::immediate, [&](Database& db) {
            // Created inside the transaction, so a failing first migration leaves no empty table
            // behind.
            db.execute(
                QStringLiteral("CREATE TABLE IF NOT EXISTS grdb_migrations (identifier TEXT NOT NULL PRIMARY KEY)"));
            migration(db);
            checkForeignKeys(db);
            // Recorded in the same transaction as the changes, so neither is committed without the
            // other.
            db.execute(QStringLiteral("INSERT INTO grdb_migrations (identifier) VALUES (?)"), identifier);
        });
    }
}

} // namespace wren
