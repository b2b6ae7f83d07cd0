/*
 * Builds the menu's habit rows under a clock set in Berlin time and checks which day they report,
 * which ticks come from focus sessions, and which day a row's stored toggle acts on later. The
 * session is seeded before the model is made. Ticks then change through the model and appear in
 * the saved ticks with a delay, so the test takes a snapshot first and waits until it differs.
 */
#include "support/WrenTest.h"

#include "Features/MenuBar/MenuBarContent.h"
#include "Models/HabitsModelFixture.h"

#include <memory>

namespace wren {
namespace {

Instant berlinAt(const char* text)
{
    return test::at(QString::fromLatin1(text), test::berlin());
}

class MenuBarHabitRowsTest : public test::HabitsModelFixture
{
protected:
    QList<MenuBarContent::HabitRow> rows()
    {
        return MenuBarContent::habitRows(*m_model, [] { return test::berlin(); });
    }
};

TEST_F(MenuBarHabitRowsTest, RowsUseTheLogicalDayAndLockFocusTicks)
{
    // 02:30 on 13 March still belongs to the habit day of 12 March.
    m_clock.set(berlinAt("2025-03-13 02:30"));
    FocusSession session;
    session.id = QUuid::createUuid();
    session.startedAt = berlinAt("2025-03-12 20:00");
    session.endedAt = berlinAt("2025-03-12 20:30");
    session.plannedSeconds = 1800;
    session.focusedSeconds = 1800;
    m_sessions = {session};
    makeModel();
    const Habit read = addHabit(QStringLiteral("Read & write"));
    addHabit(QStringLiteral("Study"), 25);

    const Instant yesterday = HabitDays::logicalDay(berlinAt("2025-03-12 12:00"), test::berlin());
    const QList<HabitTick> before = m_model->savedTicks();
    m_model->toggle(read, yesterday, HabitTick::Kind::full);
    ASSERT_TRUE(test::waitUntil([&] { return m_model->savedTicks() != before; }));

    QList<MenuBarContent::HabitRow> list = rows();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, QStringLiteral("Read & write"));
    EXPECT_TRUE(list[0].done);
    EXPECT_FALSE(list[0].focusTick);
    EXPECT_EQ(list[1].name, QStringLiteral("Study"));
    // Study is never toggled here, so its tick can come only from the seeded evening session.
    EXPECT_TRUE(list[1].done);
    EXPECT_TRUE(list[1].focusTick);

    // Chosen later, past 04:00: the toggle takes the day again and ticks the new day.
    m_clock.set(berlinAt("2025-03-13 09:00"));
    m_scheduler.advance(HabitsModel::clockIntervalMilliseconds);
    const QList<HabitTick> ticked = m_model->savedTicks();
    // This row was built at 02:30 and is not rebuilt. Had its toggle kept that day, it would act
    // on 12 March, and both checks below would fail.
    list[0].toggle();
    ASSERT_TRUE(test::waitUntil([&] { return m_model->savedTicks() != ticked; }));
    const Instant today = HabitDays::logicalDay(m_model->now(), test::berlin());
    EXPECT_EQ(m_model->kind(read, today), HabitTick::Kind::full);
    EXPECT_EQ(m_model->kind(read, yesterday), HabitTick::Kind::full);
}

} // namespace
} // namespace wren
