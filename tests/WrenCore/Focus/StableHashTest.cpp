/*
 * Checks that a 64-bit seed maps to a repeatable double from 0 up to but not including 1. Exact
 * expected values pin the output, so any change to the mixing steps shows up here, and the
 * static_assert also requires the function to stay constexpr.
 */
#include "WrenCore/Focus/StableHash.h"

#include "support/WrenTest.h"

#include <cmath>
#include <limits>

namespace wren {
namespace {

TEST(StableHashTest, MatchesTheFirstSplitMix64Output)
{
    struct Case
    {
        std::int64_t seed;
        double expected;
    };
    const Case cases[] = {
        {0, 0.8833108082136426},
        {1, 0.5665615751722809},
        {-1, 0.8939429202831845},
        {std::numeric_limits<std::int64_t>::max(), 0.16564699010451844},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(StableHash::unit(c.seed), c.expected); // exact: every step is integer arithmetic
    }
}

TEST(StableHashTest, StaysInsideTheUnitIntervalOnWholeMultiplesOf2ToMinus53)
{
    for (std::int64_t seed :
         {std::numeric_limits<std::int64_t>::min(), std::int64_t{-7}, std::int64_t{42}, std::int64_t{1} << 40}) {
        SCOPED_TRACE(seed);
        const double value = StableHash::unit(seed);
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1.0);
        // Scaling by a power of two changes only the exponent and loses nothing here, so a whole
        // result proves the value is a multiple of 2^-53; 0.5, for instance, would give 2^52.
        const double scaled = value * 0x1.0p53;
        EXPECT_EQ(scaled, std::floor(scaled));
    }
}

// Callers in the drawings may evaluate it at compile time.
static_assert(StableHash::unit(0) == 0.8833108082136426);

} // namespace
} // namespace wren
