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
                      RuleCase{"Until", "DTSTART:20250101T090000Z", "FREQ=WEEKLY;UNTIL=20260415T000000Z"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
