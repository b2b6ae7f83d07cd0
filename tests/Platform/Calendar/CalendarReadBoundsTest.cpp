#include "support/LogCapture.h"
#include "support/WrenTest.h"

#include "../../../bench/CalendarBenchHostileFiles.h"
#include "Platform/Calendar/CalendarFolderReader.h"
#include "Platform/Calendar/CalendarTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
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

/// Calendar files by name; what their first read of three weeks shows at once and in the end, how many events
/// the calendar list counts as skipped, and the most steps one pass of that read, all its passes together, and a
/// read after a new start may take.
struct BoundCase
{
    const char* name;
    std::function<QList<std::pair<QString, QByteArray>>()> files;
    QStringList shownAtOnce;
    QStringList shown;
    int skipped;
    qint64 maxPassSteps;
    qint64 maxSteps;
    qint64 maxRestartSteps;
};

void PrintTo(const BoundCase& c, std::ostream* out)
{
    *out << c.name;
}

/// The passes of one read: the events after each, and the steps they took.
struct Passes
{
    QList<QList<ScheduleEvent>> events;
    qint64 mostSteps = 0;
    qint64 steps = 0;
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

    std::unique_ptr<CalendarFolderReader> startReader(const ExpansionAllowance::Limits& allowance = limits,
                                                      const Calendar& local = test::berlin())
    {
        auto reader = std::make_unique<CalendarFolderReader>(local);
        reader->setAllowance(allowance);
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

    /// Reads the range again as the service's listeners do while the reader says work is left.
    Passes readAll(CalendarFolderReader& reader) { return readAll(reader, m_from, m_to); }

    Passes readAll(CalendarFolderReader& reader, Instant from, Instant to)
    {
        Passes passes;
        do {
            passes.events.append(read(reader, from, to));
            passes.mostSteps = std::max(passes.mostSteps, reader.lastReadSteps());
            passes.steps += reader.lastReadSteps();
        } while (reader.takeWorkLeft() && passes.events.size() < 1000);
        return passes;
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_skips;
    Calendar m_berlin = test::berlin();
    Instant m_from = at(QStringLiteral("2026-03-16 00:00"), m_berlin);
    Instant m_to = at(QStringLiteral("2026-04-06 00:00"), m_berlin);
};

// Each case once showed an event whose own work fits its allowance only at some reads, or never, or after minutes
// of work at every read. Whether an event shows depends on it alone: events are tried cheapest plan first, each
// within its own allowance; a read is bounded and leaves what it has no room for to the next pass, which pays for
// nothing twice; a new start finds the costly events worked out and the skips kept.
TEST_P(CalendarReadBoundsTest, EveryEventThatFitsShowsWithinBoundedPassesPaidForOnce)
{
    const BoundCase& c = GetParam();
    for (const auto& [name, events] : c.files())
        write(name, events);
    auto reader = startReader();
    const Passes first = readAll(*reader);
    const QStringList atOnce = titlesOf(first.events.first());
    for (const QString& title : c.shownAtOnce)
        EXPECT_TRUE(atOnce.contains(title)) << title.toStdString();
    EXPECT_EQ(titlesOf(first.events.last()), c.shown);
    EXPECT_LE(first.mostSteps, c.maxPassSteps);
    EXPECT_LE(first.steps, c.maxSteps);
    EXPECT_EQ(skippedIn(*reader), c.skipped);

    // The same range again costs nothing; a new start reads the skips and occurrences kept.
    const Passes again = readAll(*reader);
    EXPECT_EQ(again.events.size(), 1);
    EXPECT_EQ(titlesOf(again.events.last()), c.shown);
    EXPECT_EQ(again.steps, 0);
    auto restarted = startReader();
    EXPECT_EQ(skippedIn(*restarted), c.skipped);
    const Passes restart = readAll(*restarted);
    EXPECT_EQ(restart.events.size(), 1);
    EXPECT_EQ(titlesOf(restart.events.last()), c.shown);
    EXPECT_LE(restart.steps, c.maxRestartSteps);
    EXPECT_EQ(skippedIn(*restarted), c.skipped);
}

QStringList numbered(const QString& prefix, int count)
{
    QStringList titles;
    for (int index = 0; index < count; ++index)
        titles.append(prefix + QString::number(index));
    return titles;
}

/// `titles` in the order `titlesOf` gives them.
QStringList sorted(QStringList titles)
{
    titles.sort();
    return titles;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarReadBoundsTest,
    ::testing::Values(
        // Two rules of 36,000 and 51,000 steps: the second found the read's share spent by the first, every time.
        BoundCase{"TwoModerateRulesInOneFile",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Series.ics", bench::everySecondFor("A", 8) + bench::everySecondFor("B", 12)}}; },
                  {"A", "B"},
                  {"A", "B"},
                  0,
                  90'000,
                  90'000,
                  0},
        // Rules of 36,000, 51,000, 58,000 and 61,000 steps beside a yearly rule of 13,700 once planned at 68,000:
        // all but the one over its allowance show, over two passes.
        BoundCase{"AllowanceEdges",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Edges.ics", bench::everySecondFor("Within36k", 8) + bench::everySecondFor("Within51k", 12) +
                                             bench::everySecondFor("Within58k", 14) +
                                             bench::everySecondFor("Over61k", 15) + bench::yearlyAtFourTimes("Yearly")}}; },
                  {"Yearly"},
                  {"Within36k", "Within51k", "Within58k", "Yearly"},
                  1,
                  240'000,
                  230'000,
                  15'000},
        // Twenty rules of 54,000 steps and a hundred of 22,000 beside a timetable: each read once walked them all,
        // and later only the four cheapest showed. The timetable shows at once, every rule in the end.
        BoundCase{"TwentyCostlyRulesBesideATimetable",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Heavy.ics", bench::everySecondRules("Heavy", 20, 13)}, {"Timetable.ics", timetable()}}; },
                  {"Lecture", "Tutorial"},
                  sorted(numbered("Heavy", 20) + QStringList{"Lecture", "Tutorial"}),
                  0,
                  240'000,
                  20 * 55'000,
                  100},
        BoundCase{"AHundredCostlyRulesBesideATimetable",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Heavy.ics", bench::everySecondRules("Heavy", 100, 4)}, {"Timetable.ics", timetable()}}; },
                  {"Lecture", "Tutorial"},
                  sorted(numbered("Heavy", 100) + QStringList{"Lecture", "Tutorial"}),
                  0,
                  240'000,
                  100 * 23'000,
                  100},
        // Overrides older than their series were each checked by a walk from 2010 to their day: 2,000 of them
        // took millions of steps. Only those near the range are checked, in one walk.
        BoundCase{"TwoHundredOlderOverrides",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Daily.ics", bench::seriesWithOlderOverrides("Daily", 200)}}; },
                  {"Moved"},
                  {"Moved"},
                  0,
                  30'000,
                  30'000,
                  30'000},
        BoundCase{"TwoThousandOlderOverrides",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Daily.ics", bench::seriesWithOlderOverrides("Daily", 2000)}}; },
                  {"Moved"},
                  {"Moved"},
                  0,
                  30'000,
                  30'000,
                  30'000},
        // The yearly rule waited behind another calendar's slow rules while its plan counted every day: now it
        // shows at once, and the slow rules are skipped one allowance each.
        BoundCase{"OverPlannedRuleBesideSlowRules",
                  [] { return QList<std::pair<QString, QByteArray>>{
                           {"Slow.ics", bench::slowRules("Slow", 5)},
                           {"Yearly.ics", bench::yearlyAtFourTimes("Yearly")}}; },
                  {"Yearly"},
                  {"Yearly"},
                  5,
                  260'000,
                  5 * 61'000 + 15'000,
                  15'000}),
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
// read shows, and the calendar list, which counts the skips of the range shown, says "1 skipped" only where it is.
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
        EXPECT_EQ(skippedIn(*restarted), 0) << "the skip of the wider range counts there only";
        EXPECT_EQ(skippedIn(*reader), 0);
        read(*reader, m_from, m_from + weeks * 7 * 86400.0);
        EXPECT_EQ(skippedIn(*reader), 1);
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

// The occurrences kept across starts are only a saving: a file cut short, with a byte changed, of another kind or
// not a regular file is ignored with a log line, the events are worked out again, and a file of ours kept anew.
TEST_F(CalendarReadOrderTest, AnOccurrencesFileThatCannotBeReadIsIgnoredAndMadeAnew)
{
    write(QStringLiteral("Heavy.ics"), bench::everySecondRules("Heavy", 2, 13) + timetable());
    const QString kept = m_skips.filePath(CalendarFolderReader::occurrencesFileName);
    {
        auto reader = startReader();
        ASSERT_EQ(titlesOf(readAll(*reader).events.last()).size(), 4);
    }
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    ASSERT_GT(good.size(), 100);
    QByteArray flipped = good;
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x40);
    for (const QByteArray& bad : {good.left(good.size() / 2), flipped, QByteArray("{\"skippedEvents\":{}}"),
                                  QByteArray(5 * 1024 * 1024, 'x')}) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bad);
        file.close();
        test::LogCapture log("app.wrenfold.calendar");
        auto reader = startReader();
        const Passes passes = readAll(*reader);
        EXPECT_EQ(titlesOf(passes.events.last()).size(), 4);
        EXPECT_GE(passes.steps, 2 * 54'000);
        EXPECT_THAT(log.take().join(u'\n').toStdString(), ::testing::HasSubstr("Ignored"));
        // Kept anew: the next start pays for nothing.
        auto restarted = startReader();
        const Passes restart = readAll(*restarted);
        EXPECT_EQ(titlesOf(restart.events.last()).size(), 4);
        EXPECT_LT(restart.steps, 100);
    }
    ASSERT_TRUE(QFile::remove(kept));
    ASSERT_TRUE(QDir().mkdir(kept));
    test::LogCapture log("app.wrenfold.calendar");
    auto reader = startReader();
    EXPECT_EQ(titlesOf(readAll(*reader).events.last()).size(), 4);
    EXPECT_THAT(log.take().join(u'\n').toStdString(), ::testing::HasSubstr("not a regular file"));
}

// "Calendar occurrences.bin" as a link to a student's own file got that file replaced by the occurrences, and the
// skips file likewise: each is written only as a regular file of ours, so a link there is left alone (said in the
// log) and what it points to keeps its bytes, while what the read works out still shows.
TEST_F(CalendarReadOrderTest, TheReadersOwnFilesAsLinksAreLeftAloneAndNothingIsWrittenThroughThem)
{
    write(QStringLiteral("Heavy.ics"), bench::everySecondRules("Heavy", 2, 13) + bench::slowRule("Slow") + timetable());
    QTemporaryDir elsewhere;
    const QByteArray notes("my notes, not a cache\n");
    for (const QString& name : {CalendarFolderReader::occurrencesFileName, QStringLiteral("Calendar skips.json")}) {
        SCOPED_TRACE(name.toStdString());
        for (const QString& other : QDir(m_skips.path()).entryList(QDir::Files | QDir::System))
            QFile::remove(m_skips.filePath(other));
        const QString target = elsewhere.filePath(QStringLiteral("my-notes.txt"));
        QFile::remove(target);
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(notes);
        file.close();
        ASSERT_TRUE(QFile::link(target, m_skips.filePath(name)));
        test::LogCapture log("app.wrenfold.calendar");
        auto reader = startReader();
        EXPECT_EQ(titlesOf(readAll(*reader).events.last()).size(), 4);
        EXPECT_TRUE(QFileInfo(m_skips.filePath(name)).isSymLink());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), notes);
        file.close();
        EXPECT_THAT(log.take().join(u'\n').toStdString(), ::testing::HasSubstr("left it alone"));
        // No temporary of ours left beside it either.
        EXPECT_EQ(QDir(m_skips.path()).entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::System),
                  QStringList{});
    }
}

