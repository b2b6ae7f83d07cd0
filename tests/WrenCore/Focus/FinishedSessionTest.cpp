/*
 * Checks how FinishedSession::record turns a timer state into the FocusSession that is stored.
 * Completed and failed states give a record whose times, outcome, coins and species come from the
 * state, while running, paused and idle states give none. The coins are compared with CoinRule,
 * and the species text is read back through Wallet.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/CoinRule.h"
#include "WrenCore/Focus/FinishedSession.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Focus/Wallet.h"

#include <limits>

namespace wren {
namespace {

const QUuid finishedSessionTestSessionId = QUuid::fromString(QStringLiteral("3C2B1A09-8F7E-4D6C-9B5A-493827160504"));
const QUuid courseId = QUuid::fromString(QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3"));
const Instant finishedSessionTestT0 = test::utc(QStringLiteral("2026-03-03 09:00"));

// Sessions belong to a course unless a test passes nullopt, so both a set and an absent groupID
// get checked.
PlannedSession finishedSessionTestPlanned(double duration, std::optional<QUuid> course = courseId)
{
    return PlannedSession(finishedSessionTestSessionId, finishedSessionTestT0, duration, TreeSpecies::cherry, course);
}

TEST(FinishedSession, ACompletedStateIsRecordedWithItsWholePlannedLength)
{
    // 5400 s is 90 whole minutes, and the bonus for an hour or more makes that 90 * 6 / 5 = 108
    // coins.
    const TimerState state = TimerState::completed(finishedSessionTestPlanned(5400), finishedSessionTestT0 + 5400);
    const std::optional<FocusSession> session = FinishedSession::record(state);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->id, finishedSessionTestSessionId);
    EXPECT_EQ(session->startedAt, finishedSessionTestT0);
    EXPECT_EQ(session->endedAt, finishedSessionTestT0 + 5400);
    EXPECT_EQ(session->plannedSeconds, 5400);
    EXPECT_EQ(session->focusedSeconds, 5400);
    EXPECT_EQ(session->outcome, FocusSession::Outcome::completed);
    EXPECT_EQ(session->coins, 108);
    EXPECT_EQ(session->species, "cherry");
    EXPECT_EQ(session->groupID, courseId);
    // Recording the same state again gives the same record, so the store can insert it once.
    EXPECT_EQ(FinishedSession::record(state), session);
}

TEST(FinishedSession, AFailedStateCountsWhatWasFocusedAndTakesItsOutcomeFromTheReason)
{
    struct Case
    {
        const char* name;
        double remaining;
        FailureReason reason;
        double focused;
        qint64 coins;
        FocusSession::Outcome outcome;
    };
    // Focused time is planned minus remaining: 1500 - 600 leaves 900 s, which is 15 minutes and 7
    // coins. A remainder above the plan, or one that is not a number, counts as no focus at all,
    // but the session is still recorded with its outcome.
    const Case cases[] = {
        {"given up with 600 s left", 600, FailureReason::gaveUp, 900, 7, FocusSession::Outcome::gaveUp},
        {"left the apps with 30 s left", 30, FailureReason::leftAllowedApps, 1470, 12,
         FocusSession::Outcome::leftAllowedApps},
        {"remaining above duration", 1800, FailureReason::gaveUp, 0, 0, FocusSession::Outcome::gaveUp},
        {"remaining not a number", std::numeric_limits<double>::quiet_NaN(), FailureReason::gaveUp, 0, 0,
         FocusSession::Outcome::gaveUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The end lies 700 s after the start in every row, which matches none of the focused
        // times. This shows that endedAt is taken from the state and focusedSeconds from the
        // remainder, and that neither is worked out from the other.
        const TimerState state = TimerState::failed(finishedSessionTestPlanned(1500, std::nullopt), finishedSessionTestT0 + 700, c.remaining, c.reason);
        const std::optional<FocusSession> session = FinishedSession::record(state);
        ASSERT_TRUE(session);
        EXPECT_EQ(session->id, finishedSessionTestSessionId);
        EXPECT_EQ(session->startedAt, finishedSessionTestT0);
        EXPECT_EQ(session->endedAt, finishedSessionTestT0 + 700);
        EXPECT_EQ(session->plannedSeconds, 1500);
        EXPECT_EQ(session->focusedSeconds, c.focused);
        EXPECT_EQ(session->outcome, c.outcome);
        EXPECT_EQ(session->coins, c.coins);
        // Ties the stored amount to the rule itself, so the record and the coin rule cannot drift
        // apart even if the table is changed.
        EXPECT_EQ(session->coins, CoinRule::coins(state));
        EXPECT_EQ(session->groupID, std::nullopt);
    }
}

TEST(FinishedSession, UnfinishedStatesGiveNoRecord)
{
    EXPECT_EQ(FinishedSession::record(TimerState::running(finishedSessionTestPlanned(1500), finishedSessionTestT0 + 1500)), std::nullopt);
    EXPECT_EQ(FinishedSession::record(TimerState::paused(finishedSessionTestPlanned(1500), 300)), std::nullopt);
    EXPECT_EQ(FinishedSession::record(TimerState::idle()), std::nullopt);
}

TEST(FinishedSession, TheRecordedSpeciesReadsBackAndUnknownTextsAreOak)
{
    const std::optional<FocusSession> session =
        FinishedSession::record(TimerState::completed(finishedSessionTestPlanned(1500), finishedSessionTestT0 + 1500));
    // Ends the test if there is no record, because the lines below dereference it.
    ASSERT_TRUE(session);
    EXPECT_EQ(Wallet::species(*session), TreeSpecies::cherry);

    FocusSession stored = *session;
    // Reading is case-sensitive, so "Cherry" is as unknown as an empty text. Unknown texts fall
    // back to oak instead of failing, so a stored session can still be shown with a tree.
    for (const char* text : {"", "Cherry", "welcome-bonus", "redwood"}) {
        stored.species = QString::fromUtf8(text);
        EXPECT_EQ(Wallet::species(stored), TreeSpecies::oak) << text;
    }
}

} // namespace
} // namespace wren
