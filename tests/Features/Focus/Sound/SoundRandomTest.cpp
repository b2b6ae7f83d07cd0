/*
 * Pins the first output and state for a known seed and checks that white() stays in its half-open
 * range.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Sound/SoundRandom.h"

namespace wren {
namespace {

TEST(SoundRandomTest, StateOneGivesThePublishedFirstValues)
{
    SoundRandom rng{1};
    EXPECT_EQ(rng.next(), 5180492295206395165ull);
    EXPECT_EQ(rng.state, 33554433ull); // 2^25 + 1: both right shifts of so small a number are 0

    // Starts again from state 1, so unit() is the first value above scaled: 5180492295206395165 /
    // 2^64 ≈ 0.280835.
    SoundRandom fresh{1};
    EXPECT_EQ(fresh.unit(), 0.28083505005035947);
}

TEST(SoundRandomTest, UnitStaysBelowOneAndWhiteWithinRange)
{
    SoundRandom rng{0xffffffffffffffffull};
    for (int i = 0; i < 10000; ++i) {
        const double w = rng.white();
        ASSERT_GE(w, -1.0);
        ASSERT_LT(w, 1.0);
    }
}

} // namespace
} // namespace wren