// A kill while a file of ours was written left its temporary ("Calendar occurrences.bin.XXXXXX") for good, one
// more at each such kill: the next start removes them, and nothing else of a like name.
TEST_F(CalendarReadOrderTest, TemporariesLeftByAWriteCutShortAreRemovedAtStart)
{
    const QStringList leftovers{CalendarFolderReader::occurrencesFileName + QStringLiteral(".a1B2c3"),
                                QStringLiteral("Calendar skips.json.Zz9Yy8")};
    const QStringList others{CalendarFolderReader::occurrencesFileName + QStringLiteral(".old"),
                             CalendarFolderReader::occurrencesFileName + QStringLiteral(".a1B2c3d")};
    for (const QString& name : leftovers + others) {
        QFile file(m_skips.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(33 * 1024, 'x'));
    }
    auto reader = startReader();
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFile::exists(m_skips.filePath(name))) << name.toStdString();
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(m_skips.filePath(name))) << name.toStdString();
}

/// The start of each occurrence in `events` titled `title`, by start.
QList<Instant> startsOf(const QList<ScheduleEvent>& events, const QString& title)
{
    QList<Instant> starts;
    for (const ScheduleEvent& event : events) {
        if (event.title == title)
            starts.append(event.start);
    }
    std::sort(starts.begin(), starts.end());
    return starts;
}

