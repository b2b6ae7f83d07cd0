#include "Scene.h"
#include "SceneRun.h"

#include "Features/Calendar/CalendarView.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"
#include "Models/CalendarModel.h"
#include "Models/LibraryModel.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "WrenCore/ItemDraft.h"
#include "WrenStore/AppDatabase.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTimeZone>

#include <algorithm>

namespace wren::scenes {

namespace {

CalendarView* openCalendarPage(SceneRun& run)
{
    run.model().setPage(Page::Calendar);
    run.settle();
    auto* view = run.window().findChild<CalendarView*>();
    if (!view) {
        run.fail(QStringLiteral("no calendar page"));
        return nullptr;
    }
    // The calendar files are read on the service's thread: wait until the model has the week's events.
    CalendarModel* calendar = run.model().calendar();
    QElapsedTimer waited;
    waited.start();
    const auto loading = [&] {
        return !run.model().library()->isLoaded() ||
               (calendar->access() == CalendarAccess::granted && calendar->events().isEmpty());
    };
    while (calendar && run.model().library() && loading() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    run.settle();
    return view;
}

} // namespace

std::vector<Scene> calendarScenes()
{
    std::vector<Scene> scenes;

    Scene week;
    week.name = QStringLiteral("calendar-week");
    week.group = QStringLiteral("calendar");
    week.act = [](SceneRun& run) { openCalendarPage(run); };
    scenes.push_back(week);

    Scene narrow = week;
    narrow.name = QStringLiteral("calendar-week-narrow");
    narrow.windowSize = QSize(760, 640);
    scenes.push_back(narrow);

    Scene chooser = week;
    chooser.name = QStringLiteral("calendar-chooser");
    chooser.act = [](SceneRun& run) {
        if (CalendarView* view = openCalendarPage(run)) {
            view->calendarsAction()->trigger();
            run.settle();
        }
    };
    scenes.push_back(chooser);

    // A calendar whose name and source are far wider than the sheet, with a line break: one line each, cut by "…".
    Scene longNames = chooser;
    longNames.name = QStringLiteral("calendar-chooser-long-names");
    longNames.act = [](SceneRun& run) {
        QFile file(QDir(run.model().paths().calendars()).filePath(QStringLiteral("long.ics")));
        if (!file.open(QIODevice::WriteOnly)) {
            run.fail(QStringLiteral("cannot write the long calendar"));
            return;
        }
        file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Advanced Quantum Field Theory\\nand "
                   "Statistical Mechanics Seminar Series for Second Year Students (Tuesdays and Thursdays)\r\n"
                   "END:VCALENDAR\r\n");
        file.close();
        CalendarModel& calendars = *run.model().calendar();
        const qsizetype before = calendars.calendars().size();
        calendars.reload();
        QElapsedTimer waited;
        waited.start();
        while (calendars.calendars().size() == before && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        run.settle();
        if (CalendarView* view = openCalendarPage(run)) {
            view->calendarsAction()->trigger();
            run.settle();
        }
    };
    scenes.push_back(longNames);

    // An exam week's Friday: eight items due on one day, each with its chip.
    Scene busyDay = week;
    busyDay.name = QStringLiteral("calendar-week-due-items");
    busyDay.act = [](SceneRun& run) {
        AppDatabase* database = run.model().database();
        LibraryModel* library = run.model().library();
        if (!database || !library) {
            run.fail(QStringLiteral("no library"));
            return;
        }
        const QTimeZone berlin("Europe/Berlin");
        const Instant now = Instant::fromDateTime(QDateTime(QDate(2025, 3, 12), QTime(9, 0), berlin));
        const qsizetype before = library->openItems().size();
        for (int index = 0; index < 8; ++index) {
            ItemDraft draft;
            draft.kind = index % 3 == 0 ? Item::Kind::exam : (index % 3 == 1 ? Item::Kind::assignment : Item::Kind::task);
            draft.title = QStringLiteral("Exam week item %1").arg(index + 1);
            draft.dueAt = Instant::fromDateTime(QDateTime(QDate(2025, 3, 14), QTime(9 + index, 0), berlin));
            draft.dueHasTime = true;
            database->addItem(draft, std::nullopt, now);
        }
        QElapsedTimer waited;
        waited.start();
        while (library->openItems().size() < before + 8 && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        openCalendarPage(run);
    };
    scenes.push_back(busyDay);
    Scene busyDayNarrow = busyDay;
    busyDayNarrow.name = QStringLiteral("calendar-week-due-items-narrow");
    busyDayNarrow.windowSize = QSize(760, 560);
    scenes.push_back(busyDayNarrow);

    // Forty all-day events on one day: the header keeps half the page, the rest in "+N more".
    Scene allDay = week;
    allDay.name = QStringLiteral("calendar-week-all-day");
    allDay.act = [](SceneRun& run) {
        QFile file(QDir(run.model().paths().calendars()).filePath(QStringLiteral("holidays.ics")));
        if (!file.open(QIODevice::WriteOnly)) {
            run.fail(QStringLiteral("cannot write the all-day calendar"));
            return;
        }
        QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Holidays\r\n";
        for (int index = 0; index < 40; ++index) {
            text += "BEGIN:VEVENT\r\nUID:holiday-" + QByteArray::number(index) +
                    "\r\nDTSTART;VALUE=DATE:20250314\r\nDTEND;VALUE=DATE:20250315\r\nSUMMARY:Open day " +
                    QByteArray::number(index + 1) + "\r\nEND:VEVENT\r\n";
        }
        text += "END:VCALENDAR\r\n";
        file.write(text);
        file.close();
        CalendarModel& calendars = *run.model().calendar();
        const qsizetype before = calendars.calendars().size();
        calendars.reload();
        QElapsedTimer waited;
        waited.start();
        const auto holidays = [&] {
            return std::count_if(calendars.events().cbegin(), calendars.events().cend(),
                                 [](const ScheduleEvent& event) { return event.isAllDay; });
        };
        while ((calendars.calendars().size() == before || holidays() < 40) && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        run.settle();
        openCalendarPage(run);
    };
    scenes.push_back(allDay);
    Scene allDayNarrow = allDay;
    allDayNarrow.name = QStringLiteral("calendar-week-all-day-narrow");
    allDayNarrow.windowSize = QSize(760, 560);
    scenes.push_back(allDayNarrow);

    Scene connect = week;
    connect.name = QStringLiteral("calendar-connect");
    // No folder chosen yet: the page asks to connect one.
    connect.defaults[FileCalendarService::folderKey] = QString();
    scenes.push_back(connect);

    return scenes;
}

} // namespace wren::scenes
