#pragma once

// What the start-up and idle benchmarks read of their own process, shared by Wrenfold's children and the bare
// Qt window they are measured against: the time since the kernel started the process, the end of a window's
// first paint, and the CPU time and wake-ups of every thread. Header only, Qt Widgets and procfs, so the bare
// window links nothing of Wrenfold.

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <unistd.h>

namespace wren::bench {

/// Milliseconds since this process started, by the boot-time clock the kernel dates processes with: from the
/// exec when ExecStamp started the process, else from the kernel's start time, which has only the clock tick's
/// resolution (10 ms on most systems).
inline double sinceProcessStart()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    if (const char* stamp = std::getenv("WREN_BENCH_EXEC_NS"))
        return nowMs - double(std::atoll(stamp)) / 1e6;
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Field 22 (starttime, in clock ticks since boot) counts from after the command name's closing parenthesis.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double started = fields.at(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    return nowMs - started * 1000.0;
}

/// Calls `reached` with `sinceProcessStart()` once the first paint of `window` has finished (the rest of that
/// repaint included).
class FirstPaintProbe final : public QObject
{
public:
    FirstPaintProbe(QWidget& window, std::function<void(double)> reached)
        : m_window(window), m_reached(std::move(reached))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            // Runs after the whole synchronous repaint this event belongs to.
            QTimer::singleShot(0, this, [this] { m_reached(sinceProcessStart()); });
        }
        return false;
    }

private:
    QWidget& m_window;
    std::function<void(double)> m_reached;
};

/// CPU time and scheduling count of each of the process's threads, from /proc/self/task/*/schedstat.
struct SchedStat
{
    struct Thread
    {
        double runSeconds = 0;
        /// Times the thread was put on a CPU: every wake-up, and every return after being preempted.
        qint64 timeslices = 0;
    };
    QHash<QString, Thread> threads;

    static SchedStat now()
    {
        SchedStat stat;
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile file(tasks.filePath(task + QStringLiteral("/schedstat")));
            if (!file.open(QIODevice::ReadOnly))
                continue; // the thread ended meanwhile
            const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
            if (fields.size() < 3)
                continue;
            stat.threads.insert(task, Thread{fields.at(0).toDouble() / 1e9, fields.at(2).toLongLong()});
        }
        return stat;
    }

    /// What every thread did since `before`: threads that started meanwhile count in full; threads that ended
    /// meanwhile (idle pool threads expire after 30 s) are left out, since their last figures are gone.
    Thread since(const SchedStat& before) const
    {
        Thread total;
        for (auto it = threads.cbegin(); it != threads.cend(); ++it) {
            const Thread earlier = before.threads.value(it.key());
            total.runSeconds += it->runSeconds - earlier.runSeconds;
            total.timeslices += it->timeslices - earlier.timeslices;
        }
        return total;
    }
};

/// Lets the event loop idle for `settleSeconds`, then measures `measureSeconds` of it and prints
/// "<CPU share of one core in %> <wake-ups per second>", then quits the application.
/// The process's anonymous resident memory (heap, thread arenas, large allocations) in kilobytes; -1 unknown.
inline long long anonymousResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

inline void measureIdle(QObject* context, int settleSeconds, int measureSeconds)
{
    QTimer::singleShot(settleSeconds * 1000, context, [context, measureSeconds] {
        const SchedStat before = SchedStat::now();
        timespec start{};
        clock_gettime(CLOCK_BOOTTIME, &start);
        QTimer::singleShot(measureSeconds * 1000, context, [before, start] {
            const SchedStat after = SchedStat::now();
            const SchedStat::Thread spent = after.since(before);
            timespec end{};
            clock_gettime(CLOCK_BOOTTIME, &end);
            const double wall = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
            std::printf("%.4f %.3f %lld\n", 100.0 * spent.runSeconds / wall, double(spent.timeslices) / wall,
                        anonymousResidentKilobytes());
            // Which threads it was, for whoever reads the log.
            for (auto it = after.threads.cbegin(); it != after.threads.cend(); ++it) {
                const SchedStat::Thread earlier = before.threads.value(it.key());
                QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(it.key()));
                const QByteArray name = comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray("?");
                std::fprintf(stderr, "  thread %-20s %.4f %% %.3f wake-ups/s\n", name.constData(),
                             100.0 * (it->runSeconds - earlier.runSeconds) / wall,
                             double(it->timeslices - earlier.timeslices) / wall);
            }
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
}

} // namespace wren::bench