/// The events of a read as their ids and times, in order: what two reads must show alike.
QStringList shownOf(QList<ScheduleEvent> events)
{
    QStringList shown;
    for (const ScheduleEvent& event : events)
        shown.append(event.id + QLatin1Char(' ') + QString::number(event.end.unixSeconds(), 'f', 0));
    shown.sort();
    return shown;
}

// Six calendars of rules just under the ordinary allowance kept the timetable after them waiting for all of their
// work, at every start. Each calendar's cheap events are told before any heavier one is worked out, and those are
// kept: after a restart the whole read is one cheap pass.
TEST_F(CalendarReadOrderTest, HeavierOrdinaryRulesWaitForEveryCalendarsCheapEventsAndAreKeptAcrossStarts)
{
    ExpansionAllowance::Limits allowance = limits;
    allowance.keptSteps = 2'000;
    QStringList heavy;
    for (int calendar = 1; calendar <= 6; ++calendar) {
        QByteArray rules;
        for (int rule = 0; rule < 10; ++rule) {
            const QByteArray uid = "Heavy" + QByteArray::number(calendar * 100 + rule);
            rules += bench::everySecondFor(uid, 2);
            heavy.append(QString::fromLatin1(uid));
        }
        write(QStringLiteral("Heavy %1.ics").arg(calendar), rules);
    }
    write(QStringLiteral("Timetable.ics"), timetable());
    const QStringList all = sorted(heavy + QStringList{QStringLiteral("Lecture"), QStringLiteral("Tutorial")});
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "at the first start");
        auto reader = startReader(allowance);
        qint64 toldAt = -1;
        const QList<ScheduleEvent> first = read(*reader, m_from, m_to, [&](const QString& id, const auto& events) {
            if (id == QStringLiteral("Timetable.ics") && toldAt < 0 && !events.isEmpty())
                toldAt = reader->lastReadSteps();
        });
        EXPECT_GE(toldAt, 0);
        EXPECT_LT(toldAt, allowance.keptSteps);
        qint64 steps = reader->lastReadSteps();
        QList<ScheduleEvent> last = first;
        while (reader->takeWorkLeft())
            last = read(*reader, m_from, m_to), steps += reader->lastReadSteps();
        EXPECT_EQ(titlesOf(last), all);
        if (restart) {
            EXPECT_EQ(titlesOf(first), all);
            EXPECT_LT(steps, allowance.keptSteps);
        }
    }
}

