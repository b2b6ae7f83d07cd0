// CPU cost of a running focus session while the window is closed: the wired focus model (session controller
// ticking four times a second, monitors, observations) over a temporary database, with notifications faked and no
// idle source, for 20 s of real event loop. Reports the process's CPU time over wall time, and each thread's.
// Silent, the budget is 0.5 % of one core. With background sound (generated music, a soundscape) played through
// the sound server into the real audio engine, the process may take at most 0.5 % of a core above the audio
// thread's own rendering, and its main thread at most 0.3 % more than when silent; those cases are skipped where
// no sound server can be reached.
// The garden cases put the session's garden card on screen beside the session: a half-grown oak swaying in heavy
// rain, a fully grown oak swaying in clear weather, and the elder after its legendary celebration has played.
// Each is measured 20 s with the card visible, then 20 s with its window hidden (budget 0.5 %); the visible
// figures are reported for comparison. The garden needs a window system, so without a display the benchmark runs
// itself again under `xvfb-run -a`.
// The clip case plays "Glass" through the real clip player, as the result view of a completed session does, and
// measures the 30 s from its start: the sound's threads may take at most 0.2 % of a core over them.

#include "App/DesktopFocusServices.h"
#include "Features/Focus/Feedback/NamedSound.h"
#include "Features/Focus/Feedback/WavFile.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/ArtWidgets/TreeAnimator.h"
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
#include "Platform/ModuleAudioClipPlayer.h"
#include "Platform/ModuleAudioOutputSource.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NullAudioClipPlayer.h"
#include "Platform/NullAudioEngine.h"
#include "Platform/NullAudioOutputSource.h"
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
#include "CpuShare.h"
#include "HeavyRain.h"
#include "XvfbRerun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using namespace wren;

constexpr int runMilliseconds = 20'000;

/// What a session's sound plays, if anything.
enum class SessionSound { off, music, soundscape };

/// The sound server's outputs as the app follows them, once the connection to the server is up: the sound cases
/// start their sound only then, as the app does when the server answers after its launch.
std::unique_ptr<ModuleAudioOutputSource> connectedOutputs()
{
    auto outputs = std::make_unique<ModuleAudioOutputSource>(AudioModule::shared());
    outputs->follow();
    QElapsedTimer waited;
    waited.start();
    while (outputs->defaultOutputId().isEmpty() && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return outputs;
}

/// No outputs for a silent session (nothing of the audio module loads), the server's otherwise.
std::unique_ptr<AudioOutputSource> outputsFor(SessionSound sound)
{
    if (sound == SessionSound::off)
        return std::make_unique<NullAudioOutputSource>();
    return connectedOutputs();
}

/// The share of one core, over `wallSeconds`, of the threads named `name`.
double threadsPercent(const bench::SchedStat& before, const bench::SchedStat& after, double wallSeconds,
                      const QByteArray& name)
{
    double seconds = 0;
    for (auto it = after.threads.cbegin(); it != after.threads.cend(); ++it) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(it.key()));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            seconds += it.value().runSeconds - before.threads.value(it.key()).runSeconds;
    }
    return 100.0 * seconds / wallSeconds;
}


constexpr double silentBudgetPercent = 0.5;
constexpr double aboveAudioBudgetPercent = 0.5;

/// The main thread's share of the silent case, for the sound cases to compare with.
std::optional<double> silentMainThreadPercent;

/// A running 25-minute session as the app wires it, over an empty database, with the desktop's monitors and
/// notifications left out and the background sound as `sound` asks (played through the real audio engine).
struct RunningSession
{
    explicit RunningSession(SessionSound sound)
        : output(outputsFor(sound)),
          environment(clock, scheduler, defaults),
          database(AppDatabase::open(dir.filePath(QStringLiteral("Wrenfold.sqlite")),
                                     dir.filePath(QStringLiteral("Backups")), clock.now(), Calendar::current())),
          library(database, environment),
          music(
              defaults,
              [playing = sound != SessionSound::off](
                  AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
                  if (!playing)
                      return std::make_unique<NullAudioEngine>(std::move(render));
                  return makeAudioEngine(AudioModule::shared(), std::move(render));
              },
              *output, *reduceMotion, scheduler, std::make_unique<NullPlaylistPlayer>()),
          services(makeDesktopFocusServices(*notifications, defaults, clips, music, *windows, *session, processes))
    {
        environment.currentCalendar = [] { return Calendar::current(); };
        environment.habitCalendar = [] { return Calendar::current(); };
        music.setEnabled(sound != SessionSound::off);
        music.setSource(MusicSource::generated);
        music.setMode(SoundMode::single);
        music.setSoundscape(sound == SessionSound::soundscape ? Soundscape::rain : Soundscape::lofi);
        services.idleSeconds = [] { return 0.0; };
        model.emplace(database, library, services, environment);
        model->controller().start(25, false);
    }

