#include "Scene.h"
#include "SceneRun.h"

#include "Features/Calendar/CalendarView.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"
#include "Models/CalendarModel.h"
#include "Models/LibraryModel.h"
#include "Platform/Calendar/FileCalendarService.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>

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

    Scene connect = week;
    connect.name = QStringLiteral("calendar-connect");
    // No folder chosen yet: the page asks to connect one.
    connect.defaults[FileCalendarService::folderKey] = QString();
    scenes.push_back(connect);

    return scenes;
}

} // namespace wren::scenes
