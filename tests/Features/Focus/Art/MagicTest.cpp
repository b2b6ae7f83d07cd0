/*
 * Pins the hash-driven particles: fireflies that wander as a function of time, and the burst whose
 * particles spread, turn and fade with progress. Both are pure functions of an index and a time or
 * progress, so a frame can be computed without stored state and repeats exactly. The tests combine
 * fixed sample values with clamping, end positions and range checks.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Art/Magic.h"
#include "WrenCore/Focus/StableHash.h"

#include <cmath>
#include <limits>

using namespace wren;

TEST(Magic, HashAndKnownParticles)
{
    // Compared exactly, since the particles' scatter is derived from this hash and a small change
    // in it would move them.
    EXPECT_EQ(StableHash::unit(0), 0.8833108082136426);
    EXPECT_EQ(StableHash::unit(1), 0.5665615751722809);
    EXPECT_EQ(StableHash::unit(2), 0.5911897341980794);

    const Firefly fly = Magic::firefly(0, 0);
    EXPECT_NEAR(fly.x, 2.885, 1e-3);
    EXPECT_NEAR(fly.y, 115.18, 1e-2);
    EXPECT_NEAR(fly.brightness, 0.4598, 1e-4);
    EXPECT_NEAR(fly.size, 3.019, 1e-3);

    const BurstParticle first = Magic::burst(0, 0);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 0);
    EXPECT_NEAR(first.scale, 0.3691, 1e-4);
    EXPECT_EQ(first.opacity, 1);
    EXPECT_EQ(first.rotation, 0);
    EXPECT_EQ(first.shape, BurstShape::orb);

    const BurstParticle star = Magic::burst(1, 0.5);
    EXPECT_NEAR(star.x, -62.37, 1e-2);
    EXPECT_NEAR(star.y, 52.21, 1e-2);
    EXPECT_NEAR(star.scale, 1.376, 1e-3);
    EXPECT_EQ(star.opacity, 1);
    EXPECT_NEAR(star.rotation, 193.52, 1e-2);
    EXPECT_EQ(star.shape, BurstShape::star);
    EXPECT_EQ(Magic::burst(2, 0.5).shape, BurstShape::leaf);
    EXPECT_EQ(Magic::burst(35, 0.5).shape, BurstShape::leaf);
}

TEST(Magic, BurstProgressIsClampedAndFadesAfterItsMiddle)
{
    // These indexes include an orb (0), a star (1) and leaves (2 and 35), so the shared rules are
    // checked for the three shapes.
    for (int i : {0, 1, 2, 17, 35}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Magic::burst(i, 1.5), Magic::burst(i, 1));
        EXPECT_EQ(Magic::burst(i, -0.5), Magic::burst(i, 0));
        EXPECT_EQ(Magic::burst(i, std::nan("")), Magic::burst(i, 0));
        EXPECT_EQ(Magic::burst(i, 0.549).opacity, 1);
        // Opacity holds at 1 up to progress 0.55, then falls linearly over the remaining 0.45, so
        // 0.6 gives about 0.889.
        EXPECT_NEAR(Magic::burst(i, 0.6).opacity, 1 - 0.05 / 0.45, 1e-12);
        // Not exactly 0 at the end: callers treat 0.01 and below as gone.
        EXPECT_LE(Magic::burst(i, 1).opacity, 1e-15);
    }
    // Orbs rise as they spread, stars and leaves fall: at the end the drift is −30 or +26 beyond the ring.
    const double distance0 = 100 * StableHash::unit(1) + 55;
    // Particle 0 spreads along angle 0, so its y holds nothing but the drift, and its x is the
    // full distance, 55 + 56.66 ≈ 111.66.
    EXPECT_NEAR(Magic::burst(0, 1).y, -30, 1e-9);
    EXPECT_NEAR(Magic::burst(0, 1).x, distance0, 1e-9);
    const BurstParticle star = Magic::burst(1, 1);
    const double distance1 = 100 * StableHash::unit(14) + 55;
    // Particle 1 is turned by 2.399963 radians; the vertical spread is flattened to 0.8 before the
    // fall of 26 is added.
    EXPECT_NEAR(star.y, std::sin(2.399963) * distance1 * 0.8 + 26, 1e-9);
}

TEST(Magic, FirefliesStayInTheirRanges)
{
    // Sampled over a long stretch around today's clock, at negative times and at the wrapping seeds' edge.
    for (std::int64_t i : {std::int64_t{0}, std::int64_t{7}, std::int64_t{13}, std::numeric_limits<std::int64_t>::max()}) {
        for (double t = -500; t < 500; t += 0.37) {
            // Base 0 covers times on both sides of zero, and the large base covers clock-sized
            // values, where a double still resolves far less than a millisecond.
            for (double base : {0.0, 789'000'000.0}) {
                const Firefly fly = Magic::firefly(i, base + t);
                // ASSERT ends the test at the first bad sample, which keeps thousands of samples
                // from repeating one failure.
                ASSERT_GE(fly.x, -96);
                ASSERT_LE(fly.x, 96);
                ASSERT_GE(fly.y, 12);
                ASSERT_LE(fly.y, 196);
                ASSERT_GE(fly.brightness, 0.25);
                ASSERT_LE(fly.brightness, 1);
                ASSERT_GE(fly.size, 2.4);
                ASSERT_LT(fly.size, 4);
            }
        }
    }
    // An infinite time counts as 0, because the sine of infinity is NaN and would spoil the
    // position.
    EXPECT_EQ(Magic::firefly(3, std::numeric_limits<double>::infinity()), Magic::firefly(3, 0));
}
