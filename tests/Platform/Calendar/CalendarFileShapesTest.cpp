#include "support/WrenTest.h"

#include "Platform/Calendar/CalendarFolderReader.h"
#include "Platform/Calendar/IcsCalendarReader.h"
#include "support/TestPaths.h"

// The generated file of the calendar benchmark.
#include "../../../bench/CalendarBenchOwnZoneFile.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace wren;

namespace {

struct ShapeCase
{
    const char* name;
    const char* file; // in fixtures/calendar-files
    const char* from; // UTC
    const char* to;
    QStringList expected; // "title start/end" in UTC, by start
};

void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.name;
}

class CalendarFileShapesTest : public ::testing::TestWithParam<ShapeCase>
{
};

QString utcText(Instant instant)
{
    return instant.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Files shaped as calendar programs write them, read through the whole folder reader with Berlin as the local
// zone: each case once lost, moved or doubled occurrences.
TEST_P(CalendarFileShapesTest, ReadsEveryOccurrenceAtItsTime)
{
    const ShapeCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(test::fixturesDir() + QStringLiteral("/calendar-files/") + QString::fromUtf8(c.file),
                            folder.filePath(QString::fromUtf8(c.file))));
    CalendarFolderReader reader(test::berlin());
    // Far beyond what an ordinary event takes; far below the 600,000 steps of the slow rule's week of seconds.
    reader.setAllowance({50'000, 100'000, 100'000});

    QList<ScheduleEvent> events = reader.events(folder.path(), test::utc(QString::fromUtf8(c.from)),
                                                test::utc(QString::fromUtf8(c.to)), {QString::fromUtf8(c.file)});
    std::sort(events.begin(), events.end(), [](const ScheduleEvent& a, const ScheduleEvent& b) {
        return a.start < b.start || (a.start == b.start && a.title < b.title);
    });
    QStringList read;
    QSet<QString> ids;
    for (const ScheduleEvent& event : events) {
        read.append(event.title + QLatin1Char(' ') + utcText(event.start) + QLatin1Char('/') + utcText(event.end));
        ids.insert(event.id);
    }
    EXPECT_EQ(read, c.expected);
    EXPECT_EQ(ids.size(), events.size()) << "two occurrences share an id";
}

INSTANTIATE_TEST_SUITE_P(
    Files, CalendarFileShapesTest,
    ::testing::Values(
        // UNTIL in UTC is inclusive on the event's own clock: 08:00 UTC is the 10:00 lecture in Berlin.
        ShapeCase{"UntilInUtcKeepsTheLastOccurrence", "until-utc.ics", "2026-07-01 00:00", "2026-07-31 00:00",
                  {"Weekly 2026-07-01 08:00/2026-07-01 09:30", "Weekly 2026-07-08 08:00/2026-07-08 09:30",
                   "Weekly 2026-07-15 08:00/2026-07-15 09:30", "Hourly 2026-07-21 08:00/2026-07-21 08:30",
                   "Hourly 2026-07-21 10:00/2026-07-21 10:30", "Hourly 2026-07-21 12:00/2026-07-21 12:30"}},
        // A name the tz database does not know is read in the file's own VTIMEZONE; vendor prefixes are read past;
        // an unknown word is local, an old one-word name of the zone database is that zone.
        ShapeCase{"ZoneNames", "zone-names.ics", "2026-04-13 00:00", "2026-04-20 00:00",
                  {"Own zone 2026-04-15 14:00/2026-04-15 15:00", "Mozilla prefix 2026-04-16 14:00/2026-04-16 15:00",
                   "Tzfile prefix 2026-04-17 13:00/2026-04-17 14:00",
                   "Unknown word 2026-04-18 08:00/2026-04-18 09:00", "Old name 2026-04-19 01:00/2026-04-19 02:00"}},
        ShapeCase{"ThisAndFutureMovesEveryLaterOccurrence", "this-and-future.ics", "2026-04-13 00:00",
                  "2026-05-25 00:00",
                  {"Seminar 2026-04-13 08:00/2026-04-13 09:00", "Seminar 2026-04-20 08:00/2026-04-20 09:00",
                   "Seminar (moved) 2026-04-27 12:00/2026-04-27 13:30",
                   "Seminar (moved) 2026-05-04 12:00/2026-05-04 13:30",
                   "Seminar (moved) 2026-05-11 12:00/2026-05-11 13:30",
                   "Seminar (moved) 2026-05-18 12:00/2026-05-18 13:30"}},
        // The copy with the highest SEQUENCE, then the latest DTSTAMP, whatever their order in the file.
        ShapeCase{"ResavedEventShowsOnlyItsNewestCopy", "resaved.ics", "2026-04-13 00:00", "2026-05-04 00:00",
                  {"Tutorial 2026-04-13 10:00/2026-04-13 11:00", "Meeting 2026-04-16 14:00/2026-04-16 15:00",
                   "Tutorial 2026-04-27 10:00/2026-04-27 11:00"}},
        // Overrides of all-day series named by midnight in another zone replace that calendar day; local
        // midnight in Berlin is 22:00 UTC in summer.
        ShapeCase{"AllDayOverridesMatchByDate", "all-day-override.ics", "2026-03-30 00:00", "2026-04-20 00:00",
                  {"Excursion 2026-04-01 22:00/2026-04-02 22:00", "Lab day 2026-04-01 22:00/2026-04-02 22:00",
                   "Excursion 2026-04-07 22:00/2026-04-08 22:00", "Lab day 2026-04-09 22:00/2026-04-10 22:00",
                   "Lab day 2026-04-15 22:00/2026-04-16 22:00"}},
        // Cut before its last line, as a broken download leaves it: the events that ended are read.
        ShapeCase{"ACutFileKeepsItsCompleteEvents", "cut-before-end.ics", "2026-03-16 00:00", "2026-03-30 00:00",
                  {"Lecture 2026-03-17 09:00/2026-03-17 10:30", "Seminar 2026-03-18 12:00/2026-03-18 13:00",
                   "Lecture 2026-03-24 09:00/2026-03-24 10:30"}},
        // BYSETPOS picks within each week (from WKST) or day, which libical's iterator leaves to us there.
        ShapeCase{"SetPositionsInWeeklyAndDailyRules", "set-positions.ics", "2026-01-05 00:00", "2026-01-26 00:00",
                  {"Second of the week 2026-01-07 09:00/2026-01-07 10:00",
                   "Last of the day 2026-01-07 13:00/2026-01-07 14:00",
                   "Last of the day 2026-01-08 13:00/2026-01-08 14:00",
                   "Last of the day 2026-01-09 13:00/2026-01-09 14:00",
                   "Second of the week 2026-01-14 09:00/2026-01-14 10:00",
                   "Second of the week 2026-01-21 09:00/2026-01-21 10:00"}},
        // A file's own zone whose clocks go forward at 02:00 and back at 20:00 of one day: 10:00 is read in summer
        // time, 19:30 (shown twice) as the first of the two.
        ShapeCase{"OwnZoneWithTwoChangesInADay", "close-zone-changes.ics", "2026-04-09 00:00", "2026-04-13 00:00",
                  {"Between the changes 2026-04-10 08:00/2026-04-10 09:00",
                   "Shown twice 2026-04-10 17:30/2026-04-10 18:00", "Next day 2026-04-11 09:00/2026-04-11 10:00"}},
        ShapeCase{"PeriodsKeepTheirOwnEnd", "rdate-period.ics", "1996-12-20 00:00", "1997-01-20 00:00",
                  {"Periods 1996-12-25 18:00/1996-12-25 22:00", "No end 1996-12-26 09:00/1996-12-26 09:00",
                   "No end 1996-12-27 09:00/1996-12-27 11:00", "Periods 1997-01-01 18:00/1997-01-02 07:00",
                   "Periods 1997-01-09 18:00/1997-01-09 23:00"}},
        // COUNT=-1 is ignored for its UNTIL; a UTC EXDATE on a floating series names the same wall clock;
        // RSCALE=GREGORIAN is the ordinary calendar.
        ShapeCase{"RuleOddities", "rule-oddities.ics", "2026-04-13 00:00", "2026-04-20 00:00",
                  {"Rscale 2026-04-13 05:00/2026-04-13 06:00", "Floating 2026-04-13 06:00/2026-04-13 07:00",
                   "Negative count 2026-04-13 07:00/2026-04-13 08:00", "Rscale 2026-04-14 05:00/2026-04-14 06:00",
                   "Negative count 2026-04-14 07:00/2026-04-14 08:00",
                   "Floating 2026-04-15 06:00/2026-04-15 07:00",
                   "Negative count 2026-04-15 07:00/2026-04-15 08:00"}},
        // A zone of the tz database is the database's, whatever the file's VTIMEZONE leaves out: this one lists
        // changes only from October 2026, and January moved an hour early.
        ShapeCase{"DatabaseZoneOverPartialDefinition", "partial-zone.ics", "2026-01-01 00:00", "2026-08-01 00:00",
                  {"Winter lecture 2026-01-12 09:00/2026-01-12 10:30",
                   "Summer lecture 2026-07-13 08:00/2026-07-13 09:30"}},
        // One event stepping through every second for a Monday 29 February: that event is skipped, the
        // timetable around it stays (the whole file was dropped).
        ShapeCase{"SlowRuleSkipsOnlyItsEvent", "slow-rule.ics", "2026-01-12 00:00", "2026-01-19 00:00",
                  {"Before the slow rule 2026-01-12 07:00/2026-01-12 08:00",
                   "Algebra 2026-01-12 09:00/2026-01-12 10:30", "Physics 2026-01-13 13:00/2026-01-13 14:30",
                   "Chemistry 2026-01-15 07:00/2026-01-15 08:30"}},
        // An occurrence moved, then deleted in a newer save of its series: the move no longer shows; an older
        // move of an occurrence the series still has does.
        ShapeCase{"OverrideOfADeletedOccurrenceIsGone", "deleted-override.ics", "2026-07-06 00:00",
                  "2026-08-03 00:00",
                  {"Lab 2026-07-06 12:00/2026-07-06 14:00", "Lab (still moved) 2026-07-21 14:00/2026-07-21 16:00",
                   "Lab 2026-07-27 12:00/2026-07-27 14:00"}},
        // In a zone only the file defines, 02:30 in the spring gap is 03:30 summer time, and 02:30 in the autumn
        // overlap is the first, still in summer time.
        ShapeCase{"OwnZoneGapAndOverlap", "own-zone-dst.ics", "2026-03-29 00:00", "2026-10-26 00:00",
                  {"In the gap 2026-03-29 01:30/2026-03-29 02:00", "Summer 2026-07-15 08:00/2026-07-15 08:30",
                   "In the overlap 2026-10-25 00:30/2026-10-25 01:00"}},
        // Floating times in the calendar's X-WR-TIMEZONE; an EXDATE date takes out that day of a timed series; an
        // RDATE period on DTSTART keeps its own length.
        ShapeCase{"CalendarZoneDateExclusionAndPeriodOnStart", "calendar-zone-and-dates.ics", "2026-04-13 00:00",
                  "2026-04-20 00:00",
                  {"Daily 2026-04-13 07:00/2026-04-13 08:00", "Daily 2026-04-15 07:00/2026-04-15 08:00",
                   "Floating 2026-04-15 19:00/2026-04-15 20:00", "Period 2026-04-16 08:00/2026-04-16 11:00"}},
        // Copies under one UID from one save that differ in start or title are separate lectures; an identical
        // copy is one, and where DTSTAMP differs only the newest stands.
        ShapeCase{"SharedUidCopiesAreSeparateEvents", "shared-uid.ics", "2026-04-13 00:00", "2026-04-20 00:00",
                  {"Course 101 lecture 2026-04-13 08:00/2026-04-13 09:30",
                   "Course 101 lecture 2026-04-15 08:00/2026-04-15 09:30",
                   "Course 101 tutorial 2026-04-15 08:00/2026-04-15 09:30", "Seminar 2026-04-16 10:00/2026-04-16 11:00",
                   "Course 101 lecture 2026-04-17 08:00/2026-04-17 09:30"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Events in a zone only their file defines kept libical's whole parsed tree alive, ten times the file's size for as
// long as the file was cached; they keep a copy of the zone's definition now.
TEST(CalendarFileMemoryTest, OwnZoneCostsAboutAsMuchAsNone)
{
    const QByteArray withZone = bench::ownZoneCalendarFile(true);
    const QByteArray withoutZone = bench::ownZoneCalendarFile(false);
    ASSERT_GT(withZone.size(), 1'600'000);
    const Calendar berlin = test::berlin();
    IcsCalendarReader::parse(bench::ownZoneCalendarFile(true, 10), berlin); // zone data Qt and libical load once
    const auto heldAfterReading = [&berlin](const QByteArray& text) {
        const long long before = bench::heapInUse();
        const std::optional<IcsCalendarReader::File> file = IcsCalendarReader::parse(text, berlin);
        const long long held = bench::heapInUse() - before;
        EXPECT_TRUE(file && file->events.size() == 5200);
        // The copied zone still reads (as Berlin, where the file without it is read): 08:00 summer time.
        if (file && !file->events.isEmpty()) {
            EXPECT_EQ(utcText(file->events.first().start), QStringLiteral("2026-04-10 06:00"));
        }
        return held;
    };
    const long long own = heldAfterReading(withZone);
    const long long none = heldAfterReading(withoutZone);
    EXPECT_LT(own - none, 3LL * 1024 * 1024) << "own zone " << own << " bytes, none " << none << " bytes";
}

} // namespace
