/*
 * Works out on which days a habit counts as done, merging completed focus time with saved ticks.
 */
#include "WrenCore/Habits/HabitTicks.h"

namespace wren::HabitTicks {

HabitDays::TickMap effective(const QList<HabitTick>& saved, const Habit& habit, const QList<FocusSession>& sessions,
                             const Calendar& calendar)
{
    HabitDays::TickMap ticks;
    if (habit.focusMinutes) {
        for (const QString& day : focusDays(sessions, *habit.focusMinutes, calendar))
            ticks.insert(day, HabitTick::Kind::full);
    }
    // Runs after the focus days because insert replaces: a saved minimum tick wins over the full
    // tick earned by focus on the same day.
    for (const HabitTick& tick : saved) {
        if (tick.habitID == habit.id)
            ticks.insert(tick.day, tick.kind);
    }
    return ticks;
}

QString startKey(const Habit& habit, const Calendar& calendar)
{
    return HabitDays::key(HabitDays::logicalDate(habit.createdAt, calendar));
}

QSet<QString> focusDays(const QList<FocusSession>& sessions, qint64 minutes, const Calendar& calendar)
{
    // Keyed by local date so each session costs one zone conversion; the keys are formatted once per day.
    QHash<QDate, double> totals;
    for (const FocusSession& session : sessions) {
        // Dividing by 60.0 keeps fractions, so two sessions of 750 seconds add up to 25 minutes. A
        // day without a completed session gets no entry, so it never qualifies, even for 0
        // minutes.
        if (session.isCompleted())
            totals[HabitDays::logicalDate(session.endedAt, calendar)] += session.focusedSeconds / 60.0;
    }
    QSet<QString> days;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        if (it.value() >= static_cast<double>(minutes))
            days.insert(HabitDays::key(it.key()));
    }
    return days;
}

} // namespace wren::HabitTicks
