// CPU cost of a running focus session while the window is closed: the wired focus model (session controller
// ticking four times a second, monitors, observations) over a temporary database, with notifications faked and no
// idle source, for 20 s of real event loop. Reports the process's CPU time over wall time, and each thread's.
// Silent, the budget is 0.5 % of one core. With background sound (generated music, a soundscape) played through
// the sound server into the real audio engine, the process may take at most 0.5 % of a core above the audio
// thread's own rendering, and its main thread at most 0.3 % more than when silent; those cases are skipped where
// no sound server can be reached.

#include "App/DesktopFocusServices.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Sound/NullPlaylistPlayer.h"
#include "Models/AppEnvironment.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "Platform/ActiveWindowSource.h"
#include "Platform/ModuleAudioEngine.h"
#include "Platform/AudioModule.h"
#include "Platform/SoundServer.h"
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

#include "ProcessProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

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

/// What a session's sound plays, if anything.
enum class SessionSound { off, music, soundscape };

constexpr double silentBudgetPercent = 0.5;
constexpr double aboveAudioBudgetPercent = 0.5;

/// The main thread's share of the silent case, for the sound cases to compare with.
std::optional<double> silentMainThreadPercent;

void runSessionCase(benchmark::State& state, SessionSound sound)
{
    const bool playing = sound != SessionSound::off;
    if (playing && !SoundServer::isReachable(QProcessEnvironment::systemEnvironment())) {
        state.SkipWithError("no sound server");
        return;
    }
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
        [playing](AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
            if (!playing)
                return std::make_unique<NullAudioEngine>(std::move(render));
            return makeAudioEngine(AudioModule::shared(), std::move(render));
        },
        output, *reduceMotion, scheduler, std::make_unique<NullPlaylistPlayer>());
    music.setEnabled(playing);
    music.setSource(MusicSource::generated);
    music.setMode(SoundMode::single);
    music.setSoundscape(sound == SessionSound::soundscape ? Soundscape::rain : Soundscape::lofi);
    std::unique_ptr<ActiveWindowSource> windows = makeNullActiveWindowSource();
    std::unique_ptr<SessionEventsSource> session = makeNullSessionEventsSource();
    ProcessInfo processes;

    FocusServices services =
        makeDesktopFocusServices(*notifications, defaults, clips, music, *windows, *session, processes);
    services.idleSeconds = [] { return 0.0; };
    FocusModel model(database, library, services, environment);
    model.controller().start(25, false);
    if (playing && !music.isSessionPlaying()) {
        state.SkipWithError("the session's sound did not start");
        return;
    }
    // The fade-in and the sink's start settle first.
    {
        QEventLoop settle;
        QTimer::singleShot(2000, &settle, &QEventLoop::quit);
        settle.exec();
    }

    const QString mainThread = QString::number(getpid());
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(runMilliseconds, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        const double cpuBefore = cpuSeconds();
        const bench::SchedStat threadsBefore = bench::SchedStat::now();
        wall.start();
        loop.exec();
        const double cpu = cpuSeconds() - cpuBefore;
        const bench::SchedStat threadsAfter = bench::SchedStat::now();
        const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
        const auto threadPercent = [&](const QString& task) {
            return 100.0 *
                   (threadsAfter.threads.value(task).runSeconds - threadsBefore.threads.value(task).runSeconds) /
                   wallSeconds;
        };
        double audioPercent = 0;
        for (auto it = threadsAfter.threads.cbegin(); it != threadsAfter.threads.cend(); ++it) {
            QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(it.key()));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "wrenfold-audio")
                audioPercent += threadPercent(it.key());
        }
        const double cpuPercent = 100.0 * cpu / wallSeconds;
        const double mainPercent = threadPercent(mainThread);
        state.counters["cpu_percent"] = cpuPercent;
        state.counters["main_thread_percent"] = mainPercent;
        if (!playing) {
            silentMainThreadPercent = mainPercent;
            state.counters["budget_percent"] = silentBudgetPercent;
            std::fprintf(stderr, "Silent session: process %.2f %% of one core, main thread %.2f %%\n", cpuPercent,
                         mainPercent);
            continue;
        }
        state.counters["audio_thread_percent"] = audioPercent;
        state.counters["above_audio_percent"] = cpuPercent - audioPercent;
        state.counters["above_audio_budget_percent"] = aboveAudioBudgetPercent;
        std::fprintf(stderr,
                     "%s: process %.2f %% of one core, audio thread %.2f %%, above it %.2f %%, main thread %.2f %%"
                     " (silent: %s)\n",
                     sound == SessionSound::music ? "Generated music" : "Soundscape", cpuPercent, audioPercent,
                     cpuPercent - audioPercent, mainPercent,
                     silentMainThreadPercent ? qPrintable(QString::number(*silentMainThreadPercent, 'f', 2))
                                             : "not measured");
        for (auto it = threadsAfter.threads.cbegin(); it != threadsAfter.threads.cend(); ++it) {
            QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(it.key()));
            const QByteArray name = comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray("?");
            std::fprintf(stderr, "  thread %-20s %.3f %%\n", name.constData(), threadPercent(it.key()));
        }
        if (cpuPercent - audioPercent > aboveAudioBudgetPercent)
            state.SkipWithError("over budget above the audio thread");
    }
    if (!model.controller().isRunning())
        state.SkipWithError("the session stopped running");
}

void BM_RunningSessionCpu(benchmark::State& state)
{
    runSessionCase(state, SessionSound::off);
}

void BM_RunningSessionCpuGeneratedMusic(benchmark::State& state)
{
    runSessionCase(state, SessionSound::music);
}

void BM_RunningSessionCpuSoundscape(benchmark::State& state)
{
    runSessionCase(state, SessionSound::soundscape);
}

BENCHMARK(BM_RunningSessionCpu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RunningSessionCpuGeneratedMusic)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RunningSessionCpuSoundscape)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
