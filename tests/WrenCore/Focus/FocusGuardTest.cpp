/*
 * Checks FocusGuard, which notes when the user left the allowed apps and says when the grace
 * period is over. frontmostChanged drives it: leaving starts the grace and sets a deadline, and
 * coming back clears it. shouldFail then compares a given time with that deadline. Times are
 * passed in, so the tests need no waiting, and beepNumber is checked on its own as a static
 * function of the seconds left.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/FocusGuard.h"

#include <cmath>
#include <limits>

namespace wren {

// Lets GoogleTest print a readable change when a comparison fails. It is found by
// argument-dependent lookup, so it must stay in wren, next to the type, and not in the unnamed
// namespace.
static void PrintTo(const FocusGuard::Change& change, std::ostream* os)
{
    switch (change.kind) {
    case FocusGuard::Change::Kind::GraceStarted:
        *os << "graceStarted(";
        if (change.deadline)
            *os << change.deadline->unixSeconds();
        *os << ")";
        return;
    case FocusGuard::Change::Kind::NoChange:
        *os << "noChange";
        return;
    case FocusGuard::Change::Kind::Returned:
        *os << "returned";
        return;
    }
}

namespace {

constexpr Instant focusGuardTestT0(1'700'000'000.0);

TEST(FocusGuardTest, FrontmostChangeTable)
{
    struct Row
    {
        const char* name;
        std::optional<Instant> leftBefore;
        bool isAllowed;
        FocusGuard::Change expected;
        std::optional<Instant> leftAfter;
    };
    // Leaving again 3 s into the grace reports no change and keeps the first start. The deadline
    // stays at 7 s from now, so switching between disallowed apps cannot prolong the grace.
    const Row rows[] = {
        {"allowed while away returns", focusGuardTestT0 - 3, true, FocusGuard::Change::returned(), std::nullopt},
        {"allowed while present", std::nullopt, true, FocusGuard::Change::noChange(), std::nullopt},
        {"leaving starts the grace", std::nullopt, false, FocusGuard::Change::graceStarted(focusGuardTestT0 + 10), focusGuardTestT0},
        {"leaving again keeps the first start", focusGuardTestT0 - 3, false, FocusGuard::Change::noChange(), focusGuardTestT0 - 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FocusGuard guard;
        // The away state is reached through the public call, as there is no direct way used here
        // to set leftAt.
        if (row.leftBefore)
            guard.frontmostChanged(false, *row.leftBefore);
        EXPECT_EQ(guard.frontmostChanged(row.isAllowed, focusGuardTestT0), row.expected);
        EXPECT_EQ(guard.leftAt(), row.leftAfter);
        EXPECT_EQ(guard.isAway(), row.leftAfter.has_value());
    }
}

TEST(FocusGuardTest, DeadlineFollowsTheGracePeriod)
{
    FocusGuard guard(4.5);
    EXPECT_EQ(guard.gracePeriod(), 4.5);
    EXPECT_EQ(guard.deadline(), std::nullopt);
    EXPECT_EQ(guard.frontmostChanged(false, focusGuardTestT0), FocusGuard::Change::graceStarted(focusGuardTestT0 + 4.5));
    EXPECT_EQ(guard.deadline(), focusGuardTestT0 + 4.5);
    EXPECT_EQ(FocusGuard().gracePeriod(), FocusGuard::defaultGracePeriod);
}

TEST(FocusGuardTest, ShouldFailFromTheDeadlineOn)
{
    FocusGuard guard;
    // Without a running grace there is no deadline, so no time is late enough to fail.
    EXPECT_FALSE(guard.shouldFail(focusGuardTestT0 + 1000));
    guard.frontmostChanged(false, focusGuardTestT0);
    EXPECT_FALSE(guard.shouldFail(focusGuardTestT0 + 9.999));
    // The deadline itself already counts as failed, while a millisecond earlier does not.
    EXPECT_TRUE(guard.shouldFail(focusGuardTestT0 + 10));
    EXPECT_TRUE(guard.shouldFail(focusGuardTestT0 + 11));
}

TEST(FocusGuardTest, RestartGraceMovesOnlyARunningGrace)
{
    FocusGuard present;
    // Restarting while present must not start a grace, so the guard still equals a new one.
    present.restartGrace(focusGuardTestT0);
    EXPECT_EQ(present, FocusGuard());

    FocusGuard away;
    away.frontmostChanged(false, focusGuardTestT0);
    // The full 10 s run again from the new start, which moves the deadline from 10 to 310.
    away.restartGrace(focusGuardTestT0 + 300);
    EXPECT_EQ(away.leftAt(), focusGuardTestT0 + 300);
    EXPECT_FALSE(away.shouldFail(focusGuardTestT0 + 309));
    EXPECT_TRUE(away.shouldFail(focusGuardTestT0 + 310));

    away.reset();
    EXPECT_FALSE(away.isAway());
    // After a reset the guard has forgotten the absence, so an allowed app gives no change rather
    // than a return.
    EXPECT_EQ(away.frontmostChanged(true, focusGuardTestT0 + 311), FocusGuard::Change::noChange());
}

TEST(FocusGuardTest, BeepNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Seconds are rounded up and give a number from 1 to 6: 5.01 becomes 6 and 0.3 becomes 1, but
    // 6.2 would be 7 and gives nothing. Zero, negative, huge and non-finite values give nothing
    // either.
    const std::pair<double, std::optional<int>> rows[] = {
        {6.0, 6},
        {5.01, 6},
        {5.0, 5},
        {1.0, 1},
        {0.3, 1},
        {1e-9, 1},
        {6.2, std::nullopt},
        {0.0, std::nullopt},
        {-1.0, std::nullopt},
        {1e300, std::nullopt},
        {infinity, std::nullopt},
        {nan, std::nullopt},
    };
    for (const auto& [remaining, expected] : rows) {
        SCOPED_TRACE(remaining);
        EXPECT_EQ(FocusGuard::beepNumber(remaining), expected);
    }
}

} // namespace
} // namespace wren
