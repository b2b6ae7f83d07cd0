#include "support/WrenTest.h"

#include "Platform/Calendar/IcsCalendarReader.h"
#include "Platform/Calendar/RecurrenceExpander.h"

using namespace wren;

namespace {

struct RuleCase
{
    const char* name;
    const char* start; // DTSTART line
    const char* rule;
};

class RecurrenceExpanderTest : public ::testing::TestWithParam<RuleCase>
{
};

// Rules are stepped from near the range rather than from their start; that shortcut must never move or drop an
// occurrence, so a window late in the series must match the same window cut out of a walk from the start.
TEST_P(RecurrenceExpanderTest, JumpingToTheRangeKeepsEveryOccurrence)
{
    const Calendar berlin = test::berlin();
    const QByteArray text = QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n") +
                            "BEGIN:VEVENT\r\nUID:r\r\n" + GetParam().start + "\r\nDURATION:PT1H\r\nRRULE:" + GetParam().rule +
                            "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const std::optional<IcsCalendarReader::File> file = IcsCalendarReader::parse(text, berlin);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->events.size(), 1);
    const IcsCalendarReader::Event& event = file->events.first();

    const Instant from = test::at(QStringLiteral("2026-03-16 00:00"), berlin);
    const Instant to = test::at(QStringLiteral("2026-05-01 00:00"), berlin);
    const RecurrenceExpander::Result jumped = RecurrenceExpander::expand(event, from, to, berlin);
    const RecurrenceExpander::Result walked = RecurrenceExpander::expand(event, event.start, to, berlin);

    QList<RecurrenceExpander::Occurrence> expected;
    for (const auto& occurrence : walked.occurrences) {
        if (occurrence.end > from)
            expected.append(occurrence);
    }
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(jumped.occurrences, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RecurrenceExpanderTest,
    ::testing::Values(RuleCase{"Weekly", "DTSTART;TZID=Europe/Berlin:20230102T100000", "FREQ=WEEKLY;BYDAY=MO,TH"},
                      RuleCase{"EveryOtherWeek", "DTSTART;TZID=Europe/Berlin:20230109T100000",
                               "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO"},
                      RuleCase{"EveryThirdDay", "DTSTART;TZID=Europe/Berlin:20240101T083000", "FREQ=DAILY;INTERVAL=3"},
                      RuleCase{"SecondTuesday", "DTSTART;TZID=Europe/Berlin:20200114T120000",
                               "FREQ=MONTHLY;BYDAY=2TU"},
                      RuleCase{"EveryOtherMonth", "DTSTART;TZID=Europe/Berlin:20250131T090000",
                               "FREQ=MONTHLY;INTERVAL=2"},
                      RuleCase{"Yearly", "DTSTART;VALUE=DATE:20100401", "FREQ=YEARLY"},
                      RuleCase{"WithCount", "DTSTART;TZID=Europe/Berlin:20260101T100000", "FREQ=DAILY;COUNT=100"},
                      RuleCase{"Until", "DTSTART:20250101T090000Z", "FREQ=WEEKLY;UNTIL=20260415T000000Z"},
                      RuleCase{"LastOfTwoEachDaySince2003", "DTSTART;TZID=Europe/Berlin:20030102T090000",
                               "FREQ=DAILY;BYHOUR=9,14;BYSETPOS=-1"},
                      RuleCase{"LastWeekdayOfEveryThirdWeek", "DTSTART;TZID=Europe/Berlin:20190103T100000",
                               "FREQ=WEEKLY;INTERVAL=3;BYDAY=MO,WE,FR;BYSETPOS=-1;WKST=SU"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

IcsCalendarReader::Event utcEvent(const char* start, const char* rule)
{
    const QByteArray text = QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n") +
                            "BEGIN:VEVENT\r\nUID:r\r\nDTSTART:" + start + "\r\nDURATION:PT1M\r\nRRULE:" + rule +
                            "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const std::optional<IcsCalendarReader::File> file = IcsCalendarReader::parse(text, test::berlin());
    EXPECT_TRUE(file && file->events.size() == 1);
    return file && !file->events.isEmpty() ? file->events.first() : IcsCalendarReader::Event{};
}

struct NeverRow
{
    const char* name;
    const char* rule;
    bool never;
};

class RecurrenceNeverTest : public ::testing::TestWithParam<NeverRow>
{
};

// Rules naming no date are not walked at all: libical would search centuries for them inside one call.
TEST_P(RecurrenceNeverTest, KnowsRulesThatNameNoDate)
{
    EXPECT_EQ(RecurrenceExpander::canNeverOccur(QByteArray(GetParam().rule)), GetParam().never);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RecurrenceNeverTest,
    ::testing::Values(NeverRow{"ThirtiethOfFebruary", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30", true},
                      NeverRow{"LastButTwentyNinthOfFebruary", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-30", true},
                      NeverRow{"ThirtyFirstOfShortMonths", "FREQ=DAILY;BYMONTH=4,6,9,11;BYMONTHDAY=31", true},
                      NeverRow{"ThirtyFirstOfAnyMonthListed", "FREQ=DAILY;BYMONTH=4,5;BYMONTHDAY=31", false},
                      NeverRow{"LeapDay", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", false},
                      NeverRow{"TwentyNinthOrThirtieth", "FREQ=MONTHLY;BYMONTH=2;BYMONTHDAY=29,30", false},
                      NeverRow{"LastDayOfTheYear", "FREQ=HOURLY;BYYEARDAY=366", false},
                      NeverRow{"WeekFiftyThree", "FREQ=YEARLY;BYWEEKNO=53", false},
                      NeverRow{"Weekly", "FREQ=WEEKLY;BYDAY=MO", false},
                      NeverRow{"NotARule", "every monday", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct StepRow
{
    const char* name;
    const char* rule;
    qint64 first;   // seconds after DTSTART of the first occurrence
    qint64 step;    // seconds between occurrences, before the filter
    bool (*keep)(const QDateTime& utc);
    int count;      // 0: without end
};

class SubDailyRuleTest : public ::testing::TestWithParam<StepRow>
{
};

// Rules stepping by hours, minutes or seconds are walked a day at a time; each slice must start on a step of the
// series, whatever the interval, so a late window matches plain arithmetic from the start.
TEST_P(SubDailyRuleTest, SlicesKeepEveryOccurrenceOnItsStep)
{
    const StepRow& row = GetParam();
    const IcsCalendarReader::Event event = utcEvent("20260101T100000Z", row.rule);
    const Instant from = test::utc(QStringLiteral("2026-01-05 00:00"));
    const Instant to = test::utc(QStringLiteral("2026-01-09 00:00"));

    QList<RecurrenceExpander::Occurrence> expected;
    int emitted = 0;
    for (Instant start = event.start + double(row.first); start < to; start = start + double(row.step)) {
        if (!row.keep(start.toDateTime()))
            continue;
        if (row.count > 0 && ++emitted > row.count)
            break;
        if (start + 60.0 > from)
            expected.append({start, start + 60.0});
    }
    const RecurrenceExpander::Result result = RecurrenceExpander::expand(event, from, to, test::berlin());
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(result.occurrences, expected);
}

bool always(const QDateTime&)
{
    return true;
}

bool mondays(const QDateTime& utc)
{
    return utc.date().dayOfWeek() == Qt::Monday;
}

bool quarterPasts(const QDateTime& utc)
{
    return utc.time().minute() == 15 || utc.time().minute() == 45;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SubDailyRuleTest,
    ::testing::Values(StepRow{"EveryFiveHours", "FREQ=HOURLY;INTERVAL=5", 0, 5 * 3600, always, 0},
                      StepRow{"EveryFiveHoursOnMondays", "FREQ=HOURLY;INTERVAL=5;BYDAY=MO", 0, 5 * 3600, mondays, 0},
                      StepRow{"EverySevenMinutes", "FREQ=MINUTELY;INTERVAL=7", 0, 7 * 60, always, 0},
                      StepRow{"EverySevenMinutesAtNineAndTen", "FREQ=MINUTELY;INTERVAL=7;BYHOUR=9,10", 0, 7 * 60,
                              [](const QDateTime& utc) { return utc.time().hour() == 9 || utc.time().hour() == 10; },
                              0},
                      StepRow{"QuarterPastAndToEachHour", "FREQ=HOURLY;BYMINUTE=15,45", 15 * 60, 30 * 60,
                              quarterPasts, 0},
                      StepRow{"EveryElevenHoursCounted", "FREQ=HOURLY;INTERVAL=11;COUNT=12", 0, 11 * 3600, always,
                              12},
                      StepRow{"Every97Seconds", "FREQ=SECONDLY;INTERVAL=97;BYHOUR=10;BYMINUTE=0,1,2", 0, 97,
                              [](const QDateTime& utc) { return utc.time().hour() == 10 && utc.time().minute() < 3; },
                              0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecurrenceExpanderStopTest, AStopRequestEndsTheWalkBetweenCalls)
{
    // Every second of day 366, in a range of a year without one: libical walks every second of the range.
    const IcsCalendarReader::Event event = utcEvent("20240101T000000Z", "FREQ=SECONDLY;BYYEARDAY=366");
    int asked = 0;
    const RecurrenceExpander::Result result = RecurrenceExpander::expand(
        event, test::utc(QStringLiteral("2025-01-01 00:00")), test::utc(QStringLiteral("2025-12-01 00:00")),
        test::berlin(), {}, [&asked](qint64) { return ++asked > 3; });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(result.occurrences.isEmpty());
}

struct WorkRow
{
    const char* name;
    const char* start; // DTSTART, UTC
    const char* rule;
    const char* from;
    const char* to;
    qint64 steps; // at least this many candidates examined
};

class RecurrenceWorkTest : public ::testing::TestWithParam<WorkRow>
{
};

// The work of a walk is counted in candidates examined, also those libical filters out inside one call, and
// within what was planned before walking; a stop answered true ends the walk within one call of the step it was
// told. Each row is a walk of many steps that yield nothing.
TEST_P(RecurrenceWorkTest, StepsCountEveryCandidateWithinThePlanAndTheStopEndsTheWalk)
{
    const WorkRow& row = GetParam();
    const IcsCalendarReader::Event event = utcEvent(row.start, row.rule);
    const Instant from = test::utc(QString::fromLatin1(row.from));
    const Instant to = test::utc(QString::fromLatin1(row.to));
    qint64 steps = 0;
    const RecurrenceExpander::Result whole =
        RecurrenceExpander::expand(event, from, to, test::berlin(), {}, [&steps](qint64 taken) {
            steps += taken;
            return false;
        });
    EXPECT_FALSE(whole.stopped);
    EXPECT_GE(steps, row.steps);
    EXPECT_LE(steps, RecurrenceExpander::plannedSteps(event, from, to, test::berlin()));
    EXPECT_GE(steps, RecurrenceExpander::minimumSteps(event, from, to, test::berlin(), steps * 2));

    const qint64 allowance = steps / 2;
    qint64 spent = 0;
    const RecurrenceExpander::Result cut =
        RecurrenceExpander::expand(event, from, to, test::berlin(), {}, [&spent, allowance](qint64 taken) {
            spent += taken;
            return spent > allowance;
        });
    EXPECT_TRUE(cut.stopped);
    EXPECT_LE(spent, allowance + 1100);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, RecurrenceWorkTest,
    ::testing::Values(
        // Day 366 in a year without one: every second of two days is a step.
        WorkRow{"EverySecondOfADayThatIsNot", "20240101T000000Z", "FREQ=SECONDLY;BYYEARDAY=366", "2025-03-01 00:00",
                "2025-03-03 00:00", 2 * 86400},
        WorkRow{"EveryMinuteOfFebruaryThirtieth", "20240101T000000Z", "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO",
                "2025-03-01 00:00", "2025-03-21 00:00", 20 * 1440},
        // COUNT cannot jump to the range: thirty years of days before it.
        WorkRow{"FirstOfTwoEachDayCounted", "19950102T090000Z", "FREQ=DAILY;BYHOUR=9,14;BYSETPOS=1;COUNT=40000",
                "2026-03-16 00:00", "2026-03-17 00:00", 11000},
        // UNTIL inside the range ends the walk of seconds there; every second before it is a step.
        WorkRow{"SecondsUntilAnHourIn", "20240101T000000Z", "FREQ=SECONDLY;BYMONTH=3;UNTIL=20250301T010000Z",
                "2025-03-01 00:00", "2025-03-03 00:00", 3600},
        // Every minute, COUNT far beyond the range: the walk ends once the range holds its limit of starts.
        WorkRow{"EveryMinuteCountedFillsItsLimit", "20250220T000000Z", "FREQ=MINUTELY;COUNT=900000",
                "2025-03-01 00:00", "2025-06-01 00:00", 10000},
        // 29 February on a Monday: libical passes 28 years of days over between two; each is a step.
        WorkRow{"LeapMondaysCounted", "19000101T090000Z", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO;COUNT=30",
                "2026-03-16 00:00", "2026-03-17 00:00", 40000}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeastRow
{
    const char* name;
    const char* start; // DTSTART, UTC
    const char* rule;
    const char* from; // UTC
    const char* to;
    int limit;
    bool close; // the count from below is within a fifth of the walk: it rules out what would end the walk early
};

class RecurrenceLeastWorkTest : public ::testing::TestWithParam<LeastRow>
{
};

// An event is skipped unwalked where its walk surely takes more steps than its allowance: the count from below
// must never exceed what the walk takes, whatever its starts, caps, UNTIL or the zone's shifts end it by.
TEST_P(RecurrenceLeastWorkTest, TheFewestStepsNeverExceedTheWalk)
{
    const LeastRow& row = GetParam();
    const IcsCalendarReader::Event event = utcEvent(row.start, row.rule);
    const Instant from = test::utc(QString::fromLatin1(row.from));
    const Instant to = test::utc(QString::fromLatin1(row.to));
    qint64 steps = 0;
    RecurrenceExpander::expand(event, from, to, test::berlin(), {}, [&steps](qint64 taken) {
        steps += taken;
        return false;
    }, row.limit);
    const qint64 least = RecurrenceExpander::minimumSteps(event, from, to, test::berlin(), 1'000'000'000, row.limit);
    EXPECT_LE(least, steps);
    if (row.close) {
        EXPECT_GE(least, steps * 8 / 10);
    }
    // Counted no further than asked.
    EXPECT_LE(RecurrenceExpander::minimumSteps(event, from, to, test::berlin(), 1000, row.limit), 1000 + 1024 * 60);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, RecurrenceLeastWorkTest,
    ::testing::Values(
        LeastRow{"NoMondayTwentyNinthOfFebruary", "20240101T000000Z",
                 "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO;BYHOUR=1", "2026-03-16 00:00", "2026-04-06 00:00",
                 10000, true},
        LeastRow{"FortyStartsAtNine", "20260301T090000Z", "FREQ=MINUTELY;BYHOUR=9;BYMINUTE=0;BYSECOND=0,1,2,3,4,5,6,7,8,9",
                 "2026-03-16 00:00", "2026-04-06 00:00", 10000, true},
        // Over the night the clocks go forward in Berlin.
        LeastRow{"AcrossTheShift", "20260301T090000Z", "FREQ=MINUTELY;BYHOUR=2;BYMINUTE=30", "2026-03-27 00:00",
                 "2026-03-30 00:00", 10000, false},
        LeastRow{"LastDayOfTheMonth", "20260101T000000Z", "FREQ=MINUTELY;BYMONTHDAY=-1", "2026-03-16 00:00",
                 "2026-04-06 00:00", 10000, false},
        LeastRow{"UntilInside", "20260101T000000Z", "FREQ=SECONDLY;BYMONTH=2;UNTIL=20260320T000000Z",
                 "2026-03-16 00:00", "2026-04-06 00:00", 10000, true},
        // Every start fills the room: the walk ends early, and the count knows it may.
        LeastRow{"EverySecondFillsItsRoom", "20260101T000000Z", "FREQ=SECONDLY", "2026-03-16 00:00",
                 "2026-04-06 00:00", 10000, false},
        LeastRow{"EveryMinuteOfMondaysInASmallRoom", "20260101T000000Z", "FREQ=MINUTELY;BYDAY=MO",
                 "2026-03-16 00:00", "2026-04-06 00:00", 50, false},
        LeastRow{"HourlyWithCount", "20260101T000000Z", "FREQ=HOURLY;COUNT=5000", "2026-03-16 00:00",
                 "2026-04-06 00:00", 10000, false},
        LeastRow{"DailyIsNotCounted", "20260101T000000Z", "FREQ=DAILY;BYMONTH=2", "2026-03-16 00:00",
                 "2026-04-06 00:00", 10000, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
