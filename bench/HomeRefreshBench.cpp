// The home page over the large sample semester (40 courses, 20,000 items, 20,000 focus sessions) with its
// calendars connected: built and painted, as the start page and a switch to the page cost (budget 50 ms median);
// one full refresh, the 30-second redraw with a new time for every card, painted (budget 16 ms median); and the
// launch's first deliveries onto a page built and painted before any data came: the main thread's CPU time from
// then until every model has delivered and the page has laid itself out and painted again (budget 20 ms median).

#include "SampleDataGenerator.h"

#include "App/DesktopFocusServices.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Sound/NullPlaylistPlayer.h"
#include "Features/Home/HomeView.h"
#include "Models/AppEnvironment.h"
#include "Models/CalendarModel.h"
#include "Models/FocusModel.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "Platform/ActiveWindowSource.h"
#include "Platform/AppPaths.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NullAudioClipPlayer.h"
#include "Platform/NullAudioEngine.h"
#include "Platform/NullAudioOutputSource.h"
#include "Platform/ProcessInfo.h"
#include "Platform/ReduceMotionSource.h"
#include "Platform/SessionEventsSource.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <ctime>

#include <algorithm>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

namespace {

constexpr QSize kHomePageSize(1100, 900);

/// A wall clock the refresh case moves on by 30 s per redraw.
class HomeBenchClock final : public wren::Clock
{
public:
    wren::Instant now() const override { return m_now; }
    wren::Instant m_now = wren::SystemClock().now();
};

/// The models the home page reads, wired as the app wires them over the large sample semester.
struct HomeBenchWorld
{
    QTemporaryDir dir;
    HomeBenchClock clock;
    wren::QtScheduler scheduler;
    wren::UserDefaults defaults;
    std::optional<wren::AppEnvironment> environment;
    std::optional<wren::AppDatabase> database;
    std::unique_ptr<wren::LibraryModel> library;
    std::unique_ptr<wren::CalendarModel> calendar;
    std::unique_ptr<wren::NotificationCenter> notifications = wren::makeNullNotificationCenter();
    wren::NullAudioClipPlayer clips;
    wren::NullAudioOutputSource output;
    std::unique_ptr<wren::ReduceMotionSource> reduceMotion = wren::makeNullReduceMotionSource();
    std::unique_ptr<wren::MusicController> music;
    std::unique_ptr<wren::ActiveWindowSource> windows = wren::makeNullActiveWindowSource();
    std::unique_ptr<wren::SessionEventsSource> session = wren::makeNullSessionEventsSource();
    wren::ProcessInfo processes;
    std::unique_ptr<wren::FocusServices> services;
    std::unique_ptr<wren::FocusModel> focus;
    std::unique_ptr<wren::HabitsModel> habits;

    HomeBenchWorld()
    {
        using namespace wren;
        environment.emplace(clock, scheduler, defaults);
        environment->currentCalendar = [] { return Calendar::current(); };
        environment->habitCalendar = [] { return Calendar::current(); };
        const AppPaths paths(dir.filePath(QStringLiteral("Data")));
        SampleDataGenerator::Options options;
        options.large = true;
        options.today = QDate::currentDate();
        SampleDataGenerator::generate(paths, options, Calendar::current());
        defaults.set(FileCalendarService::folderKey, paths.calendars());

        database.emplace(AppDatabase::open(paths.database(), paths.backups(), clock.now(), Calendar::current()));
        music = std::make_unique<MusicController>(
            defaults,
            [](AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
                return std::make_unique<NullAudioEngine>(std::move(render));
            },
            output, *reduceMotion, scheduler, std::make_unique<NullPlaylistPlayer>());
        services = std::make_unique<FocusServices>(
            makeDesktopFocusServices(*notifications, defaults, clips, *music, *windows, *session, processes));
        services->idleSeconds = [] { return 0.0; };
        makeModels();

        // The page opens on delivered data, as it does once the app has settled.
        waitForData(true);
    }