// A costly floating "daily 01:30" read in New York and then in Havana over the same instants showed New York's
// 06:30Z on 14 March, where Havana's clocks have already gone forward: the kept occurrences are kept for the zones
// that place them, so each zone shows what a fresh read there shows.
TEST_F(CalendarReadOrderTest, AZoneChangeOverTheSameInstantsShowsTheNewZonesTimes)
{
    write(QStringLiteral("Night.ics"), "BEGIN:VEVENT\r\nUID:Night\r\nSUMMARY:Night\r\nDTSTART:20270301T013000\r\n"
                                       "DURATION:PT1H\r\nRRULE:FREQ=MINUTELY;BYHOUR=1;BYMINUTE=30\r\nEND:VEVENT\r\n" +
                                           bench::eventText("Once", "20270314T053000Z"));
    const Instant from = test::utc(QStringLiteral("2027-03-08 00:00"));
    const Instant to = test::utc(QStringLiteral("2027-03-29 00:00"));
    const auto fourteenth = [](const QList<ScheduleEvent>& events) {
        for (const Instant start : startsOf(events, QStringLiteral("Night"))) {
            if (start >= test::utc(QStringLiteral("2027-03-14 00:00")) && start < test::utc(QStringLiteral("2027-03-15 00:00")))
                return start;
        }
        return Instant();
    };
    const QList<QByteArray> zones{"America/New_York", "America/Havana", "America/New_York"};
    for (const QByteArray& zone : zones) {
        SCOPED_TRACE(zone.toStdString());
        const Calendar local = test::calendar(zone.constData());
        auto fresh = std::make_unique<CalendarFolderReader>(local);
        fresh->setAllowance(limits);
        const Passes expected = readAll(*fresh, from, to);
        auto reader = startReader(limits, local);
        const Passes kept = readAll(*reader, from, to);
        EXPECT_EQ(fourteenth(kept.events.last()), fourteenth(expected.events.last()));
        EXPECT_EQ(shownOf(kept.events.last()), shownOf(expected.events.last()));
    }
    auto havana = std::make_unique<CalendarFolderReader>(test::calendar("America/Havana"));
    EXPECT_EQ(fourteenth(readAll(*havana, from, to).events.last()), test::utc(QStringLiteral("2027-03-14 05:30")));
}

