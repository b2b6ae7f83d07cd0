/*
 * Builds the list of calendar page scenes, each with a name, a group and an action that brings a
 * running app into the state to show. Scenes start as copies of an earlier one and change only
 * what differs, so an edit to a base scene reaches its copies too. Actions that need their own
 * data add it first, as a calendar file or as library items, wait until the models have it and
 * only then open the page. Files and database changes reach the models with a delay, so the waits
 * must stay between the steps.
 */
#include "Scene.h"
#include "SceneRun.h"

#include "Features/Calendar/CalendarView.h"
#include "Features/Calendar/WeekGrid.h"
#include "Features/Calendar/WeekView.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"
#include "Models/CalendarModel.h"
#include "Models/LibraryModel.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "WrenCore/ItemDraft.h"
#include "WrenStore/AppDatabase.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTimeZone>

#include <algorithm>
#include <functional>

namespace wren::scenes {

namespace {

// Switches to the calendar page and returns its view once there is something to show. Returns null
// after recording a failure, so callers that use the view must test it.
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
    // With access granted, the wait needs at least one event, so a scene with an empty week would
    // use up the whole limit. Without access no events are expected, and a loaded library is
    // enough.
    if (calendar && run.model().library()) {
        run.waitUntil(
            [&] {
                return run.model().library()->isLoaded() &&
                       (calendar->access() != CalendarAccess::granted || !calendar->events().isEmpty());
            },
            10000);
    }
    run.settle();
    return view;
}

/// Writes `text` as the calendar file `fileName` in the calendars folder and reloads until the model has one
/// more calendar and `arrived` holds; false (and a failure) when the file can't be written.
bool addCalendarFile(SceneRun& run, const QString& fileName, const QByteArray& text,
                     const std::function<bool(const CalendarModel&)>& arrived)
{
    // `fileName` should be new to the folder: opening for writing replaces an existing file, and
    // the wait below relies on the number of calendars changing.
    QFile file(QDir(run.model().paths().calendars()).filePath(fileName));
    // The write happens inside the condition, and only when the file opened; a partial write
    // counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        run.fail(QStringLiteral("cannot write the calendar file %1").arg(fileName));
        return false;
    }
    // Closing flushes the buffered text; a reload before that could read an incomplete file.
    file.close();
    CalendarModel& calendars = *run.model().calendar();
    // Counted before the reload, since a count taken afterwards might already include the new
    // calendar and the wait would never see a change.
    const qsizetype before = calendars.calendars().size();
    calendars.reload();
    run.waitUntil([&] { return calendars.calendars().size() != before && arrived(calendars); });
    run.settle();
    return true;
}

} // namespace

