#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

namespace wren::bench {

/// CPU seconds this process has used, every thread, user and system.
inline double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// Runs the event loop for `milliseconds`.
inline void spinEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

/// The process's CPU over `milliseconds` of event loop, in percent of one core.
inline double cpuPercentOver(int milliseconds)
{
    QElapsedTimer wall;
    const double before = processCpuSeconds();
    wall.start();
    spinEventLoop(milliseconds);
    return 100.0 * (processCpuSeconds() - before) / (double(wall.nsecsElapsed()) / 1e9);
}

} // namespace wren::bench
