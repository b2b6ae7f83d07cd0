/*
 * Paints two sample weeks through the week grid, then single event chips, due chips and a capsule
 * tag. Events are written as text times and read in one fixed time zone, so the machine's own zone
 * does not move them. For a week, the events are laid out over its days, built into a scene for a
 * given moment, and painted. The callbacks hold copies of their data, so they do not depend on the
 * locals of the sheet function.
 */
#include "GallerySheets.h"

#include "Features/Calendar/DueChip.h"
#include "Features/Calendar/EventChip.h"
#include "Features/Calendar/EventColorQt.h"
#include "Features/Calendar/WeekGrid.h"
#include "Features/Shared/CapsuleTag.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/ScheduleWeek.h"

#include <QPainter>
#include <QPalette>
#include <QTimeZone>

namespace wren::gallery {

namespace {

Calendar calendarSheetCalendar()
{
    return Calendar(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB")));
}

// Expects exactly "yyyy-MM-dd HH:mm" and reads it as Berlin wall-clock time. For "2025-03-10
// 09:30" the first ten characters are the date, and the time starts at index 11, past the space.
Instant calendarSheetTime(const char* text)
{
    const QString value = QString::fromLatin1(text);
    return calendarSheetCalendar().instant(QDate::fromString(value.left(10), Qt::ISODate),
                                           QTime::fromString(value.mid(11), QStringLiteral("HH:mm")));
}

// The default calendar, "uni", is the one the week painter lists as holding lectures; pass another
// id, such as "home", for an ordinary event.
ScheduleEvent calendarSheetEvent(const char* id, const char* title, const char* from, const char* to,
                                 EventColor color, const char* calendarID = "uni", const char* location = "")
{
    ScheduleEvent event;
    event.id = QString::fromLatin1(id);
    event.title = QString::fromUtf8(title);
    event.start = calendarSheetTime(from);
    event.end = calendarSheetTime(to);
    event.calendarID = QString::fromLatin1(calendarID);
    event.color = color;
    // An empty location leaves the field at its default rather than storing an empty string.
    if (*location != '\0')
        event.location = QString::fromUtf8(location);
    return event;
}

constexpr EventColor calendarSheetBlue{0.2, 0.45, 0.9};
constexpr EventColor calendarSheetOrange{0.95, 0.55, 0.1};
constexpr EventColor calendarSheetPurple{0.6, 0.35, 0.85};

// The two faded entries are the ink at 15% and 55% opacity. The lambda changes a copy, so the ink
// itself stays opaque for its own entry.
WeekGridColors calendarSheetColors(bool dark)
{
    const QColor ink = dark ? QColor(235, 235, 240) : QColor(28, 28, 30);
    const auto faded = [&](double alpha) {
        QColor color = ink;
        color.setAlphaF(static_cast<float>(alpha));
        return color;
    };
    return WeekGridColors{dark ? QColor(10, 132, 255) : QColor(0, 122, 255),
                          dark ? UiColor::red().dark : UiColor::red().light,
                          faded(0.15),
                          faded(0.55),
                          ink,
                          dark};
}

/// A week of `events` around `day`, seen at `now`, at a 32 px hour so the whole day fits the sheet.
void paintCalendarSheetWeek(QPainter& painter, const QRectF& box, const QList<ScheduleEvent>& events,
                            const char* day, const char* now, bool dark)
{
    // `day` may be any moment in the wanted week, as ScheduleWeek works out the days from it.
    // `now` is separate, so a week can be seen from a different moment than the one that selects
    // it.
    const Calendar calendar = calendarSheetCalendar();
    WeekGridInput input;
    input.width = box.width();
    input.hourHeight = 32;
    input.gutter = 48;
    input.lectureIDs = {QStringLiteral("uni")};
    input.calendar = calendar;
    input.colors = calendarSheetColors(dark);
    ItemGroup psychology;
    psychology.name = QStringLiteral("Psychology");
    psychology.colorSlot = 5;
    // Matches titles containing "PSY", with case. In the sample weeks that is the PSY1001 lecture
    // alone; other events get no course. Slot 5 is also the colour the due chips below use for
    // their course.
    input.course = [psychology](const ScheduleEvent& event) {
        return event.title.contains(QStringLiteral("PSY")) ? std::optional<ItemGroup>(psychology) : std::nullopt;
    };
    const QList<Instant> days = ScheduleWeek::days(calendarSheetTime(day), calendar);
    const WeekGridScene scene =
        WeekGridScene::build(ScheduleWeek::build(events, days, calendar), calendarSheetTime(now), input);
    paintWeekGrid(painter, box, scene);
}

} // namespace

GallerySheet calendarSheet(bool dark)
{
    GallerySheet sheet(QStringLiteral("Calendar"), 1100, dark);
    const QColor ink = sheet.ink();

    sheet.heading(QStringLiteral("Week of 10 Mar 2025 at Wed 11:00: overlapping lectures, an overnight event"));
    // Events a, b and c share 10:00 to 10:30, while d starts at 11:00, just as a and b end, so it
    // touches them without overlapping. The check-in's 15 minutes come to 8 px at a 32 px hour.
    // The night shift crosses midnight, and the markup in the last event would show if text were
    // read as rich text.
    const QList<ScheduleEvent> week{
        calendarSheetEvent("a", "PSY1001 Lecture", "2025-03-10 09:00", "2025-03-10 11:00", calendarSheetBlue, "uni",
                           "HS 1"),
        calendarSheetEvent("b", "Statistics", "2025-03-10 09:30", "2025-03-10 11:00", calendarSheetOrange),
        calendarSheetEvent("c", "Tutorial", "2025-03-10 10:00", "2025-03-10 10:30", calendarSheetPurple, "home"),
        calendarSheetEvent("d", "Lab", "2025-03-10 11:00", "2025-03-10 12:00", calendarSheetOrange, "home"),
        calendarSheetEvent("e", "15 min check-in", "2025-03-11 08:00", "2025-03-11 08:15", calendarSheetPurple, "home"),
        calendarSheetEvent("f", "Night shift", "2025-03-13 23:00", "2025-03-14 01:00", calendarSheetOrange, "home"),
        calendarSheetEvent("g", "<b>x</b><img src=x>", "2025-03-12 14:00", "2025-03-12 15:30", calendarSheetBlue,
                           "home", "Room <i>2</i>"),
    };
    // 24 hours of 32 px make 768 px, plus 8 px to spare.
    sheet.cell(QStringLiteral("week"), QSizeF(1000, 24 * 32 + 8), [week, dark](QPainter& p, const QRectF& box) {
        paintCalendarSheetWeek(p, box, week, "2025-03-12 11:00", "2025-03-12 11:00", dark);
    });
    sheet.newRow();

    sheet.heading(QStringLiteral("The week of 30 Mar 2025 (23-hour Sunday) at Sun 23:30"));
    // Berlin clocks jump from 02:00 to 03:00 on this day, so the first event lasts 90 minutes
    // although its clock times are two and a half hours apart. The sheet's `now`, 23:30, is
    // likewise 22.5 hours after midnight.
    const QList<ScheduleEvent> shortWeek{
        calendarSheetEvent("s", "Across the change", "2025-03-30 01:30", "2025-03-30 04:00", calendarSheetBlue),
        calendarSheetEvent("t", "Evening", "2025-03-30 21:00", "2025-03-30 22:00", calendarSheetPurple, "home"),
    };
    sheet.cell(QStringLiteral("summer time"), QSizeF(1000, 24 * 32 + 8),
               [shortWeek, dark](QPainter& p, const QRectF& box) {
                   // Noon picks the week, well away from the clock change, and 23:30 is the moment
                   // it is seen at.
                   paintCalendarSheetWeek(p, box, shortWeek, "2025-03-30 12:00", "2025-03-30 23:30", dark);
               });
    sheet.newRow();

    sheet.heading(QStringLiteral("All-day chips, due chips and the suggestion tag"));
    for (const auto& [label, color] : {std::pair{"Holiday", calendarSheetOrange},
                                       std::pair{"Reading week, a long title that is cut", calendarSheetBlue}}) {
        // The caption is cut to 12 characters, which turns the long title into "Reading week"; the
        // chip still receives the full title, so its own shortening is what the picture shows.
        sheet.cell(QString::fromLatin1(label).left(12), QSizeF(140, 16), [label, color, ink](QPainter& p, const QRectF& box) {
            paintEventChip(p, box, EventChipParams{QString::fromLatin1(label), toQColor(color), ink});
        });
    }
    const QColor noCourse = dark ? CoursePalette::none().dark : CoursePalette::none().light;
    const QColor course = dark ? CoursePalette::color(5).dark : CoursePalette::color(5).light;
    // Covers the three kinds used here, with exam shown both with a course outline and with the
    // no-course one.
    for (const auto& [title, kind, outline] :
         {std::tuple{"Problem set 2", Item::Kind::task, noCourse}, std::tuple{"Essay", Item::Kind::assignment, course},
          std::tuple{"Midterm", Item::Kind::exam, course}, std::tuple{"<b>x</b><img src=x>", Item::Kind::exam, noCourse}}) {
        sheet.cell(QString::fromLatin1(title), QSizeF(140, 16), [title, kind, outline, ink](QPainter& p, const QRectF& box) {
            paintDueChip(p, box, DueChipParams{QString::fromLatin1(title), kind, outline, ink});
        });
    }
    sheet.cell(QStringLiteral("tag"), QSizeF(110, 16), [dark](QPainter& p, const QRectF& box) {
        QPalette palette;
        palette.setColor(QPalette::WindowText, dark ? QColor(235, 235, 240) : QColor(28, 28, 30));
        // The background goes first, since painting it after the text would cover the words. The
        // pen is then taken from the same palette.
        paintCapsuleTagBackground(p, box, palette);
        p.setPen(palette.color(QPalette::WindowText));
        p.drawText(box, Qt::AlignCenter, QStringLiteral("Looks like lectures"));
    });
    return sheet;
}

} // namespace wren::gallery
