// CPU cost of the Focus page while a session runs: the real models and main window over a temporary data folder with
// the null desktop back-ends (FocusPageApp.h), the session view on screen. Reports CPU time over wall time by
// getrusage. The clock the session and its art read is moved to a fixed moment (`focusPageWindMoment`), so every run
// sees the same wind, with the session started far enough before it that the plant stands at the stage measured: the
// seed, the sprout, the sapling, the young tree and the mature tree, each in a 25-minute session and in a 5-minute one
// (whose plant grows five times as fast). Each case is measured in five rounds: 4 s with the window visible, then 4 s
// minimised while the floor is measured beside it (`BareQtWindow animating`, a bare Qt window repainting a square 20
// times a second), so every visible figure has a floor of its own moment. One sample of a fraction of a percent is
// mostly the machine's noise; the verdict weighs the medians: the visible figure's margin over its floor at most 1.25
// percentage points at every stage, at most 2.5 in heavy rain and snow (at the sapling of either session); minimised,
// the visibility gate stops the art: at most 0.5 % absolute. Each case also counts the sprites drawn afresh while it is
// visible. It needs a window system, so without a display it runs itself again under `xvfb-run -a`.

#include "Features/Focus/Art/DeviceSpriteCache.h"
#include "Features/Focus/Art/SpriteCache.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Focus/SessionController.h"

#include "CpuShare.h"
#include "FocusPageApp.h"
#include "HeavyRain.h"
#include "ProcessProbe.h"
#include "XvfbRerun.h"

#include <QApplication>
#include <QDir>
#include <QPaintEvent>
#include <QProcess>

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

/// Rounds per case, each a visible measure and a minimised one with the floor beside it.
constexpr int focusPageRounds = 5;
constexpr int focusPageRunMilliseconds = 4'000;
constexpr int focusPageSettleMilliseconds = 2'000;
/// After the window comes back: its first whole-window paint is not what watching a session costs.
constexpr int focusPageShowSettleMilliseconds = 500;
/// The floor's own start-up before it measures.
constexpr int focusPageFloorSettleSeconds = 1;
/// Percentage points above the floor of the moment. Wide enough for the spread of quiet runs of unchanged code (the
/// 5-min sapling read +0.75 to +1.15, rain +1.60 to +2.34), so the verdict is not chance; see bench/README.md.
constexpr double focusPageVisibleAboveFloor = 1.25;
constexpr double focusPageWeatherAboveFloor = 2.5;
constexpr double focusPageMinimisedBudget = 0.5;

/// The moment, in seconds since 2001-01-01 UTC, every case's settling starts at on the clock the session and its art
/// read (2040-03-10 18:28:29 UTC, after any run, so the clock is only ever moved on): every run of a case sees the
/// same wind, so the same sway and the same blown leaves. On the system's own clock each run measured another stretch
/// of wind, and one case moved by 0.85 points between two quiet runs. Each of the five visible rounds of this
/// stretch has wind near its long-run mean (0.42-0.51 against 0.45) with leaves blowing for 10-40 % of the round
/// (31 % over a long run).
constexpr double focusPageWindMoment = 1'236'709'709;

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

/// Starts `BareQtWindow animating` for one measure: what 20 frames a second cost any Qt window on this display
/// before it draws anything of its own, the floor under the visible figures (the sway's rate is the plant's).
void startFloor(QProcess& bare)
{
    bare.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BareQtWindow")),
               {QStringLiteral("animating"), QString::number(focusPageFloorSettleSeconds),
                QString::number(focusPageRunMilliseconds / 1000)});
}

