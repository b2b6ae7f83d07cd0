#include "support/WrenTest.h"

#include "Platform/Calendar/ExpansionAllowance.h"

using namespace wren;
using Verdict = ExpansionAllowance::Verdict;

namespace {

// Events planned within the first allowance are worked out at once; the rest wait for the second pass.
TEST(ExpansionAllowanceTest, TheFirstPassTakesEventsPlannedWithinTheFirstAllowance)
{
    const ExpansionAllowance allowance({100, 400, 1000});
    EXPECT_TRUE(allowance.triesFirst(1));
    EXPECT_TRUE(allowance.triesFirst(100));
    EXPECT_FALSE(allowance.triesFirst(101));
}

// The second pass draws on one share per read: each event gets the whole second allowance while the share holds
// it. An event that needs more than all of it is skipped; one that got only the rest of the share is left out for
// this read; once the share is used, nothing more is given. A finished event is shown and costs what it took.
TEST(ExpansionAllowanceTest, TheSecondPassSharesTheReadsStepsAndJudgesOnlyWholeAllowances)
{
    ExpansionAllowance allowance({100, 400, 1000});
    EXPECT_EQ(allowance.nextSecond(), 400);
    EXPECT_EQ(allowance.settleSecond(400, 150, true), Verdict::shown);
    EXPECT_EQ(allowance.nextSecond(), 400);
    EXPECT_EQ(allowance.settleSecond(400, 401, false), Verdict::skipped);
    EXPECT_EQ(allowance.nextSecond(), 400);
    EXPECT_EQ(allowance.settleSecond(400, 401, false), Verdict::skipped);
    EXPECT_EQ(allowance.nextSecond(), 50);
    EXPECT_EQ(allowance.settleSecond(50, 51, false), Verdict::leftOut);
    EXPECT_EQ(allowance.nextSecond(), 0);
}

// Limits that make no sense are mended: the second allowance lies between the first and the read's share.
TEST(ExpansionAllowanceTest, TheSecondAllowanceLiesBetweenTheFirstAndTheShare)
{
    EXPECT_EQ(ExpansionAllowance({100, 50, 1000}).limits().secondSteps, 100);
    EXPECT_EQ(ExpansionAllowance({100, 5000, 1000}).limits().secondSteps, 1000);
    EXPECT_EQ(ExpansionAllowance({-5, -5, -5}).limits(), (ExpansionAllowance::Limits{0, 0, 0}));
    const ExpansionAllowance::Limits defaults = ExpansionAllowance().limits();
    EXPECT_LT(defaults.firstSteps, defaults.secondSteps);
    EXPECT_LE(defaults.secondSteps, defaults.slowStepsPerRead);
}

} // namespace
