// The home page over the large sample semester (40 courses, 20,000 items, 20,000 focus sessions) with its
// calendars connected: built and painted, as the start page and a switch to the page cost (budget 50 ms median);
// and one full refresh, the 30-second redraw with a new time for every card, painted (budget 16 ms median).

#include "SampleDataGenerator.h"

#include "App/AppEnvironment.h"
#include "App/CalendarModel.h"
#include "App/FocusModel.h"
#include "App/FocusServices.h"
#include "App/HabitsModel.h"
#include "App/LibraryModel.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Sound/NullPlaylistPlayer.h"
#include "Features/Home/HomeView.h"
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

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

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
        library = std::make_unique<LibraryModel>(*database, *environment);
        calendar = std::make_unique<CalendarModel>(
            *database, *library,
            std::make_unique<FileCalendarService>(defaults, paths.calendars(), nullptr, Calendar::current()),
            *environment);
        music = std::make_unique<MusicController>(
            defaults,
            [](AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
                return std::make_unique<NullAudioEngine>(std::move(render));
            },
            output, *reduceMotion, scheduler, std::make_unique<NullPlaylistPlayer>());
        services = std::make_unique<FocusServices>(
            FocusServices::desktop(*notifications, defaults, clips, *music, *windows, *session, processes));
        services->idleSeconds = [] { return 0.0; };
        focus = std::make_unique<FocusModel>(*database, *library, *services, *environment);
        habits = std::make_unique<HabitsModel>(
            *database, *library, [this] { return focus->sessions(); }, *calendar, *environment);

        // The page opens on delivered data, as it does once the app has settled.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30'000 && !(library->isLoaded() && calendar->isLoaded() && focus->isLoaded() &&
                                               habits->isLoaded() && !calendar->events().isEmpty()))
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

} // namespace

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

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
