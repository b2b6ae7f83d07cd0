/*
 * Drives CalendarModel through its rules for the window, access, suggestions, choices and courses,
 * with a database, a library and a calendar service under the tests' control. Results arrive
 * asynchronously, so a test changes something, settles or waits until the model shows it, and then
 * checks. Where the order of reads does not matter, the fixture's makeCalendar and settleFirstLoad
 * set the scene. Where it does, a test builds its own model around GatedCalendarService, which
 * keeps a read open until the test completes it. Dates are Berlin wall time, chiefly around 12
 * March 2025.
 */
#include "support/WrenTest.h"

#include "Models/CalendarModel.h"
#include "Models/FeatureModelFixture.h"
#include "WrenCore/ScheduleWeek.h"
#include "WrenStore/Queries.h"

#include <QPromise>

#include <memory>
#include <thread>

using namespace wren;
using test::waitUntil;

namespace {

// Reads the text as Berlin wall time whatever zone the machine is in, so the midnights and Mondays
// the tests expect do not shift with the computer.
Instant berlinAt(const char* text)
{
    return test::at(QString::fromLatin1(text), test::berlin());
}

// One id fills the first two fields and the rest stay at their defaults, so a test can name a
// calendar by its id alone.
CalendarInfo calendarInfo(const QString& id)
{
    return CalendarInfo{id, id, QString(), EventColor()};
}

// The end is derived from the start by a fixed offset, so equal arguments give equal events and
// the tests can compare whole lists with ==.
ScheduleEvent event(const QString& id, const QString& title, const char* start, const QString& calendarID)
{
    ScheduleEvent result;
    result.id = id;
    result.title = title;
    result.start = berlinAt(start);
    result.end = result.start + 5400.0;
    result.calendarID = calendarID;
    return result;
}

class CalendarModelTest : public test::FeatureModelFixture
{
protected:
    // Writes to the database and then waits until the library shows the group, since the library
    // hears of it later. The check is an EXPECT because ASSERT returns without a value and so does
    // not compile in a method that returns one; after a timeout the test carries on with the
    // failure recorded.
    ItemGroup addGroup(const QString& name, const QString& code)
    {
        const ItemGroup group = m_database.addGroup(GroupDraft(name, code, std::nullopt), m_clock.now());
        EXPECT_TRUE(waitUntil([&] { return m_library->group(group.id).has_value(); }));
        return group;
    }

    /// Three timed events naming `code` in `calendarID`: enough to look like a lecture calendar.
    static QList<ScheduleEvent> lectures(const QString& calendarID, const QString& code)
    {
        // The ids are the calendar's id plus a digit, as in "uni1", so lists for two calendars do
        // not collide. The dates, 10, 12 and 13 March, fall inside the default window of 10 to 31
        // March.
        return {event(calendarID + "1", code + " Lecture", "2025-03-10 10:00", calendarID),
                event(calendarID + "2", code + " Lecture", "2025-03-12 10:00", calendarID),
                event(calendarID + "3", code + " Tutorial", "2025-03-13 14:00", calendarID)};
    }

