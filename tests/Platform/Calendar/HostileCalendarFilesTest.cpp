#include "support/LogCapture.h"
#include "support/WrenTest.h"

#include "../../../bench/CalendarBenchHostileFiles.h"
#include "Platform/Calendar/CalendarFolderReader.h"
#include "Platform/Calendar/CalendarTestSupport.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/Calendar/IcsLineSource.h"
#include "Platform/Calendar/RecurrenceExpander.h"
#include "WrenCore/UserDefaults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstring>
#include <tuple>

#include <sys/stat.h>

using namespace wren;
using test::at;
using test::titlesOf;

namespace {

QByteArray hostileCalendarText(const QByteArray& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

using bench::eventText;

void writeCalendarFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

/// Allowances small enough that a slow rule costs a sanitized build little: far above any ordinary event of
/// these tests (a daily rule with COUNT since 1995 plans 23,600 steps), far below the 1.8 million steps of a rule
/// by seconds over the three weeks read.
const ExpansionAllowance::Limits tight{30'000, 40'000, 80'000};

/// A calendars folder holding one good calendar beside whatever a test puts there.
class HostileCalendarFilesTest : public ::testing::Test
{
protected:
    HostileCalendarFilesTest()
    {
        QDir().mkpath(m_folder);
        writeCalendarFile(m_folder + QStringLiteral("/Good.ics"),
                          hostileCalendarText(eventText("Good", "20260317T090000Z", "FREQ=WEEKLY")));
        m_defaults.set(FileCalendarService::folderKey, m_folder);
    }

    std::unique_ptr<FileCalendarService> makeService()
    {
        return std::make_unique<FileCalendarService>(m_defaults, m_folder, nullptr, m_berlin);
    }

    QStringList calendarIDs(FileCalendarService& service)
    {
        QStringList ids;
        for (const CalendarInfo& calendar : test::awaited(service.calendars()))
            ids.append(calendar.id);
        return ids;
    }

    QList<ScheduleEvent> allEvents(FileCalendarService& service)
    {
        const QStringList ids = calendarIDs(service);
        return test::awaited(service.events(m_from, m_to, QSet<QString>(ids.begin(), ids.end())));
    }

    QTemporaryDir m_temp;
    QString m_folder = m_temp.filePath(QStringLiteral("Calendars"));
    UserDefaults m_defaults;
    Calendar m_berlin = test::berlin();
    Instant m_from = at(QStringLiteral("2026-03-16 00:00"), m_berlin);
    Instant m_to = at(QStringLiteral("2026-04-06 00:00"), m_berlin);
};

// Each of these once crashed the reader, blocked it for good or kept a core busy; now each is skipped at once
// and the good calendar beside it still reads.
TEST_F(HostileCalendarFilesTest, NestedPipedAndNeverMatchingFilesAreSkippedWithinTheBound)
{
    // 300,000 nested components (about 6 MB): libical's recursive free overflowed the reader's stack.
    QByteArray nested = "BEGIN:VCALENDAR\r\n";
    nested.reserve(300000 * 20);
    for (int i = 0; i < 300000; ++i)
        nested += "BEGIN:X-A\r\n";
    writeCalendarFile(m_folder + QStringLiteral("/Nested.ics"), nested);
    // A vdir whose name file is a pipe with no writer: opening it never returned.
    ASSERT_TRUE(QDir().mkpath(m_folder + QStringLiteral("/Synced")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_folder + QStringLiteral("/Synced/displayname")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_folder + QStringLiteral("/Synced/color")).constData(), 0600), 0);
    writeCalendarFile(m_folder + QStringLiteral("/Synced/one.ics"),
                      hostileCalendarText(eventText("Synced", "20260318T090000Z")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_folder + QStringLiteral("/Pipe.ics")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), m_folder + QStringLiteral("/Zero.ics")));
    // Every second of 30 February since 1970: libical searched for it inside one call for as long as it ran.
    writeCalendarFile(m_folder + QStringLiteral("/February.ics"),
                      hostileCalendarText(eventText("Thirtieth", "19700101T000000Z",
                                             "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30") +
                                   eventText("Ordinary", "20260319T090000Z")));

    test::LogCapture log("app.wrenfold.calendar");
    QElapsedTimer timer;
    timer.start();
    auto service = makeService();
    EXPECT_EQ(calendarIDs(*service),
              (QStringList{QStringLiteral("February.ics"), QStringLiteral("Good.ics"), QStringLiteral("Synced")}));
    EXPECT_EQ(titlesOf(allEvents(*service)),
              (QStringList{QStringLiteral("Good"), QStringLiteral("Ordinary"), QStringLiteral("Synced")}));
    service.reset();
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_THAT(log.take().join(u'\n').toStdString(), ::testing::HasSubstr("nest more than 64 levels deep"));
}

// A rule that can occur but takes libical ages to step through: its allowance skips that event alone, the calendar
// says how many it skipped, later reads skip it at once, and nothing outlives the app (a whole file skipped for
// good by earlier versions is read again).
TEST_F(HostileCalendarFilesTest, SlowEventIsSkippedAloneAndCountedInItsCalendar)
{
    const QString slowPath = m_folder + QStringLiteral("/Slow.ics");
    m_defaults.set(QStringLiteral("calendars.skippedFiles"),
                   QVariantList{QVariantMap{{QStringLiteral("path"), QVariant(slowPath)}}});
    // Day 366 of a year, every second: no such day in 2026, so libical steps through every second of the range.
    writeCalendarFile(slowPath, hostileCalendarText(eventText("Before", "20260318T090000Z") +
                                                    eventText("Leap", "20240101T000000Z", "FREQ=SECONDLY;BYYEARDAY=366") +
                                                    eventText("SlowNeighbour", "20260319T090000Z")));

    test::LogCapture log("app.wrenfold.calendar");
    auto service = makeService();
    EXPECT_FALSE(m_defaults.object(QStringLiteral("calendars.skippedFiles")).isValid());
    service->setExpansionAllowance(tight);
    int changes = 0;
    QObject::connect(service.get(), &CalendarService::changed, [&changes] { ++changes; });
    const auto skippedIn = [&](const QString& id) {
        for (const CalendarInfo& calendar : test::awaited(service->calendars())) {
            if (calendar.id == id)
                return calendar.skippedEvents;
        }
        return -1;
    };
    EXPECT_EQ(skippedIn(QStringLiteral("Slow.ics")), 0);

    EXPECT_EQ(titlesOf(allEvents(*service)),
              (QStringList{QStringLiteral("Before"), QStringLiteral("Good"), QStringLiteral("SlowNeighbour")}));
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(log.take().join(u'\n').toStdString(),
                ::testing::HasSubstr("Skipped the event \"Leap\" in \"" + slowPath.toStdString()));
    EXPECT_EQ(skippedIn(QStringLiteral("Slow.ics")), 1);
    EXPECT_EQ(skippedIn(QStringLiteral("Good.ics")), 0);

    // Read again: the event is skipped without trying, and nothing new is said.
    EXPECT_EQ(titlesOf(allEvents(*service)).size(), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(log.take().join(u'\n').toStdString(), ::testing::Not(::testing::HasSubstr("Skipped the event")));
    EXPECT_FALSE(m_defaults.object(QStringLiteral("calendars.skippedFiles")).isValid());

    // Changed (the rule fixed): read again, nothing skipped.
    writeCalendarFile(slowPath, hostileCalendarText(eventText("Leap", "20240101T000000Z", "FREQ=YEARLY;BYYEARDAY=366") +
                                                    eventText("SlowNeighbour", "20260319T090000Z")));
    EXPECT_EQ(titlesOf(allEvents(*service)), (QStringList{QStringLiteral("Good"), QStringLiteral("SlowNeighbour")}));
    EXPECT_EQ(skippedIn(QStringLiteral("Slow.ics")), 0);
}

QByteArray slowThenLecture()
{
    return hostileCalendarText(bench::slowRule("Slow") + eventText("Lecture", "20260317T090000Z", "FREQ=WEEKLY"));
}

/// The skips a skips file keeps: each file version's skipped event indexes, in order.
QList<QList<int>> keptSkips(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QList<int>> kept;
    const QJsonObject files =
        QJsonDocument::fromJson(file.readAll()).object()[QLatin1String("skippedEvents")].toObject();
    for (const QJsonValue& events : files) {
        QList<int> version;
        for (const QString& index : events.toObject().keys())
            version.append(index.toInt());
        std::sort(version.begin(), version.end());
        kept.append(version);
    }
    return kept;
}

QList<int> indexesFrom(int first, int last)
{
    QList<int> indexes;
    for (int index = first; index <= last; ++index)
        indexes.append(index);
    return indexes;
}

/// A calendars folder read through services that keep their skips in a file and whose log lines are timed by a
/// stepping clock: the machine as slow as a test likes.
class AllowanceCalendarFilesTest : public HostileCalendarFilesTest
{
protected:
    std::unique_ptr<FileCalendarService> startService(double tickMs = 1.0,
                                                      const ExpansionAllowance::Limits& limits = tight)
    {
        auto service = makeService();
        service->setExpansionAllowance(limits);
        service->setSkipsFile(m_skips);
        service->setExpansionClock(std::make_shared<test::SteppingExpansionClock>(tickMs));
        return service;
    }

    /// Reads all calendars as the app's listeners do: again while the service says something changed, as it does
    /// while a read leaves slow events for the next. Each read must show `shown`; the reads taken.
    int readUntilSettled(FileCalendarService& service, const QStringList& shown)
    {
        int changes = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&service, &CalendarService::changed, [&changes] { ++changes; });
        int reads = 0;
        for (int told = -1; changes > told && reads < 1000; ++reads) {
            told = changes;
            EXPECT_EQ(titlesOf(allEvents(service)), shown) << "read " << reads + 1;
        }
        QObject::disconnect(counting);
        return reads;
    }

    int skippedIn(FileCalendarService& service, const QString& id)
    {
        for (const CalendarInfo& calendar : test::awaited(service.calendars())) {
            if (calendar.id == id)
                return calendar.skippedEvents;
        }
        return -1;
    }

    static QStringList skippedForGood(const QStringList& log)
    {
        static const QRegularExpression skipped(QStringLiteral("Skipped the event \"([^\"]+)\""));
        QStringList uids;
        for (const QString& line : log) {
            if (const QRegularExpressionMatch match = skipped.match(line); match.hasMatch())
                uids.append(match.captured(1));
        }
        return uids;
    }

    QString m_skips = m_temp.filePath(QStringLiteral("Data/Calendar skips.json"));
};

// A timetable with slow rules among its events: a lecture, ten slow rules, a tutorial, ten more, then an exam, weekly
// lectures, a check-in with BYSETPOS since 1995, thirty years of a counted daily rule, an hourly reminder and a
// seminar moved once. Only the first lecture showed, at every read, and the count of skipped events changed with
// the machine's load. Now every ordinary event shows at the first read on a machine of any speed; the slow rules
// are judged each by its own allowance over bounded reads, and once all are, no read brings another.
TEST_F(AllowanceCalendarFilesTest, EveryOrdinaryEventOfATimetableShowsAtTheFirstReadOnAnyMachine)
{
    writeCalendarFile(m_folder + QStringLiteral("/Timetable.ics"),
                      hostileCalendarText(bench::timetableWithSlowRules()));
    const QStringList shown{QStringLiteral("CheckIn"),      QStringLiteral("Counted"),  QStringLiteral("Exam"),
                            QStringLiteral("Good"),         QStringLiteral("Lecture"),  QStringLiteral("Lectures"),
                            QStringLiteral("Moved seminar"), QStringLiteral("Reminder"), QStringLiteral("Seminar"),
                            QStringLiteral("Tutorial")};

    QList<ScheduleEvent> first;
    for (const double tickMs : {1.0, 10.0}) {
        SCOPED_TRACE(tickMs);
        QFile::remove(m_skips);
        test::LogCapture log("app.wrenfold.calendar");
        auto service = startService(tickMs);
        // Each slow rule surely needs more than its allowance of 40,000 over the range (every second of it, for
        // a day that never comes), counted without walking: the first read skips them all, each by itself, where
        // it once worked out two a read over ten reads. All are kept, for the next start; then no read asks for
        // another.
        EXPECT_EQ(readUntilSettled(*service, shown), 2);
        EXPECT_EQ(skippedIn(*service, QStringLiteral("Timetable.ics")), 20);
        EXPECT_EQ(skippedForGood(log.take()).size(), 20);
        EXPECT_EQ(keptSkips(m_skips), QList<QList<int>>{indexesFrom(1, 10) + indexesFrom(12, 21)});
        EXPECT_EQ(readUntilSettled(*service, shown), 1);
        QList<ScheduleEvent> events = allEvents(*service);

        std::sort(events.begin(), events.end(), [](const ScheduleEvent& a, const ScheduleEvent& b) {
            return std::tie(a.start, a.id) < std::tie(b.start, b.id);
        });
        if (first.isEmpty())
            first = events;
        else
            EXPECT_EQ(events, first) << "a ten times slower machine shows the same events";
    }
}

// "Hourly since 2020, COUNT=100000" and "every 30 minutes, COUNT=100000" took a sanitized build longer than its
// time budget, so a slower machine left them out or saved them as skips for good. In steps they are ordinary on
// every machine: shown at once, with the default allowances, and never kept as skips.
TEST_F(AllowanceCalendarFilesTest, HeavyCountedSeriesShowAndAreNeverKeptAsSkips)
{
    writeCalendarFile(m_folder + QStringLiteral("/Series.ics"),
                      hostileCalendarText(eventText("Hourly", "20200101T000000Z", "FREQ=HOURLY;COUNT=100000") +
                                          eventText("HalfHourly", "20210101T000000Z",
                                                    "FREQ=MINUTELY;INTERVAL=30;COUNT=100000") +
                                          eventText("After", "20260318T090000Z")));
    auto service = startService(10.0, ExpansionAllowance::Limits{});
    const QList<ScheduleEvent> events = allEvents(*service);
    EXPECT_EQ(titlesOf(events), (QStringList{QStringLiteral("After"), QStringLiteral("Good"),
                                             QStringLiteral("HalfHourly"), QStringLiteral("Hourly")}));
    // Three weeks of hours, and of half hours until the 100,000th in 2026-09.
    const auto titled = [&events](const QString& title) {
        return std::count_if(events.begin(), events.end(),
                             [&title](const ScheduleEvent& e) { return e.title == title; });
    };
    EXPECT_EQ(titled(QStringLiteral("Hourly")), 503);
    EXPECT_EQ(titled(QStringLiteral("HalfHourly")), 1007);
    EXPECT_EQ(skippedIn(*service, QStringLiteral("Series.ics")), 0);
    EXPECT_FALSE(QFile::exists(m_skips));
}

class ManySlowEventsTest : public AllowanceCalendarFilesTest, public ::testing::WithParamInterface<int>
{
};

// Lectures before, between and after 1, 20 or 1,000 slow events: once only a lecture before six slow events showed,
// and a file of 40 slow rules cost 80 s at the first read. Now every lecture shows at every read; planned walks
// put the slow rules off at no cost, bounded reads judge each by its own allowance at the first start (twenty a
// read, before they were counted unwalked), the next start skips them at once, and the count the calendar shows is
// the same at every start.
TEST_P(ManySlowEventsTest, LecturesAroundSlowEventsShowAtEveryStart)
{
    const int slow = GetParam();
    writeCalendarFile(m_folder + QStringLiteral("/Timetable.ics"),
                      hostileCalendarText(bench::lecturesAroundSlowRules(slow)));
    const ExpansionAllowance::Limits small{100, 500, 10'000};
    const QStringList lectures{QStringLiteral("Good"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                               QStringLiteral("Wednesday")};

    test::LogCapture log("app.wrenfold.calendar");
    for (const int start : {1, 2}) {
        SCOPED_TRACE(start);
        auto service = startService(start == 1 ? 1.0 : 10.0, small);
        // Every slow rule surely needs more than its allowance, counted without walking: all are judged at the
        // first read of the first start (and one more read finds nothing new), none after.
        const int reads = readUntilSettled(*service, lectures);
        if (start == 1)
            EXPECT_LE(reads, 2);
        else
            EXPECT_EQ(reads, 1);
        EXPECT_EQ(skippedIn(*service, QStringLiteral("Timetable.ics")), slow);
        EXPECT_EQ(skippedForGood(log.take()).size(), start == 1 ? slow : 0);
        ASSERT_EQ(keptSkips(m_skips).size(), 1);
        EXPECT_EQ(keptSkips(m_skips).first().size(), slow);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ManySlowEventsTest, ::testing::Values(1, 20, 1000),
                         [](const auto& info) { return std::to_string(info.param); });

// A file of 50,000 one-off events showed 10,028 of them in a sanitized build, and a busy machine lost part of any
// big file, differently at each read: its events together had used the file's time. Each event is a step of its
// own now, and every one shows, however slow the machine. (CalendarBench reads 100,000 in an optimised build.)
TEST_F(AllowanceCalendarFilesTest, AFiftyThousandEventFileShowsWhole)
{
    constexpr int count = 50000;
    writeCalendarFile(m_folder + QStringLiteral("/Big.ics"), hostileCalendarText(bench::oneOffEvents(count)));
    auto service = startService(10.0);
    EXPECT_EQ(test::awaited(service->events(m_from, m_to, {QStringLiteral("Big.ics")})).size(), count);
    EXPECT_EQ(skippedIn(*service, QStringLiteral("Big.ics")), 0);
}

// A calendar's events are told as soon as it is read: a calendar of slow rules holds back neither the others nor
// its own ordinary events, and every calendar is told before the whole list arrives.
TEST_F(AllowanceCalendarFilesTest, EachCalendarIsToldBeforeTheSlowEventsOfTheRead)
{
    writeCalendarFile(m_folder + QStringLiteral("/A slow one.ics"),
                      hostileCalendarText(bench::slowRules("Slow", 3) + eventText("Own", "20260318T090000Z")));
    auto service = startService();
    QObject context;
    QStringList told;
    QList<ScheduleEvent> toldEvents;
    const QFuture<QList<ScheduleEvent>> read = service->readEvents(
        m_from, m_to, {QStringLiteral("A slow one.ics"), QStringLiteral("Good.ics")}, &context,
        [&](const CalendarService::CalendarEvents& calendar) {
            EXPECT_FALSE(read.isFinished());
            told.append(calendar.calendarID);
            toldEvents += calendar.events;
        });
    const QList<ScheduleEvent> all = test::awaited(read);
    EXPECT_EQ(told, (QStringList{QStringLiteral("A slow one.ics"), QStringLiteral("Good.ics")}));
    EXPECT_EQ(toldEvents, all);
    EXPECT_EQ(titlesOf(all), (QStringList{QStringLiteral("Good"), QStringLiteral("Own")}));
}

// A pipe named as the skips file held the calendar worker for good at the first start; a folder there made every
// skip fail to save. Either is left alone and said once; the skips then last until the program quits.
TEST_F(AllowanceCalendarFilesTest, ASkipsFileThatIsNotAFileIsIgnoredWithALogLine)
{
    writeCalendarFile(m_folder + QStringLiteral("/Timetable.ics"), slowThenLecture());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_skips).absolutePath()));
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        QFile::remove(m_skips);
        QDir(m_skips).removeRecursively();
        if (pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(m_skips).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkpath(m_skips));

        test::LogCapture log("app.wrenfold.calendar");
        auto service = startService();
        for (int read = 0; read < 2; ++read)
            EXPECT_EQ(titlesOf(allEvents(*service)), (QStringList{QStringLiteral("Good"), QStringLiteral("Lecture")}));
        const QStringList lines = log.take();
        EXPECT_EQ(lines.filter(QStringLiteral("it is not a regular file")).size(), 1)
            << lines.join(u'\n').toStdString();
        // Skipped once, then at once from memory.
        EXPECT_EQ(skippedForGood(lines), QStringList{QStringLiteral("Slow")});
        EXPECT_TRUE(lines.filter(QStringLiteral("Could not keep")).isEmpty());
        struct stat info{};
        ASSERT_EQ(::stat(QFile::encodeName(m_skips).constData(), &info), 0);
        EXPECT_TRUE(pipe ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode));
    }
}

