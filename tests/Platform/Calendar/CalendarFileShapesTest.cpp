#include "support/WrenTest.h"

#include "Platform/Calendar/CalendarFolderReader.h"
#include "Platform/Calendar/SkippedCalendarFiles.h"
#include "WrenCore/UserDefaults.h"
#include "support/TestPaths.h"

#include <QFile>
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
    UserDefaults defaults;
    CalendarFolderReader reader(test::berlin(), std::make_shared<SkippedCalendarFiles>(defaults));

    QList<ScheduleEvent> events = reader.events(folder.path(), test::utc(QString::fromUtf8(c.from)),
                                                test::utc(QString::fromUtf8(c.to)), {QString::fromUtf8(c.file)});
    std::sort(events.begin(), events.end(), [](const ScheduleEvent& a, const ScheduleEvent& b) {
        return a.start < b.start || (a.start == b.start && a.title < b.title);
    });
    QStringList read;
    for (const ScheduleEvent& event : events)
        read.append(event.title + QLatin1Char(' ') + utcText(event.start) + QLatin1Char('/') + utcText(event.end));
    EXPECT_EQ(read, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CalendarFileShapesTest,
    ::testing::Values(
        // UNTIL in UTC is inclusive on the event's own clock: 08:00 UTC is the 10:00 lecture in Berlin.
        ShapeCase{"UntilInUtcKeepsTheLastOccurrence", "until-utc.ics", "2026-07-01 00:00", "2026-07-31 00:00",
                  {"Weekly 2026-07-01 08:00/2026-07-01 09:30", "Weekly 2026-07-08 08:00/2026-07-08 09:30",
                   "Weekly 2026-07-15 08:00/2026-07-15 09:30", "Hourly 2026-07-21 08:00/2026-07-21 08:30",
                   "Hourly 2026-07-21 10:00/2026-07-21 10:30", "Hourly 2026-07-21 12:00/2026-07-21 12:30"}},
        // The file's own VTIMEZONE wins over a guess; vendor prefixes are read past; an unknown word is local, an old
        // one-word name of the zone database is that zone.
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
                   "Negative count 2026-04-15 07:00/2026-04-15 08:00"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
