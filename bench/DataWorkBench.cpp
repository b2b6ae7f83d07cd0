// The data tab's work over the --large --scale 5 sample semester (100,000 items and focus sessions, 25,000
// captures):
//   DirectBackup, DirectExport: makeBackup and exportTo called on the benchmark's thread, as the app did before
//     the data worker; "ms" is each one's time. These build against older checkouts too, for a baseline.
//     DirectBackup's "check_ms" is the walk over the finished copy that makeBackup ends with, timed once more on
//     its own, and "check_ratio" that walk over the rest of the backup's time (the budget is 1.5).
//   WorkerBackupCopyExport: a backup, its copy to an extra folder and an export, one after another on the
//     DataWorker, with progress posted to the main thread as the data model receives it, while the main thread
//     runs its event loop with a 1 ms timer. "stall_ms" is the longest gap between two timer ticks (the budget
//     is 16 ms); "backup_ms", "copy_ms" and "export_ms" the operations' own times on the worker.
//     "stall_idle_ms" is the same measure over one second with no work at all: what the machine itself costs
//     (on a busy machine the scheduler alone can keep the main thread waiting longer than the budget).

#include "SampleDataGenerator.h"

#include "Platform/AppPaths.h"
#include "WrenCore/Calendar.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/PageCheck.h"
#include "WrenStore/Backups/BackupFiles.h"

#if __has_include("WrenStore/DataWork/DataWorker.h")
#define WREN_BENCH_HAS_WORKER 1
#include "WrenStore/Backups/Backups.h"
#include "WrenStore/DataWork/DataWorker.h"
#include "WrenStore/DataWork/WorkControl.h"
#endif

#include <QCoreApplication>
#include "PageWalk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>

namespace {

using namespace wren;
using Clock = std::chrono::steady_clock;

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "DataWorkBench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

const Calendar& calendar()
{
    static const Calendar local = Calendar::current();
    return local;
}

/// The sample semester at scale 5 in a temporary data folder, made once per run.
struct World
{
    QTemporaryDir dir;
    AppPaths paths{dir.filePath(QStringLiteral("Data"))};
    QString documents = dir.filePath(QStringLiteral("Documents"));
    QString extra = dir.filePath(QStringLiteral("Extra"));
    std::optional<AppDatabase> database;

    World()
    {
        application();
        SampleDataGenerator::Options options;
        options.large = true;
        options.scale = 5;
        options.today = QDate(2026, 3, 3);
        SampleDataGenerator::generate(paths, options, calendar());
        database.emplace(AppDatabase::open(paths.database(), paths.backups(), now(), calendar()));
        QDir().mkpath(documents);
        QDir().mkpath(extra);
    }

    static Instant now() { return Instant::fromUnixSeconds(1772543109.0); }

    static World& shared()
    {
        static World world;
        return world;
    }
};

using bench::walkPages;

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void DirectBackup(benchmark::State& state)
{
    World& world = World::shared();
    double total = 0;
    double checkTotal = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const BackupEntry made =
            world.database->makeBackup(world.paths.backups(), BackupInfo::Kind::manual, QByteArray(2048, 's'),
                                       QStringLiteral("1.0"), World::now(), calendar());
        total += milliseconds(Clock::now() - start);
        // The walk that makeBackup ends with, once more on the finished copy: its share of "ms".
        const auto checkStart = Clock::now();
        benchmark::DoNotOptimize(walkPages(made.databasePath()));
        checkTotal += milliseconds(Clock::now() - checkStart);
        BackupFiles::local().remove(made.path);
    }
    state.counters["ms"] = total / double(state.iterations());
    // "check_ms" is the walk over the copy; "check_ratio" the walk over the backup without it (at most 1.5).
    state.counters["check_ms"] = checkTotal / double(state.iterations());
    state.counters["check_ratio"] = total > checkTotal ? checkTotal / (total - checkTotal) : 0;
}
BENCHMARK(DirectBackup)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The close after a write: it looks at the file's header, the "-wal" frames and every page before it copies the
/// "-wal" in. "walk_ms" is the start's walk over the same file (PageCheck, on a connection of its own), "close_ms"
/// the whole close (check and checkpoint), "close_ratio" the one over the other (at most 1).
void CloseAfterAWrite(benchmark::State& state)
{
    World& world = World::shared();
    const QTemporaryDir copyFolder;
    const QString path = copyFolder.filePath(QStringLiteral("Wrenfold.sqlite"));
    world.database->writer().writeWithoutTransaction(
        [](Database& db) { db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); });
    QFile::copy(world.paths.database(), path);
    double walkTotal = 0;
    double closeTotal = 0;
    int round = 0;
    for (auto _ : state) {
        std::optional<AppDatabase> database(AppDatabase::open(path, copyFolder.filePath(QStringLiteral("Backups")),
                                                              World::now(), calendar()));
        const auto walkStart = Clock::now();
        benchmark::DoNotOptimize(database->checkPages());
        walkTotal += milliseconds(Clock::now() - walkStart);
        database->writer().write([&round](Database& db) {
            db.execute(QStringLiteral("INSERT INTO itemGroup (id, name, colorSlot, createdAt) VALUES (?, ?, 3, "
                                      "'2026-03-03 10:00:00.000')"),
                       QByteArray(15, '\x09') + char(++round), QStringLiteral("Course %1").arg(round));
        });
        const auto closeStart = Clock::now();
        database.reset();
        closeTotal += milliseconds(Clock::now() - closeStart);
    }
    state.counters["walk_ms"] = walkTotal / double(state.iterations());
    state.counters["close_ms"] = closeTotal / double(state.iterations());
    state.counters["close_ratio"] = walkTotal > 0 ? closeTotal / walkTotal : 0;
}
BENCHMARK(CloseAfterAWrite)->Unit(benchmark::kMillisecond)->Iterations(5);

