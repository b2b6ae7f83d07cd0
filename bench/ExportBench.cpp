// The export of 200,000 focus sessions beside the sqlite3 shell writing the same rows in the same run:
// (a) "focus-sessions.csv" alone (read, build, write) against `sqlite3 -csv -header` with the same columns;
// (b) the whole export against the shell writing those rows as CSV and as JSON. Each benchmark reports
// "ratio", our time over the shell's, which should stay at most 2.

#include "AlternatingCompare.h"

#include "WrenCore/Calendar.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/ItemGroup.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Export/ExportFile.h"
#include "WrenStore/Records/FocusSessionRecord.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/RecordOps.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

namespace {

using namespace wren;

// Seeds one temporary database the first time a benchmark asks for it, and both benchmarks then
// open that same file by path. Each hands two lambdas to compareAlternately: one goes through
// AppDatabase in this process, the other starts the shell as a child process on the same file. The
// rows follow from the loop index and a fixed moment, so the data is alike from run to run.
// Outputs land in the same temporary folder, and a failed shell run or write throws instead of
// passing as a fast one.
constexpr int sessionCount = 200000;
constexpr int courseCount = 12;

// Fixed, because the session dates are counted back from it and both benchmarks pass it to the
// export.
const Instant now = Instant::fromUnixSeconds(1772543109.0);

// Zone and locale are pinned so the machine's own settings don't change the calendar handed to the
// export.
const Calendar& calendar()
{
    static const Calendar german(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("de_DE")));
    return german;
}

// Pads the index to twelve decimal digits, the length of a UUID's last group: 7 gives
// 000000000007.
QUuid courseId(int index)
{
    return QUuid(QStringLiteral("{00000000-0000-4000-8000-%1}").arg(index, 12, 10, QLatin1Char('0')));
}

/// A database file holding 200,000 sessions of every outcome, most with a course, made once per run.
struct SessionFile
{
    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared after it.
    QString path = dir.filePath(QStringLiteral("Data/Wrenfold.sqlite"));

    SessionFile()
    {
        AppDatabase database = AppDatabase::open(path, dir.filePath(QStringLiteral("Data/Backups")), now, calendar());
        database.writer().write([](Database& db) {
            for (int index = 0; index < courseCount; ++index)
                RecordOps::insert(db, ItemGroup{courseId(index),
                                                QStringLiteral("Course %1, Part %2").arg(index).arg(index % 3),
                                                std::nullopt, index % 16, index, now, std::nullopt});
            // Starts lie 301.25 s apart, so 200,000 of them span about 697 of the 700 days and the
            // last still ends before now. No two starts are equal, which leaves the shell's ORDER
            // BY without ties.
            const Instant start = now - 86400.0 * 700;
            for (int index = 0; index < sessionCount; ++index) {
                FocusSession session;
                // A version 5 UUID is a hash of namespace and name, so each index gets the same id
                // in every run.
                session.id = QUuid::createUuidV5(courseId(0), QString::number(index));
                session.startedAt = start + index * 301.25;
                session.plannedSeconds = 300.0 * (1 + index % 36);
                // Every fifth session stops at 37 % of its plan: index 5 plans 1800 s and focuses
                // 666 s, which is 11.1 minutes.
                session.focusedSeconds = index % 5 == 0 ? session.plannedSeconds * 0.37 : session.plannedSeconds;
                session.endedAt = session.startedAt + session.focusedSeconds;
                session.outcome = index % 5 == 0 ? FocusSession::Outcome::gaveUp : FocusSession::Outcome::completed;
                session.coins = index % 40;
                session.species = index % 2 ? QStringLiteral("oak") : QStringLiteral("cherryBlossom");
                // A quarter of the sessions keep no course, and the shell's LEFT JOIN is what
                // keeps those rows in its output. As 12 is a multiple of 4, courses 0, 4 and 8 get
                // no sessions.
                if (index % 4 != 0)
                    session.groupID = courseId(index % courseCount);
                RecordOps::insert(db, session);
            }
        });
    }

    static SessionFile& shared()
    {
        // Built on the first call and kept until the program exits, when the temporary folder is
        // removed.
        static SessionFile file;
        return file;
    }
};

// The same columns as "focus-sessions.csv": ISO dates, minutes computed, the course name looked up.
const char* const sessionSql =
    "SELECT strftime('%Y-%m-%dT%H:%M:%SZ', s.startedAt) AS started, "
    "strftime('%Y-%m-%dT%H:%M:%SZ', s.endedAt) AS ended, s.plannedSeconds / 60.0 AS \"planned minutes\", "
    "s.focusedSeconds / 60.0 AS \"focused minutes\", s.outcome, s.coins, s.species AS plant, "
    "c.name AS course FROM focusSession s LEFT JOIN itemGroup c ON c.id = s.groupID ORDER BY s.startedAt;";

void runShell(const QString& databasePath, const char* mode, const QString& outputPath)
{
    static const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        throw std::runtime_error("the sqlite3 shell is missing");
    QProcess process;
    // The child writes straight to the file, so its output never passes through this process.
    process.setStandardOutputFile(outputPath);
    QStringList arguments{QStringLiteral("-readonly"), QString::fromLatin1(mode)};
    // Only CSV needs asking for its column names; JSON carries them as keys in each row.
    if (QLatin1String(mode) == QLatin1String("-csv"))
        arguments << QStringLiteral("-header");
    arguments << databasePath << QString::fromLatin1(sessionSql);
    process.start(shell, arguments);
    // -1 waits without a limit, where the default would give up after 30 seconds.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw std::runtime_error("the sqlite3 shell failed");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The order matters: commit, reached only after a full write, is what puts the file in place
    // under its name.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("couldn't write");
}


void FocusSessionsCsv(benchmark::State& state)
{
    SessionFile& file = SessionFile::shared();
    AppDatabase database =
        AppDatabase::open(file.path, file.dir.filePath(QStringLiteral("Data/Backups")), now, calendar());
    const QDir out(file.dir.path());
    bench::compareAlternately(
        state, "shell",
        [&] {
            const ExportFile exported = database.writer().read([](Database& db) { return ExportFile::fetch(db, now); });
            const auto files = AppDatabase::csvFiles(exported, calendar());
            // The file is picked by its position in the list, so this index has to follow any
            // change to the order csvFiles returns.
            writeFile(out.filePath(QStringLiteral("ours.csv")), files.at(2).second);
        },
        [&] { runShell(file.path, "-csv", out.filePath(QStringLiteral("shell.csv"))); }, [] {});
}
BENCHMARK(FocusSessionsCsv)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void WholeExport(benchmark::State& state)
{
    SessionFile& file = SessionFile::shared();
    AppDatabase database =
        AppDatabase::open(file.path, file.dir.filePath(QStringLiteral("Data/Backups")), now, calendar());
    const QDir out(file.dir.path());
    bench::compareAlternately(
        state, "shell", [&] { database.exportTo(out.filePath(QStringLiteral("Exports")), now, calendar()); },
        [&] {
            // Two runs, as the shell writes one format at a time; the baseline therefore includes
            // two process starts and two passes of the query.
            runShell(file.path, "-csv", out.filePath(QStringLiteral("shell.csv")));
            runShell(file.path, "-json", out.filePath(QStringLiteral("shell.json")));
        },
        [] {});
}
BENCHMARK(WholeExport)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
