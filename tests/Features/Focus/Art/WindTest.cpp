#include "support/WrenTest.h"

#include "Features/Focus/Art/Wind.h"
#include "Features/Focus/Art/WindSample.h"

#include <cmath>
#include <limits>

using namespace wren;

TEST(Wind, StaysInRangeAndRepeatsOverTwentyThousandSeconds)
{
    std::vector<double> first;
    first.reserve(200001);
    double lowest = 2;
    double highest = 0;
    for (int i = -100000; i <= 100000; ++i) {
        const double s = Wind::strength(i * 0.1);
        first.push_back(s);
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    EXPECT_GE(lowest, 0.05);
    EXPECT_LE(highest, 1.3);
    // Gusts and lulls happen: the range is used, not just the base's 0.11...0.65.
    EXPECT_GT(highest, 1.0);
    EXPECT_LT(lowest, 0.11);
    for (int i = -100000; i <= 100000; i += 997)
        EXPECT_EQ(Wind::strength(i * 0.1), first[size_t(i + 100000)]);
    // Today's times (about 7.9e8 s) behave the same.
    for (double t = 7.9e8; t < 7.9e8 + 600; t += 0.1) {
        const double s = Wind::strength(t);
        ASSERT_GE(s, 0.05);
        ASSERT_LE(s, 1.3);
    }
}

TEST(Wind, SlotsCountWithFloorAlsoBeforeTheReferenceDate)
{
    EXPECT_EQ(Wind::gustSlots(-0.5), (std::array<std::int64_t, 2>{-2, -1}));
    EXPECT_EQ(Wind::lullSlots(-0.5), (std::array<std::int64_t, 2>{-2, -1}));
    EXPECT_EQ(Wind::gustSlots(0), (std::array<std::int64_t, 2>{-1, 0}));
    EXPECT_EQ(Wind::gustSlots(22.5), (std::array<std::int64_t, 2>{1, 2}));
    EXPECT_EQ(Wind::lullSlots(58), (std::array<std::int64_t, 2>{1, 2}));
}

// floor(t / 11) of such times does not fit in 64 bits: converting it would be undefined behaviour, and the slot
// seeds would overflow.
TEST(Wind, TimesItCannotTakeReadAsCalmTimeAndStayInRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double t : {std::nan(""), inf, -inf, 1e300, -1e300, 1e19, -1e19}) {
        SCOPED_TRACE(t);
        const double s = Wind::strength(t);
        EXPECT_GE(s, 0.05);
        EXPECT_LE(s, 1.3);
        EXPECT_EQ(Wind::strength(t), s);
    }
    EXPECT_EQ(Wind::strength(std::nan("")), Wind::strength(0));
    EXPECT_EQ(Wind::strength(inf), Wind::strength(0));
    EXPECT_EQ(Wind::gustSlots(1e300)[1], std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Wind::gustSlots(-1e300)[0], std::numeric_limits<std::int64_t>::min());
}

TEST(WindSample, SwayingScalesTheWindAndCapsIt)
{
    // Find a strong moment, as the plant view would meet it.
    double t = 0;
    while (Wind::strength(t) < 0.9)
        t += 0.1;
    const WindSample doubled = WindSample::swaying(t, 2);
    EXPECT_EQ(doubled.strength, 1.8);
    EXPECT_DOUBLE_EQ(doubled.lean, (5 * std::sin(1.15 * t + 0.6 * std::sin(0.37 * t)) + 5.5) * 1.8);
    const WindSample normal = WindSample::swaying(t, 1);
    EXPECT_EQ(normal.strength, Wind::strength(t));
    EXPECT_EQ(normal.t, t);
    EXPECT_GE(normal.lean, 0.5 * normal.strength - 1e-12);

    EXPECT_EQ(WindSample::swaying(t, std::nan("")).strength, 0);
    EXPECT_EQ(WindSample::swaying(t, -1).lean, 0);
    EXPECT_FALSE((WindSample{std::nan(""), 0, 0}.isFinite()));
}

TEST(WindSample, FlutterIsZeroWhenCalmAndGrowsWithHeight)
{
    const WindSample calm{123.4, 0, 5};
    for (double x : {-50.0, 0.0, 80.0})
        EXPECT_EQ(calm.flutter(x, 120, 3.7), QPointF(0, 0));

    const WindSample wind{123.4, 1.2, 5};
    // dy does not depend on y, so its ratio is the height factor's: 0.35 on the ground, 1 from 170 up.
    const double ground = wind.flutter(20, 0, 1.5).y();
    const double top = wind.flutter(20, 200, 1.5).y();
    ASSERT_NE(top, 0);
    EXPECT_NEAR(ground / top, 0.35, 1e-12);
    EXPECT_EQ(wind.flutter(20, 170, 1.5).y(), top);
    // The amplitude is (2.2·strength + 0.5) at full height.
    double largest = 0;
    for (double seed = 0; seed < 7; seed += 0.001)
        largest = std::max(largest, std::abs(wind.flutter(0, 200, seed).x()));
    EXPECT_NEAR(largest, 2.2 * 1.2 + 0.5, 1e-3);
}