// Quitting cancels the read under way rather than waiting for a slow calendar (whether the worker has begun the
// read or not, the bound holds).
TEST_F(HostileCalendarFilesTest, DestroyingTheServiceDuringASlowReadReturnsWithinASecond)
{
    writeCalendarFile(m_folder + QStringLiteral("/Slow.ics"),
                      hostileCalendarText(eventText("Leap", "20240101T000000Z", "FREQ=SECONDLY;BYYEARDAY=366")));
    auto service = makeService();
    // Far more than the rule takes: only the cancel ends its walk.
    constexpr qint64 endless = 1'000'000'000'000;
    service->setExpansionAllowance({1'000, endless, endless, endless, endless});
    // The worker thread is up and idle, so the read below starts on it at once.
    ASSERT_EQ(calendarIDs(*service).size(), 2);
    const QFuture<QList<ScheduleEvent>> events =
        service->events(m_from, m_to, {QStringLiteral("Good.ics"), QStringLiteral("Slow.ics")});

    QElapsedTimer timer;
    timer.start();
    service.reset();
    EXPECT_LT(timer.elapsed(), FileCalendarService::maximumQuitWaitMs + 500);
}


// Qt reads a zone id as a file below the zone database, or as it stands when absolute: a TZID naming a pipe
// blocked the reader for good. Such a TZID names no zone, so the event is read in the local zone.
TEST_F(HostileCalendarFilesTest, TzidNamingAPipeIsNeverOpened)
{
    const QString pipe = m_temp.filePath(QStringLiteral("zone"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray absolute = QFile::encodeName(pipe);
    const QByteArray relative = "../../.." + absolute;
    QByteArray events;
    int index = 0;
    const QByteArray prefixed = "/mozilla.org/x/../../.." + absolute;
    for (const QByteArray& tzid : QByteArrayList{absolute, relative, prefixed}) {
        const QByteArray start = "DTSTART;TZID=" + tzid + ":";
        events += eventText("Piped" + QByteArray::number(++index), "20260317T100000").replace("DTSTART:", start);
    }
    writeCalendarFile(m_folder + QStringLiteral("/Piped.ics"), hostileCalendarText(events));

    auto service = makeService();
    const QList<ScheduleEvent> piped = test::awaited(service->events(m_from, m_to, {QStringLiteral("Piped.ics")}));
    ASSERT_EQ(piped.size(), 3);
    for (const ScheduleEvent& event : piped)
        EXPECT_EQ(event.start, at(QStringLiteral("2026-03-17 10:00"), m_berlin));
}

// A NUL byte ended the text libical was given: every event after it was lost, and a NUL in the header lost the
// whole file ("it holds no calendar").
TEST_F(HostileCalendarFilesTest, NulBytesAreReadPastAndEveryEventKept)
{
    QByteArray text = hostileCalendarText(eventText("Before", "20260317T100000Z") + QByteArray("\0\0", 2) +
                                          eventText("After", "20260318T100000Z"));
    text.insert(5, '\0'); // inside "BEGIN:VCALENDAR"
    writeCalendarFile(m_folder + QStringLiteral("/Nul.ics"), text);

    auto service = makeService();
    EXPECT_EQ(titlesOf(allEvents(*service)),
              (QStringList{QStringLiteral("After"), QStringLiteral("Before"), QStringLiteral("Good")}));
}

// A description of 8 MB on one unfolded line, and one with no line end at all: libical's own line reader looked
// for the line end again for every 80 bytes it handed over, so these took minutes. The lines are handed over in
// libical's 80-byte pieces looking at each byte about once, and both files read whole.
TEST_F(HostileCalendarFilesTest, LongUnfoldedLinesAreReadLookingAtEachByteOnce)
{
    const QByteArray description(8 * 1024 * 1024, 'x');
    QByteArray withLongLine = eventText("Long", "20260317T100000Z");
    withLongLine.insert(withLongLine.indexOf("END:VEVENT"), "DESCRIPTION:" + description + "\r\n");
    const QByteArray unfolded = hostileCalendarText(withLongLine);
    const QByteArray endless = hostileCalendarText(eventText("Endless", "20260318T100000Z")) + "X-TAIL:" + description;
    for (const QByteArray& text : {unfolded, endless}) {
        IcsLineSource source(text);
        char piece[80];
        qint64 handedOver = 0;
        while (const char* line = IcsLineSource::next(piece, sizeof piece, &source))
            handedOver += qint64(std::strlen(line));
        EXPECT_EQ(handedOver, text.size());
        EXPECT_LE(source.bytesLookedAt(), 3 * text.size());
    }
    writeCalendarFile(m_folder + QStringLiteral("/Long.ics"), unfolded);
    writeCalendarFile(m_folder + QStringLiteral("/Endless.ics"), endless);

    auto service = makeService();
    EXPECT_EQ(titlesOf(allEvents(*service)),
              (QStringList{QStringLiteral("Endless"), QStringLiteral("Good"), QStringLiteral("Long")}));
}

// 200 events repeating every second held 10,000 occurrences each: two million for the week grid to lay out.
// Repeats are capped per calendar, never per read, so a calendar keeps its room whatever the others hold; events
// that happen once are kept whatever the cap.
TEST_F(HostileCalendarFilesTest, RepeatedOccurrencesAreCappedPerCalendarWhateverTheOthersHold)
{
    for (const char* name : {"FloodA", "FloodB", "FloodC"}) {
        QByteArray events;
        for (int index = 0; index < 200; ++index)
            events += eventText(QByteArray(name) + QByteArray::number(index), "20260316T000000Z", "FREQ=SECONDLY");
        events += eventText(QByteArray(name) + "Once", "20260320T100000Z");
        writeCalendarFile(m_folder + QStringLiteral("/%1.ics").arg(QLatin1String(name)), hostileCalendarText(events));
    }

    test::LogCapture log("app.wrenfold.calendar");
    auto service = makeService();
    const QList<ScheduleEvent> events = allEvents(*service);
    QHash<QString, int> perCalendar;
    for (const ScheduleEvent& event : events)
        ++perCalendar[event.calendarID];
    for (const char* name : {"FloodA.ics", "FloodB.ics", "FloodC.ics"})
        EXPECT_EQ(perCalendar.value(QLatin1String(name)), RecurrenceExpander::maxOccurrencesPerCalendar + 1) << name;
    for (const char* once : {"FloodAOnce", "FloodBOnce", "FloodCOnce"})
        EXPECT_EQ(titlesOf(events).count(QLatin1String(once)), 1) << once;
    EXPECT_THAT(log.take().join(u'\n').toStdString(), ::testing::HasSubstr("Stopped repeating"));
}

} // namespace
