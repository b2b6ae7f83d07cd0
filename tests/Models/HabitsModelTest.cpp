/*
 * Drives a habits model through ticks, archiving and calendar prompts, with the clock and the
 * scheduler moved by hand. Changes go to a database and reach the model's lists later, through the
 * event loop, so a test waits for a change to arrive before it builds on it. A test sets whatever
 * clock time, focus sessions or calendar it needs before calling makeModel, so that the model
 * starts from them. Refused changes are read from the error message of the library model.
 */
#include "support/WrenTest.h"

#include "Models/HabitsModelFixture.h"
#include "WrenCore/Habits/HabitEditError.h"

#include <memory>

using namespace wren;
using test::waitUntil;

namespace {

Instant habitsModelTestBerlinAt(const char* text)
{
    return test::at(QString::fromLatin1(text), test::berlin());
}

class HabitsModelTest : public test::HabitsModelFixture
{
protected:
    // Uses the model's own time, not the clock's, so the day stays put after m_clock.set until the
    // model refreshes or is built again.
    Instant today() const { return HabitDays::logicalDay(m_model->now(), test::berlin()); }

    /// Toggles and waits until the saved ticks changed.
    void toggle(const Habit& habit, Instant day, HabitTick::Kind kind)
    {
        // The wait ends at any difference from this copy, so earlier changes must have arrived
        // before the call. A failed ASSERT leaves just this helper; the calling test carries on.
        const QList<HabitTick> before = m_model->savedTicks();
        m_model->toggle(habit, day, kind);
        ASSERT_TRUE(waitUntil([&] { return m_model->savedTicks() != before; }));
    }
};

TEST_F(HabitsModelTest, doneTodayMovesToTheNextLogicalDayOnlyAtTheMinuteRefresh)
{
    // Habit days turn over at 04:00, so 03:59 and 04:01 on one date fall on two habit days.
    m_clock.set(habitsModelTestBerlinAt("2025-03-12 03:59")); // still the habit day of 11 March
    makeModel();
    EXPECT_EQ(m_model->doneToday(), 0);
    const Habit habit = addHabit(QStringLiteral("Read"));
    toggle(habit, today(), HabitTick::Kind::minimum);
    EXPECT_EQ(m_model->doneToday(), 1); // a minimum tick counts like a full one

    m_clock.set(habitsModelTestBerlinAt("2025-03-12 04:01"));
    // Moving the clock changes nothing by itself: one millisecond short of the interval the model
    // still shows yesterday's tick as today's.
    m_scheduler.advance(HabitsModel::clockIntervalMilliseconds - 1);
    EXPECT_EQ(m_model->doneToday(), 1);
    m_scheduler.advance(1);
    EXPECT_EQ(m_model->now(), habitsModelTestBerlinAt("2025-03-12 04:01"));
    EXPECT_EQ(m_model->doneToday(), 0);
}

TEST_F(HabitsModelTest, savedMinimumTickReplacesTheFocusTick)
{
    FocusSession session;
    session.id = QUuid::createUuid();
    session.startedAt = habitsModelTestBerlinAt("2025-03-12 09:00");
    session.endedAt = habitsModelTestBerlinAt("2025-03-12 09:30");
    session.plannedSeconds = 1800;
    // 1800 focused seconds are 30 minutes, enough for the 25-minute goal of the habit added below,
    // so the day counts as full without a saved tick.
    session.focusedSeconds = 1800;
    m_sessions = {session};
    makeModel();
    const Habit habit = addHabit(QStringLiteral("Study"), 25);
    EXPECT_EQ(m_model->kind(habit, today()), HabitTick::Kind::full);
    EXPECT_TRUE(m_model->isFocusTick(habit, today()));
    EXPECT_EQ(m_model->doneToday(), 1);

    // The student's own tick wins even though it is the lesser kind; the focus session is still
    // there but no longer decides the day.
    toggle(habit, today(), HabitTick::Kind::minimum);
    EXPECT_EQ(m_model->kind(habit, today()), HabitTick::Kind::minimum);
    EXPECT_FALSE(m_model->isFocusTick(habit, today()));
    // Wednesday, Monday first.
    const auto marks = m_model->weekMarks(habit);
    EXPECT_EQ(marks[2], HabitTick::Kind::minimum);
    EXPECT_EQ(marks[1], std::nullopt);
}

// The week's dots name the days Monday to Sunday also in the weeks the clocks change, when a day is 23 or 25
// hours long: ticks on Saturday and Sunday land on the last two dots.
TEST_F(HabitsModelTest, weekMarksNameTheDaysInTheWeeksTheClocksChange)
{
    for (const auto& [monday, sunday] : {std::pair{"2025-03-24 12:00", "2025-03-30 12:00"},
                                         std::pair{"2025-10-20 12:00", "2025-10-26 12:00"}}) {
        // The habit is created on Monday and the model built again on Sunday, which moves its time
        // on without a refresh. The calendar from the first pass is kept.
        m_clock.set(habitsModelTestBerlinAt(monday));
        makeModel();
        // Both passes share one database, so the date in the name keeps the two habits apart.
        const Habit habit = addHabit(QStringLiteral("Stretch ") + QString::fromLatin1(sunday));
        m_clock.set(habitsModelTestBerlinAt(sunday));
        makeModel();
        // The earlier week's ticks arrive first; a toggle waiting for a change must not take them for its own.
        ASSERT_TRUE(waitUntil([&] { return m_model->isLoaded(); }));
        toggle(habit, today(), HabitTick::Kind::full);
        // Yesterday may still be changed, which lets one model tick both Saturday (index 5) and
        // Sunday (index 6).
        toggle(habit, HabitDays::addDays(today(), -1, test::berlin()), HabitTick::Kind::minimum);
        const auto marks = m_model->weekMarks(habit);
        for (size_t index = 0; index < 5; ++index)
            EXPECT_EQ(marks[index], std::nullopt) << sunday << " day " << index;
        EXPECT_EQ(marks[5], HabitTick::Kind::minimum) << sunday;
        EXPECT_EQ(marks[6], HabitTick::Kind::full) << sunday;
    }
}

TEST_F(HabitsModelTest, sameKindTwiceClearsTheDayAndOldDaysAreRefused)
{
    makeModel();
    const Habit habit = addHabit(QStringLiteral("Walk"));
    toggle(habit, today(), HabitTick::Kind::full);
    EXPECT_EQ(m_model->kind(habit, today()), HabitTick::Kind::full);
    toggle(habit, today(), HabitTick::Kind::full);
    EXPECT_EQ(m_model->kind(habit, today()), std::nullopt);
    EXPECT_TRUE(m_model->savedTicks().isEmpty());

    // Calls the model directly because a refused toggle leaves the saved ticks as they were, and
    // the helper would wait in vain for a change.
    m_model->toggle(habit, HabitDays::addDays(today(), -2, test::berlin()), HabitTick::Kind::full);
    EXPECT_EQ(m_library->errorMessage(), QStringLiteral("Only today and yesterday can be changed."));
}

TEST_F(HabitsModelTest, restoringAtTheCapShowsTheCapAndStaysArchived)
{
    makeModel();
    const Habit first = addHabit(QStringLiteral("Habit 0"));
    // Nine more habits make ten, the cap. Archiving the first frees a place, which Habit 10 then
    // takes.
    for (int i = 1; i < 10; ++i)
        addHabit(QStringLiteral("Habit %1").arg(i));
    m_model->setArchived(first, true);
    ASSERT_TRUE(waitUntil([&] { return m_model->archived().size() == 1 && m_model->habits().size() == 9; }));
    EXPECT_EQ(m_model->habit(first.id), std::nullopt);
    EXPECT_EQ(m_model->save(HabitDraft(QStringLiteral("Habit 10"), QString(), 3, QStringLiteral("x"), QString()),
                            std::nullopt),
              std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return m_model->habits().size() == 10; }));

    m_model->setArchived(first, false);
    // Compares with the error's own text, so this test pins the reason for the refusal and not its
    // wording.
    EXPECT_EQ(m_library->errorMessage(), HabitEditError(HabitEditError::Kind::atCap).message());
    EXPECT_EQ(m_model->archived().size(), 1);
}

