// The writer that CrashSurvivalTest kills with SIGKILL. Built as its own small program; inside the test suite
// this file compiles to nothing.
//
//   WrenStoreCrashWriter <database> <backups> rows <first>   one item per write, "committed <n>" after each
//   WrenStoreCrashWriter <database> <backups> bulk            1,000 items in one write, "pending" before COMMIT,
//                                                             then waits to be killed and never commits
//   WrenStoreCrashWriter <database> <backups> backup          a backup: "copying" after its first slice, then
//                                                             waits to be killed halfway
//   WrenStoreCrashWriter <database> <backups> copy <extra>    a whole backup, then its copy into <extra>:
//                                                             "copying" after its first chunk, then waits
#ifdef WREN_CRASH_WRITER_MAIN

#include "WrenCore/Calendar.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Backups/Backups.h"
#include "WrenStore/DataWork/WorkControl.h"

#include <QDateTime>
#include <QUuid>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

const QString insertItem = QStringLiteral("INSERT INTO item (id, kind, title, notes, sourceID, createdAt, updatedAt) "
                                          "VALUES (?, 'task', ?, ?, ?, ?, ?)");

void insert(wren::Statement& statement, const QString& sourceID, const QString& notes)
{
    const QString stamp = QStringLiteral("2026-03-03 13:05:09.000");
    statement.bindAll(QUuid::createUuid().toRfc4122(), sourceID, notes, sourceID, stamp, stamp);
    statement.execute();
}

/// Stops the process inside the work that reports: the test kills it there.
void waitToBeKilled()
{
    std::printf("copying\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    std::_Exit(3);
}

/// About 8 MiB of captures, so a backup takes several slices.
void fill(wren::AppDatabase& database)
{
    database.writer().write([](wren::Database& db) {
        db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8000) "
                                  "INSERT INTO capture (id, text, capturedAt) "
                                  "SELECT randomblob(16), printf('%d ', i) || ?, '2026-03-01 10:00:00.000' FROM n"),
                   QString(1000, QLatin1Char('c')));
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    try {
        const wren::Instant now = wren::Instant::fromDateTime(QDateTime::currentDateTimeUtc());
        wren::AppDatabase database = wren::AppDatabase::open(
            QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), now, wren::Calendar::current());
        const QByteArray mode = argv[3];
        if (mode == "rows" && argc >= 5) {
            for (qint64 index = std::atoll(argv[4]);; ++index) {
                database.writer().write([index](wren::Database& db) {
                    wren::Statement statement(db, insertItem);
                    insert(statement, QStringLiteral("crash/%1").arg(index), {});
                });
                std::printf("committed %lld\n", static_cast<long long>(index));
                std::fflush(stdout);
            }
        }
        const wren::WorkControl stopInside([](qint64, qint64) { waitToBeKilled(); });
        if (mode == "backup") {
            fill(database);
            database.makeBackup(QString::fromLocal8Bit(argv[2]), wren::BackupInfo::Kind::manual, QByteArray("s"),
                                QStringLiteral("1.0"), now, wren::Calendar::current(), wren::BackupFiles::local(),
                                &stopInside);
        }
        if (mode == "copy" && argc >= 5) {
            fill(database);
            const wren::BackupEntry entry =
                database.makeBackup(QString::fromLocal8Bit(argv[2]), wren::BackupInfo::Kind::automatic, std::nullopt,
                                    QStringLiteral("1.0"), now, wren::Calendar::current());
            wren::Backups::copy(entry, QString::fromLocal8Bit(argv[4]), wren::BackupFiles::local(), &stopInside);
        }
        if (mode == "bulk") {
            database.writer().write([](wren::Database& db) {
                // Rows large enough that SQLite spills uncommitted pages into the WAL before the kill.
                const QString notes(4096, QLatin1Char('n'));
                wren::Statement statement(db, insertItem);
                for (int index = 0; index < 1000; ++index)
                    insert(statement, QStringLiteral("bulk/%1").arg(index), notes);
                std::printf("pending\n");
                std::fflush(stdout);
                while (std::getchar() != EOF) {
                }
                std::_Exit(3); // never commit, even when the test went away without killing us
            });
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 2;
}

#endif