// Only describes the scenes; nothing is run here. The actions capture nothing from this function,
// so they can be called after it has returned.
std::vector<Scene> calendarScenes()
{
    std::vector<Scene> scenes;

    Scene week;
    week.name = QStringLiteral("calendar-week");
    week.group = QStringLiteral("calendar");
    week.act = [](SceneRun& run) { openCalendarPage(run); };
    // Stores a copy, so `week` can go on serving as the base for later scenes without changing
    // this entry.
    scenes.push_back(week);

    // The grid reached with Tab and walked with the arrows: the current event is ringed.
    Scene keyboard = week;
    keyboard.name = QStringLiteral("calendar-week-keyboard");
    keyboard.act = [](SceneRun& run) {
        if (CalendarView* view = openCalendarPage(run)) {
            WeekGrid* grid = view->weekView()->grid();
            // A widget gets keyboard focus only while its window is active, so this comes before
            // setFocus.
            grid->activateWindow();
            grid->setFocus(Qt::TabFocusReason);
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) {
                // sendEvent delivers at once and doesn't take ownership, so the event can live on
                // the stack.
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(grid, &press);
            }
            run.settle();
        }
    };
    scenes.push_back(keyboard);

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
        // The doubled backslash puts a literal \n into the file, which is how iCalendar writes a
        // line break inside a value; a real one would end the property.
        const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Advanced Quantum Field Theory\\nand "
                                "Statistical Mechanics Seminar Series for Second Year Students (Tuesdays and "
                                "Thursdays)\r\nEND:VCALENDAR\r\n";
        // The file has no events to wait for, so the new calendar's arrival is enough.
        if (!addCalendarFile(run, QStringLiteral("long.ics"), text, [](const CalendarModel&) { return true; }))
            return;
        if (CalendarView* view = openCalendarPage(run)) {
            view->calendarsAction()->trigger();
            run.settle();
        }
    };
    scenes.push_back(longNames);

    // A timetable with one event whose rule takes ages to work out: that event is skipped, and its row says so.
    Scene skipped = chooser;
    skipped.name = QStringLiteral("calendar-chooser-skipped");
    // Contains the UID of the first event below; the two must be changed together.
    skipped.expectedWarnings = {QStringLiteral("Skipped the event \"leap-monday\"")};
    skipped.act = [](SceneRun& run) {
        // The first rule asks for seconds on a 29 February that is a Monday. From 2025 the first
        // such day is in 2044, so stepping second by second passes about 600 million candidates.
        // The second event is a plain weekly one starting on Monday 10 March 2025.
        QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Timetable\r\n"
                          "BEGIN:VEVENT\r\nUID:leap-monday\r\nDTSTART;TZID=Europe/Berlin:20250101T000000\r\n"
                          "DURATION:PT1H\r\nRRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO;BYHOUR=1\r\n"
                          "SUMMARY:Leap Monday\r\nEND:VEVENT\r\n"
                          "BEGIN:VEVENT\r\nUID:algebra\r\nDTSTART;TZID=Europe/Berlin:20250310T100000\r\n"
                          "DURATION:PT1H30M\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Algebra\r\nEND:VEVENT\r\n"
                          "END:VCALENDAR\r\n";
        const auto counted = [](const CalendarModel& calendars) {
            return std::any_of(calendars.calendars().cbegin(), calendars.calendars().cend(),
                               [](const CalendarInfo& calendar) { return calendar.skippedEvents > 0; });
        };
        // Doesn't wait for the skipped count, which comes later and has its own, longer wait
        // below.
        if (!addCalendarFile(run, QStringLiteral("timetable.ics"), text, [](const CalendarModel&) { return true; }))
            return;
        // The count arrives with the reload that the first skip starts.
        run.waitUntil([&] { return counted(*run.model().calendar()); }, 30000);
        if (CalendarView* view = openCalendarPage(run)) {
            view->calendarsAction()->trigger();
            run.settle();
        }
    };
    scenes.push_back(skipped);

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
        // Fixed zone and dates keep the due times the same whatever the machine's own time zone.
        const QTimeZone berlin("Europe/Berlin");
        const Instant now = Instant::fromDateTime(QDateTime(QDate(2025, 3, 12), QTime(9, 0), berlin));
        // Taken before the items are added, so the wait below can tell when all eight have reached
        // the model.
        const qsizetype before = library->openItems().size();
        for (int index = 0; index < 8; ++index) {
            ItemDraft draft;
            // Cycles through the kinds: indexes 0, 3 and 6 are exams, 1, 4 and 7 assignments, 2
            // and 5 tasks.
            draft.kind = index % 3 == 0 ? Item::Kind::exam : (index % 3 == 1 ? Item::Kind::assignment : Item::Kind::task);
            draft.title = QStringLiteral("Exam week item %1").arg(index + 1);
            // One item an hour, from 09:00 for index 0 to 16:00 for index 7, all on Friday 14
            // March.
            draft.dueAt = Instant::fromDateTime(QDateTime(QDate(2025, 3, 14), QTime(9 + index, 0), berlin));
            draft.dueHasTime = true;
            database->addItem(draft, std::nullopt, now);
        }
        run.waitUntil([&] { return library->openItems().size() >= before + 8; });
        openCalendarPage(run);
    };
    scenes.push_back(busyDay);
    // Copied after `act` is set, so it has the same eight items and differs only in name and
    // window size.
    Scene busyDayNarrow = busyDay;
    busyDayNarrow.name = QStringLiteral("calendar-week-due-items-narrow");
    busyDayNarrow.windowSize = QSize(760, 560);
    scenes.push_back(busyDayNarrow);

    // Forty all-day events on one day: the header keeps half the page, the rest in "+N more".
    Scene allDay = week;
    allDay.name = QStringLiteral("calendar-week-all-day");
    allDay.act = [](SceneRun& run) {
        QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Holidays\r\n";
        for (int index = 0; index < 40; ++index) {
            // Each event needs its own UID, or they would count as one event. DTEND is exclusive
            // for dates, so ending on the 15th makes each last just the 14th.
            text += "BEGIN:VEVENT\r\nUID:holiday-" + QByteArray::number(index) +
                    "\r\nDTSTART;VALUE=DATE:20250314\r\nDTEND;VALUE=DATE:20250315\r\nSUMMARY:Open day " +
                    QByteArray::number(index + 1) + "\r\nEND:VEVENT\r\n";
        }
        text += "END:VCALENDAR\r\n";
        // Waits for the events themselves, not just for the calendar. At least 40 is the test
        // because other calendars may add all-day events of their own.
        const auto allHolidays = [](const CalendarModel& calendars) {
            return std::count_if(calendars.events().cbegin(), calendars.events().cend(),
                                 [](const ScheduleEvent& event) { return event.isAllDay; }) >= 40;
        };
        if (!addCalendarFile(run, QStringLiteral("holidays.ics"), text, allHolidays))
            return;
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
