/*
 * Tests the frame arithmetic first, then timers sharing one clock whose time the test sets by
 * hand. A timer's interval becomes a whole number of frames, its start picks the first due frame,
 * and each delivery pass fires what is due and schedules the next. No real time passes, so firing
 * counts are exact.
 */
#include "Features/Shared/FrameClock.h"
#include "Features/Shared/FrameTimer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace wren {
namespace {

constexpr std::int64_t nanosecondsPerFrame = 1'000'000'000 / FrameClock::framesPerSecond;

TEST(FrameClockTest, IntervalsRoundUpToInstantsAndSlowTimersShareThePlantsFrames)
{
    struct Case
    {
        int milliseconds;
        int steps;
    };
    // With 50 ms as three frames, 40 ms is 2.4 and becomes 3, while 125 ms is 7.5, rounds to 8 and
    // then to 9, the next multiple of three. 17 and 34 ms, barely over one and two frames, stay at
    // 1 and 2.
    const Case cases[] = {{0, 1},  {16, 1},  {17, 1},  {33, 2},   {34, 2},   {40, 3},
                          {50, 3}, {100, 6}, {125, 9}, {333, 21}, {350, 21}};
    for (const Case& c : cases)
        EXPECT_EQ(FrameClock::stepsFor(c.milliseconds), c.steps) << c.milliseconds << " ms";

    // From three instants on, every timeout falls on a multiple of three, whenever the timer started.
    EXPECT_EQ(FrameClock::firstFrame(99, 3), 102);
    // 100 + 3 is 103, raised to 105; the two-step timer below stays at 100 + 2, unaligned.
    EXPECT_EQ(FrameClock::firstFrame(100, 3), 105);
    EXPECT_EQ(FrameClock::firstFrame(100, 6), 108);
    EXPECT_EQ(FrameClock::firstFrame(100, 2), 102);
    EXPECT_EQ(FrameClock::nextFrame(105, 3, 106), 108);
    // A late pass skips the frames it missed instead of firing them one after another.
    EXPECT_EQ(FrameClock::nextFrame(105, 3, 113), 114);
    // Stepping by 2 from 105 lands on 113 itself, so the current frame still counts as due.
    EXPECT_EQ(FrameClock::nextFrame(105, 2, 113), 113);
}

/// A clock that moves only when told, delivering what is due at each instant as the clock's own wake would.
class SteppedFrames
{
public:
    SteppedFrames() : clock([this] { return now; }) {}

    /// Moves to `frame` instant by instant (a few microseconds past each), recording who fired at which.
    void runTo(std::int64_t frame)
    {
        while (at < frame) {
            // Advanced before delivery, so a timeout handler reading `at` records the frame being
            // delivered.
            ++at;
            now = FrameClock::frameInstant(at) + 3'000;
            clock.deliverDueFrames();
        }
    }

    std::int64_t now = FrameClock::frameInstant(6000) + 5'000;
    std::int64_t at = 6000;
    // Declared last because its time source reads `now`, which must be initialised before the
    // clock and outlive it.
    FrameClock clock;
};

TEST(FrameClockTest, TimersStartedApartFireInOnePassAtTheInstantsTheyShare)
{
    SteppedFrames frames;
    std::map<std::string, std::set<std::int64_t>> fired;
    const auto watch = [&](FrameTimer& timer, const std::string& name) {
        QObject::connect(&timer, &FrameTimer::timeout, [&fired, &frames, name] { fired[name].insert(frames.at); });
    };
    FrameTimer sway(frames.clock, nullptr);
    FrameTimer leaves(frames.clock, nullptr);
    FrameTimer rain(frames.clock, nullptr);
    FrameTimer clouds(frames.clock, nullptr);
    watch(sway, "sway");
    watch(leaves, "leaves");
    watch(rain, "rain");
    watch(clouds, "clouds");
    sway.start(50);
    frames.runTo(6001);
    leaves.start(50);
    frames.runTo(6002);
    rain.start(100);
    clouds.start(333);
    frames.runTo(6120);

    // Sway starts at 6000 and fires from 6003 to 6120 in threes, 40 times. Leaves starts at 6001,
    // so 6004 is raised to 6006 and it fires once less.
    ASSERT_EQ(fired["sway"].size(), 40u);
    for (const std::string name : {"leaves", "rain", "clouds"}) {
        EXPECT_FALSE(fired[name].empty()) << name;
        for (const std::int64_t frame : fired[name])
            EXPECT_TRUE(fired["sway"].contains(frame)) << name << " alone at " << frame;
    }
    // Each keeps its own rate.
    EXPECT_EQ(fired["leaves"].size(), 39u);
    EXPECT_EQ(fired["rain"].size(), 19u);
    EXPECT_EQ(fired["clouds"].size(), 5u);
}

TEST(FrameClockTest, ATimeoutMayStopOrDeleteAnotherTimerDueInTheSamePass)
{
    SteppedFrames frames;
    FrameTimer first(frames.clock, nullptr);
    auto second = std::make_unique<FrameTimer>(frames.clock, nullptr);
    FrameTimer third(frames.clock, nullptr);
    int secondFired = 0;
    int thirdFired = 0;
    // All three are due at 6003, and the first removes the others before their turn. Its later
    // firings reset an empty pointer, which does nothing.
    QObject::connect(&first, &FrameTimer::timeout, [&] {
        second.reset();
        third.stop();
    });
    QObject::connect(second.get(), &FrameTimer::timeout, [&] { ++secondFired; });
    QObject::connect(&third, &FrameTimer::timeout, [&] { ++thirdFired; });
    first.start(50);
    second->start(50);
    third.start(50);
    frames.runTo(6010);
    EXPECT_EQ(secondFired, 0);
    EXPECT_EQ(thirdFired, 0);
    EXPECT_TRUE(first.isActive());
    EXPECT_FALSE(third.isActive());
}

TEST(FrameClockTest, AWakeAMillisecondEarlyStillDeliversTheInstant)
{
    SteppedFrames frames;
    int fired = 0;
    FrameTimer timer(frames.clock, nullptr);
    QObject::connect(&timer, &FrameTimer::timeout, [&] { ++fired; });
    timer.start(50);
    // A twentieth of a frame is about 0.83 ms.
    frames.now = FrameClock::frameInstant(6003) - nanosecondsPerFrame / 20;
    frames.clock.deliverDueFrames();
    EXPECT_EQ(fired, 1);
    // Time has not moved, so this pass shows that the early delivery used up frame 6003.
    frames.clock.deliverDueFrames();
    EXPECT_EQ(fired, 1);
}

} // namespace
} // namespace wren
