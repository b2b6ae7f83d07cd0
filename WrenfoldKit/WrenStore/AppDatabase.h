#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/CalendarChoice.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Focus/TreeSpecies.h"
#include "WrenCore/GroupDraft.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitDraft.h"
#include "WrenCore/Habits/HabitTick.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemDraft.h"
#include "WrenCore/ItemGroup.h"
#include "WrenStore/Backups/BackupEntry.h"
#include "WrenStore/Backups/BackupFiles.h"
#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenStore/Export/ExportFile.h"
#include "WrenStore/Observation.h"
#include "WrenStore/PageCheck.h"
#include "WrenStore/ValueObservation.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace wren {

class DatabasePool;
class ObservationHub;
class WorkControl;

/// The one store object: the database "Wrenfold.sqlite" of the data folder, brought up to the current schema.
/// Every store operation reads and writes through `writer()`.
class AppDatabase final
{
public:
    /// Opens (creating when missing) the database at `databasePath`. A file written by a newer version is refused
    /// with StoreError and left exactly as it was, and so is a damaged one; a file with an older schema is first
    /// copied into `backupsDirectory` as "Before update <local time of now>.sqlite". Throws FileError,
    /// DatabaseError or StoreError. A current file is opened after a look at its header and its tables only: the
    /// walk over its pages is left to `checkPages()`, and writes wait for that walk's answer.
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

    /// Until `releaseObservations()`, observations that start register at once but fetch nothing: the app holds
    /// them while it builds and paints its window, so that nothing the size of the data competes with the first
    /// paint. Commits meanwhile are not lost; the first fetch reads after them.
    void holdObservations();
    /// Starts every held observation's first fetch; observations started later fetch at once again.
    void releaseObservations();
    /// While held: starts the held observations (and those started later) whose fetch reads none of the tables
    /// that `purgeOldDeletedItems` and `processPendingCaptures` write, the items and the captures; a fetch that
    /// reads one stops there, unseen, and waits for `releaseObservations()`. Called as those clean-ups start, so
    /// the rest of the data arrives while they run.
    void releaseObservationsBesideCleanUps();

    /// Whether the file's pages are sound, walking them on the calling thread when `open` left that for later and
    /// nothing walked them yet (see PageCheck): call it off the main thread. Sound at once for a file that `open`
    /// created, migrated or walked itself. Until the answer, every write waits for it; after `damaged` every write
    /// throws StoreError (damaged) and nothing more is written into the file, which closing leaves as it lies,
    /// "-wal" included; after `stopped`, writes throw DatabaseError.
    PageCheck::Answer checkPages() const;
    /// Stops the walk of `checkPages`, running or not started yet, without waiting for it. Any thread.
    void stopPageCheck() const;
    /// Called once, on the thread that met it, when damage shows after the open: SQLite says the live file is
    /// damaged in a read, a fetch or a write, or a backup's copy fails the walk over its pages. From then on,
    /// as after a walk that found damage, every write and backup throws StoreError (damaged), and closing leaves
    /// the file and its "-wal" as they lie. Set before the database is shared between threads.
    void setOnDamage(std::function<void()> onDamage);
    /// Whether damage showed since the open (see `setOnDamage`), or the walk found it.
    bool isDamaged() const;
    /// Whether a write has gone into the file since it was opened (a migration at the open aside).
    bool hasBeenWritten() const;

    /// The store's migrations that the database records, in order ("v1", "v2", "v3" when current).
    QStringList appliedMigrations() const;
    /// The database's tables by name, without SQLite's and the migrator's own.
    QStringList tableNames() const;

    // --- Captures, courses, items, calendar choices (forwarded to Stores/) ---

    /// Days an item stays in Recently Deleted; the purge counts them as 86,400 seconds each.
    static constexpr int deletedRetentionDays = 30;

    /// Stores the trimmed text as a capture, then, in a second write, makes its item. The item, or nothing when
    /// only the second write failed (the capture stays pending). Throws DraftError::titleEmpty or the database's
    /// error when nothing was stored.
    std::optional<Item> capture(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar);
    /// Makes the item of every capture that has none, oldest first, one write each; how many succeeded. Relative
    /// days count from each capture's own moment. Throws only when the pending captures cannot be read.
    int processPendingCaptures(Instant now, const Calendar& calendar);
    /// Whether a capture waits for its item. Reads only, beside any write.
    bool hasPendingCaptures() const;

    /// Throw DraftError (the draft's, notFound, duplicateGroupName) or the database's error; see CourseStore.
    ItemGroup addGroup(const GroupDraft& draft, Instant now);
    void updateGroup(QUuid id, const GroupDraft& draft);
    void setGroupArchived(QUuid id, bool archived, Instant now);

    /// Throw DraftError (the draft's, notFound) or the database's error; see ItemStore.
    Item addItem(const ItemDraft& draft, std::optional<QString> sourceID, Instant now);
    void updateItem(QUuid id, const ItemDraft& draft, Instant now);
    void setItemDone(QUuid id, bool done, Instant now);
    void deleteItem(QUuid id, Instant now);
    void restoreItem(QUuid id, Instant now);
    /// Removes for good the items deleted more than `deletedRetentionDays` before `now`, with the captures they
    /// were made from (else the next start would make them again); the number of items removed.
    qint64 purgeOldDeletedItems(Instant now);
    /// Whether `purgeOldDeletedItems(now)` would remove an item. Reads only, beside any write.
    bool hasItemsToPurge(Instant now) const;

