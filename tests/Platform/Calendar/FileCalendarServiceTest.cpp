/*
 * Checks the file-backed calendar service from folder access to finished events, against a fixture
 * folder and against folders built in temporary directories. A test stores a folder path in the
 * defaults, builds a service over them, and waits for its futures while the event loop runs.
 * Access tests add a recording prompt that answers at once. Event tests read a fixed range in
 * Berlin time, which makes the expected starts, counts and ids exact. Sorting and id text are
 * checked directly through static functions, without a folder.
 */
#include "support/WrenTest.h"

#include "Platform/AppPaths.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/Calendar/RecurrenceExpander.h"
#include "Platform/Calendar/CalendarTestSupport.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace wren;
using test::at;

namespace {

const QString fixtures = test::fixturesDir() + QStringLiteral("/calendars");

// The broken file is asked for by id on purpose: reads with this set show that it neither fails
// the request nor hides the events of the other calendars.
QSet<QString> allFixtureCalendars()
{
    return {QStringLiteral("Lectures.ics"), QStringLiteral("personal"), QStringLiteral("uni/seminars"),
            QStringLiteral("broken.ics")};
}

// Sorts the matches by start so that tests can index occurrences without relying on the order in
// which the service returns them. Matches with equal starts have no fixed order among themselves.
QList<ScheduleEvent> withTitle(const QList<ScheduleEvent>& events, const QString& title)
{
    QList<ScheduleEvent> result;
    for (const ScheduleEvent& event : events) {
        if (event.title == title)
            result.append(event);
    }
    std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return result;
}

// A failed ASSERT only leaves this helper: the test is marked as failed, but its body goes on
// after the call.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// The members are initialised in the order they are declared, so the calendar must stay above the
// two instants that are computed from it.
class FileCalendarServiceTest : public ::testing::Test
{
protected:
    // Stores the folder before building the service and passes no prompt, so the tests that use it
    // depend on the stored path alone. Each call overwrites the same key in the shared defaults,
    // so finish with one service before making the next.
    std::unique_ptr<FileCalendarService> serviceOver(const QString& folder)
    {
        m_defaults.set(FileCalendarService::folderKey, folder);
        return std::make_unique<FileCalendarService>(m_defaults, m_temp.filePath(QStringLiteral("Calendars")), nullptr,
                                                     m_berlin);
    }

