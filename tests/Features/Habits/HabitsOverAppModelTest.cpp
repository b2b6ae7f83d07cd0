/*
 * Runs the tick row over the whole app model: a session written to the database has to reach the
 * focus model, then the habits model, and at last the row.
 */
#include "support/WrenTest.h"

#include "Features/Habits/HabitTickRow.h"
#include "Models/AppModelFixture.h"
#include "Models/FocusModel.h"
#include "Models/HabitsModel.h"
#include "WrenCore/Focus/PlannedSession.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenStore/AppDatabase.h"

#include <QToolButton>

namespace wren {
namespace {

class HabitsOverAppModelTest : public test::AppModelFixture
{
};

TEST_F(HabitsOverAppModelTest, AStoredFocusSessionTicksTheRowWithoutAClockStep)
{
    const std::unique_ptr<AppModel> model = makeModel();
    settle();
    HabitsModel& habits = *model->habits();
    const Instant now = m_clock.now();
    const Habit habit = model->database()->addHabit(
        HabitDraft(QStringLiteral("Study"), QString(), 3, QStringLiteral("x"), QString(), 25), now);
    // The habit is written straight to the database, so the row has to wait until the habits model
    // lists it.
    ASSERT_TRUE(test::waitUntil([&] { return habits.habit(habit.id).has_value(); }));
    const Instant today = HabitDays::logicalDay(habits.now(), test::berlin());
    HabitTickRow row(habits, habit, today, true);
    EXPECT_EQ(row.tickGlyph(), QStringLiteral("circle"));

    // Began 1800 seconds ago and ends now: 30 minutes, enough for the habit's 25.
    const PlannedSession session(QUuid::createUuid(), now - 1800.0, 1800.0);
    ASSERT_TRUE(model->database()->recordSession(TimerState::completed(session, now)));
    ASSERT_TRUE(test::waitUntil([&] { return !model->focus()->sessions().isEmpty(); }));
    // Only the focus model was waited for, so the row must already have followed when the sessions
    // appear there.
    EXPECT_EQ(row.tickGlyph(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(row.tickButton()->toolTip(), QStringLiteral("Ticked by your focus sessions"));
}

} // namespace
} // namespace wren