// Costly work was kept for its exact range: each Monday, and a range moved by one day, paid for it all again. A
// costly event is worked out two weeks past the range where that fits its allowance, and that serves every range
// inside: a week on, a day on and after a restart it costs nothing, and shows what a fresh read shows.
TEST_F(CalendarReadOrderTest, AWindowMovedAWeekOrADayFindsItsCostlyEventsWorkedOut)
{
    write(QStringLiteral("Hourly.ics"), bench::hourlyByMinutes("Hourly") + timetable());
    auto reader = startReader();
    const Passes first = readAll(*reader);
    ASSERT_EQ(titlesOf(first.events.last()),
              (QStringList{QStringLiteral("Hourly"), QStringLiteral("Lecture"), QStringLiteral("Tutorial")}));
    EXPECT_GT(first.steps, limits.firstSteps);
    const double day = 86400.0;
    for (const double moved : {7 * day, 8 * day, 14 * day}) {
        SCOPED_TRACE(moved / day);
        const Passes later = readAll(*reader, m_from + moved, m_to + moved);
        EXPECT_EQ(later.events.size(), 1);
        EXPECT_LT(later.steps, 1'000);
        auto fresh = std::make_unique<CalendarFolderReader>(m_berlin);
        fresh->setAllowance(limits);
        EXPECT_EQ(shownOf(later.events.last()), shownOf(readAll(*fresh, m_from + moved, m_to + moved).events.last()));
    }
    auto restarted = startReader();
    const Passes restart = readAll(*restarted, m_from + 8 * day, m_to + 8 * day);
    EXPECT_EQ(restart.events.size(), 1);
    EXPECT_LT(restart.steps, 1'000);
    // Every hour of 21 days, one of them 23 hours long.
    EXPECT_EQ(startsOf(restart.events.last(), QStringLiteral("Hourly")).size(), 21 * 24 - 1);
}

// A rule that fits the window but not two weeks past it, beside one that never fits: each new week and each day's
// move paid a whole walk of the first and a whole allowance for the second again. The second is known to need
// more than its allowance without walking, and the first carries on from the range read before: a week on and a
// day on cost a fraction of one allowance in one pass, and show what a fresh read shows.
TEST_F(CalendarReadOrderTest, AWindowMovedAWeekOrADayPaysOnlyForItsNewDays)
{
    // At 09:00 to 09:09 each day, ten starts a minute: 100 steps an hour, 52,800 for three weeks, 84,000 for five.
    write(QStringLiteral("Costly.ics"),
          bench::eventText("Fits", "20260301T090000Z",
                           "FREQ=HOURLY;BYHOUR=9;BYMINUTE=0,1,2,3,4,5,6,7,8,9;BYSECOND=0,1,2,3,4,5,6,7,8,9") +
              bench::slowRule("Never") + timetable());
    auto reader = startReader();
    const Passes first = readAll(*reader);
    ASSERT_EQ(titlesOf(first.events.last()),
              (QStringList{QStringLiteral("Fits"), QStringLiteral("Lecture"), QStringLiteral("Tutorial")}));
    EXPECT_GT(first.steps, limits.firstSteps);
    const double day = 86400.0;
    for (const double moved : {7 * day, 8 * day}) {
        SCOPED_TRACE(moved / day);
        const Passes later = readAll(*reader, m_from + moved, m_to + moved);
        EXPECT_EQ(later.events.size(), 1);
        EXPECT_LT(later.steps, limits.secondSteps / 2);
        EXPECT_EQ(skippedIn(*reader), 1);
        auto fresh = std::make_unique<CalendarFolderReader>(m_berlin);
        fresh->setAllowance(limits);
        const Passes expected = readAll(*fresh, m_from + moved, m_to + moved);
        EXPECT_EQ(shownOf(later.events.last()), shownOf(expected.events.last()));
        EXPECT_EQ(startsOf(later.events.last(), QStringLiteral("Fits")).size(), 21 * 100);
    }
    auto restarted = startReader();
    const Passes restart = readAll(*restarted, m_from + 8 * day, m_to + 8 * day);
    EXPECT_EQ(restart.events.size(), 1);
    EXPECT_LT(restart.steps, 1'000);
}

// 22 costly events of 10,000 occurrences in 11 calendars were more than the occurrences file kept, and what each
// start needed first was what the last one had let go: every start paid for them all. They are kept now.
TEST_F(CalendarReadOrderTest, TwentyTwoEventsOfTenThousandOccurrencesAreKeptAcrossStarts)
{
    for (int calendar = 0; calendar < 11; ++calendar)
        write(QStringLiteral("Busy %1.ics").arg(calendar, 2, 10, QLatin1Char('0')),
              bench::tenThousandEveryTenSeconds("A" + QByteArray::number(calendar), "20260316T000000Z") +
                  bench::tenThousandEveryTenSeconds("B" + QByteArray::number(calendar), "20260320T000000Z"));
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "at the first start");
        auto reader = startReader();
        const Passes passes = readAll(*reader);
        EXPECT_EQ(titlesOf(passes.events.last()).size(), 22);
        if (restart)
            EXPECT_LT(passes.steps, 1'000);
        else
            EXPECT_GT(passes.steps, 22 * 9'000);
    }
}

// Past the cap, the entries kept are those a start needs first, in that order: each start pays for the few it
// needs last, never for them all.
TEST_F(CalendarReadOrderTest, PastTheCapTheOccurrencesKeptAreThoseEachStartNeedsFirst)
{
    // Every ten seconds, an hour long, over three hours: 1,439 occurrences each, costly under these allowances.
    ExpansionAllowance::Limits allowance = limits;
    allowance.firstSteps = 500;
    allowance.keptSteps = 100;
    for (int calendar = 0; calendar < 8; ++calendar)
        write(QStringLiteral("Busy %1.ics").arg(calendar),
              bench::tenThousandEveryTenSeconds("E" + QByteArray::number(calendar), "20260301T000000Z"));
    const Instant to = m_from + 3 * 3600.0;
    const auto start = [&] {
        auto reader = std::make_unique<CalendarFolderReader>(m_berlin);
        reader->setAllowance(allowance);
        reader->setOccurrencesBytes(6 * (1'439 * 20 + 100)); // six of the eight
        reader->setSkipsFile(m_skips.filePath(QStringLiteral("Calendar skips.json")));
        return reader;
    };
    qint64 firstSteps = 0;
    for (int started = 1; started <= 3; ++started) {
        SCOPED_TRACE(started);
        auto reader = start();
        const Passes passes = readAll(*reader, m_from, to);
        EXPECT_EQ(titlesOf(passes.events.last()).size(), 8);
        if (started == 1)
            firstSteps = passes.steps;
        else
            EXPECT_LE(passes.steps, 2 * firstSteps / 8 + 100);
    }
    EXPECT_GT(firstSteps, 8 * 1'000);
}

} // namespace calendar_read_bounds
