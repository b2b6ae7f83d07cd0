/*
 * Checks which ticks a habit really has once focus sessions are added to the saved ones. Completed
 * sessions are summed per logical day, which begins at 04:00, and a day that reaches the habit's
 * focus minutes gets a full tick. Saved ticks of the same habit take precedence over these. The
 * same day boundary decides on which day a habit starts.
 */
#include "support/WrenTest.h"

#include "HabitTestSupport.h"

#include "WrenCore/Habits/HabitTicks.h"

namespace wren {
namespace {

using namespace test::habits;
using HabitDays::TickMap;
using Outcome = FocusSession::Outcome;

const Calendar& habitTicksTestCal = habitCalendar();

// Works back from the end, because the end decides the day. Planned and focused time are equal, so
// a case differs only in its end, length and outcome.
FocusSession session(const char* endedAt, double minutes, Outcome outcome = Outcome::completed)
{
    FocusSession s;
    s.id = QUuid::createUuid();
    s.endedAt = at(endedAt);
    s.startedAt = s.endedAt - minutes * 60.0;
    s.plannedSeconds = minutes * 60.0;
    s.focusedSeconds = minutes * 60.0;
    s.outcome = outcome;
    return s;
}

struct FocusCase
{
    const char* name;
    qint64 focusMinutes;
    QList<FocusSession> sessions;
    TickMap expected;
};

TEST(HabitTicksTest, FocusMinutesTickTheLogicalDayOfTheSessionsEnd)
{
    // 03:30 on the 13th still belongs to the 12th, so 15 + 15 minutes make 30. 20 minutes at 23:00
    // and 20 at 05:00 fall on two logical days and are not added up. The session ending at 04:00
    // began at 03:35, on the day before, yet all its 25 minutes count for the 12th. 24.99 minutes
    // are not rounded up.
    const FocusCase cases[] = {
        {"two halves on one logical day",
         30,
         {session("2025-03-12 10:00", 15), session("2025-03-13 03:30", 15)},
         fullOn({"2025-03-12"})},
        {"half a minute short", 30, {session("2025-03-12 10:00", 15), session("2025-03-12 12:00", 14.5)}, {}},
        {"given up", 30, {session("2025-03-12 10:00", 60, Outcome::gaveUp)}, {}},
        {"left the allowed apps", 30, {session("2025-03-12 10:00", 60, Outcome::leftAllowedApps)}, {}},
        {"exactly enough", 25, {session("2025-03-12 10:00", 25)}, fullOn({"2025-03-12"})},
        {"a hair short", 25, {session("2025-03-12 10:00", 24.99)}, {}},
        {"ends 03:59", 25, {session("2025-03-12 03:59", 25)}, fullOn({"2025-03-11"})},
        {"ends 04:00", 25, {session("2025-03-12 04:00", 25)}, fullOn({"2025-03-12"})},
        {"split over two days", 30, {session("2025-03-11 23:00", 20), session("2025-03-12 05:00", 20)}, {}},
    };
    const Habit base = habit("Study", 5);
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy for each case, so the focus minutes of one do not carry over to the next.
        Habit h = base;
        h.focusMinutes = c.focusMinutes;
        EXPECT_EQ(HabitTicks::effective({}, h, c.sessions, habitTicksTestCal), c.expected);
    }
}

TEST(HabitTicksTest, SavedTicksOfTheHabitWinOverAutomaticOnes)
{
    Habit study = habit("Study", 5, "2025-03-12 09:00", std::nullopt, 30);
    const Habit other = habit("Other", 5);
    // The 10th has a saved minimum and a 45 minute session, and stays minimum. The tick on the
    // 12th belongs to the other habit, so it must not keep Study's session from giving a full tick
    // there. The 11th has no session and rests on its saved tick alone.
    const QList<HabitTick> saved{
        {study.id, QStringLiteral("2025-03-10"), HabitTick::Kind::minimum, HabitTick::Source::manual},
        {study.id, QStringLiteral("2025-03-11"), HabitTick::Kind::full, HabitTick::Source::calendar},
        {other.id, QStringLiteral("2025-03-12"), HabitTick::Kind::minimum, HabitTick::Source::manual},
    };
    // The focus days lie partly before the habit was created; they still show.
    const QList<FocusSession> sessions{session("2025-03-09 10:00", 45), session("2025-03-10 10:00", 45),
                                       session("2025-03-12 10:00", 45)};

    TickMap expected = fullOn({"2025-03-09", "2025-03-11", "2025-03-12"});
    expected.insert("2025-03-10", HabitTick::Kind::minimum);
    EXPECT_EQ(HabitTicks::effective(saved, study, sessions, habitTicksTestCal), expected);

    // Without focus minutes a habit has exactly its saved ticks.
    study.focusMinutes.reset();
    // The 9th and 12th came only from sessions, so they go.
    TickMap savedOnly = fullOn({"2025-03-11"});
    savedOnly.insert("2025-03-10", HabitTick::Kind::minimum);
    EXPECT_EQ(HabitTicks::effective(saved, study, sessions, habitTicksTestCal), savedOnly);
}

TEST(HabitTicksTest, StartKeyIsTheKeyOfTheLogicalDayOfCreation)
{
    EXPECT_EQ(HabitTicks::startKey(habit("Late", 3, "2025-03-12 02:30"), habitTicksTestCal), "2025-03-11");
    EXPECT_EQ(HabitTicks::startKey(habit("Early", 3, "2025-03-12 04:00"), habitTicksTestCal), "2025-03-12");
}

} // namespace
} // namespace wren
