#include "WrenStore/AppDatabase.h"
#include "WrenStore/Backups/Backups.h"

#include "WrenCore/FileError.h"
#include "WrenCore/RegularFile.h"
#include "WrenCore/UserError.h"
#include "WrenStore/Database/DatabasePool.h"
#include "WrenStore/Database/DatabaseQueue.h"
#include "WrenStore/Database/FileCheck.h"
#include "WrenStore/Database/Row.h"
#include "WrenStore/ObservationHub.h"
#include "WrenStore/Schema.h"
#include "WrenStore/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace wren {

namespace {

void createFolder(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error)
        throw FileError(FileError::Operation::createFolder, path, error);
}

/// The database and the files SQLite keeps beside it must be regular files: a FIFO would block the start inside
/// SQLite's own open, a device would be read as data. Nothing is opened for reading here but regular files.
void requireRegularFiles(const QString& databasePath)
{
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        const QString path = databasePath + suffix;
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        // SQLite would only say it can't open the file.
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0 && errno == ELOOP)
            throw UserError(QStringLiteral("“%1” can't be opened: it is a link that points back to itself.")
                                .arg(QDir::toNativeSeparators(path)));
        const std::optional<RegularFile::Failure> failure = RegularFile::check(path);
        if (failure == RegularFile::Failure::notRegular ||
            (failure == RegularFile::Failure::missing && suffix.isEmpty()))
            throw FileError(FileError::Operation::readFile, path, QStringLiteral("it isn't a database file"));
    }
}

/// What an existing file records, and whether it is whole.
struct Recorded
{
    QSet<QString> applied;
    bool intact = true;
};

Recorded recordedIn(const QString& path, Database::OpenMode mode, const Migrator& migrator)
{
    Database probe(path, mode);
    return probe.inTransaction(Database::TransactionKind::deferred, [&migrator](Database& database) {
        Recorded recorded;
        recorded.applied = migrator.appliedIdentifiers(database);
        if (migrator.hasBeenSuperseded(recorded.applied))
            return recorded;
        // A current file needs no write to open, so the walk over its pages waits for the window's first paint.
        // Any other is about to be migrated: walked here, before a write can reach a damaged page.
        if (migrator.hasCompletedMigrations(recorded.applied))
            recorded.intact = Schema::hasTables(database);
        else
            recorded.intact = Schema::pagesAreSound(database);
        return recorded;
    });
}

/// What an existing file records, read without creating or changing anything beside it, so that a file that is
/// then refused stays as it was and gains no "-wal" or "-shm" file. The file is read as it lies on disk, unless
/// a crash left commits in "-wal": those can only be read through a "-shm" index, so a private copy of the two
/// is read instead (or, when no copy can be made, the file itself, read-only).
Recorded recorded(const QString& path, const Migrator& migrator)
{
    const QString wal = path + QStringLiteral("-wal");
    if (QFileInfo(wal).size() <= 0)
        return recordedIn(path, Database::OpenMode::immutable, migrator);
    const QTemporaryDir copyFolder;
    const QString copy = copyFolder.filePath(QStringLiteral("Wrenfold.sqlite"));
    if (copyFolder.isValid() && QFile::copy(path, copy) && QFile::copy(wal, copy + QStringLiteral("-wal")))
        return recordedIn(copy, Database::OpenMode::readOnly, migrator);
    return recordedIn(path, Database::OpenMode::readOnly, migrator);
}

QString preUpdateCopyName(Instant now, const Calendar& calendar)
{
    return QStringLiteral("Before update ") + Backups::timeStamp(now, calendar) + QStringLiteral(".sqlite");
}

} // namespace

/// Whether damage showed while the file was open, and who hears of it. Shared with the pool's own checks.
struct AppDatabase::Damage
{
    std::atomic<bool> found{false};
    std::atomic<bool> written{false}; // a commit since the open
    std::function<void()> onFound;
    DatabasePool* pool = nullptr;

    /// Damage showed: writes stop, the file stays as it lies, and the listener hears it once.
    void report()
    {
        if (found.exchange(true))
            return;
        // What is in "-wal" is the student's latest work, and the file it would go into is damaged: both stay as
        // they lie for the restore, which keeps them in its "before restore" backup.
        if (pool)
            pool->keepFileAsItLies();
        if (onFound)
            onFound();
    }
};

