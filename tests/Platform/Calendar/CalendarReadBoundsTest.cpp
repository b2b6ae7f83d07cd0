#include "support/LogCapture.h"
#include "support/WrenTest.h"

#include "../../../bench/CalendarBenchHostileFiles.h"
#include "Platform/Calendar/CalendarFolderReader.h"
#include "Platform/Calendar/CalendarTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace wren;
using test::at;
using test::titlesOf;

// Named, as the suite is built as one unit with other files that have helpers of these names.
namespace calendar_read_bounds {

QByteArray calendarText(const QByteArray& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

/// The allowances of these tests, a tenth or less of the app's: an ordinary event plans at most 20,000 steps, one
/// event may take 60,000, one file's events 240,000 together, and a read as much again on costly events.
const ExpansionAllowance::Limits limits{20'000, 60'000, 240'000, 240'000, 1'000'000};

/// A lecture every Monday, a tutorial every Wednesday: the timetable whatever else a folder holds.
QByteArray timetable()
{
    return bench::eventText("Lecture", "20260316T080000Z", "FREQ=WEEKLY") +
           bench::eventText("Tutorial", "20260318T100000Z", "FREQ=WEEKLY");
}

/// Calendar files by name, what the first read of three weeks shows of all of them, how many events the calendar
/// list counts as skipped, and the most steps that read may take.
struct BoundCase
{
    const char* name;
    std::function<QList<std::pair<QString, QByteArray>>()> files;
    QStringList shown;
    int skipped;
    qint64 maxSteps;
};

class CalendarReadBoundsTest : public ::testing::TestWithParam<BoundCase>
{
protected:
    void write(const QString& name, const QByteArray& events)
    {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(calendarText(events)), calendarText(events).size());
    }

    std::unique_ptr<CalendarFolderReader> startReader()
    {
        auto reader = std::make_unique<CalendarFolderReader>(m_berlin);
        reader->setAllowance(limits);
        reader->setSkipsFile(m_skips.filePath(QStringLiteral("Calendar skips.json")));
        return reader;
    }

    QSet<QString> allIDs(CalendarFolderReader& reader)
    {
        QSet<QString> ids;
        for (const CalendarInfo& calendar : reader.calendars(m_folder.path()))
            ids.insert(calendar.id);
        return ids;
    }

    int skippedIn(CalendarFolderReader& reader)
    {
        int skipped = 0;
        for (const CalendarInfo& calendar : reader.calendars(m_folder.path()))
            skipped += calendar.skippedEvents;
        return skipped;
    }

    QList<ScheduleEvent> read(CalendarFolderReader& reader, Instant from, Instant to,
                              const CalendarFolderReader::CalendarRead& told = {})
    {
        return reader.events(m_folder.path(), from, to, allIDs(reader), told);
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_skips;
    Calendar m_berlin = test::berlin();
    Instant m_from = at(QStringLiteral("2026-03-16 00:00"), m_berlin);
    Instant m_to = at(QStringLiteral("2026-04-06 00:00"), m_berlin);
};

// Each case once showed an event whose own work fits its allowance only at some reads, or never, or after minutes
// of work at every read. What the first read shows, and what it costs, depends on each file alone: events are
// tried cheapest plan first, each within its own allowance and its file's; the calendar list counts the others.
TEST_P(CalendarReadBoundsTest, TheFirstReadShowsEveryEventThatFitsAndCostsAtMostItsBound)
{
    const BoundCase& c = GetParam();
    for (const auto& [name, events] : c.files())
        write(name, events);
    auto reader = startReader();
    EXPECT_EQ(titlesOf(read(*reader, m_from, m_to)), c.shown);
    EXPECT_LE(reader->lastReadSteps(), c.maxSteps);
    EXPECT_EQ(skippedIn(*reader), c.skipped);

    // The same range again costs nothing; a new start reads the skips kept and the count is there at once.
    EXPECT_EQ(titlesOf(read(*reader, m_from, m_to)), c.shown);
    EXPECT_EQ(reader->lastReadSteps(), 0);
    auto restarted = startReader();
    EXPECT_EQ(skippedIn(*restarted), c.skipped);
    EXPECT_EQ(titlesOf(read(*restarted, m_from, m_to)), c.shown);
    EXPECT_LE(restarted->lastReadSteps(), std::min(c.maxSteps, limits.fileSteps * qint64(c.files().size())));
    EXPECT_EQ(skippedIn(*restarted), c.skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarReadBoundsTest,
    ::testing::Values(
        // Two rules of 36,000 and 51,000 steps: the second found the read's share spent by the first, every time.
        BoundCase{"TwoModerateRulesInOneFile",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Series.ics", bench::everySecondFor("A", 8) + bench::everySecondFor("B", 12)}}; },
                  {"A", "B"},
                  0,
                  90'000},
        // Rules of 36,000, 51,000 and 58,000 steps and one of 61,000 beside a yearly rule of 13,700 that was
        // planned at 68,000: all but the one over its allowance show.
        BoundCase{"AllowanceEdges",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Edges.ics", bench::everySecondFor("Within36k", 8) + bench::everySecondFor("Within51k", 12) +
                                             bench::everySecondFor("Within58k", 14) +
                                             bench::everySecondFor("Over61k", 15) + bench::yearlyAtFourTimes("Yearly")}}; },
                  {"Within36k", "Within51k", "Within58k", "Yearly"},
                  1,
                  240'000},
        // Twenty and a hundred rules of 54,000 steps beside a timetable: each read once walked them all. The file's
        // share shows the four cheapest (by plan, then order) and skips the rest for these dates.
        BoundCase{"TwentyCostlyRulesBesideATimetable",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Heavy.ics", bench::everySecondRules("Heavy", 20, 13)}, {"Timetable.ics", timetable()}}; },
                  {"Heavy0", "Heavy1", "Heavy2", "Heavy3", "Lecture", "Tutorial"},
                  16,
                  242'000},
        BoundCase{"AHundredCostlyRulesBesideATimetable",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Heavy.ics", bench::everySecondRules("Heavy", 100, 13)}, {"Timetable.ics", timetable()}}; },
                  {"Heavy0", "Heavy1", "Heavy2", "Heavy3", "Lecture", "Tutorial"},
                  96,
                  242'000},
        // Overrides older than their series were each checked by a walk from 2010 to their day: 2,000 of them
        // took millions of steps. Only those near the range are checked, in one walk.
        BoundCase{"TwoHundredOlderOverrides",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Daily.ics", bench::seriesWithOlderOverrides("Daily", 200)}}; },
                  {"Moved"},
                  0,
                  30'000},
        BoundCase{"TwoThousandOlderOverrides",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Daily.ics", bench::seriesWithOlderOverrides("Daily", 2000)}}; },
                  {"Moved"},
                  0,
                  30'000},
        // The yearly rule waited behind another calendar's costly rules while its plan counted every day.
        BoundCase{"OverPlannedRuleBesideAHundredCostlyRules",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Heavy.ics", bench::everySecondRules("Heavy", 100, 13)},
                           {"Yearly.ics", bench::yearlyAtFourTimes("Yearly")}}; },
                  {"Heavy0", "Heavy1", "Heavy2", "Heavy3", "Yearly"},
                  96,
                  260'000}),
    [](const auto& info) { return std::string(info.param.name); });

class CalendarReadOrderTest : public CalendarReadBoundsTest
{
};

// The timetable is told before any costly rule of any calendar is worked out, also where the costly calendar
// comes first.
TEST_F(CalendarReadOrderTest, OrdinaryEventsOfEveryCalendarAreToldBeforeAnyCostlyWork)
{
    write(QStringLiteral("A heavy one.ics"), bench::everySecondRules("Heavy", 3, 13));
    write(QStringLiteral("Timetable.ics"), timetable());
    auto reader = startReader();
    QStringList told;
    qint64 stepsWhenToldLast = -1;
    const QList<ScheduleEvent> all =
        read(*reader, m_from, m_to, [&](const QString& calendarID, const QList<ScheduleEvent>& events) {
            told.append(calendarID + QLatin1Char(':') + titlesOf(events).join(u','));
            stepsWhenToldLast = reader->lastReadSteps();
        });
    EXPECT_EQ(told, (QStringList{QStringLiteral("A heavy one.ics:"), QStringLiteral("Timetable.ics:Lecture,Tutorial")}));
    EXPECT_LT(stepsWhenToldLast, 1'000);
    EXPECT_EQ(titlesOf(all).size(), 5);
}

// A rule of 31,000 steps in three weeks takes 71,000 in seven: skipped there, and then it was missing from three
// weeks too. A skip holds for its range and wider ones only; three weeks after seven or eighty show what a fresh
// read shows.
TEST_F(CalendarReadOrderTest, WhatShowsDoesNotDependOnTheRangesReadBefore)
{
    write(QStringLiteral("Hourly.ics"), bench::hourlyByMinutes("Hourly") + timetable());
    auto fresh = startReader();
    const QList<ScheduleEvent> threeWeeks = read(*fresh, m_from, m_to);
    ASSERT_EQ(titlesOf(threeWeeks), (QStringList{QStringLiteral("Hourly"), QStringLiteral("Lecture"),
                                                 QStringLiteral("Tutorial")}));

    for (const int weeks : {7, 80}) {
        SCOPED_TRACE(weeks);
        auto reader = startReader();
        EXPECT_EQ(titlesOf(read(*reader, m_from, m_from + weeks * 7 * 86400.0)),
                  (QStringList{QStringLiteral("Lecture"), QStringLiteral("Tutorial")}));
        EXPECT_EQ(read(*reader, m_from, m_to).size(), threeWeeks.size());
        auto restarted = startReader();
        EXPECT_EQ(read(*restarted, m_from, m_to).size(), threeWeeks.size());
        EXPECT_EQ(skippedIn(*restarted), 1) << "the skip of the wider range is counted, and the same at every read";
    }
}

// A link back into the calendars folder made every calendar show twice.
TEST_F(CalendarReadOrderTest, AFolderReachedTwiceThroughALinkIsReadOnce)
{
    write(QStringLiteral("Timetable.ics"), timetable());
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("Synced")));
    write(QStringLiteral("Synced/one.ics"), bench::eventText("Synced", "20260317T120000Z"));
    ASSERT_TRUE(QFile::link(QStringLiteral("."), m_folder.filePath(QStringLiteral("Loop"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("Synced"), m_folder.filePath(QStringLiteral("Again"))));
    auto reader = startReader();
    EXPECT_EQ(allIDs(*reader), (QSet<QString>{QStringLiteral("Synced"), QStringLiteral("Timetable.ics")}));
    EXPECT_EQ(read(*reader, m_from, m_to).size(), 7);
}

} // namespace calendar_read_bounds