void DirectExport(benchmark::State& state)
{
    World& world = World::shared();
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QString made = world.database->exportTo(world.documents, World::now(), calendar());
        total += milliseconds(Clock::now() - start);
        BackupFiles::local().remove(made);
    }
    state.counters["ms"] = total / double(state.iterations());
}
BENCHMARK(DirectExport)->Unit(benchmark::kMillisecond)->Iterations(5);

#ifdef WREN_BENCH_HAS_WORKER

void WorkerBackupCopyExport(benchmark::State& state)
{
    World& world = World::shared();
    QCoreApplication& app = application();
    double worstStall = 0;
    double worstPhase[3] = {0, 0, 0};
    double backupTotal = 0;
    double copyTotal = 0;
    double exportTotal = 0;
    qint64 reports = 0;
    double idleStall = 0;
    for (auto _ : state) {
        {
            // The control: the same loop and timer for a second with nothing else running.
            QElapsedTimer sinceTick;
            QTimer tick;
            tick.setTimerType(Qt::PreciseTimer);
            tick.setInterval(1);
            QObject::connect(&tick, &QTimer::timeout, &app, [&] {
                idleStall = std::max(idleStall, double(sinceTick.nsecsElapsed()) / 1e6 - 1.0);
                sinceTick.restart();
            });
            QTimer::singleShot(1000, &app, [&app] { app.exit(0); });
            sinceTick.start();
            tick.start();
            app.exec();
        }
        DataWorker worker;
        QElapsedTimer sinceTick;
        double stall = 0;
        // Which operation runs, so the longest stall can be told apart per operation.
        std::atomic<int> phase{0};
        double phaseStall[3] = {0, 0, 0};
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, &app, [&] {
            const double gap = double(sinceTick.nsecsElapsed()) / 1e6 - 1.0;
            stall = std::max(stall, gap);
            double& ofPhase = phaseStall[std::clamp(phase.load(), 0, 2)];
            ofPhase = std::max(ofPhase, gap);
            sinceTick.restart();
        });
        // Progress reaches the main thread as the data model's does: a queued call per report.
        const WorkControl::Progress progress = [&app, &reports](qint64 done, qint64 total) {
            QMetaObject::invokeMethod(&app, [&reports, done, total] { reports += done <= total ? 1 : 0; },
                                      Qt::QueuedConnection);
        };
        WorkControl control(progress);
        double backupMs = 0;
        double copyMs = 0;
        double exportMs = 0;
        QStringList made;
        worker.submit([&] {
            auto start = Clock::now();
            const BackupEntry entry =
                world.database->makeBackup(world.paths.backups(), BackupInfo::Kind::manual, QByteArray(2048, 's'),
                                           QStringLiteral("1.0"), World::now(), calendar(), BackupFiles::local(),
                                           &control);
            backupMs = milliseconds(Clock::now() - start);
            phase = 1;
            start = Clock::now();
            Backups::copy(entry, world.extra, BackupFiles::local(), &control);
            copyMs = milliseconds(Clock::now() - start);
            phase = 2;
            start = Clock::now();
            const QString exported = world.database->exportTo(world.documents, World::now(), calendar(), &control);
            exportMs = milliseconds(Clock::now() - start);
            made = {entry.path, QDir(world.extra).filePath(QFileInfo(entry.path).fileName()), exported};
            QMetaObject::invokeMethod(&app, [&app] { app.exit(0); }, Qt::QueuedConnection);
        });
        sinceTick.start();
        tick.start();
        app.exec();
        tick.stop();
        worker.waitForDone(-1);
        for (const QString& path : made)
            BackupFiles::local().remove(path);
        worstStall = std::max(worstStall, stall);
        for (int index = 0; index < 3; ++index)
            worstPhase[index] = std::max(worstPhase[index], phaseStall[index]);
        backupTotal += backupMs;
        copyTotal += copyMs;
        exportTotal += exportMs;
    }
    const double iterations = double(state.iterations());
    state.counters["stall_ms"] = worstStall;
    state.counters["stall_idle_ms"] = idleStall;
    state.counters["stall_backup_ms"] = worstPhase[0];
    state.counters["stall_copy_ms"] = worstPhase[1];
    state.counters["stall_export_ms"] = worstPhase[2];
    state.counters["backup_ms"] = backupTotal / iterations;
    state.counters["copy_ms"] = copyTotal / iterations;
    state.counters["export_ms"] = exportTotal / iterations;
    state.counters["reports"] = double(reports) / iterations;
}
BENCHMARK(WorkerBackupCopyExport)->Unit(benchmark::kMillisecond)->Iterations(3);

#endif

} // namespace

BENCHMARK_MAIN();
