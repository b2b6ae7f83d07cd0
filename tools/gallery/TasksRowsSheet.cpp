/*
 * Shows item rows and section headers from sample data pinned to one time and one time zone, so
 * which items are overdue does not change with the clock. The helpers build the calendar, times,
 * colours, exam and course. Each sample becomes an ItemRow, its look is worked out with a calendar
 * of the wanted locale, and the cell paints that look.
 */
#include "GallerySheets.h"

#include "Features/Tasks/ItemRow.h"
#include "Features/Tasks/ItemRowGeometry.h"
#include "Features/Tasks/ItemRowPainter.h"
#include "WrenCore/Calendar.h"

#include <QPainter>
#include <QPalette>
#include <QTimeZone>

namespace wren::gallery {

namespace {

// The time zone is the same for all callers and only the locale varies, so a change of language
// never moves a due date.
Calendar tasksRowsCalendar(const char* locale = "en_GB")
{
    return Calendar(QTimeZone("Europe/Berlin"), QLocale(QString::fromLatin1(locale)));
}

// Expects text like "2025-03-12 14:30": the first 10 characters are the date, the character at
// index 10 is skipped, and the rest is the time, read on the Berlin clock. Text in another form
// gives an invalid QDate or QTime.
Instant tasksRowsTime(const char* text)
{
    const QString written = QString::fromLatin1(text);
    return tasksRowsCalendar().instant(QDate::fromString(written.left(10), Qt::ISODate),
                                       QTime::fromString(written.mid(11), QStringLiteral("HH:mm")));
}

// Sets five roles on a default palette. Window and Base share one colour, as do WindowText and
// Text, so it does not matter which role of a pair a painter reads.
QPalette tasksRowsPalette(bool dark)
{
    QPalette palette;
    const QColor window = dark ? QColor(0x1e, 0x1e, 0x1e) : QColor(0xf4, 0xf4, 0xf4);
    const QColor text = dark ? QColor(0xe6, 0xe6, 0xe6) : QColor(0x1d, 0x1d, 0x1f);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Highlight, dark ? QColor(0x0a, 0x84, 0xff) : QColor(0x00, 0x7a, 0xff));
    return palette;
}

// Due on 11 March at 00:00, the day before the sheet's time, which makes it overdue. The group id
// has to equal the id in tasksRowsCourse.
Item tasksRowsExam()
{
    Item exam;
    exam.kind = Item::Kind::exam;
    exam.title = QStringLiteral("Midterm: linear models");
    exam.groupID = QUuid(QStringLiteral("{00000000-0000-0000-0000-0000000000aa}"));
    exam.dueAt = tasksRowsTime("2025-03-11 00:00");
    exam.weight = 12.5;
    exam.location = QStringLiteral("Room 3");
    return exam;
}

// Both variants carry the exam's group id, so either fits an item made from the exam. The archive
// time is set for the archived one only.
ItemGroup tasksRowsCourse(bool archived)
{
    ItemGroup course;
    course.id = QUuid(QStringLiteral("{00000000-0000-0000-0000-0000000000aa}"));
    course.name = archived ? QStringLiteral("Old Latin (archived)") : QStringLiteral("Statistics");
    course.colorSlot = archived ? 11 : 0;
    if (archived)
        course.archivedAt = tasksRowsTime("2025-02-01 00:00");
    return course;
}

} // namespace

GallerySheet tasksRowsSheet(bool dark)
{
    GallerySheet sheet(QStringLiteral("Tasks rows"), 1100, dark);
    const QPalette palette = tasksRowsPalette(dark);
    // The moment the samples are measured against: the exam on 11 March lies behind it, 14:30 on
    // the same day and 14 March lie ahead.
    const Instant now = tasksRowsTime("2025-03-12 10:00");
    const ItemRowGeometry geometry;

    struct Shown
    {
        const char* label;
        ItemRow row;
        // Has a default, so only the row that shows another language names one.
        const char* locale = "en_GB";
    };
    Item task;
    task.title = QStringLiteral("Buy printer ink");
    Item today = task;
    today.title = QStringLiteral("Email the tutor");
    today.dueAt = tasksRowsTime("2025-03-12 14:30");
    today.dueHasTime = true;
    today.priority = Item::Priority::high;
    Item doneExam = tasksRowsExam();
    doneExam.completedAt = now;
    // Copies the exam to keep its group, then becomes an assignment with weight 0 and no location.
    Item noWeight = tasksRowsExam();
    noWeight.kind = Item::Kind::assignment;
    noWeight.title = QStringLiteral("Problem sheet 4, a title long enough to be cut short at the due label");
    noWeight.weight = 0;
    noWeight.location.reset();
    noWeight.dueAt = tasksRowsTime("2025-03-14 00:00");
    // The last row repeats the exam and course of the second with the German locale, and with the
    // final flag off.
    const std::vector<Shown> rows{
        {"open task, no due date", ItemRow{task, std::nullopt, now, false}},
        {"overdue exam, badges", ItemRow{tasksRowsExam(), tasksRowsCourse(false), now, true}},
        {"high priority, due today at a time", ItemRow{today, std::nullopt, now, false}},
        {"done, lingering in Overdue", ItemRow{doneExam, tasksRowsCourse(false), now, true}},
        {"archived course, weight 0, elided", ItemRow{noWeight, tasksRowsCourse(true), now, false}},
        {"de_DE weight", ItemRow{tasksRowsExam(), tasksRowsCourse(false), now, false}, "de_DE"},
    };

    sheet.heading(QStringLiteral("Item rows: Wed 12 Mar 2025 10:00, Berlin"));
    for (const Shown& shown : rows) {
        // Worked out here, not in the callback, so painting needs neither the row nor the
        // calendar.
        const ItemRowLook look = shown.row.look(tasksRowsCalendar(shown.locale));
        sheet.cell(QString::fromLatin1(shown.label), QSizeF(520, geometry.itemHeight()),
                   [look, palette](QPainter& painter, const QRectF& box) {
                       painter.fillRect(box, palette.color(QPalette::Base));
                       paintItemRow(painter, box, look, palette);
                   });
    }
    sheet.newRow();
    sheet.heading(QStringLiteral("Section headers"));
    for (const char* header : {"Overdue", "Today", "This Week", "Later", "No Date", "Completed"}) {
        // The lambda keeps only the pointer, which stays valid because string literals live as
        // long as the program.
        sheet.cell(QString::fromLatin1(header), QSizeF(170, geometry.headerHeight()),
                   [header, palette](QPainter& painter, const QRectF& box) {
                       painter.fillRect(box, palette.color(QPalette::Base));
                       paintItemSectionHeader(painter, box, QString::fromLatin1(header), palette);
                   });
    }
    return sheet;
}

} // namespace wren::gallery
