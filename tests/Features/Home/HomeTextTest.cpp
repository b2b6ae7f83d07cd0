/*
 * Pins down the wording, tints, event choice and minute sums that HomeText produces for the home
 * page. Small helpers turn Berlin wall-clock text into instants and events, and each test passes
 * these in and compares the returned strings or lists. Wherever the result depends on time, the
 * test hands over "now" and the Berlin zone as arguments, so the outcome does not follow the
 * machine's clock or zone. Most cases sit on a boundary, where one second or one more event
 * changes the answer.
 */
#include "support/WrenTest.h"

#include "Features/Home/HomeText.h"
#include "support/TestTime.h"
#include "WrenCore/Focus/WeekSummary.h"

namespace wren {
namespace {

Instant berlinTime(const char* text)
{
    return test::at(QString::fromLatin1(text), test::berlin());
}

// The id doubles as the title, so a failed expectation on the id names the event by its role in
// the test. Times are whole minutes in Berlin; a test that needs seconds overwrites start
// afterwards.
ScheduleEvent homeEvent(const char* id, const char* start, const char* end, bool allDay = false)
{
    ScheduleEvent event;
    event.id = QString::fromLatin1(id);
    event.title = QString::fromLatin1(id);
    event.start = berlinTime(start);
    event.end = berlinTime(end);
    event.isAllDay = allDay;
    event.calendarID = QStringLiteral("uni");
    return event;
}

TEST(HomeText, LectureLinesLabelAndTintTheCurrentAndNextLecture)
{
    const Instant now = berlinTime("2025-03-12 10:15");
    LectureStatus status;
    status.current = homeEvent("a", "2025-03-12 10:00", "2025-03-12 11:30");
    status.next = homeEvent("b", "2025-03-12 14:00", "2025-03-12 15:30");
    const QList<HomeText::LectureLine> lines = HomeText::lectureLines(status, now, test::berlin());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].label, QStringLiteral("Now · until 11:30"));
    EXPECT_EQ(lines[0].tint, HomeText::LectureTint::green);
    // From 10:15 to 14:00 is 3 h 45 min. That is more than thirty minutes away, so the tint is
    // accent and not orange or red.
    EXPECT_EQ(lines[1].label, QStringLiteral("Next · 14:00 · in 3 h 45 min"));
    EXPECT_EQ(lines[1].tint, HomeText::LectureTint::accent);
}

// Minutes left are rounded up before they are shown, and the tint changes with them: 600 s is 10
// min and red, 601 s already reads 11 min and is orange, 1801 s reads 31 min and is accent. 3570 s
// is 59.5 min, which rounds up to 60 and so switches to the hour form, "in 1 h".
TEST(HomeText, NextLectureCountsUpToTheStartAndTintsByMinutesLeft)
{
    struct Case
    {
        const char* name;
        double secondsAhead;
        const char* timing;
        HomeText::LectureTint tint;
    };
    const Instant now = berlinTime("2025-03-12 10:00");
    for (const Case& row : {
             Case{"ten minutes", 600, "in 10 min", HomeText::LectureTint::red},
             Case{"ten minutes one second", 601, "in 11 min", HomeText::LectureTint::orange},
             Case{"thirty minutes", 1800, "in 30 min", HomeText::LectureTint::orange},
             Case{"thirty minutes one second", 1801, "in 31 min", HomeText::LectureTint::accent},
             Case{"59.5 minutes", 3570, "in 1 h", HomeText::LectureTint::accent},
         }) {
        SCOPED_TRACE(row.name);
        LectureStatus status;
        status.next = homeEvent("n", "2025-03-12 10:00", "2025-03-12 12:00");
        // homeEvent() takes whole minutes only, so the start is set again here to the second. The
        // latest one is 10:59:30, still before the 12:00 end.
        status.next->start = now + row.secondsAhead;
        const QList<HomeText::LectureLine> lines = HomeText::lectureLines(status, now, test::berlin());
        ASSERT_EQ(lines.size(), 1);
        // Only the ending is compared, because the clock time in the middle of the label moves
        // with each row.
        EXPECT_TRUE(lines[0].label.endsWith(QStringLiteral(" · ") + QString::fromUtf8(row.timing))) << lines[0].label.toStdString();
        EXPECT_EQ(lines[0].tint, row.tint);
    }
}

TEST(HomeText, NextLectureOnAnotherDayNamesTheWeekday)
{
    LectureStatus status;
    status.next = homeEvent("t", "2025-03-13 09:00", "2025-03-13 10:30");
    const QList<HomeText::LectureLine> lines =
        HomeText::lectureLines(status, berlinTime("2025-03-12 18:00"), test::berlin());
    ASSERT_EQ(lines.size(), 1);
    // The start is 15 hours away but on the next Berlin day, so the label gives weekday and time
    // in place of a countdown.
    EXPECT_EQ(lines[0].label, QStringLiteral("Next · 09:00 · Thursday 09:00"));
    EXPECT_EQ(lines[0].tint, HomeText::LectureTint::accent);
}

