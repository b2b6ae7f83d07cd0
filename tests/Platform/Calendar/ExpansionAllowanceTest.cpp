#include "support/WrenTest.h"

#include "Platform/Calendar/ExpansionAllowance.h"

using namespace wren;
using Pass = ExpansionAllowance::Pass;

namespace {

// Each pass of a read has its own share, set aside a file at a time: a file is read whole within what is left,
// or waits for the next read; what it did not use goes back, never more than the share.
TEST(ExpansionAllowanceTest, EachPassSetsItsShareAsideAFileAtATime)
{
    ExpansionAllowance allowance({100, 400, 1000, 800, 2000});
    EXPECT_TRUE(allowance.isOrdinary(100));
    EXPECT_FALSE(allowance.isOrdinary(101));
    EXPECT_TRUE(allowance.reserve(Pass::second, 800));
    EXPECT_FALSE(allowance.reserve(Pass::second, 201));
    EXPECT_TRUE(allowance.reserve(Pass::first, 2000)) << "the passes draw on shares of their own";
    allowance.giveBack(Pass::second, 300);
    EXPECT_TRUE(allowance.reserve(Pass::second, 500));
    EXPECT_FALSE(allowance.reserve(Pass::second, 1));
    allowance.giveBack(Pass::second, 5000);
    EXPECT_FALSE(allowance.reserve(Pass::second, 1001));
}

// Limits that make no sense are mended so that every file fits an empty read: an ordinary event within its own
// allowance (and a cheap one within the ordinary), that within the file's, and the file's within each pass's share.
TEST(ExpansionAllowanceTest, LimitsAreMendedSoEveryFileFitsAnEmptyRead)
{
    EXPECT_EQ(ExpansionAllowance({100, 400, 1000, 5000, 10}).limits(),
              (ExpansionAllowance::Limits{100, 400, 1000, 1000, 1000, 100}));
    EXPECT_EQ(ExpansionAllowance({500, 400, 1000, 300, 2000}).limits(),
              (ExpansionAllowance::Limits{300, 300, 1000, 300, 2000, 300}));
    EXPECT_EQ(ExpansionAllowance({-5, -5, -5, -5, -5}).limits(), (ExpansionAllowance::Limits{0, 0, 0, 0, 0, 0}));
    const ExpansionAllowance::Limits defaults = ExpansionAllowance().limits();
    EXPECT_EQ(ExpansionAllowance(defaults).limits(), defaults);
    EXPECT_LT(defaults.keptSteps, defaults.firstSteps);
    EXPECT_LT(defaults.firstSteps, defaults.secondSteps);
    EXPECT_LT(defaults.secondSteps, defaults.fileSteps);
}

} // namespace