    // Stores the choice directly in the database, past the model's own setters, and waits until
    // the model has picked it up. The settle afterwards lets the work this sets off finish, so the
    // next check sees its outcome. A failing ASSERT here leaves this helper but not the test that
    // called it.
    void storeChoice(const CalendarChoice& choice)
    {
        m_database.setCalendarChoice(choice);
        ASSERT_TRUE(waitUntil([&] { return m_calendar->choices().value(choice.calendarID) == choice; }));
        settle();
    }
};

// Three weeks are counted in calendar days, not in hours. From Monday 10 March 00:00 to Monday 31
// March 00:00 only 503 hours pass, because 30 March has 23; adding 21 times 24 hours would end at
// 01:00 on 31 March.
TEST_F(CalendarModelTest, defaultWindowRunsThreeWeeksFromMondayAcrossDaylightSaving)
{
    // Wednesday 12 March 2025; clocks go forward on 30 March.
    const DateInterval window = CalendarModel::defaultWindow(berlinAt("2025-03-12 11:00"), test::berlin());
    EXPECT_EQ(window.start, berlinAt("2025-03-10 00:00"));
    EXPECT_EQ(window.end, berlinAt("2025-03-31 00:00"));
}

TEST_F(CalendarModelTest, showMovesTheWindowOnlyWhenTheDaysAreOutsideIt)
{
    makeCalendar();
    settleFirstLoad();
    // Taken as a baseline after the first load, so the checks below count just the loads that show
    // causes.
    const int loads = callCount("calendars");

    // An empty list of days asks for nothing, so no call may be left pending.
    m_calendar->show({}, test::berlin());
    EXPECT_EQ(m_service->pendingCount(), 0);

    const QList<Instant> may = ScheduleWeek::days(berlinAt("2025-05-07 12:00"), test::berlin());
    ASSERT_EQ(may.first(), berlinAt("2025-05-05 00:00"));
    m_calendar->show(may, test::berlin());
    settle();
    // The window grows to cover both: the default one starts on 10 March, the week of 7 May ends
    // on 12 May, and the weeks between are included. One further load fetches the whole of it.
    EXPECT_EQ(m_calendar->window(), (DateInterval{berlinAt("2025-03-10 00:00"), berlinAt("2025-05-12 00:00")}));
    EXPECT_EQ(callCount("calendars"), loads + 1);

    // The current week already lies inside the widened window, so going back to it neither loads
    // again nor shrinks the window.
    m_calendar->show(ScheduleWeek::days(m_clock.now(), test::berlin()), test::berlin());
    EXPECT_EQ(m_service->pendingCount(), 0);
    EXPECT_EQ(callCount("calendars"), loads + 1);
}

// The new window is built from the default window of now, not from the one last shown. After the
// visit to May it ended on 12 May; the week of 26 February starts on 24 February, and joined with
// 10 to 31 March it gives 24 February to 31 March, with May dropped.
TEST_F(CalendarModelTest, showOfAnEarlierWeekJoinsItWithTheDefaultWindowOfNow)
{
    makeCalendar();
    settleFirstLoad();
    m_calendar->show(ScheduleWeek::days(berlinAt("2025-05-07 12:00"), test::berlin()), test::berlin());
    settle();
    m_calendar->show(ScheduleWeek::days(berlinAt("2025-02-26 12:00"), test::berlin()), test::berlin());
    settle();
    EXPECT_EQ(m_calendar->window(), (DateInterval{berlinAt("2025-02-24 00:00"), berlinAt("2025-03-31 00:00")}));
}

TEST_F(CalendarModelTest, withoutAccessTheListsEmptyButSuggestionsStay)
{
    addGroup(QStringLiteral("Analysis"), QStringLiteral("MATH101"));
    m_defaults.set(CalendarModel::suggestionsAppliedKey, true); // keep the choices as they are
    makeCalendar();
    // The service gets its calendars and events before settleFirstLoad, so the first load already
    // finds them.
    m_service->setCalendars({calendarInfo("uni")});
    m_service->setEvents(lectures("uni", "MATH101"));
    settleFirstLoad();
    ASSERT_EQ(m_calendar->events().size(), 3);
    ASSERT_EQ(m_calendar->suggestedLectureIDs(), QSet<QString>{"uni"});

    // The model learns of the lost access through the reload. Calendars and events are emptied
    // then, while the suggestions worked out from the earlier read are kept.
    m_service->setAccess(CalendarAccess::denied);
    m_calendar->reload();
    settle();
    EXPECT_EQ(m_calendar->access(), CalendarAccess::denied);
    EXPECT_TRUE(m_calendar->calendars().isEmpty());
    EXPECT_TRUE(m_calendar->events().isEmpty());
    EXPECT_EQ(m_calendar->suggestedLectureIDs(), QSet<QString>{"uni"});
}

TEST_F(CalendarModelTest, suggestionsAreAppliedOnceAndNeverAgain)
{
    // The group has to be in the library before the first load, since the suggestion comes from
    // its code, MATH101, turning up in the event titles.
    addGroup(QStringLiteral("Analysis"), QStringLiteral("MATH101"));
    makeCalendar();
    m_service->setCalendars({calendarInfo("uni"), calendarInfo("home")});
    m_service->setEvents(lectures("uni", "MATH101"));
    settleFirstLoad();
    EXPECT_TRUE(m_defaults.boolValue(CalendarModel::suggestionsAppliedKey));
    ASSERT_TRUE(waitUntil([&] { return m_calendar->lectureIDs() == QSet<QString>{"uni"}; }));
    // Applying a suggestion stores a full choice: included, marked as lectures and with no linked
    // course. "home" has no matching events and gets no mark.
    EXPECT_EQ(m_calendar->choices().value("uni"), (CalendarChoice{"uni", true, true, std::nullopt}));

    // Turning lectures off everywhere does not bring the suggestion back.
    m_calendar->setLectures(calendarInfo("uni"), false);
    ASSERT_TRUE(waitUntil([&] { return !m_calendar->choices().value("uni").isLectures; }));
    // Gives a wrongly repeated suggestion time to arrive; without it the check for an empty set
    // could pass too early.
    settle();
    EXPECT_TRUE(m_calendar->lectureIDs().isEmpty());
}

TEST_F(CalendarModelTest, existingLectureCalendarKeepsTheFlagUnsetUntilItIsTurnedOff)
{
    addGroup(QStringLiteral("Analysis"), QStringLiteral("MATH101"));
    makeCalendar();
    m_service->setCalendars({calendarInfo("uni"), calendarInfo("mine")});
    m_service->setEvents(lectures("uni", "MATH101"));
    settleFirstLoad();
    // The first load already applied; start over with a lecture calendar of the student's own.
    m_defaults.remove(CalendarModel::suggestionsAppliedKey);
    // "mine" is stored before "uni" is turned off, so there is a lecture calendar at every moment.
    // The other way round there would briefly be none while the flag is unset, and the suggestion
    // for "uni" would be applied again.
    storeChoice(CalendarChoice{"mine", true, true, std::nullopt});
    storeChoice(CalendarChoice{"uni", true, false, std::nullopt});
    EXPECT_FALSE(m_defaults.boolValue(CalendarModel::suggestionsAppliedKey));
    EXPECT_EQ(m_calendar->lectureIDs(), QSet<QString>{"mine"});

    m_calendar->setLectures(calendarInfo("mine"), false);
    // Settles anew at each poll because the result comes in steps: "mine" is stored as off, then
    // the suggestion finds no lecture calendar left and stores "uni".
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return m_calendar->lectureIDs() == QSet<QString>{"uni"};
    }));
    EXPECT_TRUE(m_defaults.boolValue(CalendarModel::suggestionsAppliedKey));
}

