// The habit rules run on every redraw of the habits page: `progress` per habit (which walks back over a run of
// missed days) and `effective` per habit over every stored focus session. Budgets: 1 ms and 5 ms per call.

#include "WrenCore/Calendar.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitDays.h"
#include "WrenCore/Habits/HabitTicks.h"

#include <QLocale>
#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace {

using namespace wren;

Calendar habitCalendar()
{
    return Calendar(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB")), 2);
}

// A habit started ten years ago and never ticked: the walk goes all the way back.
void ProgressOfAHabitNeverTickedInTenYears(benchmark::State& state)
{
    const Calendar calendar = habitCalendar();
    const Instant today = HabitDays::logicalDay(Instant(1741945200.0), calendar); // March 2025
    const QString startKey = HabitDays::key(HabitDays::addDays(today, -3650, calendar), calendar);
    const HabitDays::TickMap ticks;
    for (auto _ : state) {
        const HabitProgress progress = HabitDays::progress(5, ticks, today, startKey, calendar);
        benchmark::DoNotOptimize(progress);
    }
}
BENCHMARK(ProgressOfAHabitNeverTickedInTenYears)->Unit(benchmark::kMicrosecond);

// Five thousand completed sessions, a few a day over about four years, with some saved ticks.
void EffectiveTicksOverFiveThousandSessions(benchmark::State& state)
{
    const Calendar calendar = habitCalendar();
    Habit habit;
    habit.id = QUuid::createUuid();
    habit.focusMinutes = 45;
    QList<FocusSession> sessions;
    sessions.reserve(5000);
    for (int i = 0; i < 5000; ++i) {
        FocusSession session;
        session.endedAt = Instant(1600000000.0 + i * 25000.0);
        session.focusedSeconds = 1500.0;
        session.outcome = i % 7 == 0 ? FocusSession::Outcome::gaveUp : FocusSession::Outcome::completed;
        sessions.append(session);
    }
    QList<HabitTick> saved;
    for (int i = 0; i < 500; ++i) {
        saved.append({i % 2 ? habit.id : QUuid::createUuid(),
                      HabitDays::key(HabitDays::addDays(Instant(1600000000.0), i * 3, calendar), calendar),
                      HabitTick::Kind::minimum, HabitTick::Source::manual});
    }
    for (auto _ : state) {
        const HabitDays::TickMap ticks = HabitTicks::effective(saved, habit, sessions, calendar);
        benchmark::DoNotOptimize(ticks);
    }
}
BENCHMARK(EffectiveTicksOverFiveThousandSessions)->Unit(benchmark::kMicrosecond);

} // namespace