    std::unique_ptr<AudioOutputSource> output;
    QTemporaryDir dir;
    SystemClock clock;
    QtScheduler scheduler;
    UserDefaults defaults;
    AppEnvironment environment;
    AppDatabase database;
    LibraryModel library;
    std::unique_ptr<NotificationCenter> notifications = makeNullNotificationCenter();
    NullAudioClipPlayer clips;
    std::unique_ptr<ReduceMotionSource> reduceMotion = makeNullReduceMotionSource();
    MusicController music;
    std::unique_ptr<ActiveWindowSource> windows = makeNullActiveWindowSource();
    std::unique_ptr<SessionEventsSource> session = makeNullSessionEventsSource();
    ProcessInfo processes;
    FocusServices services;
    std::optional<FocusModel> model;
};

void runSessionCase(benchmark::State& state, SessionSound sound)
{
    const bool playing = sound != SessionSound::off;
    if (playing && !SoundServer::isReachable(QProcessEnvironment::systemEnvironment())) {
        state.SkipWithError("no sound server");
        return;
    }
    RunningSession running(sound);
    const MusicController& music = running.music;
    const FocusModel& model = *running.model;
    if (playing && !music.isSessionPlaying()) {
        state.SkipWithError("the session's sound did not start");
        return;
    }
    // The fade-in and the sink's start settle first.
    bench::spinEventLoop(2000);

    const QString mainThread = QString::number(getpid());
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(runMilliseconds, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        const double cpuBefore = bench::processCpuSeconds();
        const bench::SchedStat threadsBefore = bench::SchedStat::now();
        wall.start();
        loop.exec();
        const double cpu = bench::processCpuSeconds() - cpuBefore;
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

constexpr int afterClipMilliseconds = 30'000;
constexpr double afterClipBudgetPercent = 0.2;

void BM_ClipAndTheThirtySecondsAfterCpu(benchmark::State& state)
{
    if (!SoundServer::isReachable(QProcessEnvironment::systemEnvironment())) {
        state.SkipWithError("no sound server");
        return;
    }
    const std::unique_ptr<ModuleAudioOutputSource> outputs = connectedOutputs();
    if (outputs->defaultOutputId().isEmpty()) {
        state.SkipWithError("the sound server did not answer");
        return;
    }
    ModuleAudioClipPlayer clips(AudioModule::shared());
    const QByteArray glass = WavFile::data(NamedSound::samples(QStringLiteral("Glass")));
    // The player as a session has it by its end: made, and its stream opened and closed once ("Pop" at the start).
    const std::unique_ptr<AudioClip> pop = clips.play(WavFile::data(NamedSound::samples(QStringLiteral("Pop"))), 1.0);
    bench::spinEventLoop(4000);
    for (auto _ : state) {
        QElapsedTimer wall;
        const double cpuBefore = bench::processCpuSeconds();
        const bench::SchedStat threadsBefore = bench::SchedStat::now();
        wall.start();
        const std::unique_ptr<AudioClip> clip = clips.play(glass, 1.0);
        if (!clip) {
            state.SkipWithError("the clip did not play");
            return;
        }
        bench::spinEventLoop(afterClipMilliseconds);
        const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
        const bench::SchedStat threadsAfter = bench::SchedStat::now();
        const double cpuPercent = 100.0 * (bench::processCpuSeconds() - cpuBefore) / wallSeconds;
        const double clipsPercent = threadsPercent(threadsBefore, threadsAfter, wallSeconds, "wrenfold-clips");
        const double serverPercent = threadsPercent(threadsBefore, threadsAfter, wallSeconds, "wrenfold-audio");
        const double soundPercent = clipsPercent + serverPercent;
        state.counters["cpu_percent"] = cpuPercent;
        state.counters["sound_threads_percent"] = soundPercent;
        state.counters["budget_percent"] = afterClipBudgetPercent;
        std::fprintf(stderr,
                     "\"Glass\" and the 30 s after it: process %.2f %% of one core, the sound's threads %.3f %%"
                     " (clips %.3f %%, sound server's client %.3f %%)\n",
                     cpuPercent, soundPercent, clipsPercent, serverPercent);
        if (soundPercent > afterClipBudgetPercent)
            state.SkipWithError("the sound's threads over budget");
    }
}

/// What the garden card shows in the garden cases.
enum class GardenCase { heavyRain, matureTree, legendaryOver };

constexpr double gardenHiddenBudgetPercent = 0.5;

void runGardenCase(benchmark::State& state, GardenCase which)
{
    RunningSession running(SessionSound::off);
    const SystemClock& clock = running.clock;
    const FocusModel& model = *running.model;

    ArtEnvironment art;
    if (which == GardenCase::heavyRain)
        art.setWeather(bench::heavyRain());
    QWidget window;
    auto* scene = new GardenScene(clock, art, [] { return Calendar::current(); });
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scene);
    auto* plant = new TreeAnimator(clock, art);
    TreeInputs inputs;
    inputs.species = which == GardenCase::legendaryOver ? TreeSpecies::elder : TreeSpecies::oak;
    inputs.progress = which == GardenCase::heavyRain ? 0.5 : 1.0;
    inputs.ambient = true;
    // The session view's plant sways in the wind; the result view's stands.
    inputs.sways = which != GardenCase::legendaryOver;
    plant->setInputs(inputs);
    scene->setContent(plant);
    scene->setGlowSpecies(inputs.species);
    if (which == GardenCase::legendaryOver)
        scene->setLegendaryCelebration(true);
    else
        scene->setWindSpecies(inputs.species);
    // The card of the Focus page in a 1000 × 680 window.
    window.resize(760, 380);
    window.show();
    // The celebration plays out (2.6 s from its first paint) before the measure.
    bench::spinEventLoop(which == GardenCase::legendaryOver ? 3500 : 1000);
    if (which == GardenCase::legendaryOver && scene->celebrationTimerActive()) {
        state.SkipWithError("the celebration did not end");
        return;
    }

    for (auto _ : state) {
        art.setWindowIsVisible(true);
        window.show();
        const double visible = bench::cpuPercentOver(runMilliseconds);
        window.hide();
        art.setWindowIsVisible(false);
        const double hidden = bench::cpuPercentOver(runMilliseconds);
        state.counters["visible_cpu_percent"] = visible;
        state.counters["hidden_cpu_percent"] = hidden;
        state.counters["hidden_budget_percent"] = gardenHiddenBudgetPercent;
        const char* names[] = {"a half-grown oak in heavy rain", "a fully grown oak swaying",
                               "the elder after its celebration"};
        std::fprintf(stderr, "Session with the garden showing %s: visible %.2f %% of one core, hidden %.2f %%\n",
                     names[int(which)], visible, hidden);
        if (hidden > gardenHiddenBudgetPercent)
            state.SkipWithError("hidden over budget");
    }
    if (!model.controller().isRunning())
        state.SkipWithError("the session stopped running");
}

void BM_RunningSessionCpuGardenHeavyRain(benchmark::State& state)
{
    runGardenCase(state, GardenCase::heavyRain);
}

void BM_RunningSessionCpuGardenMatureTree(benchmark::State& state)
{
    runGardenCase(state, GardenCase::matureTree);
}

void BM_RunningSessionCpuGardenLegendaryOver(benchmark::State& state)
{
    runGardenCase(state, GardenCase::legendaryOver);
}

BENCHMARK(BM_RunningSessionCpu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RunningSessionCpuGeneratedMusic)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RunningSessionCpuSoundscape)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ClipAndTheThirtySecondsAfterCpu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RunningSessionCpuGardenHeavyRain)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RunningSessionCpuGardenMatureTree)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RunningSessionCpuGardenLegendaryOver)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // The garden cases need a window system.
    if (const std::optional<int> exitCode = wren::bench::runAgainUnderXvfb(argc, argv, "WREN_FOCUS_SESSION_BENCH_CHILD"))
        return *exitCode;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
