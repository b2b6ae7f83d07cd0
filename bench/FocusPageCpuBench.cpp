// CPU cost of the Focus page while a session runs: the real models and main window over a temporary data folder,
// the null desktop back-ends of FocusSessionCpuBench (no sound, notifications, monitors or idle source), the
// session view on screen for 20 s of real event loop, once with the window visible and once minimised. Reports
// CPU time over wall time by getrusage. The session's own clock is moved on at the start, so the plant stands at
// the stage measured: the seed, the sprout, the sapling, the young tree and the mature tree, each in a 25-minute
// session and in a 5-minute one (whose plant grows five times as fast). Visible, the budget is 1.5 % of one core
// at every stage and 2.5 % in heavy rain and in snow (at the sapling of either session); minimised, the
// visibility gate stops the art: 0.5 %.
// It needs a window system, so without a display it runs itself again under `xvfb-run -a`.

#include "App/AppDelegate.h"
#include "App/AppServices.h"
#include "App/DesktopFocusServices.h"
#include "Features/Focus/Feedback/SoundPreview.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Sound/NullPlaylistPlayer.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "Models/FolderChooser.h"
#include "Platform/ActiveWindowSource.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/FileRevealer.h"
#include "Platform/HotKeyBackend.h"
#include "Platform/LoginItem.h"
#include "Platform/NoUpdates.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NullAudioClipPlayer.h"
#include "Platform/NullAudioEngine.h"
#include "Platform/NullAudioOutputSource.h"
#include "Platform/ProcessInfo.h"
#include "Platform/ReduceMotionSource.h"
#include "Platform/Relauncher.h"
#include "Platform/SessionEventsSource.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/SteadyClock.h"
#include "Features/Focus/Art/DeviceSpriteCache.h"
#include "Features/Focus/Art/SpriteCache.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"

#include "CpuShare.h"
#include "HeavyRain.h"
#include "ProcessProbe.h"
#include "XvfbRerun.h"

#include <QApplication>
#include <QDir>
#include <QPaintEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using namespace wren;

constexpr int focusPageRunMilliseconds = 20'000;
constexpr int focusPageSettleMilliseconds = 2'000;
constexpr double focusPageVisibleBudget = 1.5;
constexpr double focusPageWeatherBudget = 2.5;
constexpr double focusPageMinimisedBudget = 0.5;

/// The sky over the measured garden.
enum class FocusPageSky { clear, heavyRain, snow };

/// Where each measured stage starts being shown, in hundredths of the session: seed, sprout, sapling, young tree,
/// mature tree. A 5-minute session grows its plant by 0.14 over the settling and the two measures, still in the stage.
constexpr std::array<int, 5> focusPageStageHundredths = {2, 22, 42, 62, 82};
const char* const focusPageStageNames[] = {"seed", "sprout", "sapling", "young tree", "mature tree"};

WeatherState snow()
{
    WeatherState weather;
    weather.kind = WeatherKind::snow;
    weather.intensity = 1;
    weather.cloudCover = 0.8;
    return weather;
}


