/*
 * Checks how a week is cut into days and how events are dealt out to them. Expected day starts
 * come from midnights(), which asks the calendar directly, or from fixed UTC times where a zone
 * skips or repeats midnight. The build tests pass day starts, taken from ScheduleWeek::days or
 * written by hand, to ScheduleWeek::build. They mostly compare the ids in each agenda's two lists,
 * so order counts as well as membership.
 */
#include "support/WrenTest.h"

#include "ScheduleTestSupport.h"

#include "WrenCore/ScheduleWeek.h"

#include <limits>

namespace wren {
// A namespace of its own keeps the using-declarations below out of the other tests in its unity batch.
namespace scheduleWeekTests {
namespace {

using test::schedule::event;
using test::schedule::gb;
using test::schedule::ids;
using test::schedule::local;

// Asks the calendar for 00:00 on each date instead of adding 86400 seconds, so the list stays
// right when a day in the week has 23 or 25 hours.
QList<Instant> midnights(QDate first, const Calendar& calendar)
{
    QList<Instant> result;
    for (int i = 0; i < 7; ++i)
        result << calendar.instant(first.addDays(i), QTime(0, 0));
    return result;
}

TEST(ScheduleWeek, daysAreTheLocalMidnightsOfTheCalendarsWeek)
{
    const Calendar us = test::berlin(QLocale(QStringLiteral("en_US")));
    const QList<Instant> week = ScheduleWeek::days(local("2025-03-26 12:00"), gb());
    EXPECT_EQ(week, midnights(QDate(2025, 3, 24), gb()));
    ASSERT_EQ(week.size(), 7);
    // Differences between instants are in seconds. week[5] is Saturday 03-29, still a full 24
    // hours, because the clock changes at 02:00 on Sunday, after week[6].
    EXPECT_EQ(week[6] - week[5], 86400.0);
    EXPECT_EQ(*gb().addDays(week[6], 1) - week[6], 23 * 3600.0); // summer time begins on Sunday 03-30

    // Under en_US the same Wednesday belongs to the week from Sunday 03-23, so the first day
    // follows the calendar's locale and not a fixed Monday.
    EXPECT_EQ(ScheduleWeek::days(test::at(QStringLiteral("2025-03-26 12:00"), us), us),
              midnights(QDate(2025, 3, 23), us));
    // The edges of the week: Monday's first instant and Sunday's last minute give the same seven
    // days, while one minute before that Monday falls in the week from 03-17.
    EXPECT_EQ(ScheduleWeek::days(local("2025-03-24 00:00"), gb()), week);
    EXPECT_EQ(ScheduleWeek::days(local("2025-03-30 23:59"), gb()), week);
    EXPECT_EQ(ScheduleWeek::days(local("2025-03-23 23:59"), gb()), midnights(QDate(2025, 3, 17), gb()));
}

// Sunday-first weeks that begin on a day whose midnight is skipped (it starts at 01:00) or repeated (it starts at
// the first 00:00), and a Berlin week whose first day has its midnight. Times in UTC; the days after the first
// all start at local midnight, a whole day apart.
struct WeekStartCase
{
    const char* name;
    const char* zone;
    const char* around; // local
    const char* firstStart;
    const char* secondStart;
};

void PrintTo(const WeekStartCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScheduleWeekDayStarts : public ::testing::TestWithParam<WeekStartCase>
{
};

TEST_P(ScheduleWeekDayStarts, daysAreEachDaysFirstMoment)
{
    const WeekStartCase& c = GetParam();
    const Calendar calendar = test::calendar(c.zone, QLocale(QStringLiteral("en_US")));
    const QList<Instant> days = ScheduleWeek::days(test::at(QString::fromLatin1(c.around), calendar), calendar);
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days[0], test::utc(QString::fromLatin1(c.firstStart)));
    // Counting starts from the second day because the first is not 24 hours long here. Havana2024
    // runs from 11-03 04:00 to 11-04 05:00 UTC, 25 hours; Santiago2020 runs from 09-06 04:00 to
    // 09-07 03:00, 23 hours.
    for (qsizetype i = 1; i < 7; ++i)
        EXPECT_EQ(days[i], test::utc(QString::fromLatin1(c.secondStart)) + (i - 1) * 86400.0) << i;
}

// In the Havana rows 04:00 UTC is the first 00:00, at UTC-4, and 05:00 UTC a day later is 00:00 at
// UTC-5. In the Beirut rows 22:00 UTC is 01:00 local at UTC+3, the first moment of a day without
// midnight.
INSTANTIATE_TEST_SUITE_P(
    Table, ScheduleWeekDayStarts,
    ::testing::Values(
        WeekStartCase{"Havana2024", "America/Havana", "2024-11-05 12:00", "2024-11-03 04:00", "2024-11-04 05:00"},
        WeekStartCase{"Havana2026", "America/Havana", "2026-11-04 12:00", "2026-11-01 04:00", "2026-11-02 05:00"},
        WeekStartCase{"Beirut2022", "Asia/Beirut", "2022-03-29 13:18", "2022-03-26 22:00", "2022-03-27 21:00"},
        WeekStartCase{"Beirut2030", "Asia/Beirut", "2030-04-02 12:00", "2030-03-30 22:00", "2030-03-31 21:00"},
        WeekStartCase{"Santiago2020", "America/Santiago", "2020-09-08 12:00", "2020-09-06 04:00", "2020-09-07 03:00"},
        WeekStartCase{"Santiago2022", "America/Santiago", "2022-09-13 12:00", "2022-09-11 04:00", "2022-09-12 03:00"},
        WeekStartCase{"BerlinSpring", "Europe/Berlin", "2025-04-01 12:00", "2025-03-29 23:00", "2025-03-30 22:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleWeek, aDayStartingAtOneEndsAtTheNextMidnight)
{
    // Beirut skipped midnight on 2022-03-27: that day runs from 01:00 to 00:00 on the 28th.
    const Calendar beirut = test::calendar("Asia/Beirut", QLocale(QStringLiteral("en_US")));
    // These starts are 23 hours apart: 01:00 on the 27th and 00:00 on the 28th, both at UTC+3. If
    // the first day's end were found by stepping to 01:00 on the 28th, "early" would wrongly
    // appear in the first agenda too.
    const QList<Instant> days{test::utc("2022-03-26 22:00"), test::utc("2022-03-27 21:00")};
    // event() reads its strings in Berlin time, so the times passed to it are replaced by ones
    // read in the Beirut calendar.
    auto timed = [&beirut](const char* id, const char* start, const char* end) {
        ScheduleEvent e = event(id, "2025-03-12 09:00", "2025-03-12 10:00");
        e.start = test::at(QString::fromLatin1(start), beirut);
        e.end = test::at(QString::fromLatin1(end), beirut);
        return e;
    };
    // Ends exactly where the second day starts, so it must be listed on the first day only.
    const ScheduleEvent late = timed("late", "2022-03-27 23:30", "2022-03-28 00:00");
    const ScheduleEvent early = timed("early", "2022-03-28 00:30", "2022-03-28 00:45");

    const QList<DayAgenda> agendas = ScheduleWeek::build({late, early}, days, beirut);
    ASSERT_EQ(agendas.size(), 2);
    EXPECT_EQ(ids(agendas[0].timed), QStringList{"late"});
    EXPECT_EQ(ids(agendas[1].timed), QStringList{"early"});
}

TEST(ScheduleWeek, buildListsEachEventOnEveryDayItTouches)
{
    const QList<Instant> days = ScheduleWeek::days(local("2025-03-12 12:00"), gb()); // Mon 03-10 to Sun 03-16
    // A day does not include its closing midnight: "to midnight" stays on Monday and "ended
    // before" appears nowhere, while one more minute puts "past midnight" on Tuesday as well. A
    // zero-length event at midnight still counts for the day that starts there.
    const QList<ScheduleEvent> events{
        event("to midnight", "2025-03-10 23:00", "2025-03-11 00:00"),
        event("past midnight", "2025-03-10 23:00", "2025-03-11 00:01"),
        event("zero at midnight", "2025-03-11 00:00", "2025-03-11 00:00"),
        event("ended before", "2025-03-09 22:00", "2025-03-10 00:00"),
        event("three days", "2025-03-12 00:00", "2025-03-15 00:00", true),
        event("short all-day", "2025-03-12 10:00", "2025-03-12 11:00", true, "Zebra"),
        event("long timed", "2025-03-12 00:00", "2025-03-13 00:00"),
        event("next week", "2025-03-17 00:00", "2025-03-17 01:00"),
    };
    const QList<DayAgenda> agendas = ScheduleWeek::build(events, days, gb());
    ASSERT_EQ(agendas.size(), 7);
    const struct
    {
        // The isAllDay flag alone picks the list, not the length: "short all-day" lasts one hour
        // and "long timed" a full 24.
        QStringList allDay;
        QStringList timed;
    } expected[] = {
        {{}, {"to midnight", "past midnight"}},            // Mon
        {{}, {"past midnight", "zero at midnight"}},       // Tue
        {{"short all-day", "three days"}, {"long timed"}}, // Wed: "Zebra" before "three days"
        {{"three days"}, {}},                              // Thu
        {{"three days"}, {}},                              // Fri
        {{}, {}},                                          // Sat
        {{}, {}},                                          // Sun
    };
    for (qsizetype i = 0; i < agendas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(agendas[i].date, days[i]);
        EXPECT_EQ(ids(agendas[i].allDay), expected[i].allDay);
        EXPECT_EQ(ids(agendas[i].timed), expected[i].timed);
    }
}

TEST(ScheduleWeek, ordersAllDayByTitleThenIdAndTimedByStartEndId)
{
    // The input runs against the expected order, so keeping it would fail. "Lab" precedes "lab"
    // because U+004C is below U+006C, and the ids then split the two equal titles. Events a and b
    // share start and end and fall back on the id; "short" precedes "long" by its earlier end.
    const QList<ScheduleEvent> events{
        event("2", "2025-03-12 00:00", "2025-03-13 00:00", true, "lab"),
        event("1", "2025-03-12 00:00", "2025-03-13 00:00", true, "lab"),
        event("3", "2025-03-12 00:00", "2025-03-13 00:00", true, "Lab"), // capitals first, no locale
        event("long", "2025-03-12 09:00", "2025-03-12 11:00"),
        event("short", "2025-03-12 09:00", "2025-03-12 10:00"),
        event("b", "2025-03-12 08:00", "2025-03-12 08:30"),
        event("a", "2025-03-12 08:00", "2025-03-12 08:30"),
    };
    // One day start is enough: build makes an agenda for each day it is given and does not need a
    // whole week.
    const QList<DayAgenda> agendas = ScheduleWeek::build(events, {local("2025-03-12 00:00")}, gb());
    ASSERT_EQ(agendas.size(), 1);
    EXPECT_EQ(ids(agendas[0].allDay), QStringList({"3", "1", "2"}));
    EXPECT_EQ(ids(agendas[0].timed), QStringList({"a", "b", "short", "long"}));
}

TEST(ScheduleWeek, emptyInputs)
{
    const QList<Instant> days = ScheduleWeek::days(local("2025-03-12 12:00"), gb());
    // Days without events still get an agenda, so the result lines up with the days. Without any
    // days the event has nowhere to go and the result is empty.
    const QList<DayAgenda> agendas = ScheduleWeek::build({}, days, gb());
    ASSERT_EQ(agendas.size(), 7);
    for (const DayAgenda& agenda : agendas) {
        EXPECT_TRUE(agenda.allDay.isEmpty());
        EXPECT_TRUE(agenda.timed.isEmpty());
    }
    EXPECT_TRUE(ScheduleWeek::build({event("a", "2025-03-12 09:00", "2025-03-12 10:00")}, {}, gb()).isEmpty());
}

TEST(ScheduleWeek, daysTheCalendarCannotStepAreLeftOut)
{
    // NaN has no next day in the calendar, so this day is dropped and the valid one after it is
    // still built: two days in, one agenda out. Positions in the result can then differ from those
    // in the list of days.
    const Instant unreadable(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(ScheduleWeek::build({}, {unreadable, local("2025-03-12 00:00")}, gb()).size(), 1);
}

} // namespace
} // namespace scheduleWeekTests
} // namespace wren