/// The middle value (the mean of the two middle ones for an even count); 0 for none.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// The floor `bare` measured, in percent of one core; none when it did not run.
std::optional<double> readFloor(QProcess& bare)
{
    if (!bare.waitForFinished(120'000)) {
        bare.kill();
        bare.waitForFinished();
        return std::nullopt;
    }
    const QList<QByteArray> figures = bare.readAllStandardOutput().trimmed().split(' ');
    bool ok = false;
    const double floor = figures.isEmpty() ? 0 : figures.first().toDouble(&ok);
    if (bare.exitStatus() != QProcess::NormalExit || bare.exitCode() != 0 || !ok)
        return std::nullopt;
    return floor;
}

void BM_FocusPageCpu(benchmark::State& state)
{
    const int minutes = int(state.range(0));
    const int stage = int(state.range(1));
    const auto sky = static_cast<FocusPageSky>(state.range(2));
    const double progress = focusPageStageHundredths[std::size_t(stage)] / 100.0;
    // The art reads the session's clock, so the wind it sways in is the pinned one.
    bench::FocusPageApp app(true);
    AppModel& model = *app.model;
    MainWindow& window = *app.window;
    if (model.focus() == nullptr) {
        state.SkipWithError("the data did not open");
        return;
    }
    SessionController& controller = model.focus()->controller();
    if (sky == FocusPageSky::heavyRain)
        model.artEnvironment().setWeather(bench::heavyRain());
    else if (sky == FocusPageSky::snow)
        model.artEnvironment().setWeather(snow());
    // The session starts its measured share of its length before the pinned moment, and the clock reaches that
    // moment as the settling starts.
    const double elapsed = progress * minutes * 60;
    *app.ahead = focusPageWindMoment - elapsed - SystemClock().now().referenceSeconds();
    controller.start(minutes, false);
    *app.ahead = focusPageWindMoment - SystemClock().now().referenceSeconds();
    // The set-up view's cross-fade into the session (a third of a second of whole-page frames) and the plant's spring
    // into its stage are not what watching a session costs.
    bench::spinEventLoop(focusPageSettleMilliseconds);

    PaintCounter paints;
    for (auto _ : state) {
        std::vector<double> visible;
        std::vector<double> floors;
        std::vector<double> margins;
        std::vector<double> minimised;
        std::vector<double> mainThread;
        PaintCounter::Counts counts;
        double spriteRenders = 0;
        bool floorMissing = false;
        for (int round = 0; round < focusPageRounds; ++round) {
            window.showNormal();
            bench::spinEventLoop(focusPageShowSettleMilliseconds);
            paints.take();
            const std::uint64_t spritesBefore =
                DeviceSpriteCache::forThisThread().renders() + SpriteCache::shared().renders();
            const bench::SchedStat threadsBefore = bench::SchedStat::now();
            const double shown = bench::cpuPercentOver(focusPageRunMilliseconds);
            const bench::SchedStat threadsAfter = bench::SchedStat::now();
            const PaintCounter::Counts roundCounts = paints.take();
            counts.gardenPaints += roundCounts.gardenPaints;
            counts.gardenPixels += roundCounts.gardenPixels;
            counts.otherPaints += roundCounts.otherPaints;
            counts.otherPixels += roundCounts.otherPixels;
            for (const auto& [name, count] : roundCounts.otherByClass)
                counts.otherByClass[name] += count;
            // A sprite drawn afresh during the measure is one the sway does not find again.
            spriteRenders += double(DeviceSpriteCache::forThisThread().renders() + SpriteCache::shared().renders() -
                                    spritesBefore);
            // The main thread's share; the rest is Qt's painting threads and the X connection's reader.
            const QString mainId = QString::number(getpid());
            mainThread.push_back(100.0 *
                                 (threadsAfter.threads.value(mainId).runSeconds -
                                  threadsBefore.threads.value(mainId).runSeconds) /
                                 (focusPageRunMilliseconds / 1000.0));
            window.showMinimized();
            // The floor is taken beside the minimised measure, so the round's figures share the machine's moment.
            QProcess bare;
            startFloor(bare);
            bench::spinEventLoop(focusPageFloorSettleSeconds * 1000);
            minimised.push_back(bench::cpuPercentOver(focusPageRunMilliseconds));
            const std::optional<double> floor = readFloor(bare);
            visible.push_back(shown);
            if (!floor) {
                floorMissing = true;
                continue;
            }
            floors.push_back(*floor);
            margins.push_back(shown - *floor);
            std::fprintf(stderr, "  round %d: visible %.2f %%, floor %.2f %%, minimised %.2f %%\n", round + 1, shown,
                         *floor, minimised.back());
        }
        const double allowance = sky == FocusPageSky::clear ? focusPageVisibleAboveFloor : focusPageWeatherAboveFloor;
        const double floor = median(floors);
        const double margin = median(margins);
        const double visibleMedian = median(visible);
        const double minimisedMedian = median(minimised);
        const double mainMedian = median(mainThread);
        const double seconds = focusPageRounds * focusPageRunMilliseconds / 1000.0;
        const double kilopixels = counts.gardenPaints > 0 ? counts.gardenPixels / counts.gardenPaints / 1000 : 0.0;
        state.counters["floor_cpu_percent"] = floorMissing ? -1 : floor;
        state.counters["visible_cpu_percent"] = visibleMedian;
        state.counters["visible_over_floor_points"] = margin;
        state.counters["visible_allowance_points"] = allowance;
        state.counters["visible_spread_points"] = margins.empty()
                                                      ? 0
                                                      : *std::max_element(margins.begin(), margins.end()) -
                                                            *std::min_element(margins.begin(), margins.end());
        state.counters["minimised_cpu_percent"] = minimisedMedian;
        state.counters["minimised_budget_percent"] = focusPageMinimisedBudget;
        state.counters["garden_paints_per_second"] = counts.gardenPaints / seconds;
        state.counters["garden_kilopixels_per_paint"] = kilopixels;
        state.counters["other_paints_per_second"] = counts.otherPaints / seconds;
        state.counters["visible_main_thread_percent"] = mainMedian;
        state.counters["visible_sprite_renders"] = spriteRenders;
        const char* skies[] = {"", " in heavy rain", " in snow"};
        std::fprintf(stderr,
                     "Focus page, %d-min session at the %s%s, medians of %d rounds: visible %.2f %% of one core "
                     "(main thread %.2f %%, garden %.1f paints/s of %.1f kpx, %.0f sprites drawn), minimised %.2f %%; "
                     "floor %.2f %%, visible over floor %+.2f points of %.2f allowed\n",
                     minutes, focusPageStageNames[stage], skies[state.range(2)], focusPageRounds, visibleMedian,
                     mainMedian, counts.gardenPaints / seconds, kilopixels, spriteRenders, minimisedMedian, floor,
                     margin, allowance);
        printOtherPaints(counts, seconds);
        if (floorMissing)
            state.SkipWithError("BareQtWindow animating did not run: no floor to weigh the figures against");
        else if (margin > allowance)
            state.SkipWithError("visible over budget");
        if (minimisedMedian > focusPageMinimisedBudget)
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

} // namespace

int main(int argc, char** argv)
{
    // A real window system is what minimising needs.
    if (const std::optional<int> exitCode = wren::bench::runAgainUnderXvfb(argc, argv, "WREN_FOCUS_PAGE_BENCH_CHILD"))
        return *exitCode;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