/// Counts the paints that reach the garden and the rest of the window, and the device-independent pixels they
/// cover, so that a figure over budget says whether it is the number of frames or their size.
class PaintCounter final : public QObject
{
public:
    struct Counts
    {
        int gardenPaints = 0;
        double gardenPixels = 0;
        int otherPaints = 0;
        double otherPixels = 0;
        /// The other paints by the painted widget's class.
        std::map<std::string, int> otherByClass;
    };

    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    Counts take() { return std::exchange(m_counts, Counts()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        double pixels = 0;
        for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
            pixels += double(rect.width()) * rect.height();
        // The card's opaque middle paints the garden's picture there.
        if (qobject_cast<GardenScene*>(watched) != nullptr ||
            qobject_cast<GardenScene*>(watched->parent()) != nullptr) {
            ++m_counts.gardenPaints;
            m_counts.gardenPixels += pixels;
        } else {
            ++m_counts.otherPaints;
            m_counts.otherPixels += pixels;
            ++m_counts.otherByClass[watched->metaObject()->className()];
        }
        return false;
    }

private:
    Counts m_counts;
};

/// The paints outside the garden by widget class, most first: what a repaint that changes nothing shows up as.
void printOtherPaints(const PaintCounter::Counts& counts, double seconds)
{
    std::vector<std::pair<int, std::string>> byCount;
    for (const auto& [name, paints] : counts.otherByClass)
        byCount.emplace_back(paints, name);
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string line;
    for (const auto& [paints, name] : byCount) {
        char figure[32];
        std::snprintf(figure, sizeof figure, " %.1f", paints / seconds);
        if (!line.empty())
            line.append(",");
        line.append(" ").append(name).append(figure);
    }
    std::fprintf(stderr, "  other paints/s (%.1f of %.1f kpx):%s\n", counts.otherPaints / seconds,
                 counts.otherPaints > 0 ? counts.otherPixels / counts.otherPaints / 1000 : 0.0,
                 line.empty() ? " none" : line.c_str());
}

void BM_FocusPageCpu(benchmark::State& state)
{
    const int minutes = int(state.range(0));
    const int stage = int(state.range(1));
    const auto sky = static_cast<FocusPageSky>(state.range(2));
    const double progress = focusPageStageHundredths[std::size_t(stage)] / 100.0;
    QTemporaryDir dir;
    SystemClock clock;
    QtScheduler scheduler;
    UserDefaults defaults;
    auto services = std::make_unique<AppServices>(AppEnvironment(clock, scheduler, defaults));
    services->environment.currentCalendar = [] { return Calendar::current(); };
    services->environment.habitCalendar = [] { return Calendar::current(); };
    services->folderChooser = std::make_unique<FolderChooser>();
    services->fileRevealer = std::make_unique<FileRevealer>();
    services->relauncher = std::make_unique<Relauncher>(QString(), 1, [] {});
    services->loginItem = std::make_unique<LoginItem>(dir.filePath(QStringLiteral("autostart")),
                                                      QStringLiteral("wrenfold"));
    services->notifications = makeNullNotificationCenter();
    services->clipPlayer = std::make_unique<NullAudioClipPlayer>();
    services->outputSource = std::make_unique<NullAudioOutputSource>();
    services->reduceMotion = makeNullReduceMotionSource();
    services->music = std::make_unique<MusicController>(
        defaults,
        [](AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
            return std::make_unique<NullAudioEngine>(std::move(render));
        },
        *services->outputSource, *services->reduceMotion, scheduler, std::make_unique<NullPlaylistPlayer>());
    services->soundPreview = std::make_unique<SoundPreview>(*services->clipPlayer, scheduler);
    const std::unique_ptr<ActiveWindowSource> windows = makeNullActiveWindowSource();
    const std::unique_ptr<SessionEventsSource> session = makeNullSessionEventsSource();
    const ProcessInfo processes;
    services->focus = std::make_shared<FocusServices>(makeDesktopFocusServices(
        *services->notifications, defaults, *services->clipPlayer, *services->music, *windows, *session, processes));
    services->focus->idleSeconds = [] { return 0.0; };
    // The session's clock, moved on by `ahead` seconds (the wall and the counter together, so it never resyncs).
    auto ahead = std::make_shared<double>(0.0);
    services->focus->wall = [ahead] { return SystemClock().now() + *ahead; };
    services->focus->ticks = [ahead] {
        return SteadyClock::bootTimeNanoseconds() + static_cast<std::uint64_t>(*ahead * 1e9);
    };
    services->makeHotKeyBackend = [] { return makeNullHotKeyBackend(); };
    services->makeCalendarService = [&defaults](const AppPaths& at) -> std::unique_ptr<CalendarService> {
        return std::make_unique<FileCalendarService>(defaults, at.calendars(), nullptr, Calendar::current());
    };
    services->requestQuit = [] {};

    AppModel model(AppPaths(dir.filePath(QStringLiteral("Data"))), std::make_unique<NoUpdates>(), *services);
    AppDelegate delegate([] {});
    MainWindow window(model, services->shell(), delegate);
    window.trayAvailable = [] { return false; };
    window.resize(1000, 720);
    window.show();
    model.setPage(Page::Focus);
    if (model.focus() == nullptr) {
        state.SkipWithError("the data did not open");
        return;
    }
    SessionController& controller = model.focus()->controller();
    if (sky == FocusPageSky::heavyRain)
        model.artEnvironment().setWeather(bench::heavyRain());
    else if (sky == FocusPageSky::snow)
        model.artEnvironment().setWeather(snow());
    controller.start(minutes, false);
    *ahead = progress * minutes * 60;
    // The set-up view's cross-fade into the session (a third of a second of whole-page frames) and the plant's spring
    // into its stage are not what watching a session costs.
    bench::spinEventLoop(focusPageSettleMilliseconds);

    PaintCounter paints;
    for (auto _ : state) {
        window.showNormal();
        paints.take();
        const std::uint64_t spritesBefore =
            DeviceSpriteCache::forThisThread().renders() + SpriteCache::shared().renders();
        const bench::SchedStat threadsBefore = bench::SchedStat::now();
        const double visible = bench::cpuPercentOver(focusPageRunMilliseconds);
        const bench::SchedStat threadsAfter = bench::SchedStat::now();
        const PaintCounter::Counts counts = paints.take();
        // A sprite drawn afresh during the measure is one the sway does not find again.
        const auto spriteRenders = double(DeviceSpriteCache::forThisThread().renders() +
                                          SpriteCache::shared().renders() - spritesBefore);
        // The main thread's share; the rest is Qt's painting threads and the X connection's reader.
        const QString mainThread = QString::number(getpid());
        const double mainPercent = 100.0 *
                                   (threadsAfter.threads.value(mainThread).runSeconds -
                                    threadsBefore.threads.value(mainThread).runSeconds) /
                                   (focusPageRunMilliseconds / 1000.0);
        window.showMinimized();
        const double minimised = bench::cpuPercentOver(focusPageRunMilliseconds);
        const double budget = sky == FocusPageSky::clear ? focusPageVisibleBudget : focusPageWeatherBudget;
        state.counters["visible_cpu_percent"] = visible;
        state.counters["minimised_cpu_percent"] = minimised;
        state.counters["visible_budget_percent"] = budget;
        state.counters["minimised_budget_percent"] = focusPageMinimisedBudget;
        const double seconds = focusPageRunMilliseconds / 1000.0;
        state.counters["garden_paints_per_second"] = counts.gardenPaints / seconds;
        state.counters["garden_kilopixels_per_paint"] =
            counts.gardenPaints > 0 ? counts.gardenPixels / counts.gardenPaints / 1000 : 0;
        state.counters["other_paints_per_second"] = counts.otherPaints / seconds;
        state.counters["visible_main_thread_percent"] = mainPercent;
        state.counters["visible_sprite_renders"] = spriteRenders;
        const char* skies[] = {"", " in heavy rain", " in snow"};
        std::fprintf(stderr,
                     "Focus page, %d-min session at the %s%s: visible %.2f %% of one core (main thread %.2f %%, "
                     "garden %.1f paints/s of %.1f kpx, %.0f sprites drawn), minimised %.2f %%\n",
                     minutes, focusPageStageNames[stage], skies[state.range(2)], visible, mainPercent,
                     counts.gardenPaints / seconds,
                     counts.gardenPaints > 0 ? counts.gardenPixels / counts.gardenPaints / 1000 : 0.0, spriteRenders,
                     minimised);
        printOtherPaints(counts, seconds);
        if (visible > budget)
            state.SkipWithError("visible over budget");
        if (minimised > focusPageMinimisedBudget)
            state.SkipWithError("minimised over budget");
    }
    if (!controller.isRunning())
        state.SkipWithError("the session stopped running");
}

void focusPageCases(benchmark::internal::Benchmark* bench)
{
    for (const int minutes : {25, 5}) {
        for (int stage = 0; stage < int(focusPageStageHundredths.size()); ++stage)
            bench->Args({minutes, stage, int(FocusPageSky::clear)});
    }
    for (const int minutes : {25, 5}) {
        bench->Args({minutes, 2, int(FocusPageSky::heavyRain)});
        bench->Args({minutes, 2, int(FocusPageSky::snow)});
    }
}

BENCHMARK(BM_FocusPageCpu)
    ->ArgNames({"minutes", "stage", "sky"})
    ->Apply(focusPageCases)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// What 20 frames a second cost any Qt window on this display before it draws anything of its own: the floor under
/// the visible figures (the sway's rate is the plant's), printed for whoever weighs them.
void printFloor()
{
    QProcess bare;
    bare.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BareQtWindow")),
               {QStringLiteral("animating"), QString::number(focusPageSettleMilliseconds / 1000),
                QString::number(focusPageRunMilliseconds / 1000)});
    if (!bare.waitForFinished(120'000)) {
        bare.kill();
        bare.waitForFinished();
    }
    const QList<QByteArray> figures = bare.readAllStandardOutput().trimmed().split(' ');
    if (bare.exitStatus() != QProcess::NormalExit || bare.exitCode() != 0 || figures.isEmpty()) {
        std::fprintf(stderr, "Floor: BareQtWindow animating did not run\n");
        return;
    }
    std::fprintf(stderr,
                 "Floor: a bare Qt window repainting a 140 x 140 px square 20 times a second costs %.2f %% of one "
                 "core\n",
                 figures.first().toDouble());
}

} // namespace

int main(int argc, char** argv)
{
    // A real window system is what minimising needs.
    if (const std::optional<int> exitCode = wren::bench::runAgainUnderXvfb(argc, argv, "WREN_FOCUS_PAGE_BENCH_CHILD"))
        return *exitCode;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    printFloor();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
