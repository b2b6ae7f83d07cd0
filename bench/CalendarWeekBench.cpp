// The calendar page's week. Budgets (medians): the grid scene of a 300-event week at most 5 ms; scene and
// painting of a 400-event week at 1,000 × 1,200 at most 8 ms; the page built and painted over the large sample
// semester with the week's events loaded, as a switch to the page costs, at most 50 ms; the page built and
// painted with 3,000 all-day events on one day, at most 100 ms; over five times the large semester, at most 100 ms.

#include "SampleDataGenerator.h"

#include "Features/Calendar/CalendarView.h"
#include "Features/Calendar/WeekGrid.h"
#include "Models/AppEnvironment.h"
#include "Models/CalendarModel.h"
#include "Models/LibraryModel.h"
#include "Platform/AppPaths.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Clock.h"
#include "WrenCore/ScheduleWeek.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>
#include <optional>
#include <random>

#include <benchmark/benchmark.h>

namespace {

#define CALENDAR_BENCHMARK(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)

wren::Calendar benchCalendar()
{
    return wren::Calendar(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB")));
}

/// `count` events over the week of Mon 10 Mar 2025, between 07:00 and 21:00, many of them overlapping.
QList<wren::DayAgenda> busyWeek(int count)
{
    const wren::Calendar calendar = benchCalendar();
    const QList<wren::Instant> days = wren::ScheduleWeek::days(calendar.instant(QDate(2025, 3, 12), QTime(12, 0)),
                                                               calendar);
    std::mt19937 random(42);
    QList<wren::ScheduleEvent> events;
    for (int index = 0; index < count; ++index) {
        wren::ScheduleEvent event;
        event.id = QStringLiteral("event-%1").arg(index);
        event.title = QStringLiteral("Event number %1 with a longer title").arg(index);
        event.start = days[index % days.size()] + (7 * 60 + std::uniform_int_distribution(0, 14 * 60)(random)) * 60.0;
        event.end = event.start + std::uniform_int_distribution(15, 150)(random) * 60.0;
        event.location = index % 3 == 0 ? QStringLiteral("Room %1").arg(index) : QString();
        event.calendarID = index % 4 == 0 ? QStringLiteral("uni") : QStringLiteral("home");
        event.color = wren::EventColor{0.2, 0.5, 0.9};
        events.append(event);
    }
    return wren::ScheduleWeek::build(events, days, calendar);
}

wren::WeekGridInput benchInput(double width)
{
    wren::WeekGridInput input;
    input.width = width;
    input.lectureIDs = {QStringLiteral("uni")};
    input.calendar = benchCalendar();
    input.course = [](const wren::ScheduleEvent&) { return std::optional<wren::ItemGroup>(); };
    input.colors = wren::WeekGridColors{QColor(0, 122, 255), QColor(255, 59, 48), QColor(0, 0, 0, 40),
                                        QColor(0, 0, 0, 140), QColor(20, 20, 20), false};
    return input;
}

void CalendarWeekScene(benchmark::State& state)
{
    const QList<wren::DayAgenda> agendas = busyWeek(300);
    const wren::Instant now = benchCalendar().instant(QDate(2025, 3, 12), QTime(11, 0));
    const wren::WeekGridInput input = benchInput(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(wren::WeekGridScene::build(agendas, now, input));
}
CALENDAR_BENCHMARK(CalendarWeekScene);

void CalendarWeekSceneAndPaint(benchmark::State& state)
{
    const QList<wren::DayAgenda> agendas = busyWeek(400);
    const wren::Instant now = benchCalendar().instant(QDate(2025, 3, 12), QTime(11, 0));
    const wren::WeekGridInput input = benchInput(1000);
    QImage image(1000, 1200, QImage::Format_ARGB32_Premultiplied);
    // Cleared once: the page's backing store is cleared by Qt, not by the grid.
    image.fill(Qt::white);
    for (auto _ : state) {
        const wren::WeekGridScene scene = wren::WeekGridScene::build(agendas, now, input);
        QPainter painter(&image);
        wren::paintWeekGrid(painter, QRectF(0, 0, 1000, 1200), scene);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
CALENDAR_BENCHMARK(CalendarWeekSceneAndPaint);

/// The library and calendar models over the large sample semester, as the app wires them, events loaded.
struct CalendarBenchWorld
{
    QTemporaryDir dir;
    wren::SystemClock clock;
    wren::QtScheduler scheduler;
    wren::UserDefaults defaults;
    std::optional<wren::AppEnvironment> environment;
    std::optional<wren::AppDatabase> database;
    std::unique_ptr<wren::LibraryModel> library;
    std::unique_ptr<wren::CalendarModel> calendar;

    /// The large sample semester `scale` times over; with `allDayEvents`, the default one and that many all-day
    /// events today.
    explicit CalendarBenchWorld(int allDayEvents = 0, int scale = 1)
    {
        environment.emplace(clock, scheduler, defaults);
        environment->currentCalendar = [] { return wren::Calendar::current(); };
        environment->habitCalendar = [] { return wren::Calendar::current(); };
        const wren::AppPaths paths(dir.filePath(QStringLiteral("Data")));
        wren::SampleDataGenerator::Options options;
        options.large = allDayEvents == 0;
        options.scale = scale;
        options.today = QDate::currentDate();
        wren::SampleDataGenerator::generate(paths, options, wren::Calendar::current());
        if (allDayEvents > 0)
            writeAllDayCalendar(QDir(paths.calendars()).filePath(QStringLiteral("Open days.ics")), allDayEvents,
                                options.today);
        defaults.set(wren::FileCalendarService::folderKey, paths.calendars());
        database.emplace(wren::AppDatabase::open(paths.database(), paths.backups(), clock.now(),
                                                 wren::Calendar::current()));
        library = std::make_unique<wren::LibraryModel>(*database, *environment);
        calendar = std::make_unique<wren::CalendarModel>(
            *database, *library,
            std::make_unique<wren::FileCalendarService>(defaults, paths.calendars(), nullptr,
                                                        wren::Calendar::current()),
            *environment);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000 * scale &&
               (calendar->events().size() < allDayEvents || calendar->events().isEmpty() || library->openItems().isEmpty()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    static void writeAllDayCalendar(const QString& path, int count, QDate day)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        const QByteArray start = day.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const QByteArray end = day.addDays(1).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Open days\r\n";
        for (int index = 0; index < count; ++index) {
            text += "BEGIN:VEVENT\r\nUID:open-day-" + QByteArray::number(index) + "\r\nDTSTART;VALUE=DATE:" + start +
                    "\r\nDTEND;VALUE=DATE:" + end + "\r\nSUMMARY:Open day " + QByteArray::number(index) +
                    "\r\nEND:VEVENT\r\n";
        }
        text += "END:VCALENDAR\r\n";
        file.write(text);
    }
};

/// The Calendar page built over `world` and painted into a 1000 x 800 image, once per iteration.
void buildAndPaintCalendarPage(benchmark::State& state, CalendarBenchWorld& world)
{
    QImage image(1000, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        wren::CalendarView view(*world.calendar, *world.library, *world.environment);
        view.resize(image.size());
        image.fill(Qt::transparent);
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void CalendarPageOverLargeSample(benchmark::State& state)
{
    static CalendarBenchWorld world;
    if (world.calendar->events().isEmpty()) {
        state.SkipWithError("the sample calendars gave no events");
        return;
    }
    buildAndPaintCalendarPage(state, world);
}
CALENDAR_BENCHMARK(CalendarPageOverLargeSample);

/// The page as the sidebar opens it over five times the large semester (61,000 open items, over a thousand due
/// on each day of the week): 100 ms.
void CalendarPageOverScaledSample(benchmark::State& state)
{
    static CalendarBenchWorld world(0, 5);
    if (world.calendar->events().isEmpty()) {
        state.SkipWithError("the sample calendars gave no events");
        return;
    }
    buildAndPaintCalendarPage(state, world);
}
CALENDAR_BENCHMARK(CalendarPageOverScaledSample);

void CalendarPageWithThousandsOfAllDayEvents(benchmark::State& state)
{
    static CalendarBenchWorld world(3000);
    if (world.calendar->events().size() < 3000) {
        state.SkipWithError("the all-day calendar gave too few events");
        return;
    }
    buildAndPaintCalendarPage(state, world);
}
CALENDAR_BENCHMARK(CalendarPageWithThousandsOfAllDayEvents);

} // namespace
