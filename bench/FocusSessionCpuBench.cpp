// CPU cost of a running focus session while the window is closed: the wired focus model (session controller
// ticking four times a second, monitors, observations) over a temporary database, with sound and notifications
// faked and no idle source, for 20 s of real event loop. Reports the process's CPU time over wall time; the
// budget is 0.5 % of one core.

#include "App/DesktopFocusServices.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Sound/NullPlaylistPlayer.h"
#include "Models/AppEnvironment.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "Platform/ActiveWindowSource.h"
#include "Platform/AudioOutputSource.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NullAudioClipPlayer.h"
#include "Platform/NullAudioEngine.h"
#include "Platform/ProcessInfo.h"
#include "Platform/ReduceMotionSource.h"
#include "Platform/SessionEventsSource.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace wren;

constexpr int runMilliseconds = 20'000;

class SilentOutputSource final : public AudioOutputSource
{
public:
    QString defaultOutputId() const override { return QStringLiteral("bench"); }
    QString defaultOutputDescription() const override { return QStringLiteral("Bench Output"); }
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_RunningSessionCpu(benchmark::State& state)
{
    int argc = 1;
    char name[] = "FocusSessionCpuBench";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    QTemporaryDir dir;
    SystemClock clock;
    QtScheduler scheduler;
    UserDefaults defaults;
    AppEnvironment environment(clock, scheduler, defaults);
    environment.currentCalendar = [] { return Calendar::current(); };
    environment.habitCalendar = [] { return Calendar::current(); };
    AppDatabase database = AppDatabase::open(dir.filePath(QStringLiteral("Wrenfold.sqlite")),
                                             dir.filePath(QStringLiteral("Backups")), clock.now(), Calendar::current());
    LibraryModel library(database, environment);

    std::unique_ptr<NotificationCenter> notifications = makeNullNotificationCenter();
    NullAudioClipPlayer clips;
    SilentOutputSource output;
    std::unique_ptr<ReduceMotionSource> reduceMotion = makeNullReduceMotionSource();
    MusicController music(
        defaults,
        [](AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
            return std::make_unique<NullAudioEngine>(std::move(render));
        },
        output, *reduceMotion, scheduler, std::make_unique<NullPlaylistPlayer>());
    std::unique_ptr<ActiveWindowSource> windows = makeNullActiveWindowSource();
    std::unique_ptr<SessionEventsSource> session = makeNullSessionEventsSource();
    ProcessInfo processes;

    FocusServices services =
        makeDesktopFocusServices(*notifications, defaults, clips, music, *windows, *session, processes);
    services.idleSeconds = [] { return 0.0; };
    FocusModel model(database, library, services, environment);
    model.controller().start(25, false);

    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(runMilliseconds, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        const double cpuBefore = cpuSeconds();
        wall.start();
        loop.exec();
        const double cpu = cpuSeconds() - cpuBefore;
        const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
        state.counters["cpu_percent"] = 100.0 * cpu / wallSeconds;
        state.counters["budget_percent"] = 0.5;
    }
    if (!model.controller().isRunning())
        state.SkipWithError("the session stopped running");
}

BENCHMARK(BM_RunningSessionCpu)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
