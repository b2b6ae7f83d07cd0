/*
 * Checks how many coins CoinRule pays for a focus session, first from plain durations and then
 * from timer states. Completed sessions are paid by planned minutes with a bonus from one hour on,
 * and unfinished ones get half their focused minutes. The state overload must lead to the same
 * amounts, with nothing for states that have not ended. The last test feeds in durations that no
 * real session has and expects zero or a saturated amount.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/CoinRule.h"
#include "WrenCore/Focus/TimerState.h"

#include <cmath>
#include <limits>

namespace wren {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr qint64 maxCoins = std::numeric_limits<qint64>::max();

const QUuid sessionId = QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
const Instant t0 = test::utc(QStringLiteral("2026-03-03 09:00"));

PlannedSession coinRuleTestPlanned(double duration)
{
    // The ID, start and species are fixed, since the cases here vary only the planned duration.
    return PlannedSession(sessionId, t0, duration, TreeSpecies::pine);
}

struct DurationCase
{
    double seconds;
    qint64 coins;
};

TEST(CoinRule, CompletedSessionsArePaidByWholePlannedMinutesWithTheBonusFromAnHour)
{
    // Minutes are cut to whole ones before the bonus, and the result is cut again. For example,
    // 3719.9 s gives 61 minutes, and 61 * 6 / 5 is 73.2, so 73 coins. At 3599 s there are 59
    // minutes, which is below the threshold and pays 59.
    const DurationCase cases[] = {
        {1500, 25}, {1799.9, 29}, {3599, 59}, {3600, 72}, {3660, 73}, {3719.9, 73}, {5400, 108}, {10800, 216},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CoinRule::coins(true, c.seconds, c.seconds), c.coins);
        // The focused duration does not count for a completed session.
        EXPECT_EQ(CoinRule::coins(true, c.seconds, 0), c.coins);
        EXPECT_EQ(CoinRule::coins(true, c.seconds, 1e9), c.coins);
    }
}

// The expected value uses integer arithmetic alone, so it is exact for each minute count and shows
// up a floating-point product that is one coin short.
TEST(CoinRule, TheBonusIsASixFifthOfEveryWholeMinuteCount)
{
    // 1.2 is not exact in binary, so check that the product never lands just below a whole number.
    for (qint64 minutes = CoinRule::bonusThresholdMinutes; minutes <= 100000; ++minutes)
        ASSERT_EQ(CoinRule::coins(true, static_cast<double>(minutes) * 60, 0), minutes * 6 / 5) << minutes;
}

TEST(CoinRule, UnfinishedSessionsEarnHalfTheirWholeFocusedMinutesWithoutBonus)
{
    // Whole minutes are taken first and halved afterwards, rounding down both times: 119 s is 1
    // minute and pays 0, and 1500 s is 25 minutes and pays 12.
    const DurationCase cases[] = {
        {1500, 12}, {59, 0}, {60, 0}, {119, 0}, {120, 1}, {3600, 30}, {10800, 90},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CoinRule::coins(false, 10800, c.seconds), c.coins);
        // The coinRuleTestPlanned duration does not count either.
        EXPECT_EQ(CoinRule::coins(false, 0, c.seconds), c.coins);
    }
}

TEST(CoinRule, StatesAreWorthTheirFinishedSession)
{
    const PlannedSession quarter = coinRuleTestPlanned(1500);
    struct StateCase
    {
        const char* name;
        TimerState state;
        qint64 coins;
    };
    // A failed state is paid for planned minus remaining seconds. With 30 s left of 1500 that is
    // 1470 s, or 24 whole minutes, so 12 coins; with 600 s left it is 15 minutes, so 7. The
    // failure reason makes no difference to the amount.
    const StateCase cases[] = {
        {"completed 90 min", TimerState::completed(coinRuleTestPlanned(5400), t0 + 5400), 108},
        {"given up with 30 s left", TimerState::failed(quarter, t0 + 1470, 30, FailureReason::gaveUp), 12},
        {"left the apps with 30 s left", TimerState::failed(quarter, t0 + 1470, 30, FailureReason::leftAllowedApps),
         12},
        {"failed with 600 s left", TimerState::failed(quarter, t0 + 900, 600, FailureReason::gaveUp), 7},
        {"remaining above duration", TimerState::failed(quarter, t0, 1800, FailureReason::gaveUp), 0},
        {"running", TimerState::running(coinRuleTestPlanned(10800), t0 + 10800), 0},
        {"paused", TimerState::paused(coinRuleTestPlanned(10800), 60), 0},
        {"idle", TimerState::idle(), 0},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CoinRule::coins(c.state), c.coins);
    }
}

TEST(CoinRule, DurationsThatAreNotRealNeverEarnDebtOrOverflow)
{
    // Only a hand-edited stored state carries these; the sanitizer build catches any undefined conversion.
    struct Case
    {
        double seconds;
        qint64 completed;
        qint64 unfinished;
    };
    // Not-a-number and negative durations pay nothing, while durations too large for 64 bits stop
    // at the maximum. The unfinished amount is half of that already capped minute count.
    const Case cases[] = {
        {nan, 0, 0},
        {-inf, 0, 0},
        {-600, 0, 0},
        {-1e300, 0, 0},
        {inf, maxCoins, maxCoins / 2},
        {1e300, maxCoins, maxCoins / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CoinRule::coins(true, c.seconds, c.seconds), c.completed);
        EXPECT_EQ(CoinRule::coins(false, c.seconds, c.seconds), c.unfinished);
        EXPECT_EQ(CoinRule::coins(TimerState::completed(coinRuleTestPlanned(c.seconds), t0)), c.completed);
    }
    // Whole minutes that fit 64 bits, but not once the bonus is applied: the product saturates too.
    const double nearTop = std::ldexp(0.9, 63) * 60;
    // The minutes are 0.9 * 2^63, which fits, but the bonus makes them 1.08 * 2^63, which does
    // not.
    EXPECT_EQ(CoinRule::coins(true, nearTop, 0), maxCoins);
    // Without a bonus the result is about 0.45 * 2^63, well above a quarter of the maximum, so it
    // must not have collapsed to zero or wrapped.
    EXPECT_GT(CoinRule::coins(false, 0, nearTop), maxCoins / 4);

    // A failed state: the focused seconds are duration minus remaining, and anything not real counts as none.
    for (double remaining : {nan, inf, 1e300, 1500.5}) {
        SCOPED_TRACE(remaining);
        EXPECT_EQ(CoinRule::coins(TimerState::failed(coinRuleTestPlanned(1500), t0, remaining, FailureReason::gaveUp)), 0);
    }
    // Subtracting minus infinity gives plus infinity focused seconds, so this takes the saturating
    // path and is then halved.
    EXPECT_EQ(CoinRule::coins(TimerState::failed(coinRuleTestPlanned(1500), t0, -inf, FailureReason::gaveUp)), maxCoins / 2);
}

} // namespace
} // namespace wren