    /// Throw the database's error, changing nothing; see CalendarChoiceStore.
    void setCalendarChoice(const CalendarChoice& choice);
    void markLectureCalendars(const QSet<QString>& calendarIDs);

    // --- Focus sessions, purchases, habits (forwarded to Stores/) ---

    /// Stores the session a completed or failed timer state ended, once per planned session: true when a row was
    /// inserted. Unfinished states give false without touching the database.
    bool recordSession(const TimerState& state);
    /// Buys a species; throws Wallet::PurchaseError when it is owned already or the coins do not cover it.
    void buy(TreeSpecies species, Instant now);
    /// The 100-coin welcome row, only while neither a session nor a purchase is stored; true when inserted.
    bool grantWelcomeBonusIfNew(Instant now);

    // Habits throw HabitEditError; `habitCalendar` (normally HabitDays::calendar()) decides the 04:00 days.
    Habit addHabit(const HabitDraft& draft, Instant now);
    void updateHabit(QUuid id, const HabitDraft& draft);
    void setHabitArchived(QUuid id, bool archived, Instant now);
    void toggleHabit(QUuid id, const QString& dayKey, HabitTick::Kind kind, Instant now,
                     const Calendar& habitCalendar);
    void answerHabitPrompt(QUuid habitID, const QString& dayKey, std::optional<HabitTick::Kind> kind, Instant now,
                           const Calendar& habitCalendar);

    // --- Backups (forwarded to Backups/) ---

    /// Writes a backup folder named `Backups::folderName` (with " 2", " 3" … when taken) into `folder`, created
    /// when missing: a consistent copy of the live data in rollback-journal mode, `settings` as "settings.plist"
    /// when given, and "info.json" last. Any failure after the folder exists removes it. Throws FileError or
    /// DatabaseError; first waits, as writes do, for `checkPages()` and throws as they do after its answer. The
    /// copy counts only once it passes the same walk over its pages (`Backups::passesPageCheck`), on this thread:
    /// a copy that fails it is removed, never listed, and makes the live file damaged (`setOnDamage`) with
    /// StoreError (damaged). Reads on a reader of its own, so writes go on meanwhile; with a `control`, reports
    /// pages copied and stops with WorkCancelled (the folder removed) once cancelled. Safe on any thread.
    BackupEntry makeBackup(const QString& folder, BackupInfo::Kind kind, const std::optional<QByteArray>& settings,
                           const QString& appVersion, Instant now, const Calendar& calendar,
                           const BackupFiles& files = BackupFiles::local(),
                           const WorkControl* control = nullptr) const;
    /// Replaces the live data with the backup's, brought up to the current schema, after keeping a "before
    /// restore" backup of the current data (with `currentSettings`) in `safetyFolder`. The backup is checked and
    /// migrated in a private copy first, so a failure before the final step leaves the live data untouched.
    /// Returns the safety backup. Throws BackupError (notABackup, madeByNewerVersion: a database or companion that
    /// is no regular file is not a backup), FileError or DatabaseError.
    BackupEntry restore(const BackupEntry& entry, const QString& safetyFolder,
                        const std::optional<QByteArray>& currentSettings, const QString& appVersion, Instant now,
                        const Calendar& calendar, const BackupFiles& files = BackupFiles::local()) const;
    /// The same for a database file that can't be opened (damaged): the backup is checked and migrated in a
    /// private copy beside `databasePath`, the file and its companions are kept as they lie in a "before restore"
    /// backup in `safetyFolder`, then the copy takes the file's place in one rename. Nothing may have the file
    /// open. Returns the safety backup; throws as `restore` does.
    static BackupEntry restoreOver(const QString& databasePath, const BackupEntry& entry, const QString& safetyFolder,
                                   const std::optional<QByteArray>& currentSettings, const QString& appVersion,
                                   Instant now, const Calendar& calendar,
                                   const BackupFiles& files = BackupFiles::local());

    // --- Export (forwarded to Export/) ---

    /// Writes the folder "Wrenfold Export <yyyy-MM-dd HH.mm>" (local time of `now` in `calendar`'s zone) inside
    /// `parentFolder`: "Wrenfold.json" and the six files of `csvFiles`, from one read of every table. Returns the
    /// folder's path. A second export within the minute replaces the files. See Exporter::exportTo for progress,
    /// cancelling and what a failure leaves.
    QString exportTo(const QString& parentFolder, Instant now, const Calendar& calendar,
                     const WorkControl* control = nullptr) const;
    /// The six (file name, UTF-8 CSV) pairs of an export; decimals follow `calendar`'s locale.
    static QList<std::pair<QString, QByteArray>> csvFiles(const ExportFile& file, const Calendar& calendar);

private:
    explicit AppDatabase(std::unique_ptr<DatabaseWriter> writer);

    Observation startObservation(std::shared_ptr<ObservationCore> core, QObject* receiver) const;
    void close() noexcept;

    /// Hands the walk over the pages of a current file to `checkPages()`.
    void deferPageCheck(DatabasePool& pool);
    /// Refuses writes into a file that showed damage, and has the pool tell so.
    void watchForDamage(DatabasePool& pool);
    /// Damage showed: see `setOnDamage`.
    void reportDamage() const;

    struct Damage;

    std::unique_ptr<DatabaseWriter> m_writer;
    std::unique_ptr<ObservationHub> m_observations; // hears the writer's commits
    std::shared_ptr<PageCheck> m_pageCheck;          // null when the pages are known to be sound
    std::shared_ptr<Damage> m_damage;                // shared with the pool's checks, which outlive no pool
};

} // namespace wren