AppDatabase::AppDatabase(std::unique_ptr<DatabaseWriter> writer)
    : m_writer(std::move(writer)), m_observations(std::make_unique<ObservationHub>(*m_writer)),
      m_damage(std::make_shared<Damage>())
{
    m_writer->writeWithoutTransaction([hub = m_observations.get(), damage = m_damage](Database& database) {
        database.setCommitListener([hub, damage](const DatabaseRegion& changed) {
            damage->written = true;
            hub->publish(changed);
        });
    });
}

AppDatabase::AppDatabase(AppDatabase&& other) noexcept = default;

AppDatabase& AppDatabase::operator=(AppDatabase&& other) noexcept
{
    if (this != &other) {
        close();
        m_writer = std::move(other.m_writer);
        m_observations = std::move(other.m_observations);
        m_pageCheck = std::move(other.m_pageCheck);
        m_damage = std::move(other.m_damage);
    }
    return *this;
}

AppDatabase::~AppDatabase()
{
    close();
}

void AppDatabase::close() noexcept
{
    // A walk not started yet never starts; one running stops soon (its thread is its caller's to wait for).
    stopPageCheck();
    // Closed before the walk said the file is sound: commits a crash left in "-wal" stay there, since the file
    // they would be copied into may be damaged. The next start walks it again, with the "-wal" as it lay.
    if (m_damage && m_damage->pool && m_pageCheck && m_pageCheck->answer() != PageCheck::Answer::sound)
        m_damage->pool->keepFileAsItLies();
    // Fetches still running read through the writer, and the writer's listener calls the hub: stop the fetches,
    // then close the database, then let the hub go.
    if (m_observations)
        m_observations->shutDown();
    m_writer.reset();
    m_observations.reset();
}

Observation AppDatabase::startObservation(std::shared_ptr<ObservationCore> core, QObject* receiver) const
{
    Q_ASSERT(receiver && m_observations);
    if (!receiver || !m_observations)
        return {};
    m_observations->start(core, receiver);
    return Observation(std::move(core));
}

AppDatabase AppDatabase::open(const QString& databasePath, const QString& backupsDirectory, Instant now,
                              const Calendar& calendar)
{
    createFolder(QFileInfo(databasePath).absolutePath());

    requireRegularFiles(databasePath);
    const Migrator migrator = Schema::migrator();
    QSet<QString> applied;
    if (QFileInfo::exists(databasePath)) {
        const Recorded found = recorded(databasePath, migrator);
        applied = found.applied;
        if (migrator.hasBeenSuperseded(applied))
            throw StoreError(StoreError::Kind::madeByNewerVersion);
        // Refused before anything is written: a damaged file is what a restore needs to replace, as it lies.
        if (!found.intact)
            throw StoreError(StoreError::Kind::damaged);
    }

    // What this open creates, it removes again when it fails: a full disk or a read-only folder must not leave
    // an empty database (which the next start would take for a fresh one) or its companions behind.
    QStringList created;
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        const QFileInfo info(databasePath + suffix);
        if (!info.exists() && !info.isSymLink())
            created.append(databasePath + suffix);
    }
    try {
        auto pool = std::make_unique<DatabasePool>(databasePath);
        const bool complete = migrator.hasCompletedMigrations(applied);
        if (!applied.isEmpty() && !complete) {
            // An older schema: keep a copy of the data as it was before touching it.
            createFolder(backupsDirectory);
            DatabaseQueue copy(QDir(backupsDirectory).filePath(preUpdateCopyName(now, calendar)));
            pool->backup(copy);
        }
        // A current file is opened without any write.
        if (!complete)
            migrator.migrate(*pool);
        DatabasePool& livePool = *pool;
        AppDatabase database(std::move(pool));
        if (complete)
            database.deferPageCheck(livePool);
        database.watchForDamage(livePool);
        return database;
    } catch (...) {
        // The pool is closed by now. Beside a file that was there, only the clutter goes: the "-shm" index and an
        // empty "-wal". A "-wal" holding a migration's commit, or a "-journal" a rollback needs, stays.
        const bool createdDatabase = !created.isEmpty() && created.first() == databasePath;
        for (const QString& path : std::as_const(created)) {
            const bool clutter = path.endsWith(QLatin1String("-shm")) ||
                                 (path.endsWith(QLatin1String("-wal")) && QFileInfo(path).size() == 0);
            if (createdDatabase || clutter)
                QFile::remove(path);
        }
        throw;
    }
}

