/*
 * Checks the sizes and poses of the animals as plain numbers, without painting anything. The
 * metrics turn a growth between 0 (baby) and 1 (grown) into sizes and points, and the motions turn
 * an optional clock time and a sleep amount between 0 and 1 into one pose, with blinking checked
 * on its own. Expected values are literals or the formula written out again, so a changed size,
 * speed or threshold has to be changed here as well. The tests share only constants and two small
 * helpers, and none needs another to run first.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Art/AnimalInputs.h"
#include "Features/Focus/Art/BeeMetrics.h"
#include "Features/Focus/Art/BeeMotion.h"
#include "Features/Focus/Art/Blink.h"
#include "Features/Focus/Art/ParrotMetrics.h"
#include "Features/Focus/Art/ParrotMotion.h"
#include "Features/Focus/Art/QuadrupedMetrics.h"
#include "Features/Focus/Art/QuadrupedMotion.h"
#include "Features/Focus/Art/YorkieMetrics.h"
#include "Features/Focus/Art/YorkieMotion.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace wren {

namespace {

/// A moment of the animation clock as the plant view passes it (seconds since 2001, near 7.9e8).
constexpr double animalClock = 789'000'123.25;
constexpr double animalInfinity = std::numeric_limits<double>::infinity();
// std::nan is not a constexpr function, hence const here where the infinity is constexpr.
const double animalNaN = std::nan("");

// Dereferences the lookup without a check, so the tests that use it rely on the bunny having a
// design.
AnimalDesign bunnyDesign()
{
    return *AnimalDesign::of(AnimalKind::bunny);
}

/// The time at which `seed`'s blink cycle is at `phase`.
double timeAtBlinkPhase(double seed, double phase)
{
    const double period = Blink::period(seed);
    // Solves (t + 1.3 + 0.9 seed) mod period = phase for t. Starting from 4 periods keeps the
    // dividend positive for the seed used here, because fmod of a negative number would be
    // negative. For seed 0.37 the period is 4.57: fmod(18.28 - 1.633, 4.57) = 2.937, so t = 48.637
    // + phase, and adding 1.633 gives 11 whole periods plus the phase. The 10 extra periods only
    // move t further from 0.
    return std::fmod(4 * period - 1.3 - 0.9 * seed, period) + phase + 10 * period;
}

} // namespace

TEST(QuadrupedMetrics, BunnyGrowsFromABigHeadedBaby)
{
    const QuadrupedMetrics baby = QuadrupedMetrics::of(bunnyDesign(), 0);
    EXPECT_DOUBLE_EQ(baby.W, 57.6);
    EXPECT_DOUBLE_EQ(baby.H, 48.36);
    EXPECT_DOUBLE_EQ(baby.L, 9);
    EXPECT_DOUBLE_EQ(baby.w, 14.4);
    EXPECT_DOUBLE_EQ(baby.R, 36.96);
    // Y + H / 2 + L comes to 91 at both ages: 57.82 + 24.18 + 9 here and 42 + 31 + 18 for the
    // grown bunny. Changing one of the three shifts that sum.
    EXPECT_DOUBLE_EQ(baby.Y, 57.82);
    EXPECT_DOUBLE_EQ(baby.S, 0.57);
    EXPECT_DOUBLE_EQ(baby.eye, 11.088);
    // W / 2 - 14 + 0.2 R: 28.8 - 14 + 7.392 = 22.192, and for the grown bunny 40 - 14 + 5.6 =
    // 31.6.
    EXPECT_NEAR(baby.headCentre.x(), 22.192, 1e-12);
    EXPECT_NEAR(baby.headCentre.y(), 40.5832, 1e-12);

    const QuadrupedMetrics grown = QuadrupedMetrics::of(bunnyDesign(), 1);
    EXPECT_DOUBLE_EQ(grown.W, 80);
    EXPECT_DOUBLE_EQ(grown.H, 62);
    EXPECT_DOUBLE_EQ(grown.L, 18);
    EXPECT_DOUBLE_EQ(grown.w, 16);
    // R shrinks with growth, from 36.96 to 28, while W, H and L increase.
    EXPECT_DOUBLE_EQ(grown.R, 28);
    EXPECT_DOUBLE_EQ(grown.Y, 42);
    EXPECT_DOUBLE_EQ(grown.S, 0.95);
    EXPECT_DOUBLE_EQ(grown.eye, 6.72);
    EXPECT_NEAR(grown.headCentre.x(), 31.6, 1e-12);
    EXPECT_NEAR(grown.headCentre.y(), 21.84, 1e-12);
    EXPECT_EQ(grown.tailPoint, QPointF(-50, 36));

    // The cheeks show while 1 − growth > 0.3 in double precision: still at 0.7, gone at 0.71.
    EXPECT_GT(QuadrupedMetrics::of(bunnyDesign(), 0.7).baby, 0.3);
    EXPECT_LE(QuadrupedMetrics::of(bunnyDesign(), 0.71).baby, 0.3);

    // The block-headed capybara's head sits 0.1 R past the body's right edge, the others 0.2 R.
    const QuadrupedMetrics capybara = QuadrupedMetrics::of(*AnimalDesign::of(AnimalKind::capybara), 1);
    EXPECT_NEAR(capybara.headCentre.x(), capybara.W / 2 - 14 + 0.1 * capybara.R, 1e-12);
}

// Growth written as "0 below 0, 1 from 1, else growth" lets NaN through to every size.
TEST(AnimalMetrics, NonFiniteGrowthDrawsTheBabyOrTheGrownAnimal)
{
    // Each pair holds a growth and the ordinary growth it must match; -3 and 7 cover finite values
    // outside the range. A NaN that reached one of the compared doubles would fail the check,
    // since NaN equals nothing, not even another NaN.
    for (const auto& [growth, same] :
         {std::pair{animalNaN, 0.0}, {-animalInfinity, 0.0}, {animalInfinity, 1.0}, {-3.0, 0.0}, {7.0, 1.0}}) {
        SCOPED_TRACE(growth);
        const QuadrupedMetrics q = QuadrupedMetrics::of(bunnyDesign(), growth);
        EXPECT_EQ(q.R, QuadrupedMetrics::of(bunnyDesign(), same).R);
        EXPECT_EQ(q.headCentre, QuadrupedMetrics::of(bunnyDesign(), same).headCentre);
        EXPECT_EQ(BeeMetrics::of(growth).L, BeeMetrics::of(same).L);
        EXPECT_EQ(BeeMetrics::of(growth).stripes, BeeMetrics::of(same).stripes);
        EXPECT_EQ(ParrotMetrics::of(growth).chick, ParrotMetrics::of(same).chick);
        EXPECT_EQ(ParrotMetrics::of(growth).T, ParrotMetrics::of(same).T);
        EXPECT_EQ(YorkieMetrics::of(growth).headCentre, YorkieMetrics::of(same).headCentre);
    }
}

TEST(QuadrupedMotion, StillAsleepAndBreathingPoses)
{
    const double R = 28;
    const QuadrupedMotion still = QuadrupedMotion::at(std::nullopt, 0, 0.37, TailStyle::plume, R);
    EXPECT_EQ(still.openness, 1);
    EXPECT_EQ(still.breath, 1);
    EXPECT_EQ(still.bob, 0);
    EXPECT_EQ(still.wag, 0);

    const QuadrupedMotion asleep = QuadrupedMotion::at(std::nullopt, 1, 0.37, TailStyle::plume, R);
    // Sleeping eyes stay slightly wider than the narrowest point of a blink, which is 0.05.
    EXPECT_EQ(asleep.openness, 0.06);
    EXPECT_DOUBLE_EQ(asleep.breath, 0.94);
    EXPECT_DOUBLE_EQ(asleep.bob, 0.28 * R);
    EXPECT_EQ(asleep.wag, 0);

    // Asleep with the clock running it still breathes, but neither bobs nor wags nor blinks.
    const QuadrupedMotion sleeping = QuadrupedMotion::at(animalClock, 1, 0.37, TailStyle::plume, R);
    // Sleep scales the breathing instead of replacing it, so the value moves between about 0.923
    // and 0.957.
    EXPECT_DOUBLE_EQ(sleeping.breath, 0.94 * (1 + 0.018 * std::sin(2 * std::numbers::pi * animalClock / 3.2)));
    // Proves that the sine is not 0 at this clock time; otherwise the check above would also pass
    // for a pose that ignores the clock.
    EXPECT_NE(sleeping.breath, 0.94);
    EXPECT_DOUBLE_EQ(sleeping.bob, 0.28 * R);
    EXPECT_EQ(sleeping.wag, 0);
    EXPECT_EQ(sleeping.openness, 0.06);

    // Awake: the bob and the wag by their clocks; the long tail swings half as far as the plume.
    const QuadrupedMotion awake = QuadrupedMotion::at(animalClock, 0, 0.37, TailStyle::longTail, R);
    // The arguments of these sines are in the billions, where neighbouring doubles lie up to about
    // 5e-7 apart. EXPECT_DOUBLE_EQ allows only 4 units in the last place, so grouping the factors
    // differently in the code or here can be enough to fail.
    EXPECT_DOUBLE_EQ(awake.bob, 0.9 * std::sin(1.7 * animalClock));
    // 4.5 is the full swing of 9 times the long tail's factor of 0.5. The slower second sine
    // varies the strength between 0.1 and 1, so the wag swells and fades but its strength never
    // drops to zero.
    EXPECT_DOUBLE_EQ(awake.wag, 4.5 * std::sin(4.2 * animalClock) * (0.55 + 0.45 * std::sin(0.9 * animalClock)));
    for (auto [tail, factor] : {std::pair{TailStyle::curl, 1.0},
                                {TailStyle::tuft, 1.0},
                                {TailStyle::plume, 1.0},
                                {TailStyle::longTail, 0.5},
                                {TailStyle::stub, 0.2},
                                {TailStyle::pom, 0.2},
                                {TailStyle::none, 0.2}})
        EXPECT_EQ(QuadrupedMotion::wagFactor(tail), factor) << int(tail);

    // Halfway into sleep (the plant view eases a failed session in): halfway between the two poses.
    const QuadrupedMotion dozing = QuadrupedMotion::at(std::nullopt, 0.5, 0.37, TailStyle::plume, R);
    // Sleep blends linearly: (1 + 0.06) / 2 = 0.53, (1 + 0.94) / 2 = 0.97, and a bob of 3.92, half
    // of the 7.84 when fully asleep.
    EXPECT_DOUBLE_EQ(dozing.openness, 0.53);
    EXPECT_DOUBLE_EQ(dozing.breath, 0.97);
    EXPECT_DOUBLE_EQ(dozing.bob, 0.14 * R);
}

TEST(Blink, PeriodsAndTheNarrowingOfOneBlink)
{
    // The periods follow 4.2 + seed mod 1.7, so large seeds wrap: 2.22 leaves 0.52 and gives 4.72,
    // while 3.7 leaves 0.3 and gives 4.5.
    for (auto [seed, period] : {std::pair{0.37, 4.57}, {3.7, 4.5}, {0.0, 4.2}, {0.74, 4.94}, {2.22, 4.72}})
        EXPECT_NEAR(Blink::period(seed), period, 1e-12) << seed;

    // A blink lasts 0.16 s and is symmetric about 0.08: openness is |phase - 0.08| / 0.08, but at
    // least 0.05. Phase 0.04 gives 0.5 and 0.159 gives 0.9875; from 0.16 on the eye is fully open.
    for (auto [phase, openness] :
         {std::pair{0.0, 1.0}, {0.04, 0.5}, {0.08, 0.05}, {0.12, 0.5}, {0.159, 0.9875}, {0.16, 1.0}, {2.0, 1.0}}) {
        SCOPED_TRACE(phase);
        EXPECT_NEAR(Blink::opennessAtPhase(phase), openness, 1e-12);
        if (phase == 0)
            continue; // on the clock a hair below 0 wraps to the end of the period, which is just as open
        // The bunny's clock, near 7.9e8 s, lands on the same phase within a microsecond.
        const double t = timeAtBlinkPhase(0.37, phase) + 180'000'000 * Blink::period(0.37);
        // Doubles near 8.2e8 are about 1.2e-7 apart, so the phase cannot come back exactly, but an
        // error of 1e-6 leaves room for the rounding.
        EXPECT_NEAR(Blink::phase(t, 0.37), phase, 1e-6);
        // Openness changes by 12.5 per second during a blink, so a phase error of 1e-6 becomes at
        // most 1.25e-5 here.
        EXPECT_NEAR(Blink::openness(t, 0, 0.37), openness, 1e-4);
    }
    // fmod keeps the sign of the dividend: a negative phase is outside the blink.
    EXPECT_EQ(Blink::opennessAtPhase(-0.04), 1);
    // -10 + 1.633 = -8.367, which leaves -3.797 after one whole period of 4.57.
    EXPECT_LT(Blink::phase(-10, 0.37), 0);

    // The limit is exclusive: 0.6 itself shows no highlight. Within a blink the highlight is
    // therefore gone from about phase 0.032 to 0.128.
    EXPECT_TRUE(Blink::showsHighlight(0.61));
    EXPECT_FALSE(Blink::showsHighlight(0.6));
    EXPECT_FALSE(Blink::showsHighlight(Blink::asleepOpenness));
}

TEST(AnimalMotion, NonFiniteTimeIsTheStillPose)
{
    // The sine of NaN or of an infinity is NaN, which would spread through the whole pose, so such
    // a time has to act like no time at all.
    for (const double t : {animalNaN, animalInfinity, -animalInfinity}) {
        SCOPED_TRACE(t);
        const QuadrupedMotion q = QuadrupedMotion::at(t, 0, 0.37, TailStyle::plume, 28);
        EXPECT_EQ(q.openness, 1);
        EXPECT_EQ(q.breath, 1);
        EXPECT_EQ(q.bob, 0);
        EXPECT_EQ(q.wag, 0);
        // Only the clock is dropped: the sleep amount still applies, so the breath is 0.94 and not
        // 1.
        EXPECT_EQ(QuadrupedMotion::at(t, 1, 0.37, TailStyle::plume, 28).breath, 1 * 0.94);
        const BeeMotion bee = BeeMotion::at(t, 0, 0);
        EXPECT_EQ(bee.hover, 0);
        EXPECT_EQ(bee.beat, 0);
        EXPECT_EQ(bee.openness, 1);
        EXPECT_EQ(ParrotMotion::at(t, 0, 0.74).sway, 0);
        const YorkieMotion yorkie = YorkieMotion::at(t, 0, 2.22, 30);
        EXPECT_EQ(yorkie.breath, 1);
        EXPECT_EQ(yorkie.headBob, 0);
        EXPECT_EQ(yorkie.tailAngle, -30);
        EXPECT_EQ(yorkie.openness, 1);
    }
}

TEST(Bee, SizesStripesAndPoses)
{
    const BeeMetrics baby = BeeMetrics::of(0);
    EXPECT_EQ(baby.L, 70);
    EXPECT_EQ(baby.H, 62);
    EXPECT_EQ(baby.D, 48);
    EXPECT_EQ(baby.E, 13);
    EXPECT_EQ(baby.S, 0.62);
    EXPECT_EQ(baby.wing, QSizeF(26, 38));
    // -L / 2 - 12, and the head is at L / 2 - 10, so both move outward as the bee grows: -47 and
    // 25 here, -58 and 36 when grown.
    EXPECT_EQ(baby.stingerCentre().x(), -47);
    EXPECT_EQ(baby.headCentre().x(), 25);
    const BeeMetrics grown = BeeMetrics::of(1);
    EXPECT_EQ(grown.L, 92);
    EXPECT_EQ(grown.H, 62);
    EXPECT_EQ(grown.D, 44);
    EXPECT_EQ(grown.E, 11);
    EXPECT_EQ(grown.S, 1);
    EXPECT_EQ(grown.wing, QSizeF(44, 62));
    EXPECT_EQ(grown.stingerCentre().x(), -58);
    EXPECT_EQ(grown.headCentre().x(), 36);

    // The third stripe appears at exactly 0.4, in one step.
    EXPECT_EQ(BeeMetrics::of(0.3999).stripes, 2);
    EXPECT_EQ(BeeMetrics::of(0.4).stripes, 3);
    // The outer stripes lie 0.22 L = 20.24 to either side of x = -8, at -28.24 and 12.24.
    EXPECT_NEAR(grown.stripeX(0), -8 - 0.22 * 92, 1e-12);
    EXPECT_NEAR(grown.stripeX(2), -8 + 0.22 * 92, 1e-12);

    // Still: no hover, the wings at rest at −32° and +16°.
    const BeeMotion still = BeeMotion::at(std::nullopt, 0, 0);
    EXPECT_EQ(still.hover, 0);
    EXPECT_EQ(still.wingAngle(-1), -32);
    EXPECT_EQ(still.wingAngle(1), 16);
    // Flying: a hover and a mirrored beat, which needs the double clock.
    const BeeMotion flying = BeeMotion::at(animalClock, 0, 0);
    EXPECT_DOUBLE_EQ(flying.hover, 3 * std::sin(3.1 * animalClock));
    // A float near 7.9e8 moves in steps of 64 seconds, which would freeze a beat this fast.
    EXPECT_DOUBLE_EQ(flying.beat, 14 * std::sin(22 * animalClock));
    // Taking away the rest angles leaves the beat alone, equal and opposite on the two wings. With
    // a beat of up to 14°, one wing stays within -46° to -18° and the other within 2° to 30°.
    EXPECT_DOUBLE_EQ(flying.wingAngle(-1) + 32, -(flying.wingAngle(1) - 16));
    // Asleep, with the clock or without: 22 points lower, wings at rest; its shadow sinks to the frame's edge.
    for (const std::optional<double> t : {std::optional<double>(), std::optional<double>(animalClock)}) {
        const BeeMotion asleep = BeeMotion::at(t, 1, 0);
        // Compared exactly even with the clock running, so the sine part of the hover has to
        // vanish completely at full sleep. Positive is downward.
        EXPECT_EQ(asleep.hover, 22);
        EXPECT_EQ(asleep.wingAngle(-1), -32);
        EXPECT_EQ(asleep.openness, 0.06);
        EXPECT_NEAR(grown.drawingTransform(asleep.hover).map(QPointF(0, 78)).y(), 100, 1e-12);
        EXPECT_NEAR(baby.drawingTransform(asleep.hover).map(QPointF(0, 78)).y(), 77.2, 1e-12);
    }
}

TEST(Parrot, ChickAdultAndTheTailBelowTheFrame)
{
    const ParrotMetrics chick = ParrotMetrics::of(0);
    EXPECT_EQ(chick.A, 32);
    EXPECT_EQ(chick.W, 66);
    EXPECT_EQ(chick.B, 70);
    EXPECT_EQ(chick.T, 34);
    EXPECT_EQ(chick.F, 13);
    EXPECT_EQ(chick.S, 0.62);
    EXPECT_NEAR(chick.middleFeatherEnd(), 83.24, 1e-12);
    const ParrotMetrics adult = ParrotMetrics::of(1);
    EXPECT_EQ(adult.A, 26);
    EXPECT_EQ(adult.W, 62);
    EXPECT_EQ(adult.B, 88);
    EXPECT_EQ(adult.T, 88);
    EXPECT_EQ(adult.F, 10);
    EXPECT_EQ(adult.S, 1);
    EXPECT_NEAR(adult.middleFeatherEnd(), 138, 1e-12);

    // Below 0.35 it is a chick; at 0.35 the flag and the plumage colour switch together, with no
    // blend between the two colours.
    EXPECT_TRUE(ParrotMetrics::of(0.3499).chick);
    EXPECT_EQ(ParrotMetrics::of(0.3499).plumage, (Rgb{0.8, 0.78, 0.8}));
    EXPECT_FALSE(ParrotMetrics::of(0.35).chick);
    EXPECT_EQ(ParrotMetrics::of(0.35).plumage, (Rgb{0.88, 0.14, 0.16}));

    EXPECT_EQ(ParrotMotion::at(std::nullopt, 0, 0.74).sway, 0);
    // The seed is added inside the sine, so it shifts the rhythm of the sway without changing its
    // size.
    EXPECT_DOUBLE_EQ(ParrotMotion::at(animalClock, 0, 0.74).sway, 2.2 * std::sin(0.8 * animalClock + 0.74));
    EXPECT_EQ(ParrotMotion::at(std::nullopt, 1, 0.74).sway, 6);
    // Full sleep holds the lean at exactly 6, whatever the clock says.
    EXPECT_EQ(ParrotMotion::at(animalClock, 1, 0.74).sway, 6);
    // Asleep it leans clockwise about the perch: the head swings right.
    EXPECT_GT(adult.drawingTransform(6).map(QPointF(0, -30)).x(), 0);
}

TEST(Yorkie, SizesPivotsAndPoses)
{
    const YorkieMetrics puppy = YorkieMetrics::of(0);
    EXPECT_EQ(puppy.W, 66);
    EXPECT_EQ(puppy.B, 46);
    EXPECT_EQ(puppy.G, 13);
    EXPECT_EQ(puppy.r, 38);
    EXPECT_EQ(puppy.Y, 58);
    EXPECT_DOUBLE_EQ(puppy.S, 0.6076);
    // -W / 2 - 2 across and Y - B / 2 + 7 down: -33 - 2 = -35 and 58 - 23 + 7 = 42. The grown
    // dog's -51 and 27 follow the same way.
    EXPECT_EQ(puppy.tailPivot, QPointF(-35, 42));
    EXPECT_NEAR(puppy.headCentre.x(), 28.5, 1e-12);
    EXPECT_NEAR(puppy.headCentre.y(), 39.64, 1e-12);
    const YorkieMetrics grown = YorkieMetrics::of(1);
    EXPECT_EQ(grown.W, 98);
    EXPECT_EQ(grown.B, 52);
    EXPECT_EQ(grown.G, 22);
    EXPECT_EQ(grown.r, 30);
    EXPECT_EQ(grown.Y, 46);
    EXPECT_DOUBLE_EQ(grown.S, 0.98);
    EXPECT_EQ(grown.tailPivot, QPointF(-51, 27));
    EXPECT_NEAR(grown.headCentre.x(), 42.5, 1e-12);
    EXPECT_NEAR(grown.headCentre.y(), 26.8, 1e-12);

    const YorkieMotion still = YorkieMotion::at(std::nullopt, 0, 2.22, 30);
    EXPECT_EQ(still.tailAngle, -30);
    EXPECT_EQ(still.headBob, 0);
    const YorkieMotion asleep = YorkieMotion::at(std::nullopt, 1, 2.22, 30);
    EXPECT_EQ(asleep.openness, 0.06);
    EXPECT_DOUBLE_EQ(asleep.breath, 0.94);
    // 0.3 of the 30 passed in, a little more than the 0.28 R of the other four-legged animals.
    EXPECT_DOUBLE_EQ(asleep.headBob, 9);
    EXPECT_EQ(asleep.tailAngle, -30);
    const YorkieMotion sleeping = YorkieMotion::at(animalClock, 1, 2.22, 30);
    EXPECT_DOUBLE_EQ(sleeping.breath, 0.94 * (1 + 0.018 * std::sin(2 * std::numbers::pi * animalClock / 3.2)));
    EXPECT_EQ(sleeping.tailAngle, -30);
    const YorkieMotion awake = YorkieMotion::at(animalClock, 0, 2.22, 30);
    // The wag is added to the resting angle of -30, so the tail stays between -39 and -21.
    EXPECT_DOUBLE_EQ(awake.tailAngle,
                     9 * std::sin(4.2 * animalClock) * (0.55 + 0.45 * std::sin(0.9 * animalClock)) - 30);
}

} // namespace wren
