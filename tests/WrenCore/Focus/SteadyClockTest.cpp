#include "WrenCore/Focus/SteadyClock.h"

#include "support/WrenTest.h"

#include <cmath>
#include <limits>

namespace wren {
namespace {

constexpr std::uint64_t second = 1'000'000'000ull;

// A wall clock and a nanosecond counter moved by hand; counts how often the clock asks to re-anchor.
class SteadyClockTest : public ::testing::Test
{
protected:
    SteadyClockTest() : clock([this] { return wall.now(); }, [this] { return ticks; })
    {
        clock.setCanResync([this] {
            ++resyncAsked;
            return allowResync;
        });
    }

    // Both clocks move together, then the wall clock jumps by `drift`.
    void elapse(double seconds, double drift = 0)
    {
        ticks += static_cast<std::uint64_t>(seconds * 1e9);
        wall.advance(seconds + drift);
    }

    const Instant start = test::utc("2025-03-12 10:00");
    test::FakeClock wall{start};
    std::uint64_t ticks = 5 * second; // the counter's origin is arbitrary
    bool allowResync = true;
    int resyncAsked = 0;
    SteadyClock clock;
};

TEST_F(SteadyClockTest, FollowsTheCounterWhileTheWallClockAgrees)
{
    elapse(1.5);
    EXPECT_EQ(clock.now(), start + 1.5);
    elapse(3600);
    EXPECT_EQ(clock.now(), start + 3601.5);
    EXPECT_EQ(resyncAsked, 0);
}

TEST_F(SteadyClockTest, DriftOfExactlyTheToleranceIsIgnoredWithoutAsking)
{
    elapse(10, 2.0);
    EXPECT_EQ(clock.now(), start + 10);
    EXPECT_EQ(resyncAsked, 0);
}

TEST_F(SteadyClockTest, DriftBeyondTheToleranceTakesTheWallClockWhenAllowed)
{
    for (double drift : {2.001, -5.0}) {
        SCOPED_TRACE(drift);
        const Instant steadyBefore = clock.now();
        elapse(10, drift);
        EXPECT_EQ(clock.now(), wall.now());
        EXPECT_NE(wall.now(), steadyBefore + 10);
        // Re-anchored on a fresh counter reading: later readings continue from the wall time.
        elapse(1);
        EXPECT_EQ(clock.now(), wall.now());
    }
    EXPECT_EQ(resyncAsked, 2);
}

TEST_F(SteadyClockTest, RefusedResyncKeepsCounterTimeUntilAllowed)
{
    allowResync = false;
    elapse(60, 600);
    EXPECT_EQ(clock.now(), start + 60);
    elapse(60);
    EXPECT_EQ(clock.now(), start + 120);
    EXPECT_EQ(resyncAsked, 2);

    allowResync = true;
    EXPECT_EQ(clock.now(), start + 720);
    elapse(1);
    EXPECT_EQ(clock.now(), start + 721);
    EXPECT_EQ(resyncAsked, 3);
}

TEST_F(SteadyClockTest, NewAnchorTakesAFreshCounterReading)
{
    // The counter moves on between the two reads of one now(); the anchor must use the second read.
    int reads = 0;
    SteadyClock jumpy([this] { return wall.now(); },
                      [&] {
                          ++reads;
                          return ticks + (reads == 3 ? second : 0);
                      });
    wall.advance(100);
    EXPECT_EQ(jumpy.now(), wall.now());
    EXPECT_EQ(reads, 3);
    // The anchor sits 1 s ahead of `ticks`; two more seconds on the counter put the reading 1 s past the wall.
    ticks += 2 * second;
    EXPECT_EQ(jumpy.now(), wall.now() + 1);
}

TEST(SteadyClockBrokenWallTest, NonFiniteFirstReadingIsReplacedByTheNextGoodOne)
{
    Instant wall(std::numeric_limits<double>::quiet_NaN());
    std::uint64_t ticks = 0;
    SteadyClock clock([&] { return wall; }, [&] { return ticks; });
    EXPECT_TRUE(std::isnan(clock.now().unixSeconds()));

    wall = test::utc("2025-03-12 10:00");
    EXPECT_EQ(clock.now(), wall);

    // A non-finite wall reading later on is never taken.
    ticks += second;
    wall = Instant(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.now(), test::utc("2025-03-12 10:00:01"));
}

TEST(SteadyClockDefaultsTest, StartsNearTheSystemClockAndNeverGoesBack)
{
    SteadyClock clock;
    const Instant first = clock.now();
    EXPECT_LT(std::abs(first - SystemClock().now()), 60.0);
    EXPECT_GE(clock.now(), first);
    EXPECT_GT(SteadyClock::bootTimeNanoseconds(), 0u);
}

} // namespace
} // namespace wren
