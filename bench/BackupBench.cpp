// makeBackup of a generated 10 MB database beside the bare SQLite online backup of the same live file in the same
// run (sqlite3_backup_step(-1) from a source connection opened once, as the app's is, into a new file). "ratio"
// is makeBackup's time over the bare backup's; "shell_ms" is the sqlite3 shell's ".backup" of the same file, for
// reference. makeBackup ends with a walk over every page of its copy (PRAGMA quick_check) before the copy counts:
// "check_ms" is that walk over the bare copy, and "check_ratio" its time over the bare backup's (at most 1.5).

#include "WrenCore/Calendar.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Backups/BackupFiles.h"

#include "PageWalk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace {

using namespace wren;
using Clock = std::chrono::steady_clock;

constexpr qint64 targetBytes = 10 * 1024 * 1024;

const Calendar& calendar()
{
    static const Calendar berlin(QTimeZone("Europe/Berlin"), QLocale::c());
    return berlin;
}

const Instant now = Instant::fromUnixSeconds(1772543109.0);

/// A live database of about 10 MB: courses and items with realistic text, the last writes still in the WAL.
struct LiveFile
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Data/Wrenfold.sqlite"));
    QString backups = dir.filePath(QStringLiteral("Data/Backups"));
    QString bare = dir.filePath(QStringLiteral("Bare"));
    AppDatabase database = AppDatabase::open(path, backups, now, calendar());

    LiveFile()
    {
        const QString notes =
            QStringLiteral("Revise the lecture notes, redo the exercises and write a summary. ").repeated(12);
        int batch = 0;
        while (QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size() < targetBytes) {
            database.writer().write([&](Database& db) {
                for (int index = 0; index < 1000; ++index) {
                    QByteArray id(16, '\0');
                    const int n = batch * 1000 + index;
                    std::memcpy(id.data(), &n, sizeof n);
                    db.execute(QStringLiteral("INSERT INTO item (id, kind, title, notes, dueHasTime, priority, "
                                              "createdAt, updatedAt) VALUES (?, 'task', ?, ?, 0, 'normal', ?, ?)"),
                               id, QStringLiteral("Read chapter %1").arg(n), notes,
                               QStringLiteral("2026-01-01 00:00:00.000"), QStringLiteral("2026-01-01 00:00:00.000"));
                }
            });
            ++batch;
        }
        QDir().mkpath(bare);
    }

    static LiveFile& shared()
    {
        static LiveFile file;
        return file;
    }
};

/// The bare reference's source: one read-only connection to the live file, open for the whole run like the app's.
class BareSource
{
public:
    explicit BareSource(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_connection, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("open failed");
    }
    ~BareSource() { sqlite3_close(m_connection); }
    BareSource(const BareSource&) = delete;
    BareSource& operator=(const BareSource&) = delete;

    /// Copies every page into a new database file at `destination`.
    void backUp(const QString& destination) const
    {
        sqlite3* to = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(destination).constData(), &to,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close(to);
            throw std::runtime_error("open failed");
        }
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", m_connection, "main");
        const bool done = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        const bool finished = sqlite3_backup_finish(backup) == SQLITE_OK;
        sqlite3_close(to);
        if (!done || !finished)
            throw std::runtime_error("backup failed");
    }

private:
    sqlite3* m_connection = nullptr;
};

using bench::walkPages;

double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

void MakeBackupOf10MB(benchmark::State& state)
{
    LiveFile& live = LiveFile::shared();
    const QString bareCopy = QDir(live.bare).filePath(QStringLiteral("Wrenfold.sqlite"));
    const QString shellCopy = QDir(live.bare).filePath(QStringLiteral("Shell.sqlite"));
    const QByteArray settings(2048, 's');
    const BareSource source(live.path);
    double oursTotal = 0;
    double bareTotal = 0;
    double shellTotal = 0;
    double checkTotal = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool runOurs = (turn == 0) == oursFirst;
            const auto start = Clock::now();
            QString made;
            if (runOurs)
                made = live.database
                           .makeBackup(live.backups, BackupInfo::Kind::automatic, settings, QStringLiteral("1.0"), now,
                                       calendar())
                           .path;
            else
                source.backUp(bareCopy);
            (runOurs ? oursTotal : bareTotal) += seconds(Clock::now() - start);
            if (!runOurs) {
                const auto checkStart = Clock::now();
                benchmark::DoNotOptimize(walkPages(bareCopy));
                checkTotal += seconds(Clock::now() - checkStart);
            }
            BackupFiles::local().remove(runOurs ? made : bareCopy);
        }
        oursFirst = !oursFirst;

        const auto start = Clock::now();
        QProcess::execute(QStringLiteral("sqlite3"), {live.path, QStringLiteral(".backup '%1'").arg(shellCopy)});
        shellTotal += seconds(Clock::now() - start);
        BackupFiles::local().remove(shellCopy);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursTotal / iterations * 1e3;
    state.counters["bare_ms"] = bareTotal / iterations * 1e3;
    state.counters["shell_ms"] = shellTotal / iterations * 1e3;
    state.counters["ratio"] = bareTotal > 0 ? oursTotal / bareTotal : 0;
    state.counters["check_ms"] = checkTotal / iterations * 1e3;
    state.counters["check_ratio"] = bareTotal > 0 ? checkTotal / bareTotal : 0;
    state.counters["MB"] =
        double(QFileInfo(live.path).size() + QFileInfo(live.path + QStringLiteral("-wal")).size()) / (1024.0 * 1024.0);
}
BENCHMARK(MakeBackupOf10MB)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