TEST(HomeText, TodayListsAllDayEventsThenTimedOnesNotYetOver)
{
    // At 11:00 an event that ends at exactly 11:00 counts as over. "later" stands before "running"
    // in the input, so the expected order also shows that timed events are sorted by start. The
    // holiday ends at the next midnight and still belongs to the 12th alone.
    const Instant now = berlinTime("2025-03-12 11:00");
    const QList<ScheduleEvent> events{
        homeEvent("ended", "2025-03-12 08:00", "2025-03-12 09:00"),
        homeEvent("ends now", "2025-03-12 10:00", "2025-03-12 11:00"),
        homeEvent("later", "2025-03-12 15:00", "2025-03-12 16:00"),
        homeEvent("running", "2025-03-12 10:30", "2025-03-12 12:00"),
        homeEvent("holiday", "2025-03-12 00:00", "2025-03-13 00:00", true),
        homeEvent("tomorrow", "2025-03-13 09:00", "2025-03-13 10:00"),
    };
    const HomeText::TodayEvents today = HomeText::todayEvents(events, now, test::berlin());
    ASSERT_EQ(today.allDay.size(), 1);
    EXPECT_EQ(today.allDay[0].id, QStringLiteral("holiday"));
    ASSERT_EQ(today.upcoming.size(), 2);
    EXPECT_EQ(today.upcoming[0].id, QStringLiteral("running"));
    EXPECT_EQ(today.upcoming[1].id, QStringLiteral("later"));

    // With nothing but ended events, both lists are empty and isEmpty() holds.
    EXPECT_TRUE(HomeText::todayEvents({events[0], events[1]}, now, test::berlin()).isEmpty());
}

TEST(HomeText, TodayKeepsSixTimedEventsAndOneThatBeganYesterday)
{
    QList<ScheduleEvent> events;
    // Hours 10 to 17 give eight events, none of them over at 09:00. The limit keeps the first six,
    // 10 to 15, so the last id is "15".
    for (int hour = 10; hour < 18; ++hour) {
        // The byte arrays are named because homeEvent() takes bare pointers, and the bytes must
        // live until that call is done.
        const QByteArray start = QStringLiteral("2025-03-12 %1:00").arg(hour).toLatin1();
        const QByteArray end = QStringLiteral("2025-03-12 %1:30").arg(hour).toLatin1();
        events.append(homeEvent(QByteArray::number(hour).constData(), start.constData(), end.constData()));
    }
    const HomeText::TodayEvents today = HomeText::todayEvents(events, berlinTime("2025-03-12 09:00"), test::berlin());
    ASSERT_EQ(today.upcoming.size(), 6);
    EXPECT_EQ(today.upcoming.last().id, QStringLiteral("15"));

    // At 00:30 this event is still running although it began the day before. An event counts for
    // today by overlapping it, not by its start date, and its start time is shown unchanged as
    // 23:00.
    const ScheduleEvent overnight = homeEvent("overnight", "2025-03-11 23:00", "2025-03-12 01:00");
    const HomeText::TodayEvents night =
        HomeText::todayEvents({overnight}, berlinTime("2025-03-12 00:30"), test::berlin());
    ASSERT_EQ(night.upcoming.size(), 1);
    EXPECT_EQ(HomeText::shortTime(night.upcoming[0].start, test::berlin()), QStringLiteral("23:00"));
}

TEST(HomeText, TodayMinutesSumEveryOutcomeOfTheDayAndTruncate)
{
    const Instant now = berlinTime("2025-03-12 11:00");
    const auto session = [](const char* start, double seconds, FocusSession::Outcome outcome) {
        FocusSession result;
        result.startedAt = berlinTime(start);
        result.focusedSeconds = seconds;
        result.outcome = outcome;
        return result;
    };
    // 119 s is one second short of two minutes and gives 1, so the minutes are cut off and not
    // rounded.
    EXPECT_EQ(HomeText::todayMinutes({session("2025-03-12 09:00", 119, FocusSession::Outcome::completed)}, now,
                                     test::berlin()),
              1);
    // Today's sessions add up to 1500 + 330 + 90 = 1920 s, which is 32 min. Cutting each one first
    // would give 25 + 5 + 1 = 31, so the seconds must be summed before the division. The session
    // from yesterday evening is left out; with its 600 s the result would be 42.
    EXPECT_EQ(HomeText::todayMinutes({session("2025-03-12 08:00", 1500, FocusSession::Outcome::completed),
                                      session("2025-03-12 09:00", 330, FocusSession::Outcome::gaveUp),
                                      session("2025-03-12 10:00", 90, FocusSession::Outcome::leftAllowedApps),
                                      session("2025-03-11 23:50", 600, FocusSession::Outcome::completed)},
                                     now, test::berlin()),
              32);
    EXPECT_EQ(HomeText::todayMinutes({}, now, test::berlin()), 0);
}

TEST(HomeText, WeekLineRoundsTheMinutesAndCountsPlainly)
{
    WeekSummary summary;
    summary.minutes = 59.5;
    summary.grown = 2;
    summary.died = 1;
    // Here 59.5 minutes round to 60 and read "1 h", unlike todayMinutes(), which cuts off.
    EXPECT_EQ(HomeText::weekLine(summary), QStringLiteral("This week: 1 h · 2 grown · 1 lost"));
    EXPECT_EQ(HomeText::weekLine(WeekSummary{}), QStringLiteral("This week: 0 min · 0 grown · 0 lost"));
    EXPECT_EQ(HomeText::moreText(3), QStringLiteral("3 more…"));
    EXPECT_EQ(HomeText::doneTodayText(0, 3), QStringLiteral("0 of 3 done today"));
}

} // namespace
} // namespace wren
