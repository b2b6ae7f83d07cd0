#include "support/WrenTest.h"

#include "WrenCore/LectureStatus.h"

namespace wren {

static void PrintTo(const ScheduleEvent& event, std::ostream* os)
{
    *os << "ScheduleEvent(" << event.id.toStdString() << ')';
}

namespace {

const Calendar cal = test::berlin();
const QString lectures = QStringLiteral("lectures");

ScheduleEvent event(const char* id, const char* start, const char* end, QString calendarID = lectures,
                    bool allDay = false)
{
    ScheduleEvent e;
    e.id = QString::fromUtf8(id);
    e.title = e.id;
    e.start = test::at(QStringLiteral("2025-03-12 ") + QString::fromLatin1(start), cal);
    e.end = test::at(QStringLiteral("2025-03-12 ") + QString::fromLatin1(end), cal);
    e.calendarID = std::move(calendarID);
    e.isAllDay = allDay;
    return e;
}

std::optional<QString> idOf(const std::optional<ScheduleEvent>& e)
{
    return e ? std::optional(e->id) : std::nullopt;
}

Instant at(const char* time)
{
    return test::at(QStringLiteral("2025-03-12 ") + QString::fromLatin1(time), cal);
}

struct LectureCase
{
    const char* name;
    QList<ScheduleEvent> events;
    const char* now;
    std::optional<QString> current;
    std::optional<QString> next;
};

TEST(LectureStatus, currentAndNext)
{
    const QString other = QStringLiteral("personal");
    const LectureCase rows[] = {
        {"no events", {}, "10:00", std::nullopt, std::nullopt},
        {"no lecture calendar",
         {event("gym", "09:00", "11:00", other), event("run", "12:00", "13:00", other)},
         "10:00",
         std::nullopt,
         std::nullopt},
        {"ending at now is neither",
         {event("later", "12:00", "13:00"), event("early", "09:00", "10:00"), event("now", "10:00", "11:00")},
         "10:00",
         "now",
         "later"},
        {"equal starts: smaller id is next",
         {event("b", "11:00", "12:00"), event("B", "11:00", "12:00"), event("a", "11:00", "11:30")},
         "10:00",
         std::nullopt,
         "B"},
        {"of two running the earlier start",
         {event("short", "10:00", "10:30"), event("long", "09:00", "11:00")},
         "10:15",
         "long",
         std::nullopt},
        {"all-day lecture is neither",
         {event("day", "00:00", "23:59", lectures, true), event("day2", "11:00", "12:00", lectures, true)},
         "10:00",
         std::nullopt,
         std::nullopt},
    };
    for (const LectureCase& row : rows) {
        SCOPED_TRACE(row.name);
        const LectureStatus status = LectureStatus::make(row.events, {lectures}, at(row.now));
        EXPECT_EQ(idOf(status.current), row.current);
        EXPECT_EQ(idOf(status.next), row.next);
    }
}

TEST(LectureStatus, emptyLectureSetGivesNothing)
{
    EXPECT_EQ(LectureStatus::make({event("a", "09:00", "11:00")}, {}, at("10:00")), LectureStatus());
}

TEST(LectureStatus, equalIdsKeepInputOrder)
{
    ScheduleEvent first = event("same", "11:00", "12:00");
    ScheduleEvent second = first;
    second.title = QStringLiteral("second");
    EXPECT_EQ(LectureStatus::make({second, first}, {lectures}, at("10:00")).next, second);
}

} // namespace
} // namespace wren