TEST_F(CalendarModelTest, togglesStartFromTheDefaultChoiceWithoutACourse)
{
    // With the flag set in advance the first load stores no choices, so a choice that appears
    // below comes from a toggle.
    m_defaults.set(CalendarModel::suggestionsAppliedKey, true);
    makeCalendar();
    m_service->setCalendars({calendarInfo("a"), calendarInfo("b")});
    settleFirstLoad();

    m_calendar->setIncluded(calendarInfo("a"), false);
    ASSERT_TRUE(waitUntil([&] { return m_calendar->choices().contains("a"); }));
    EXPECT_EQ(m_calendar->choices().value("a"), (CalendarChoice{"a", false, false, std::nullopt}));
    // "b" has no stored choice yet counts as included, which is the default for a calendar nobody
    // has touched.
    EXPECT_EQ(m_calendar->includedIDs(), QSet<QString>{"b"});

    // A lecture calendar that is excluded does not count; making it lectures shows it again.
    storeChoice(CalendarChoice{"a", false, true, std::nullopt});
    EXPECT_TRUE(m_calendar->lectureIDs().isEmpty());
    m_calendar->setLectures(calendarInfo("a"), true);
    ASSERT_TRUE(waitUntil([&] { return m_calendar->choices().value("a").isIncluded; }));
    EXPECT_EQ(m_calendar->lectureIDs(), QSet<QString>{"a"});

    // Setting a value that equals the default still stores a choice, so "b" now has an entry of
    // its own.
    m_calendar->setLectures(calendarInfo("b"), false);
    ASSERT_TRUE(waitUntil([&] { return m_calendar->choices().contains("b"); }));
    EXPECT_EQ(m_calendar->choices().value("b"), (CalendarChoice{"b", true, false, std::nullopt}));
}

TEST_F(CalendarModelTest, linkedCourseBeatsTheTitle)
{
    m_defaults.set(CalendarModel::suggestionsAppliedKey, true);
    const ItemGroup analysis = addGroup(QStringLiteral("Analysis"), QStringLiteral("MATH101"));
    const ItemGroup physics = addGroup(QStringLiteral("Physics"), QStringLiteral("PHYS200"));
    // Physics is archived to show that a link still finds its course then; the wait below makes
    // sure the library knows before the link is tested.
    m_library->setArchived(physics, true);
    ASSERT_TRUE(waitUntil([&] { return !m_library->archivedGroups().isEmpty(); }));
    makeCalendar();
    settleFirstLoad();
    // The title names MATH101 while the calendar is first linked to Physics, so the two rules give
    // different answers and the check can tell which one won.
    const ScheduleEvent lecture = event("e", "MATH101 Lecture", "2025-03-12 10:00", "uni");

    storeChoice(CalendarChoice{"uni", true, true, physics.id});
    EXPECT_EQ(m_calendar->course(lecture), m_library->group(physics.id));

    // No linked course: the title decides.
    storeChoice(CalendarChoice{"uni", true, true, std::nullopt});
    ASSERT_TRUE(m_calendar->course(lecture).has_value());
    EXPECT_EQ(m_calendar->course(lecture)->id, analysis.id);
    EXPECT_EQ(m_calendar->course(event("f", "Lunch", "2025-03-12 12:00", "home")), std::nullopt);
}

