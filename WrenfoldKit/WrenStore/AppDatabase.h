#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenStore/Observation.h"
#include "WrenStore/ValueObservation.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace wren {

class ObservationHub;

/// The one store object: the database "Wrenfold.sqlite" of the data folder, brought up to the current schema.
/// Every store operation reads and writes through `writer()`.
class AppDatabase final
{
public:
    /// Opens (creating when missing) the database at `databasePath`. A file written by a newer version is refused
    /// with StoreError and left exactly as it was; a file with an older schema is first copied into
    /// `backupsDirectory` as "Before update <local time of now>.sqlite". Throws FileError, DatabaseError or
    /// StoreError.
    static AppDatabase open(const QString& databasePath, const QString& backupsDirectory, Instant now,
                            const Calendar& calendar);
    /// A fresh, fully migrated in-memory database.
    static AppDatabase inMemory();

    AppDatabase(AppDatabase&&) noexcept;
    AppDatabase& operator=(AppDatabase&& other) noexcept;
    ~AppDatabase();

    DatabaseWriter& writer() const { return *m_writer; }

    /// Runs `fetch` on a reader off the calling thread and hands its value to `onValue` on `receiver`'s thread;
    /// then again after every committed write that changed a table the last fetch read (rows changed by
    /// foreign-key actions and a restore included), never after a rolled-back one. Values are not compared with
    /// the previous one; they arrive in commit order, none is dropped, and never synchronously from inside a
    /// write, the first one included. A failing fetch ends the observation: `onFailure` gets its message once
    /// and nothing follows. Destroying the returned handle, or `receiver`, stops it. `fetch` runs on pool
    /// threads, one call at a time.
    template<class T>
    Observation observe(std::function<T(Database&)> fetch, QObject* receiver, std::function<void(T)> onValue,
                        std::function<void(QString)> onFailure = {}) const
    {
        return startObservation(
            std::make_shared<ValueObservation<T>>(std::move(fetch), std::move(onValue), std::move(onFailure)),
            receiver);
    }

    /// The store's migrations that the database records, in order ("v1", "v2", "v3" when current).
    QStringList appliedMigrations() const;
    /// The database's tables by name, without SQLite's and the migrator's own.
    QStringList tableNames() const;

    // --- Captures, courses, items, calendar choices (forwarded to Stores/) ---

    // --- Focus sessions, purchases, habits (forwarded to Stores/) ---

    // --- Backups (forwarded to Backups/) ---

    // --- Export (forwarded to Export/) ---

private:
    explicit AppDatabase(std::unique_ptr<DatabaseWriter> writer);

    Observation startObservation(std::shared_ptr<ObservationCore> core, QObject* receiver) const;
    void close() noexcept;

    std::unique_ptr<DatabaseWriter> m_writer;
    std::unique_ptr<ObservationHub> m_observations; // hears the writer's commits
};

} // namespace wren
