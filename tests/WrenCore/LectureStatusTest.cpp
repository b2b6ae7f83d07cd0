/*
 * Checks which lecture is running and which comes next at a given time. Events count only if their
 * calendar is in the set of lecture calendars and they are not all-day. All times fall on one
 * fixed day in Berlin, so the cases give just hours and minutes. Most results are compared by id
 * alone.
 */
#include "support/WrenTest.h"

#include "WrenCore/LectureStatus.h"

namespace wren {

// GoogleTest finds this through the namespace of ScheduleEvent, so it has to stand outside the
// unnamed namespace below.
static void PrintTo(const ScheduleEvent& lectureStatusTestEvent, std::ostream* os)
{
    *os << "ScheduleEvent(" << lectureStatusTestEvent.id.toStdString() << ')';
}

namespace {

const Calendar lectureStatusTestCal = test::berlin();
const QString lectures = QStringLiteral("lectures");

// The title repeats the id, so events with equal ids are equal throughout unless a test changes
// one of them.
ScheduleEvent lectureStatusTestEvent(const char* id, const char* start, const char* end, QString calendarID = lectures,
                    bool allDay = false)
{
    ScheduleEvent e;
    e.id = QString::fromUtf8(id);
    e.title = e.id;
    e.start = test::at(QStringLiteral("2025-03-12 ") + QString::fromLatin1(start), lectureStatusTestCal);
    e.end = test::at(QStringLiteral("2025-03-12 ") + QString::fromLatin1(end), lectureStatusTestCal);
    e.calendarID = std::move(calendarID);
    e.isAllDay = allDay;
    return e;
}

// Keeps "no event" apart from an event with an empty id.
std::optional<QString> idOf(const std::optional<ScheduleEvent>& e)
{
    return e ? std::optional(e->id) : std::nullopt;
}

Instant at(const char* time)
{
    return test::at(QStringLiteral("2025-03-12 ") + QString::fromLatin1(time), lectureStatusTestCal);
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
    // A lecture runs from its start up to but not including its end: at 10:00 the one from 09:00
    // to 10:00 is over and the one starting at 10:00 is current. With equal starts the ids compare
    // by character code, so "B" comes before "a" and "b", even though "a" ends sooner. The events
    // are listed out of order on purpose in several cases, since the result must not depend on
    // sorted input.
    const LectureCase rows[] = {
        {"no events", {}, "10:00", std::nullopt, std::nullopt},
        {"no lecture calendar",
         {lectureStatusTestEvent("gym", "09:00", "11:00", other), lectureStatusTestEvent("run", "12:00", "13:00", other)},
         "10:00",
         std::nullopt,
         std::nullopt},
        {"ending at now is neither",
         {lectureStatusTestEvent("later", "12:00", "13:00"), lectureStatusTestEvent("early", "09:00", "10:00"), lectureStatusTestEvent("now", "10:00", "11:00")},
         "10:00",
         "now",
         "later"},
        {"equal starts: smaller id is next",
         {lectureStatusTestEvent("b", "11:00", "12:00"), lectureStatusTestEvent("B", "11:00", "12:00"), lectureStatusTestEvent("a", "11:00", "11:30")},
         "10:00",
         std::nullopt,
         "B"},
        {"of two running the earlier start",
         {lectureStatusTestEvent("short", "10:00", "10:30"), lectureStatusTestEvent("long", "09:00", "11:00")},
         "10:15",
         "long",
         std::nullopt},
        {"all-day lecture is neither",
         {lectureStatusTestEvent("day", "00:00", "23:59", lectures, true), lectureStatusTestEvent("day2", "11:00", "12:00", lectures, true)},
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
    // The event is running at 10:00 and is still ignored, so an empty set means no lecture
    // calendars, not all of them.
    EXPECT_EQ(LectureStatus::make({lectureStatusTestEvent("a", "09:00", "11:00")}, {}, at("10:00")), LectureStatus());
}

TEST(LectureStatus, equalIdsKeepInputOrder)
{
    ScheduleEvent first = lectureStatusTestEvent("same", "11:00", "12:00");
    ScheduleEvent second = first;
    second.title = QStringLiteral("second");
    // Start and id are equal, so the event given first wins. Whole events are compared here,
    // because only the title tells the two apart.
    EXPECT_EQ(LectureStatus::make({second, first}, {lectures}, at("10:00")).next, second);
}

} // namespace
} // namespace wren
