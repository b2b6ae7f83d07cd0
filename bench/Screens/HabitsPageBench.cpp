// The Habits page: built and painted over the large sample semester, as a switch to the page costs (budget
// 50 ms median); and one refresh of a page with 10 habits, two years of ticks and 5,000 focus sessions, as a
// change of the ticks or the sessions costs (budget 16 ms median).

#include "SampleDataGenerator.h"

#include "Features/Habits/HabitsView.h"
#include "Models/AppEnvironment.h"
#include "Models/CalendarModel.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "Platform/AppPaths.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Queries.h"
#include "WrenStore/Records/HabitTickRecord.h"
#include "WrenStore/Records/RecordOps.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

namespace {

// Used for both the view and the image it is painted into, so render() fills the picture exactly,
// with nothing cut off or left bare.
constexpr QSize kHabitsPageSize(820, 900);

/// A habits model over its own data folder, wired as the app wires it, with no calendar folder chosen.
struct HabitsBenchWorld
{
    // Declared first so that it is destroyed last: members go in reverse order, so the models and
    // the database are gone before the temporary folder is deleted.
    QTemporaryDir dir;
    wren::SystemClock clock;
    wren::QtScheduler scheduler;
    wren::UserDefaults defaults;
    // Optional because it is built in the constructor body from the clock, scheduler and defaults
    // above it; the models below are given this object, so it has to outlive them.
    std::optional<wren::AppEnvironment> environment;
    std::optional<wren::AppDatabase> database;
    std::unique_ptr<wren::LibraryModel> library;
    std::unique_ptr<wren::CalendarModel> calendar;
    // The focus sessions the habits model sees. It gets them through a callback that reads this
    // list, so the benchmarks can fill it after the constructor has run.
    QList<wren::FocusSession> sessions;
    std::unique_ptr<wren::HabitsModel> habits;