/// Reads that tell each calendar's events, and complete, whenever and in whatever order the test says; the
/// calendars "home" and "uni" come at once.
class GatedCalendarService final : public CalendarService
{
public:
    // One call to readEvents, kept so that the test can answer it later.
    struct Read
    {
        DateInterval window;
        CalendarEventsRead told;
        // QPromise can be moved but not copied; behind a shared pointer Read stays copyable for
        // the list that holds it.
        std::shared_ptr<QPromise<QList<ScheduleEvent>>> promise;
    };

    CalendarAccess access() const override { return CalendarAccess::granted; }
    QFuture<CalendarAccess> requestAccess() override { return QtFuture::makeReadyFuture(CalendarAccess::granted); }
    QFuture<QList<CalendarInfo>> calendars() override
    {
        return QtFuture::makeReadyFuture(QList<CalendarInfo>{calendarInfo("home"), calendarInfo("uni")});
    }
    // Goes through readEvents so that it is recorded and gated as well, but with an empty
    // callback: such a read can be completed, not told.
    QFuture<QList<ScheduleEvent>> events(Instant from, Instant to, const QSet<QString>& ids) override
    {
        return readEvents(from, to, ids, nullptr, {});
    }
    QFuture<QList<ScheduleEvent>> readEvents(Instant from, Instant to, const QSet<QString>&, QObject*,
                                             CalendarEventsRead told) override
    {
        auto promise = std::make_shared<QPromise<QList<ScheduleEvent>>>();
        // Once started, the future counts as running until complete() finishes it. If the service
        // is destroyed first, the promise goes with it, and QPromise then cancels and finishes the
        // future.
        promise->start();
        reads.append(Read{DateInterval{from, to}, std::move(told), promise});
        return promise->future();
    }
    QFuture<void> refresh() override { return QtFuture::makeReadyFuture(); }

    // Calls the model's callback directly, on the calling thread, so its effect can be checked on
    // the next line without waiting.
    void tell(qsizetype read, const QString& calendarID, const QList<ScheduleEvent>& events)
    {
        reads[read].told(CalendarEvents{calendarID, events});
    }
    // Ends the read with its full list and may be called once per read. It does not call the told
    // callback.
    void complete(qsizetype read, const QList<ScheduleEvent>& events)
    {
        reads[read].promise->addResult(events);
        reads[read].promise->finish();
    }

    // In order of arrival, so an index names a read. Wait for the size to reach it before using
    // the index.
    QList<Read> reads;
};

