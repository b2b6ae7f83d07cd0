// The tasks page over the 20,000 items of the large sample semester (budgets are medians):
// - shown with "Show Completed" on: model, layout and first paint into an image, 100 ms;
// - a filter change (a kind, then a course): re-layout and paint, 16 ms each;
// - a tick-off's delivery: the re-sort and reset it causes, and the paint, 100 ms;
// - Recently Deleted opened with every item deleted, 100 ms;
// - the page opened over five times that semester (100,000 items), as the sidebar opens it, 250 ms.
// `ItemOrdering::sections` alone is measured too, to quote the page's figures against the rule they rest on.

#include "SampleDataGenerator.h"

#include "Features/Tasks/ItemListModel.h"
#include "Features/Tasks/RecentlyDeletedView.h"
#include "Features/Tasks/TasksView.h"
#include "Models/AppEnvironment.h"
#include "Models/LibraryModel.h"
#include "Platform/AppPaths.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Clock.h"
#include "WrenCore/ItemOrdering.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/Records/StoredForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

namespace {

constexpr QSize kTasksPageSize(820, 900);

wren::Calendar tasksBenchCalendar()
{
    return wren::Calendar(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB")));
}

/// Wed 12 Mar 2025 11:00 in Berlin: the day the sample semester is made for.
class TasksBenchClock final : public wren::Clock
{
public:
    wren::Instant now() const override { return wren::Instant::fromUnixSeconds(1741773600.0); }
};

/// The library over its own copy of the large semester, wired as the app wires it.
struct TasksBenchWorld
{
    QTemporaryDir dir;
    TasksBenchClock clock;
    wren::QtScheduler scheduler;
    wren::UserDefaults defaults;
    std::optional<wren::AppEnvironment> environment;
    std::optional<wren::AppDatabase> database;
    std::unique_ptr<wren::LibraryModel> library;

    explicit TasksBenchWorld(bool deleteEverything, int scale = 1)
    {
        environment.emplace(clock, scheduler, defaults);
        environment->currentCalendar = tasksBenchCalendar;
        environment->habitCalendar = tasksBenchCalendar;
        const wren::AppPaths paths(dir.filePath(QStringLiteral("Data")));
        wren::SampleDataGenerator::Options options;
        options.large = true;
        options.scale = scale;
        options.today = QDate(2025, 3, 12);
        wren::SampleDataGenerator::generate(paths, options, tasksBenchCalendar());
        database.emplace(wren::AppDatabase::open(paths.database(), paths.backups(), clock.now(), tasksBenchCalendar()));
        if (deleteEverything) {
            const QString deletedAt = wren::StoredForm::dateText(clock.now() - 3600);
            database->writer().write(
                [&](wren::Database& db) { db.execute(QStringLiteral("UPDATE item SET deletedAt = ?"), deletedAt); });
        }
        library = std::make_unique<wren::LibraryModel>(*database, *environment);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60'000 && !library->isLoaded())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

TasksBenchWorld& semester()
{
    static TasksBenchWorld world(false);
    return world;
}

void paintTasksWidget(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

std::unique_ptr<wren::TasksView> makeTasksPage(TasksBenchWorld& world)
{
    auto page = std::make_unique<wren::TasksView>(*world.library, *world.environment);
    page->setShowCompleted(true);
    page->resize(kTasksPageSize);
    page->show();
    return page;
}

void TasksPage_ShowCompleted(benchmark::State& state)
{
    TasksBenchWorld& world = semester();
    for (auto _ : state) {
        std::unique_ptr<wren::TasksView> page = makeTasksPage(world);
        paintTasksWidget(*page);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(makeTasksPage(world)->listModel()->rowCount());
}
BENCHMARK(TasksPage_ShowCompleted)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

/// The page as the sidebar first opens it over five times the large semester (100,000 items, 61,000 of them
/// open): built, shown and painted, 250 ms.
void TasksPage_OpenScaled(benchmark::State& state)
{
    static TasksBenchWorld world(false, 5);
    for (auto _ : state) {
        auto page = std::make_unique<wren::TasksView>(*world.library, *world.environment);
        page->resize(kTasksPageSize);
        page->show();
        paintTasksWidget(*page);
        state.PauseTiming();
        state.counters["rows"] = double(page->listModel()->rowCount());
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(TasksPage_OpenScaled)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void TasksPage_KindFilter(benchmark::State& state)
{
    TasksBenchWorld& world = semester();
    std::unique_ptr<wren::TasksView> page = makeTasksPage(world);
    paintTasksWidget(*page);
    bool exams = false;
    for (auto _ : state) {
        exams = !exams;
        page->setKind(exams ? std::optional(wren::Item::Kind::exam) : std::nullopt);
        paintTasksWidget(*page);
    }
}
BENCHMARK(TasksPage_KindFilter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void TasksPage_CourseFilter(benchmark::State& state)
{
    TasksBenchWorld& world = semester();
    std::unique_ptr<wren::TasksView> page = makeTasksPage(world);
    page->setKind(wren::Item::Kind::assignment);
    const QList<wren::ItemGroup>& courses = world.library->activeGroups();
    const QUuid course = courses.isEmpty() ? QUuid() : courses.first().id;
    bool chosen = false;
    for (auto _ : state) {
        chosen = !chosen;
        page->setCourseID(chosen ? std::optional(course) : std::nullopt);
        paintTasksWidget(*page);
    }
}
BENCHMARK(TasksPage_CourseFilter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

/// What a delivery after a tick-off costs the page: the open list sorted into sections anew, the rows reset, the
/// view laid out and painted. The library's change signal runs exactly the page's delivery path.
void TasksPage_TickOffDelivery(benchmark::State& state)
{
    TasksBenchWorld& world = semester();
    std::unique_ptr<wren::TasksView> page = makeTasksPage(world);
    paintTasksWidget(*page);
    for (auto _ : state) {
        Q_EMIT world.library->lingeringChanged();
        paintTasksWidget(*page);
    }
}
BENCHMARK(TasksPage_TickOffDelivery)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void TasksPage_SectionsRuleAlone(benchmark::State& state)
{
    TasksBenchWorld& world = semester();
    const QList<wren::Item> open = world.library->visibleOpenItems();
    const wren::Calendar calendar = tasksBenchCalendar();
    for (auto _ : state)
        benchmark::DoNotOptimize(wren::ItemOrdering::sections(open, world.clock.now(), calendar));
    state.counters["items"] = double(open.size());
}
BENCHMARK(TasksPage_SectionsRuleAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void TasksPage_RecentlyDeletedOpens(benchmark::State& state)
{
    static TasksBenchWorld world(true);
    QWidget host;
    host.resize(kTasksPageSize);
    host.show();
    const wren::Clock& clock = world.clock;
    for (auto _ : state) {
        auto* sheet = new wren::RecentlyDeletedView(*world.library, tasksBenchCalendar(),
                                                    [&clock] { return clock.now(); }, &host);
        sheet->show();
        paintTasksWidget(*sheet);
        state.PauseTiming();
        delete sheet;
        state.ResumeTiming();
    }
    state.counters["items"] = double(world.library->deletedItems().size());
}
BENCHMARK(TasksPage_RecentlyDeletedOpens)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