    // Builds from the bottom up: environment, files, database, library, calendar, habits. Each
    // model takes references to the ones before it, so the steps cannot be swapped. `fill` may
    // leave the data folder untouched, which gives an empty database.
    explicit HabitsBenchWorld(const std::function<void(const wren::AppPaths&)>& fill)
    {
        environment.emplace(clock, scheduler, defaults);
        environment->currentCalendar = [] { return wren::Calendar::current(); };
        environment->habitCalendar = [] { return wren::Calendar::current(); };
        const wren::AppPaths paths(dir.filePath(QStringLiteral("Data")));
        // Runs before the database is opened, so whatever `fill` writes is already on disk when
        // the models first read.
        fill(paths);
        if (!database)
            database.emplace(wren::AppDatabase::open(paths.database(), paths.backups(), clock.now(),
                                                     wren::Calendar::current()));
        library = std::make_unique<wren::LibraryModel>(*database, *environment);
        calendar = std::make_unique<wren::CalendarModel>(
            *database, *library,
            std::make_unique<wren::FileCalendarService>(defaults, paths.calendars(), nullptr,
                                                        wren::Calendar::current()),
            *environment);
        // The callback captures `this`, so the world must stay at one address; both users keep it
        // in a function-local static.
        habits = std::make_unique<wren::HabitsModel>(
            *database, *library, [this] { return sessions; }, *calendar, *environment);
        // The first deliveries of the observations.
        QElapsedTimer waited;
        waited.start();
        // Observations arrive through the event loop, which nothing else runs here. The wait ends
        // at the first habit or after 2 s, without reporting which, so a world without habits
        // takes the full 2 s.
        while (waited.elapsed() < 2000 && habits->habits().isEmpty())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

// Paints synchronously into a fresh image, so the cost falls inside the timed region instead of
// waiting for a paint event. DoNotOptimize keeps the compiler from treating the pixels as unused.
void renderHabitsPage(wren::HabitsView& view)
{
    QImage image(kHabitsPageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// The generated semester, made on the first call and reused after that. Benchmarks call this
// before their loop, which keeps generating and loading out of the timings.
HabitsBenchWorld& largeSemester()
{
    static HabitsBenchWorld world([](const wren::AppPaths& paths) {
        wren::SampleDataGenerator::Options options;
        options.large = true;
        options.today = QDate::currentDate();
        wren::SampleDataGenerator::generate(paths, options, wren::Calendar::current());
    });
    static bool loaded = false;
    if (!loaded) {
        // The app hands the habits model the focus model's sessions: all 20,000 of them.
        loaded = true;
        world.sessions = world.database->writer().read([](wren::Database& db) { return wren::Queries::focusSessions(db); });
    }
    return world;
}

// Starts from an empty database and adds the history through the open one, so the models learn of
// the habits and ticks by observation. The flag keeps later calls from adding everything a second
// time.
HabitsBenchWorld& longHistory()
{
    static HabitsBenchWorld world([](const wren::AppPaths&) {});
    static bool filled = false;
    if (!filled) {
        filled = true;
        wren::AppDatabase& database = *world.database;
        const wren::Instant now = world.clock.now();
        QList<wren::Habit> made;
        // Creation is dated 800 days back, ahead of the oldest tick at 730 days, so no tick falls
        // before its habit existed. Habits with an even index get 25 as the last argument, the odd
        // ones none.
        for (int index = 0; index < wren::HabitDraft::cap; ++index)
            made.append(database.addHabit(wren::HabitDraft(QStringLiteral("Habit %1").arg(index), QString(), 5,
                                                           QStringLiteral("A little"), QStringLiteral("gym"),
                                                           index % 2 == 0 ? std::optional<qint64>(25) : std::nullopt),
                                          now - 800 * 86400.0));
        database.writer().write([&](wren::Database& db) {
            const QDate today = QDate::currentDate();
            for (const wren::Habit& habit : made) {
                // Starts at 1, so today has no tick. Of 730 days the 243 divisible by 3 are
                // skipped, leaving 487 ticks per habit, or 4,870 for ten habits. The gaps keep the
                // history from being one unbroken run.
                for (int offset = 1; offset <= 730; ++offset) {
                    if (offset % 3 == 0)
                        continue;
                    wren::HabitTick tick;
                    tick.habitID = habit.id;
                    tick.day = wren::HabitDays::key(today.addDays(-offset));
                    // Day 5 and day 10 become minimum ticks, day 15 was already skipped as a
                    // multiple of 3: 98 minimum and 389 full ticks per habit.
                    tick.kind = offset % 5 == 0 ? wren::HabitTick::Kind::minimum : wren::HabitTick::Kind::full;
                    wren::RecordOps::insert(db, tick);
                }
            }
        });
        // These go straight into the list the callback reads, not into the database. They run from
        // newest to oldest, 3.5 hours apart: the last starts 4,999 × 3.5 = 17,496.5 hours back,
        // about 729 days, so they span the same two years as the ticks. Each lasts 1,800 s, so
        // none overlap.
        for (int index = 0; index < 5000; ++index) {
            wren::FocusSession session;
            session.id = QUuid::createUuid();
            session.startedAt = now - index * 3.5 * 3600.0;
            session.endedAt = session.startedAt + 1800;
            session.plannedSeconds = 1800;
            session.focusedSeconds = 1800;
            world.sessions.append(session);
        }
        QElapsedTimer waited;
        waited.start();
        // Waits until at least 4,000 of the ticks have reached the model, or 5 s have passed, so
        // the refresh is timed over a long history and not a nearly empty one.
        while (waited.elapsed() < 5000 && world.habits->savedTicks().size() < 4000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return world;
}

// Each pass constructs, lays out and paints a new view. Hiding it is left out of the time, but its
// destructor runs at the end of the loop body, after the clock has resumed, and so is counted.
void BM_HabitsPageBuildLarge(benchmark::State& state)
{
    HabitsBenchWorld& world = largeSemester();
    for (auto _ : state) {
        wren::HabitsView view(*world.habits, *world.environment);
        view.resize(kHabitsPageSize);
        view.show();
        renderHabitsPage(view);
        state.PauseTiming();
        view.hide();
        state.ResumeTiming();
    }
    // No event loop runs between passes, so objects given to deleteLater() are still queued here;
    // they are released once, after the timing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["budget_ms"] = 50;
}

// Keeps one view for all passes and paints it once beforehand, so the loop measures an update of
// an existing page and not its construction.
void BM_HabitsPageRefreshLongHistory(benchmark::State& state)
{
    HabitsBenchWorld& world = longHistory();
    wren::HabitsView view(*world.habits, *world.environment);
    view.resize(kHabitsPageSize);
    view.show();
    renderHabitsPage(view);
    for (auto _ : state) {
        // What a new focus session or calendar change sets off: every row, the prompts and the review re-read.
        Q_EMIT world.habits->inputsChanged();
        // Painting at once includes whatever work the signal left for the next paint.
        renderHabitsPage(view);
        state.PauseTiming();
        // Frees what the refresh discarded through deleteLater(), off the clock. Without it the
        // discarded objects would pile up from pass to pass and could slow the later ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 16;
}

} // namespace

// The budget is held against the median of the nine repetitions; only the aggregates are printed.
// "max" adds the slowest repetition, which the median would hide.
BENCHMARK(BM_HabitsPageBuildLarge)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HabitsPageRefreshLongHistory)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);
