/*
 * Checks how three calendar value types compare and hash, and which component values a colour
 * keeps. The ScheduleEvent tests start from fresh copies of the one event built by lecture(), so
 * changing a copy affects no other test. The whole-record tests pass a base value and a list of
 * named one-field changes to expectEveryFieldCounts; a field added to a record is covered there
 * only once it has its own row.
 */
#include "support/WrenTest.h"

#include "RecordTestSupport.h"

#include "WrenCore/CalendarInfo.h"
#include "WrenCore/EventColor.h"
#include "WrenCore/ScheduleEvent.h"

using namespace wren;
using namespace wren::test::records;

namespace {

ScheduleEvent lecture()
{
    return ScheduleEvent{QStringLiteral("evt-1@2026-03-03T09:00:00Z"),
                         QStringLiteral("PSY1001 Lecture"),
                         test::utc(QStringLiteral("2026-03-03 09:00:00")),
                         test::utc(QStringLiteral("2026-03-03 10:30:00")),
                         QStringLiteral("Hall B"),
                         false,
                         QStringLiteral("uni"),
                         EventColor{0.2, 0.4, 0.8}};
}

} // namespace

TEST(EventColor, GrayIsTheFallbackColour)
{
    EXPECT_EQ(EventColor::gray.red, 0.6);
    EXPECT_EQ(EventColor::gray.green, 0.6);
    EXPECT_EQ(EventColor::gray.blue, 0.65);
}

TEST(EventColor, PlusAndMinusZeroAreEqualAndHashAlike)
{
    // IEEE comparison treats 0.0 and -0.0 as equal although their sign bits differ. A hash taken
    // over the raw bits would give equal colours different hashes, and a QHash lookup could then
    // miss its entry.
    const EventColor plus{0.0, 0.0, 0.0};
    const EventColor minus{-0.0, -0.0, -0.0};
    EXPECT_TRUE(plus == minus);
    EXPECT_EQ(qHash(plus), qHash(minus));
    // Out-of-range components are kept as given.
    const EventColor wild{-0.5, 1.5, 2.0};
    EXPECT_EQ(wild.red, -0.5);
    EXPECT_EQ(wild.green, 1.5);
}

TEST(ScheduleEvent, AbsentLocationDiffersFromEmptyText)
{
    ScheduleEvent absent = lecture();
    absent.location.reset();
    ScheduleEvent empty = lecture();
    // The optional is engaged here, holding an empty string, but disengaged in absent. Code that
    // flattens both to empty text would make these events equal.
    empty.location = QString();
    EXPECT_FALSE(absent == empty);
    EXPECT_NE(qHash(absent), qHash(empty));
}

TEST(ScheduleEvent, EqualEventsHashEquallyAcrossSignedZeroColours)
{
    ScheduleEvent a = lecture();
    a.color = EventColor{0.0, 0.5, -0.0};
    ScheduleEvent b = lecture();
    b.color = EventColor{-0.0, 0.5, 0.0};
    EXPECT_TRUE(a == b);
    EXPECT_EQ(qHash(a), qHash(b));
}

TEST(ScheduleEvent, EveryFieldCountsForEqualityAndHash)
{
    expectEveryFieldCounts<ScheduleEvent>(
        lecture(), {
                       {"id", [](ScheduleEvent& e) { e.id += u'x'; }},
                       {"title", [](ScheduleEvent& e) { e.title = QStringLiteral("Seminar"); }},
                       {"start", [](ScheduleEvent& e) { e.start += 60.0; }},
                       {"end", [](ScheduleEvent& e) { e.end += 60.0; }},
                       {"location", [](ScheduleEvent& e) { e.location.reset(); }},
                       {"isAllDay", [](ScheduleEvent& e) { e.isAllDay = true; }},
                       {"calendarID", [](ScheduleEvent& e) { e.calendarID = QStringLiteral("home"); }},
                       {"color", [](ScheduleEvent& e) { e.color = EventColor::gray; }},
                   });
}

TEST(CalendarInfo, EqualOnlyWhenEveryFieldIsEqual)
{
    // The colour row below moves only blue, from 0.65 to 0.6, so equality has to look at the
    // colour's components.
    const CalendarInfo info{QStringLiteral("uni"), QStringLiteral("Lectures"), QString(), EventColor::gray};
    expectEveryFieldCounts<CalendarInfo>(
        info, {
                  {"id", [](CalendarInfo& c) { c.id = QStringLiteral("home"); }},
                  {"title", [](CalendarInfo& c) { c.title = QStringLiteral("Home"); }},
                  {"sourceTitle", [](CalendarInfo& c) { c.sourceTitle = QStringLiteral("Nextcloud"); }},
                  {"color", [](CalendarInfo& c) { c.color.blue = 0.6; }},
              });
}