TEST_F(HabitsModelTest, answeredPromptLeavesThePrompts)
{
    m_defaults.set(CalendarModel::suggestionsAppliedKey, true);
    // Builds the calendar before makeModel, which would otherwise create one with access never
    // asked for.
    makeCalendar();
    m_service->setCalendars({CalendarInfo{"c", "Sport", QString(), EventColor()}});
    ScheduleEvent gym;
    gym.id = QStringLiteral("gym");
    gym.title = QStringLiteral("Gym with Sam");
    gym.start = habitsModelTestBerlinAt("2025-03-12 09:00");
    gym.end = habitsModelTestBerlinAt("2025-03-12 10:00");
    gym.calendarID = QStringLiteral("c");
    m_service->setEvents({gym});
    settleFirstLoad();
    ASSERT_EQ(m_calendar->events().size(), 1);
    makeModel();
    // The keyword "gym" matches the title "Gym with Sam", so case does not matter.
    const Habit habit = addHabit(QStringLiteral("Exercise"), std::nullopt, QStringLiteral("gym"));
    ASSERT_EQ(m_model->prompts().size(), 1);

    const QString dayKey = HabitDays::key(today(), test::berlin());
    // Answers through the database, not the model, so the prompt can leave the list just by the
    // model following the stored data.
    m_database.answerHabitPrompt(habit.id, dayKey, std::nullopt, m_clock.now(), test::berlin());
    EXPECT_TRUE(waitUntil([&] { return m_model->prompts().isEmpty(); }));
    // An answer is keyed by the habit's id in upper case without braces, a bar, and the day key.
    EXPECT_TRUE(m_model->answered().contains(habit.id.toString(QUuid::WithoutBraces).toUpper() + "|" + dayKey));
}

} // namespace
