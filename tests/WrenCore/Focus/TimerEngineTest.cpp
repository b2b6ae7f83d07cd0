/*
 * Drives TimerEngine through its states with explicit times, so no test waits for a real clock. A
 * table pairs seven operations with six starting situations and gives for each the resulting state
 * or the refusal. One parameterised test builds the state, runs the operation and compares. The
 * separate tests after it cover session lengths, exact end times, pause and resume chains, late
 * restoring and the remaining and progress values.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/TimerEngine.h"

#include <variant>

namespace wren {
namespace {

// The running session carries firstId and a newly started one nextId, so a start that kept the old
// session would fail the comparison.
const QUuid firstId = QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
const QUuid nextId = QUuid::fromString(QStringLiteral("A2C1D6C0-3F1B-4F55-9C2A-1B5E0D8E7A11"));
const QUuid courseId = QUuid::fromString(QStringLiteral("0E984725-C51C-4BF4-9960-E1C80E27ABA0"));

const Instant t0 = test::utc(QStringLiteral("2026-03-03 09:00"));
// 1500 s is 25 minutes, the default length in startedAt, so engines built there can be compared
// with states built from planned and endDate.
const PlannedSession planned(firstId, t0, 1500, TreeSpecies::maple, courseId);
const Instant endDate = t0 + 1500;

TimerEngine startedAt(Instant t, qint64 minutes = 25)
{
    TimerEngine engine;
    engine.start(minutes, t, firstId, TreeSpecies::maple, courseId);
    return engine;
}

// ---- The transition table: every operation in every state. ----

enum class Column { idle, running, ended, paused, completed, failed };
// The order must match the array in operationName, which is indexed by the enum value. Column and
// columnName are tied in the same way.
enum class Operation { start, pause, resume, giveUp, reset, update, restoring };

const char* columnName(Column column)
{
    static const char* const names[] = {"idle", "running", "ended", "paused", "completed", "failed"};
    return names[static_cast<int>(column)];
}

const char* operationName(Operation operation)
{
    static const char* const names[] = {"start", "pause", "resume", "giveUp", "reset", "update", "restoring"};
    return names[static_cast<int>(operation)];
}

// Running and ended give the same state and differ only in the time from timeFor, since an engine
// does not notice the end until it is called. The failed state was left 60 s after the start,
// hence 1500 - 60 = 1440 s remaining.
TimerState stateOf(Column column)
{
    switch (column) {
    case Column::idle:
        return TimerState::idle();
    case Column::running:
    case Column::ended:
        return TimerState::running(planned, endDate);
    case Column::paused:
        return TimerState::paused(planned, 300);
    case Column::completed:
        return TimerState::completed(planned, endDate);
    case Column::failed:
        return TimerState::failed(planned, t0 + 60, 1440, FailureReason::leftAllowedApps);
    }
    // Reached only by a value outside the enum. With no default label, compilers can warn when a
    // new column is not handled.
    return {};
}

// The time passed to the operation: 10 minutes before the end, or a minute after it for the ended column.
Instant timeFor(Column column)
{
    return column == Column::ended ? endDate + 60 : endDate - 600;
}

// A type of its own lets the variant tell an expected refusal from an expected state. The action
// is the word the thrown TimerError must report.
struct Refused
{
    const char* action;
};

struct Cell
{
    Operation operation;
    Column column;
    std::variant<TimerState, Refused> outcome;
    // Expected return value of update(). The other operations leave it false, and one cell sets
    // it: update in the ended column.
    bool updated = false;
};

// Makes a failing parameter print as "pause from idle" instead of raw bytes.
void PrintTo(const Cell& cell, std::ostream* os)
{
    *os << operationName(cell.operation) << " from " << columnName(cell.column);
}

// Each cell starts from stateOf(column) at timeFor(column). In the ended column an accepted
// operation gives completed stamped with endDate, not with the later time of the call. A refused
// giveUp reports the action "fail".
std::vector<Cell> transitionTable()
{
    using C = Column;
    using O = Operation;
    // Equals timeFor for every column but ended. With 600 s to go, pausing the running session
    // stores 600, while resuming the paused one with its 300 s ends at t + 300.
    const Instant t = endDate - 600;
    // Must mirror the start call in the test body: 30 minutes are 1800 s, with nextId, the bee
    // species and no course.
    const TimerState fresh =
        TimerState::running(PlannedSession(nextId, t, 1800, TreeSpecies::bee, std::nullopt), t + 1800);
    const TimerState completed = TimerState::completed(planned, endDate);
    return {
        {O::start, C::idle, fresh},
        {O::start, C::running, Refused{"start"}},
        {O::start, C::ended, Refused{"start"}},
        {O::start, C::paused, Refused{"start"}},
        {O::start, C::completed, fresh},
        {O::start, C::failed, fresh},

        {O::pause, C::idle, Refused{"pause"}},
        {O::pause, C::running, TimerState::paused(planned, 600)},
        {O::pause, C::ended, completed},
        {O::pause, C::paused, Refused{"pause"}},
        {O::pause, C::completed, Refused{"pause"}},
        {O::pause, C::failed, Refused{"pause"}},

        {O::resume, C::idle, Refused{"resume"}},
        {O::resume, C::running, Refused{"resume"}},
        {O::resume, C::ended, Refused{"resume"}},
        {O::resume, C::paused, TimerState::running(planned, t + 300)},
        {O::resume, C::completed, Refused{"resume"}},
        {O::resume, C::failed, Refused{"resume"}},

        {O::giveUp, C::idle, Refused{"fail"}},
        {O::giveUp, C::running, TimerState::failed(planned, t, 600, FailureReason::gaveUp)},
        {O::giveUp, C::ended, completed},
        {O::giveUp, C::paused, TimerState::failed(planned, t, 300, FailureReason::gaveUp)},
        {O::giveUp, C::completed, Refused{"fail"}},
        {O::giveUp, C::failed, Refused{"fail"}},

        {O::reset, C::idle, TimerState::idle()},
        {O::reset, C::running, Refused{"reset"}},
        {O::reset, C::ended, Refused{"reset"}},
        {O::reset, C::paused, Refused{"reset"}},
        {O::reset, C::completed, TimerState::idle()},
        {O::reset, C::failed, TimerState::idle()},

        {O::update, C::idle, stateOf(C::idle)},
        {O::update, C::running, stateOf(C::running)},
        {O::update, C::ended, completed, true},
        {O::update, C::paused, stateOf(C::paused)},
        {O::update, C::completed, stateOf(C::completed)},
        {O::update, C::failed, stateOf(C::failed)},

        {O::restoring, C::idle, stateOf(C::idle)},
        {O::restoring, C::running, stateOf(C::running)},
        {O::restoring, C::ended, completed},
        {O::restoring, C::paused, stateOf(C::paused)},
        {O::restoring, C::completed, stateOf(C::completed)},
        {O::restoring, C::failed, stateOf(C::failed)},
    };
}

class TimerEngineTransitions : public testing::TestWithParam<Cell>
{
};

TEST_P(TimerEngineTransitions, MatchTheTable)
{
    const Cell& cell = GetParam();
    const TimerState before = stateOf(cell.column);
    const Instant t = timeFor(cell.column);
    TimerEngine engine(before);
    bool updated = false;
    // Wrapped in a lambda so that the refusal path and the success path below share the same call.
    const auto run = [&] {
        switch (cell.operation) {
        case Operation::start:
            engine.start(30, t, nextId, TreeSpecies::bee, std::nullopt);
            break;
        case Operation::pause:
            engine.pause(t);
            break;
        case Operation::resume:
            engine.resume(t);
            break;
        case Operation::giveUp:
            engine.giveUp(t);
            break;
        case Operation::reset:
            engine.reset();
            break;
        case Operation::update:
            updated = engine.update(t);
            break;
        case Operation::restoring:
            // A static factory, so its result replaces the engine and the state check below works
            // unchanged.
            engine = TimerEngine::restoring(before, t);
            break;
        }
    };

    if (const auto* refused = std::get_if<Refused>(&cell.outcome)) {
        try {
            run();
            ADD_FAILURE() << "no error";
        } catch (const TimerError& error) {
            // The name comes from the state and not from the column, so the ended column expects
            // the same name as running.
            EXPECT_EQ(error, TimerError::invalidTransition(before.name(), QString::fromLatin1(refused->action)));
            EXPECT_EQ(error.kind(), TimerError::Kind::InvalidTransition);
            EXPECT_EQ(error.from(), before.name());
            EXPECT_EQ(error.action(), refused->action);
        }
        EXPECT_EQ(engine.state(), before) << "a refused operation leaves the state alone";
        return;
    }
    EXPECT_NO_THROW(run());
    EXPECT_EQ(engine.state(), std::get<TimerState>(cell.outcome));
    // Also proves that update() returns false in the columns where nothing changes.
    EXPECT_EQ(updated, cell.updated);
}

// GoogleTest needs unique names without spaces or punctuation. Each pair of operation and column
// occurs once, giving names such as pause_idle.
INSTANTIATE_TEST_SUITE_P(Table, TimerEngineTransitions, testing::ValuesIn(transitionTable()),
                         [](const testing::TestParamInfo<Cell>& info) {
                             return std::string(operationName(info.param.operation)) + "_" +
                                    columnName(info.param.column);
                         });

// ---- Edges around the table. ----

TEST(TimerEngine, RefusedLengthIsReportedBeforeTheState)
{
    for (Column column : {Column::idle, Column::running, Column::paused, Column::completed}) {
        // 4 and -5 are below the shortest length, 185 is above the longest, and 6 and 7 are not
        // multiples of 5. A running engine would refuse any start, yet must report the length
        // here, so the length is checked first.
        for (qint64 minutes : {0, 4, 6, 7, 185, -5}) {
            SCOPED_TRACE(std::string(columnName(column)) + " " + std::to_string(minutes));
            TimerEngine engine(stateOf(column));
            try {
                engine.start(minutes, t0, nextId, TreeSpecies::oak);
                ADD_FAILURE() << "no error";
            } catch (const TimerError& error) {
                EXPECT_EQ(error, TimerError::invalidDuration(minutes));
                EXPECT_EQ(error.minutes(), minutes);
            }
            EXPECT_EQ(engine.state(), stateOf(column));
        }
    }
}

TEST(TimerEngine, StartPlansTheSession)
{
    // The shortest and longest accepted lengths, ending 300 s and 10800 s after the start.
    for (qint64 minutes : {5, 180}) {
        TimerEngine engine = startedAt(t0, minutes);
        ASSERT_EQ(engine.state().kind(), TimerState::Kind::Running);
        EXPECT_EQ(engine.state().as<TimerState::Running>()->endDate, t0 + double(minutes) * 60);
    }
    const TimerEngine engine = startedAt(t0);
    EXPECT_EQ(engine.state(), TimerState::running(planned, endDate));
    EXPECT_EQ(engine.state().session()->duration(), 1500);
}

TEST(TimerEngine, PauseAndGiveUpAtTheBoundaries)
{
    TimerEngine atEnd = startedAt(t0);
    // The end itself counts as time up, so pausing there completes the session.
    atEnd.pause(endDate);
    EXPECT_EQ(atEnd.state(), TimerState::completed(planned, endDate)) << "no paused state with 0 left";

    // A backdated pause gives back the time in between.
    TimerEngine now = startedAt(t0);
    TimerEngine backdated = startedAt(t0);
    now.pause(t0 + 600);
    backdated.pause(t0 + 560);
    // Pausing at 560 s leaves 940 and at 600 s leaves 900, hence 40. A paused engine returns its
    // stored remainder, so the time passed in does not matter.
    EXPECT_EQ(backdated.remaining(t0) - now.remaining(t0), 40);

    TimerEngine lastSecond = startedAt(t0);
    // One second earlier is still a failure with 1 s left, whereas fail() exactly at the end
    // completes without throwing.
    lastSecond.giveUp(endDate - 1);
    EXPECT_EQ(lastSecond.state(), TimerState::failed(planned, endDate - 1, 1, FailureReason::gaveUp));

    TimerEngine exactlyAtEnd = startedAt(t0);
    EXPECT_NO_THROW(exactlyAtEnd.fail(FailureReason::leftAllowedApps, endDate));
    EXPECT_EQ(exactlyAtEnd.state(), TimerState::completed(planned, endDate));
}

TEST(TimerEngine, PauseThenResumeMovesTheEnd)
{
    TimerEngine engine = startedAt(t0);
    engine.pause(endDate - 300);
    const Instant t2 = endDate + 600; // ten minutes later
    engine.resume(t2);
    // The 300 s left are counted from the resume time, while the start date stays t0. The end is
    // therefore no longer the start plus the planned length.
    EXPECT_EQ(engine.state(), TimerState::running(planned, t2 + 300));
    EXPECT_EQ(engine.state().session()->startDate(), t0);

    // 100 of the 300 s have run, so 200 remain, and the 4900 s spent paused do not reduce them.
    engine.pause(t2 + 100);
    engine.fail(FailureReason::leftAllowedApps, t2 + 5000);
    EXPECT_EQ(engine.state(), TimerState::failed(planned, t2 + 5000, 200, FailureReason::leftAllowedApps))
        << "failing while paused keeps the paused remaining";
}

TEST(TimerEngine, UpdateCompletesOnce)
{
    TimerEngine engine = startedAt(t0);
    EXPECT_FALSE(engine.isTimeUp(endDate - 0.001));
    EXPECT_FALSE(engine.update(endDate - 0.001));
    EXPECT_TRUE(engine.isTimeUp(endDate));
    // isTimeUp just answered true without completing anything, so update() still reports the
    // change. It returns true only for the call that completes the session, which lets a caller
    // react once.
    EXPECT_TRUE(engine.update(endDate));
    EXPECT_EQ(engine.state(), TimerState::completed(planned, endDate));
    EXPECT_FALSE(engine.update(endDate + 1));
    EXPECT_FALSE(engine.isTimeUp(endDate + 1));
}

TEST(TimerEngine, RestoringLateCompletesAtTheEnd)
{
    // Restored three hours late, the session is still stamped with its planned end.
    const TimerEngine late = TimerEngine::restoring(TimerState::running(planned, endDate), endDate + 3 * 3600);
    EXPECT_EQ(late.state(), TimerState::completed(planned, endDate));

    // A paused session keeps its remaining however long the program was closed.
    const TimerEngine paused = TimerEngine::restoring(TimerState::paused(planned, 42), endDate + 86400 * 30);
    EXPECT_EQ(paused.state(), TimerState::paused(planned, 42));
}

TEST(TimerEngine, RemainingAndProgress)
{
    const TimerEngine running = startedAt(t0);
    EXPECT_EQ(running.remaining(t0), 1500);
    EXPECT_EQ(running.remaining(endDate + 10), 0);
    // A time that is not a number must give 0 instead of spreading into the result.
    EXPECT_EQ(running.remaining(Instant(std::numeric_limits<double>::quiet_NaN())), 0);
    EXPECT_EQ(running.progress(t0), 0);
    EXPECT_EQ(running.progress(t0 + 750), 0.5);
    EXPECT_EQ(running.progress(endDate), 1);
    EXPECT_EQ(running.progress(endDate + 100), 1);
    EXPECT_EQ(running.progress(t0 - 100), 0) << "before the start";

    TimerEngine failed = startedAt(t0);
    // 1500 - 375 = 1125 s remain and 375 / 1500 = 0.25 is done. Both are frozen at the failure,
    // whatever time is asked for.
    failed.giveUp(t0 + 375);
    EXPECT_EQ(failed.remaining(endDate + 1000), 1125);
    EXPECT_EQ(failed.progress(endDate + 1000), 0.25) << "a failed session keeps its progress";

    EXPECT_EQ(TimerEngine().remaining(t0), 0);
    EXPECT_EQ(TimerEngine().progress(t0), 0);
    EXPECT_EQ(TimerEngine(TimerState::completed(planned, endDate)).remaining(t0), 0);
    EXPECT_EQ(TimerEngine(TimerState::completed(planned, endDate)).progress(t0), 1);
    // 375 of 1500 s are left, so 1125 / 1500 = 0.75 is done.
    EXPECT_EQ(TimerEngine(TimerState::paused(planned, 375)).progress(t0), 0.75);

    // Only a hand-edited state holds these; progress stays within 0...1.
    const PlannedSession empty(firstId, t0, 0);
    // A planned length of zero or below reads as fully done, so progress never becomes infinite or
    // NaN.
    EXPECT_EQ(TimerEngine(TimerState::paused(empty, 10)).progress(t0), 1);
    EXPECT_EQ(TimerEngine(TimerState::paused(PlannedSession(firstId, t0, -60), 10)).progress(t0), 1);
    // Unclamped, this would be (1500 - 9000) / 1500 = -5, and the -10 below would give slightly
    // more than 1.
    EXPECT_EQ(TimerEngine(TimerState::paused(planned, 9000)).progress(t0), 0) << "remaining above the length";
    EXPECT_EQ(TimerEngine(TimerState::paused(planned, -10)).progress(t0), 1);
    EXPECT_EQ(TimerEngine(TimerState::paused(planned, std::numeric_limits<double>::quiet_NaN())).progress(t0), 0);
}

} // namespace
} // namespace wren