    /// New models over the database, as a launch makes them: each starts its observations, nothing delivered yet.
    void makeModels()
    {
        using namespace wren;
        habits.reset();
        focus.reset();
        calendar.reset();
        library.reset();
        const AppPaths paths(dir.filePath(QStringLiteral("Data")));
        library = std::make_unique<LibraryModel>(*database, *environment);
        calendar = std::make_unique<CalendarModel>(
            *database, *library,
            std::make_unique<FileCalendarService>(defaults, paths.calendars(), nullptr, Calendar::current()),
            *environment);
        focus = std::make_unique<FocusModel>(*database, *library, *services, *environment);
        habits = std::make_unique<HabitsModel>(
            *database, *library, [this] { return focus->sessions(); }, *calendar, *environment);
    }

    bool isDataReady(bool withEvents) const
    {
        return library->isLoaded() && calendar->isLoaded() && focus->isLoaded() && habits->isLoaded() &&
               (!withEvents || !calendar->events().isEmpty());
    }

    void waitForData(bool withEvents)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30'000 && !isDataReady(withEvents))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::unique_ptr<wren::HomeView> makeView()
    {
        return std::make_unique<wren::HomeView>(*library, *calendar, *focus, *habits, nullptr, [](wren::Page) {},
                                                *environment);
    }
};

HomeBenchWorld* homeBenchWorldMade = nullptr;

HomeBenchWorld& homeBenchWorld()
{
    // Made on first use and gone with the application object, before Qt is torn down.
    if (!homeBenchWorldMade) {
        homeBenchWorldMade = new HomeBenchWorld;
        qAddPostRoutine([] {
            delete homeBenchWorldMade;
            homeBenchWorldMade = nullptr;
        });
    }
    return *homeBenchWorldMade;
}

void renderHomePage(wren::HomeView& view)
{
    QImage image(kHomePageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

void BM_HomePageBuildLarge(benchmark::State& state)
{
    HomeBenchWorld& world = homeBenchWorld();
    for (auto _ : state) {
        auto view = world.makeView();
        view->resize(kHomePageSize);
        view->show();
        renderHomePage(*view);
        state.PauseTiming();
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 50;
}

void BM_HomePageRefreshLarge(benchmark::State& state)
{
    HomeBenchWorld& world = homeBenchWorld();
    auto view = world.makeView();
    view->resize(kHomePageSize);
    view->show();
    renderHomePage(*view);
    for (auto _ : state) {
        // The next redraw: every card gets a time 30 s on, so countdowns and due texts are worked out anew.
        world.clock.m_now = world.clock.m_now + 30.0;
        view->refresh();
        renderHomePage(*view);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 16;
}

double mainThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

/// Waits for the first deliveries and lets the page lay itself out and paint. Not inlined, so that
/// `valgrind --tool=callgrind --toggle-collect='*homeFirstDeliveries*'` counts just this part.
[[gnu::noinline]] void homeFirstDeliveries(HomeBenchWorld& world)
{
    world.waitForData(false);
    // The relayouts and repaints the deliveries asked for.
    QCoreApplication::processEvents();
}

void BM_HomePageFirstDeliveriesLarge(benchmark::State& state)
{
    HomeBenchWorld& world = homeBenchWorld();
    for (auto _ : state) {
        // As at launch: fresh models, the page built, shown and painted before any data has come.
        world.makeModels();
        auto view = world.makeView();
        view->resize(kHomePageSize);
        view->show();
        QCoreApplication::processEvents();

        // The fetches run on their own threads; only the main thread's own work counts.
        const double started = mainThreadSeconds();
        homeFirstDeliveries(world);
        state.SetIterationTime(mainThreadSeconds() - started);

        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["budget_ms"] = 20;
}

} // namespace

BENCHMARK(BM_HomePageFirstDeliveriesLarge)
    ->UseManualTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomePageBuildLarge)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomePageRefreshLarge)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);
