// Memory of the Focus page over sessions in a row: the real models and main window (FocusPageApp.h) run four
// 5-minute sessions and then a 25-minute one, each to its result and back to the set-up view, as a student who
// keeps Wrenfold open all week does. The sessions run on the steady clock moved on a second at a time rather than on
// the wall (the art's clock moves with it, so the plant sways through the session's minutes), with the event loop
// painting between the steps. After each session it reads the process's anonymous resident memory: after the
// fourth 5-minute session and after the 25-minute one it may be at most 8 MB above what it was after the first.
// It also prints the sprites drawn afresh and the bytes the garden's caches hold at the end of each session.
// It needs a window system, so without a display it runs itself again under `xvfb-run -a`.

#include "Features/Focus/Art/DeviceSpriteCache.h"
#include "Features/Focus/Art/SpriteCache.h"
#include "Features/Focus/ArtWidgets/GardenBackdropCache.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"

#include "CpuShare.h"
#include "FocusPageApp.h"
#include "ProcessProbe.h"
#include "XvfbRerun.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

using namespace wren;

/// How far the clocks move at each step, and how long the event loop runs between two steps (a frame of the sway).
constexpr double sessionMemoryStepSeconds = 1;
constexpr int sessionMemoryFrameMilliseconds = 50;
/// How long the result and the set-up view show before the next session.
constexpr int sessionMemoryViewMilliseconds = 1'000;
constexpr double sessionMemoryBudgetMegabytes = 8;

double anonymousMegabytes()
{
    return double(bench::anonymousResidentKilobytes()) / 1024;
}

std::uint64_t spriteRenders()
{
    return DeviceSpriteCache::forThisThread().renders() + SpriteCache::shared().renders();
}

/// Runs one session of `minutes` to its end, shows its result and gives the result way to the set-up view.
/// Returns false when the session did not complete.
bool runSession(bench::FocusPageApp& app, SessionController& controller, int minutes, const char* name)
{
    const std::uint64_t rendersBefore = spriteRenders();
    controller.start(minutes, false);
    const int steps = int(minutes * 60 / sessionMemoryStepSeconds) + 2;
    std::size_t spriteBytes = 0;
    for (int step = 0; step < steps && controller.isRunning(); ++step) {
        *app.ahead += sessionMemoryStepSeconds;
        controller.tick();
        bench::spinEventLoop(sessionMemoryFrameMilliseconds);
        spriteBytes = std::max(spriteBytes, SpriteCache::shared().bytes() + DeviceSpriteCache::forThisThread().bytes());
    }
    const bool completed = !controller.isRunning();
    bench::spinEventLoop(sessionMemoryViewMilliseconds);
    std::fprintf(stderr,
                 "  %s: %llu sprites drawn, the sprite caches held at most %.1f MB, the backdrops %.1f MB at the "
                 "result\n",
                 name, static_cast<unsigned long long>(spriteRenders() - rendersBefore),
                 double(spriteBytes) / (1 << 20), double(GardenBackdropCache::shared().bytes()) / (1 << 20));
    controller.dismissResult();
    bench::spinEventLoop(sessionMemoryViewMilliseconds);
    return completed;
}

void BM_FocusSessionMemory(benchmark::State& state)
{
    bench::FocusPageApp app(true);
    if (app.model->focus() == nullptr) {
        state.SkipWithError("the data did not open");
        return;
    }
    SessionController& controller = app.model->focus()->controller();
    bench::spinEventLoop(sessionMemoryViewMilliseconds);
    for (auto _ : state) {
        const double start = anonymousMegabytes();
        bool completed = runSession(app, controller, 5, "5-min session 1");
        const double afterFirst = anonymousMegabytes();
        std::fprintf(stderr, "Anonymous memory: %.1f MB at the start, %.1f MB after the first 5-minute session\n",
                     start, afterFirst);
        for (int session = 2; session <= 4; ++session) {
            char name[32];
            std::snprintf(name, sizeof name, "5-min session %d", session);
            completed = runSession(app, controller, 5, name) && completed;
            std::fprintf(stderr, "Anonymous memory after 5-minute session %d: %.1f MB (%+.1f MB)\n", session,
                         anonymousMegabytes(), anonymousMegabytes() - afterFirst);
        }
        const double afterFour = anonymousMegabytes();
        completed = runSession(app, controller, 25, "25-min session") && completed;
        const double afterLong = anonymousMegabytes();
        std::fprintf(stderr, "Anonymous memory after the 25-minute session: %.1f MB (%+.1f MB)\n", afterLong,
                     afterLong - afterFirst);
        state.counters["anonymous_mb_after_first"] = afterFirst;
        state.counters["anonymous_mb_after_four"] = afterFour;
        state.counters["anonymous_mb_after_25_min"] = afterLong;
        state.counters["budget_mb_above_first"] = sessionMemoryBudgetMegabytes;
        if (!completed)
            state.SkipWithError("a session did not complete");
        else if (afterFour - afterFirst > sessionMemoryBudgetMegabytes)
            state.SkipWithError("memory grew over the four 5-minute sessions");
        else if (afterLong - afterFirst > sessionMemoryBudgetMegabytes)
            state.SkipWithError("memory grew over the 25-minute session");
    }
}

BENCHMARK(BM_FocusSessionMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // The garden paints only on a window system's visible window.
    if (const std::optional<int> exitCode =
            wren::bench::runAgainUnderXvfb(argc, argv, "WREN_FOCUS_SESSION_MEMORY_BENCH_CHILD"))
        return *exitCode;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