AppDatabase AppDatabase::inMemory()
{
    auto queue = std::make_unique<DatabaseQueue>(Database::inMemoryPath);
    Schema::migrator().migrate(*queue);
    return AppDatabase(std::move(queue));
}

void AppDatabase::deferPageCheck(DatabasePool& pool)
{
    auto check = std::make_shared<PageCheck>(pool.path());
    const QString wal = pool.path() + QStringLiteral("-wal");
    check->setOnAnswer([&pool, wal](PageCheck::Answer answer) {
        // Commits a crash left in "-wal" belong to the damaged file as it lies: the close must not copy them in.
        // An empty "-wal" has nothing to copy, and goes with the "-shm" as at any close.
        if (answer == PageCheck::Answer::damaged && QFileInfo(wal).size() > 0)
            pool.keepFileAsItLies();
    });
    m_pageCheck = std::move(check);
}

void AppDatabase::watchForDamage(DatabasePool& pool)
{
    m_damage->pool = &pool;
    // Set after the constructor's own setting-up, which writes nothing. A file that showed damage gets no more
    // writes, as after a walk that found it; until the walk's answer, every write waits for it.
    pool.setWriteCheck([damage = m_damage, check = m_pageCheck] {
        if (damage->found)
            throw StoreError(StoreError::Kind::damaged);
        if (check)
            check->requireSound();
    });
    pool.setOnDamage([damage = m_damage] { damage->report(); });
    // What the close copies from "-wal" into the file was never read back since it was written, and the file
    // may have been hurt since the walk: both are looked at first, by the start's own walk (a fresh mapped
    // connection, through the same "-wal" index; the writer's cache makes the same walk twice as slow). Damage in
    // either leaves them as they lie, for the next start to find.
    pool.setCloseCheck([path = pool.path()](Database& writer) {
        const auto pageSize = writer.fetchOne(QStringLiteral("PRAGMA page_size"),
                                              [](const Row& row) { return row.value<qint64>(0); });
        return pageSize && FileCheck::headerIsSound(path, *pageSize) && FileCheck::walFramesAreSound(path) &&
               PageCheck(path).run() == PageCheck::Answer::sound;
    });
}

void AppDatabase::setOnDamage(std::function<void()> onDamage)
{
    m_damage->onFound = std::move(onDamage);
}

void AppDatabase::reportDamage() const
{
    if (m_damage)
        m_damage->report();
}

bool AppDatabase::isDamaged() const
{
    return (m_damage && m_damage->found) || (m_pageCheck && m_pageCheck->answer() == PageCheck::Answer::damaged);
}

bool AppDatabase::hasBeenWritten() const
{
    return m_damage && m_damage->written;
}

PageCheck::Answer AppDatabase::checkPages() const
{
    return m_pageCheck ? m_pageCheck->run() : PageCheck::Answer::sound;
}

void AppDatabase::stopPageCheck() const
{
    if (m_pageCheck)
        m_pageCheck->stop();
}

void AppDatabase::holdObservations()
{
    if (m_observations)
        m_observations->hold();
}

void AppDatabase::releaseObservations()
{
    if (m_observations)
        m_observations->release();
}

void AppDatabase::releaseObservationsBesideCleanUps()
{
    if (!m_observations)
        return;
    // The purge deletes items and the captures made into them; the capture pass adds items and links captures.
    // The foreign keys reaching them (an item's course, a capture's item) change nothing in other tables.
    DatabaseRegion cleanedUp;
    cleanedUp.insert(QStringLiteral("item"));
    cleanedUp.insert(QStringLiteral("capture"));
    m_observations->releaseExcept(cleanedUp);
}

QStringList AppDatabase::appliedMigrations() const
{
    const Migrator migrator = Schema::migrator();
    return m_writer->read([&migrator](Database& database) { return migrator.appliedMigrations(database); });
}

QStringList AppDatabase::tableNames() const
{
    return m_writer->read([](Database& database) {
        const auto names = database.fetchAll(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                           "AND substr(name, 1, 7) <> 'sqlite_' AND substr(name, 1, 5) <> 'grdb_' ORDER BY name"),
            [](const Row& row) { return row.value<QString>(0); });
        return QStringList(names.begin(), names.end());
    });
}

} // namespace wren