TEST_F(CalendarModelTest, olderReloadFinishingLastLeavesTheNewerEvents)
{
    m_defaults.set(CalendarModel::suggestionsAppliedKey, true);
    auto owned = std::make_unique<GatedCalendarService>();
    // Taken before the service moves into the model, which then owns it; the reference is valid as
    // long as the model lives.
    GatedCalendarService& service = *owned;
    CalendarModel model(m_database, *m_library, std::move(owned), m_environment);
    ASSERT_TRUE(waitUntil([&] { return service.reads.size() == 1; }));
    service.complete(0, {});

    QFuture<void> older = model.reload();
    ASSERT_TRUE(waitUntil([&] { return service.reads.size() == 2; }));
    QFuture<void> newer = model.show(ScheduleWeek::days(berlinAt("2025-05-07 12:00"), test::berlin()),
                                     test::berlin());
    ASSERT_TRUE(waitUntil([&] { return service.reads.size() == 3; }));
    // Different windows show that the third read belongs to show() and is no repeat of the reload.
    EXPECT_NE(service.reads[1].window, service.reads[2].window);

    const QList<ScheduleEvent> mayEvents{event("may", "May event", "2025-05-07 10:00", "uni")};
    service.complete(2, mayEvents);
    ASSERT_TRUE(waitUntil([&] { return newer.isFinished(); }));
    // The outdated read ends last and brings other events. Its future must still finish, but its
    // list may not replace the newer one.
    service.complete(1, {event("march", "March event", "2025-03-12 10:00", "uni")});
    ASSERT_TRUE(waitUntil([&] { return older.isFinished(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(model.events(), mayEvents);
}

// A calendar shows as soon as it is read, whatever the other calendars still take; and a new window keeps each
// calendar's events on screen until its own arrive (Today and the week grid stayed empty for the slowest file), and
// the first load is over once every calendar is told.
TEST_F(CalendarModelTest, eachCalendarShowsAsItIsReadAndANewWindowKeepsTheOldEventsMeanwhile)
{
    m_defaults.set(CalendarModel::suggestionsAppliedKey, true);
    auto owned = std::make_unique<GatedCalendarService>();
    GatedCalendarService& service = *owned;
    CalendarModel model(m_database, *m_library, std::move(owned), m_environment);
    ASSERT_TRUE(waitUntil([&] { return service.reads.size() == 1; }));

    const QList<ScheduleEvent> uni{event("u1", "Lecture", "2025-03-10 10:00", "uni")};
    const QList<ScheduleEvent> home{event("h1", "Dentist", "2025-03-11 09:00", "home")};
    service.tell(0, "uni", uni);
    // "uni" is on show already, while isLoaded stays false because "home" has not been told.
    EXPECT_EQ(model.events(), uni);
    EXPECT_FALSE(model.isLoaded());
    service.tell(0, "home", home);
    EXPECT_EQ(model.events(), uni + home);
    // Today and Next up wait for the first load: it is over once every calendar is told, not when the read's
    // slow events are worked out.
    EXPECT_TRUE(model.isLoaded());
    int changes = 0;
    QObject::connect(&model, &CalendarModel::eventsChanged, [&changes] { ++changes; });
    service.complete(0, uni + home);
    ASSERT_TRUE(waitUntil([&] { return model.isLoaded(); }));
    EXPECT_EQ(changes, 0) << "the whole list said nothing new";

    const QFuture<void> moved =
        model.show(ScheduleWeek::days(berlinAt("2025-05-07 12:00"), test::berlin()), test::berlin());
    ASSERT_TRUE(waitUntil([&] { return service.reads.size() == 2; }));
    // The window has moved but nothing is read for it yet, so the March events stay.
    EXPECT_EQ(model.events(), uni + home);
    const QList<ScheduleEvent> uniInMay{event("u9", "Lecture", "2025-05-07 10:00", "uni")};
    service.tell(1, "uni", uniInMay);
    // Telling "uni" replaces the events of that calendar alone: u1 gives way to u9, and h1 of
    // "home" stays until its turn.
    EXPECT_EQ(model.events(), home + uniInMay);
    // What an earlier read tells once a later one runs changes nothing.
    service.tell(0, "home", {});
    EXPECT_EQ(model.events(), home + uniInMay);
    // The complete list has the last word. It holds nothing for "home", which was never told in
    // this read, so h1 goes now.
    service.complete(1, uniInMay);
    ASSERT_TRUE(waitUntil([&] { return moved.isFinished(); }));
    EXPECT_EQ(model.events(), uniInMay);
}

// Quitting while calendars are read: one read has finished with its continuation still queued for the model,
// another is cancelled as the service goes with the model. Neither may reach the dead model (Qt's own
// continuations asserted on their vanished context here).
TEST_F(CalendarModelTest, modelDestroyedMidReadDropsItsContinuationsAndFinishesTheReload)
{
    m_defaults.set(CalendarModel::suggestionsAppliedKey, true);
    auto owned = std::make_unique<GatedCalendarService>();
    GatedCalendarService& service = *owned;
    auto model = std::make_unique<CalendarModel>(m_database, *m_library, std::move(owned), m_environment);
    ASSERT_TRUE(waitUntil([&] { return service.reads.size() == 1; }));
    const QFuture<void> reload = model->reload();
    ASSERT_TRUE(waitUntil([&] { return service.reads.size() == 2; }));

    // Finished on another thread, as the real service's worker does: the continuation is queued to the model.
    std::thread([&] { service.complete(0, {event("late", "Late event", "2025-03-12 10:00", "uni")}); }).join();
    // Destroys the service with the model, so `service` may not be used from here on. Read 0 has
    // finished with its continuation queued; read 1, the reload's, is cancelled as its promise
    // goes.
    model.reset();
    QCoreApplication::processEvents();

    // The reload's future must finish even without its model, or whoever waits for it would wait
    // forever.
    EXPECT_TRUE(reload.isFinished());
}

} // namespace