    QTemporaryDir m_temp;
    UserDefaults m_defaults;
    Calendar m_berlin = test::berlin();
    // Monday 16 March to Monday 6 April 2026, across the change to summer time on 29 March.
    Instant m_from = at(QStringLiteral("2026-03-16 00:00"), m_berlin);
    // Midnight at the start of 7 April, so the whole of Monday 6 April is still inside. The range
    // covers 22 local days: 16 in March and 6 in April.
    Instant m_to = at(QStringLiteral("2026-04-07 00:00"), m_berlin);
};

// --- Access and the prompt

enum class Stored { nothing, readableFolder, file, deletedFolder };

// One starting state with the access expected before and after the requests. What the prompt would
// answer is set even where no prompt is expected, so that an unwanted question has an effect.
struct AccessCase
{
    const char* name;
    Stored stored;
    bool promptChooses;
    CalendarAccess before;
    CalendarAccess after;
    int prompts; // over two requests: a cancel leaves notAsked, so the next request asks again
};

class CalendarAccessTest : public ::testing::TestWithParam<AccessCase>
{
};

// Requests access twice on the same service, because the second call shows whether the first
// result lasts: a granted folder is not asked about again, while a cancelled prompt is.
TEST_P(CalendarAccessTest, AsksOnlyWhileNotAskedAndStoresTheChosenFolder)
{
    const AccessCase& c = GetParam();
    QTemporaryDir temp;
    // This folder exists from the start, whereas the default folder and its parent do not, so
    // finding the default folder later proves that the service made it.
    const QString chosen = temp.filePath(QStringLiteral("Chosen"));
    const QString defaultFolder = temp.filePath(QStringLiteral("Data/Calendars"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    UserDefaults defaults;
    switch (c.stored) {
    case Stored::nothing:
        break;
    case Stored::readableFolder:
        defaults.set(FileCalendarService::folderKey, chosen);
        break;
    case Stored::file:
        writeFile(temp.filePath(QStringLiteral("a-file")), "x");
        defaults.set(FileCalendarService::folderKey, temp.filePath(QStringLiteral("a-file")));
        break;
    case Stored::deletedFolder:
        defaults.set(FileCalendarService::folderKey, temp.filePath(QStringLiteral("Gone")));
        break;
    }
    // Taken before the service exists. It is empty when no key was stored, so the comparison at
    // the end also proves that a cancel does not create the key.
    const std::optional<QString> storedBefore = defaults.string(FileCalendarService::folderKey);
    test::RecordingFolderPrompt prompt(c.promptChooses ? std::optional<QString>(chosen) : std::nullopt);
    FileCalendarService service(defaults, defaultFolder, &prompt, test::berlin());

    EXPECT_EQ(service.access(), c.before);
    EXPECT_EQ(test::awaited(service.requestAccess()), c.after);
    EXPECT_EQ(test::awaited(service.requestAccess()), c.after);
    EXPECT_EQ(service.access(), c.after);

    EXPECT_EQ(prompt.asked().size(), c.prompts);
    if (c.prompts > 0) {
        EXPECT_EQ(prompt.asked().first(), defaultFolder);
        EXPECT_TRUE(QFileInfo(defaultFolder).isDir()) << "the default folder is created before asking";
    }
    // Both conditions are needed: with a confirmed folder or a stored file the prompt would choose
    // a folder but is never shown, so the old value must remain.
    if (c.prompts > 0 && c.promptChooses)
        EXPECT_EQ(defaults.string(FileCalendarService::folderKey), chosen);
    else
        EXPECT_EQ(defaults.string(FileCalendarService::folderKey), storedBefore) << "a cancel stores nothing";
}

// A stored path that exists but is a file is denied without a question, while a folder that has
// vanished counts as not asked and may be chosen anew. The names become part of the test names, so
// they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Access, CalendarAccessTest,
    ::testing::Values(
        AccessCase{"NoKeyFolderChosen", Stored::nothing, true, CalendarAccess::notAsked, CalendarAccess::granted, 1},
        AccessCase{"NoKeyCancelled", Stored::nothing, false, CalendarAccess::notAsked, CalendarAccess::notAsked, 2},
        AccessCase{"ConfirmedFolder", Stored::readableFolder, true, CalendarAccess::granted, CalendarAccess::granted,
                   0},
        AccessCase{"StoredPathIsAFile", Stored::file, true, CalendarAccess::denied, CalendarAccess::denied, 0},
        AccessCase{"StoredFolderDeleted", Stored::deletedFolder, true, CalendarAccess::notAsked,
                   CalendarAccess::granted, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike requestAccess, chooseFolder prompts even when access is already denied or granted. The
// two services share one set of defaults, so the second starts from the unreadable path that the
// first one's cancel left in place.
TEST(CalendarFolderChoiceTest, ChoosingAgainAsksInAnyStateAndACancelKeepsTheStoredFolder)
{
    QTemporaryDir temp;
    const QString defaultFolder = temp.filePath(QStringLiteral("Data/Calendars"));
    const QString chosen = temp.filePath(QStringLiteral("Chosen"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    writeFile(temp.filePath(QStringLiteral("a-file")), "x");
    UserDefaults defaults;
    defaults.set(FileCalendarService::folderKey, temp.filePath(QStringLiteral("a-file")));

    test::RecordingFolderPrompt cancelling;
    FileCalendarService refused(defaults, defaultFolder, &cancelling, test::berlin());
    EXPECT_EQ(test::awaited(refused.chooseFolder()), CalendarAccess::denied);
    EXPECT_EQ(cancelling.asked(), QStringList{defaultFolder}) << "an unreadable folder is not offered";
    EXPECT_EQ(defaults.string(FileCalendarService::folderKey), temp.filePath(QStringLiteral("a-file")));

    // The answer ends in a slash but the stored path must not. The second prompt then offers the
    // stored form, which is why the same folder without the slash is expected there.
    test::RecordingFolderPrompt choosing(chosen + QStringLiteral("/"));
    FileCalendarService service(defaults, defaultFolder, &choosing, test::berlin());
    EXPECT_EQ(test::awaited(service.chooseFolder()), CalendarAccess::granted);
    EXPECT_EQ(defaults.string(FileCalendarService::folderKey), chosen);
    EXPECT_EQ(test::awaited(service.chooseFolder()), CalendarAccess::granted);
    EXPECT_EQ(choosing.asked(), (QStringList{defaultFolder, chosen})) << "a granted folder is offered again";
}

TEST(CalendarPathsTest, DefaultFolderIsCalendarsInTheDataFolder)
{
    EXPECT_EQ(AppPaths(QStringLiteral("/data/Wrenfold")).calendars(), QStringLiteral("/data/Wrenfold/Calendars"));
}

TEST_F(FileCalendarServiceTest, WithoutAccessOrCalendarsBothListsAreEmpty)
{
    auto notAsked = serviceOver(QString());
    EXPECT_TRUE(test::awaited(notAsked->calendars()).isEmpty());
    EXPECT_TRUE(test::awaited(notAsked->events(m_from, m_to, allFixtureCalendars())).isEmpty());

    // With access granted, an empty set of ids selects no calendars rather than all of them, and
    // an id that matches no calendar gives an empty list, not an error.
    auto granted = serviceOver(fixtures);
    EXPECT_TRUE(test::awaited(granted->events(m_from, m_to, {})).isEmpty());
    EXPECT_TRUE(test::awaited(granted->events(m_from, m_to, {QStringLiteral("deleted")})).isEmpty());
}

// --- Calendars

TEST_F(FileCalendarServiceTest, ListsFilesVdirsAndAccountsSortedAndSkipsBrokenFiles)
{
    auto service = serviceOver(fixtures);
    const QList<CalendarInfo> calendars = test::awaited(service->calendars());

    // Calendars directly in the chosen folder take that folder's name as their source, and nested
    // ones take the name of the folder between. "calendars" sorts before "uni", and "Personal"
    // before "Summer Lectures". The seminars calendar shows the fallbacks: its folder name as
    // title and gray as color.
    const QList<CalendarInfo> expected{
        {QStringLiteral("personal"), QStringLiteral("Personal"), QStringLiteral("calendars"),
         {0x3A / 255.0, 0x87 / 255.0, 0xAD / 255.0}},
        {QStringLiteral("Lectures.ics"), QStringLiteral("Summer Lectures"), QStringLiteral("calendars"),
         {1.0, 0x29 / 255.0, 0x68 / 255.0}},
        {QStringLiteral("uni/seminars"), QStringLiteral("seminars"), QStringLiteral("uni"), EventColor::gray},
    };
    EXPECT_EQ(calendars, expected);
}

// Only three entries may remain: the hidden account and the hidden copy are skipped, and the
// third-level folder does not become a calendar of its own. The folder work/team is listed
// although it holds no event files.
TEST_F(FileCalendarServiceTest, FollowsLinksIgnoresHiddenEntriesAndLooksTwoLevelsDeep)
{
    const QString folder = m_temp.filePath(QStringLiteral("My Calendars"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/.hidden-account/cal")));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/work/team/deeper")));
    // A link is listed under its own name, so the id is "linked" and not "personal". The title
    // still comes from the target, which is why "linked" sorts before "Term.ics".
    ASSERT_TRUE(QFile::link(fixtures + QStringLiteral("/personal"), folder + QStringLiteral("/linked")));
    ASSERT_TRUE(QFile::link(fixtures + QStringLiteral("/Lectures.ics"), folder + QStringLiteral("/Term.ics")));
    ASSERT_TRUE(QFile::copy(fixtures + QStringLiteral("/Lectures.ics"), folder + QStringLiteral("/.Old.ics")));
    auto service = serviceOver(folder);

    QStringList ids;
    for (const CalendarInfo& calendar : test::awaited(service->calendars()))
        ids.append(calendar.sourceTitle + QStringLiteral(" | ") + calendar.id);

    EXPECT_EQ(ids, (QStringList{QStringLiteral("My Calendars | linked"), QStringLiteral("My Calendars | Term.ics"),
                                QStringLiteral("work | work/team")}));
}

struct SortCase
{
    const char* name;
    QList<CalendarInfo> input;
    QStringList expectedIds;
};

class CalendarSortTest : public ::testing::TestWithParam<SortCase>
{
};

// Takes the source before the title, so that the cases read in sorting order; CalendarInfo itself
// has the title first.
CalendarInfo entry(const char* id, const char* source, const char* title)
{
    return {QString::fromUtf8(id), QString::fromUtf8(title), QString::fromUtf8(source), EventColor::gray};
}

TEST_P(CalendarSortTest, SortsBySourceThenTitleInCodePointOrder)
{
    QList<CalendarInfo> calendars = GetParam().input;
    FileCalendarService::sortCalendars(calendars);
    QStringList ids;
    for (const CalendarInfo& calendar : calendars)
        ids.append(calendar.id);
    EXPECT_EQ(ids, GetParam().expectedIds);
}

// In TitleWithinSource, "Home" comes before "Uni", which puts entry 3 first; within "Uni", "B" is
// code point 66 and "b" is 98, so 2 comes before 1. EqualEntriesKeepTheirOrder needs a stable
// sort.
INSTANTIATE_TEST_SUITE_P(
    Sorting, CalendarSortTest,
    ::testing::Values(
        SortCase{"EmptySourceFirst", {entry("1", "Uni", "A"), entry("2", "", "Z")}, {"2", "1"}},
        SortCase{"UpperCaseBeforeLowerCase", {entry("1", "apple", "A"), entry("2", "Beta", "A")}, {"2", "1"}},
        SortCase{"TitleWithinSource", {entry("1", "Uni", "b"), entry("2", "Uni", "B"), entry("3", "Home", "z")},
                 {"3", "2", "1"}},
        SortCase{"EqualEntriesKeepTheirOrder", {entry("1", "Uni", "Same"), entry("2", "Uni", "Same"),
                                                entry("3", "Uni", "Same")}, {"1", "2", "3"}},
        // "é" composed and decomposed are the same text after NFC.
        SortCase{"ComparedAfterNfc", {entry("1", "Caf\xc3\xa9", "b"), entry("2", "Cafe\xcc\x81", "a")},
                 {"2", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Events

TEST_F(FileCalendarServiceTest, ExpandsTheWeeklyLectureInLocalTimeAcrossTheChangeToSummerTime)
{
    // The rule repeats at a wall clock time, not at a fixed distance in seconds. Berlin is one
    // hour ahead of UTC until 29 March and two hours after it, so 10:00 is 09:00 UTC on 16 March
    // but 08:00 UTC on 30 March.
    auto service = serviceOver(fixtures);
    const QList<ScheduleEvent> events = test::awaited(service->events(m_from, m_to, allFixtureCalendars()));

    const QList<ScheduleEvent> lectures = withTitle(events, QStringLiteral("Linear Algebra"));
    ASSERT_EQ(lectures.size(), 3) << "6 April is excluded";
    EXPECT_EQ(lectures[0].start, test::utc(QStringLiteral("2026-03-16 09:00"))); // 10:00 in winter time
    EXPECT_EQ(lectures[0].end, test::utc(QStringLiteral("2026-03-16 10:30")));
    EXPECT_EQ(lectures[0].location, QStringLiteral("Hall A"));
    // The override takes the place of the 10:00 occurrence on 23 March instead of adding to it, so
    // the count stays at three.
    EXPECT_EQ(lectures[1].start, test::utc(QStringLiteral("2026-03-23 11:00"))); // the override, 12:00
    EXPECT_EQ(lectures[1].location, QStringLiteral("Room B 2.14"));
    EXPECT_EQ(lectures[2].start, test::utc(QStringLiteral("2026-03-30 08:00"))); // 10:00 in summer time
    EXPECT_EQ(lectures[2].end, test::utc(QStringLiteral("2026-03-30 09:30")));

    // The number is the start in Unix seconds: 16 March 2026 at 09:00 UTC is 1773651600.
    // Occurrences of one rule share the UID, so only this part tells them apart.
    EXPECT_EQ(lectures[0].id, QStringLiteral("lecture-42@1773651600.0"));
    for (const ScheduleEvent& lecture : lectures) {
        EXPECT_TRUE(lecture.id.startsWith(QStringLiteral("lecture-42@"))) << lecture.id.toStdString();
        EXPECT_EQ(lecture.calendarID, QStringLiteral("Lectures.ics"));
        EXPECT_EQ(lecture.color, (EventColor{1.0, 0x29 / 255.0, 0x68 / 255.0}));
        EXPECT_FALSE(lecture.isAllDay);
    }
    EXPECT_NE(lectures[0].id, lectures[2].id);
}

TEST_F(FileCalendarServiceTest, ReadsTitlesLocationsAllDayEventsAndZones)
{
    auto service = serviceOver(fixtures);
    const QList<ScheduleEvent> events = test::awaited(service->events(m_from, m_to, {QStringLiteral("Lectures.ics")}));

    const QList<ScheduleEvent> untitled = withTitle(events, QStringLiteral("Untitled"));
    ASSERT_EQ(untitled.size(), 2) << "missing and empty SUMMARY alike";
    for (const ScheduleEvent& event : untitled)
        EXPECT_EQ(event.location, std::nullopt) << "missing and empty LOCATION alike";

    const QList<ScheduleEvent> holiday = withTitle(events, QStringLiteral("Good Friday"));
    ASSERT_EQ(holiday.size(), 1);
    EXPECT_TRUE(holiday[0].isAllDay);
    // An all-day event runs from local midnight to local midnight, so both ends are built in the
    // Berlin calendar and not in UTC.
    EXPECT_EQ(holiday[0].start, at(QStringLiteral("2026-04-03 00:00"), m_berlin));
    EXPECT_EQ(holiday[0].end, at(QStringLiteral("2026-04-04 00:00"), m_berlin)) << "no DTEND means one day";

    const QList<ScheduleEvent> windowsZone = withTitle(events, QStringLiteral("Office hour"));
    ASSERT_EQ(windowsZone.size(), 1);
    EXPECT_EQ(windowsZone[0].start, test::utc(QStringLiteral("2026-04-01 14:00")));

    const QList<ScheduleEvent> ownZone = withTitle(events, QStringLiteral("Campus tour"));
    ASSERT_EQ(ownZone.size(), 1);
    EXPECT_EQ(ownZone[0].start, test::utc(QStringLiteral("2026-04-02 06:00"))) << "the file's VTIMEZONE, +03:00";
    EXPECT_EQ(ownZone[0].end - ownZone[0].start, 45 * 60.0);

    EXPECT_TRUE(withTitle(events, QStringLiteral("Cancelled tutorial")).isEmpty());
    EXPECT_TRUE(withTitle(events, QStringLiteral("Event without start")).isEmpty());
    // Three lectures, two untitled events, the holiday, the office hour, the campus tour and the
    // study group make nine. The cancelled event and the one without a start add nothing.
    EXPECT_EQ(events.size(), 9);
}

// The fixture does not change between the two reads, so a differing id can only come from the
// reading itself. Ids of such events therefore cannot be used to find an event again after another
// read.
TEST_F(FileCalendarServiceTest, EventWithoutUidGetsAFreshIdAtEachRead)
{
    auto service = serviceOver(fixtures);
    const QSet<QString> ids{QStringLiteral("Lectures.ics")};
    const QList<ScheduleEvent> first = withTitle(test::awaited(service->events(m_from, m_to, ids)),
                                                 QStringLiteral("Study group"));
    const QList<ScheduleEvent> second = withTitle(test::awaited(service->events(m_from, m_to, ids)),
                                                  QStringLiteral("Study group"));
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(first[0].id, second[0].id);
    const QString suffix = QStringLiteral("@") + QString::number(qint64(first[0].start.unixSeconds())) +
                           QStringLiteral(".0");
    EXPECT_TRUE(first[0].id.endsWith(suffix)) << first[0].id.toStdString();
    // A UUID in text form has 36 characters, counting its four hyphens. Comparing the part with
    // its own upper-case form shows that it holds no lower-case hex digits.
    EXPECT_EQ(first[0].id.size(), 36 + suffix.size());
    EXPECT_EQ(first[0].id.left(36), first[0].id.left(36).toUpper());
}

// The moved occurrence is stored in a separate file of the same folder calendar, so the files of
// one folder must be combined before the rule is expanded; otherwise 24 March would still appear
// beside the 26th.
TEST_F(FileCalendarServiceTest, VdirOverrideInAnotherFileReplacesItsOccurrenceAndBrokenFilesHideNothing)
{
    auto service = serviceOver(fixtures);
    const QList<ScheduleEvent> events = test::awaited(service->events(m_from, m_to, allFixtureCalendars()));

    QList<Instant> gym;
    for (const ScheduleEvent& event : events) {
        if (event.calendarID == QStringLiteral("personal"))
            gym.append(event.start);
    }
    std::sort(gym.begin(), gym.end());
    EXPECT_EQ(gym, (QList<Instant>{at(QStringLiteral("2026-03-17 18:00"), m_berlin),
                                   at(QStringLiteral("2026-03-26 18:00"), m_berlin),
                                   at(QStringLiteral("2026-03-31 18:00"), m_berlin)}))
        << "the hidden file is ignored, 24 March moved to the 26th";

    const QList<ScheduleEvent> seminar = withTitle(events, QStringLiteral("Reading seminar"));
    ASSERT_EQ(seminar.size(), 1);
    EXPECT_EQ(seminar[0].calendarID, QStringLiteral("uni/seminars"));
    EXPECT_EQ(seminar[0].color, EventColor::gray);
    // Nine events from the lectures, three from the personal calendar and one seminar; the broken
    // file adds none.
    EXPECT_EQ(events.size(), 9 + 3 + 1);
}

TEST_F(FileCalendarServiceTest, EndlessRulesStopAtTheRangeAndRunawayRulesAtTheLimit)
{
    const QString folder = m_temp.filePath(QStringLiteral("Rules"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The runaway rule stands between the other two events, so finding the last one shows that
    // reading goes on after the limit is hit. Both rules start years before the range, so their
    // earlier occurrences have to be passed over without being returned.
    writeFile(folder + QStringLiteral("/Rules.ics"), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
                                                     "BEGIN:VEVENT\r\nUID:daily\r\nSUMMARY:Daily\r\n"
                                                     "DTSTART;TZID=Europe/Berlin:20200101T100000\r\n"
                                                     "RRULE:FREQ=DAILY\r\nEND:VEVENT\r\n"
                                                     "BEGIN:VEVENT\r\nUID:runaway\r\nSUMMARY:Runaway\r\n"
                                                     "DTSTART:19700101T000000Z\r\nRRULE:FREQ=SECONDLY\r\nEND:VEVENT\r\n"
                                                     "BEGIN:VEVENT\r\nUID:once\r\nSUMMARY:Once\r\n"
                                                     "DTSTART;TZID=Europe/Berlin:20260320T100000\r\nEND:VEVENT\r\n"
                                                     "END:VCALENDAR\r\n");
    auto service = serviceOver(folder);
    const QList<ScheduleEvent> events = test::awaited(service->events(m_from, m_to, {QStringLiteral("Rules.ics")}));

    const QList<ScheduleEvent> daily = withTitle(events, QStringLiteral("Daily"));
    ASSERT_EQ(daily.size(), 22);
    EXPECT_EQ(daily.first().start, at(QStringLiteral("2026-03-16 10:00"), m_berlin));
    EXPECT_EQ(daily.last().start, at(QStringLiteral("2026-04-06 10:00"), m_berlin));

    // The runaway rule stops at its own limit, whatever the calendar's other events take.
    const QList<ScheduleEvent> runaway = withTitle(events, QStringLiteral("Runaway"));
    const int room = RecurrenceExpander::maxOccurrences;
    ASSERT_EQ(runaway.size(), room);
    EXPECT_EQ(runaway.first().start, m_from);
    // With one occurrence each second and the first exactly at the start of the range, the last of
    // the allowed number begins that number minus one seconds later. Occurrences before the range
    // thus do not use up the limit.
    EXPECT_EQ(runaway.last().start, m_from + (room - 1));

    EXPECT_EQ(withTitle(events, QStringLiteral("Once")).size(), 1);
}

TEST_F(FileCalendarServiceTest, OccurrenceIsInTheRangeWhenItOverlapsIt)
{
    auto service = serviceOver(fixtures);
    const QSet<QString> ids{QStringLiteral("Lectures.ics")};
    const Instant lecture = test::utc(QStringLiteral("2026-03-16 09:00"));
    struct RangeCase
    {
        const char* name;
        Instant from;
        Instant to;
        bool included;
    };
    // The lecture lasts 90 minutes, or 5400 seconds. It counts when it starts before the end of
    // the range and ends after its beginning, so merely touching either edge is not enough, while
    // one shared second, as with 5399, is.
    const RangeCase cases[] = {
        {"EndsAtFrom", lecture + 5400.0, lecture + 9000.0, false},
        {"StartsAtTo", lecture - 3600.0, lecture, false},
        {"OverlapsFrom", lecture + 5399.0, lecture + 9000.0, true},
        {"StartsAtFrom", lecture, lecture + 1.0, true},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ScheduleEvent> events = test::awaited(service->events(c.from, c.to, ids));
        EXPECT_EQ(withTitle(events, QStringLiteral("Linear Algebra")).size(), c.included ? 1 : 0);
    }
}

// A whole number of seconds keeps its ".0", a fraction is written with no padding, and a start
// before 1970 gets a minus sign. Changing this format would change the id of every event.
TEST(CalendarEventIdTest, WritesTheStartAsTheShortestRoundTripText)
{
    EXPECT_EQ(FileCalendarService::eventId(QStringLiteral("lecture-42"), Instant(1772528400.0)),
              QStringLiteral("lecture-42@1772528400.0"));
    EXPECT_EQ(FileCalendarService::eventId(QStringLiteral("x"), Instant(1772528400.25)),
              QStringLiteral("x@1772528400.25"));
    EXPECT_EQ(FileCalendarService::eventId(QStringLiteral("x"), Instant(-1.5)), QStringLiteral("x@-1.5"));
}

} // namespace
