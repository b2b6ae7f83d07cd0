#include "support/WrenTest.h"

#include "Features/Focus/Art/ArtTime.h"
#include "Features/Focus/Art/Easing.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/TreeAnimator.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <functional>

using namespace wren;
using wren::test::FakeClock;

namespace {

class TreeAnimatorTest : public testing::Test
{
protected:
    /// An animator shown with `inputs`, as a host shows it.
    std::unique_ptr<TreeAnimator> shownWith(const TreeInputs& inputs)
    {
        auto animator = std::make_unique<TreeAnimator>(m_clock, m_environment);
        animator->setInputs(inputs);
        animator->setShown(true);
        return animator;
    }

    static TreeInputs swayingOak(double progress = 0.3)
    {
        TreeInputs inputs;
        inputs.progress = progress;
        inputs.sways = true;
        return inputs;
    }

    FakeClock m_clock{Instant::fromReferenceSeconds(789'000'000.5)};
    ArtEnvironment m_environment;
};

struct TimerCase
{
    const char* name;
    std::function<TreeInputs()> inputs;
    std::function<void(ArtEnvironment&)> environment;
    /// Whether the host shows the animator, and hides it again afterwards.
    bool shown = true;
    bool hiddenAgain = false;
    std::optional<int> interval;
    /// The wind the frame gets; none for the live swaying wind.
    std::optional<WindSample> wind;
};

} // namespace

TEST_F(TreeAnimatorTest, TimerRunsOnlyWhileSomethingMovesThatCanBeSeen)
{
    const WindSample fixed{42, 0.8, 4};
    const auto oak = [] { return swayingOak(); };
    const TimerCase cases[] = {
        {"swaying plant", oak, {}, true, false, TreeAnimator::plantIntervalMs, std::nullopt},
        {"swaying animal",
         [] {
             TreeInputs inputs = swayingOak();
             inputs.species = TreeSpecies::capybara;
             return inputs;
         },
         {},
         true,
         false,
         TreeAnimator::animalIntervalMs,
         std::nullopt},
        {"dead",
         [] {
             TreeInputs inputs = swayingOak();
             inputs.isDead = true;
             return inputs;
         },
         {},
         true,
         false,
         std::nullopt,
         WindSample::calm()},
        {"reduce motion", oak, [](ArtEnvironment& e) { e.setReduceMotion(true); }, true, false, std::nullopt,
         WindSample::calm()},
        {"window not visible", oak, [](ArtEnvironment& e) { e.setWindowIsVisible(false); }, true, false, std::nullopt,
         WindSample::calm()},
        {"hidden", oak, {}, true, true, std::nullopt, WindSample::calm()},
        {"never shown", oak, {}, false, false, std::nullopt, WindSample::calm()},
        {"not swaying",
         [] {
             TreeInputs inputs;
             inputs.progress = 0.3;
             return inputs;
         },
         {},
         true,
         false,
         std::nullopt,
         WindSample::calm()},
        {"fixed wind",
         [fixed] {
             TreeInputs inputs = swayingOak();
             inputs.fixedWind = fixed;
             return inputs;
         },
         {},
         true,
         false,
         std::nullopt,
         fixed},
        {"dead with fixed wind",
         [fixed] {
             TreeInputs inputs = swayingOak();
             inputs.isDead = true;
             inputs.fixedWind = fixed;
             return inputs;
         },
         {},
         true,
         false,
         std::nullopt,
         fixed},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ArtEnvironment environment;
        if (c.environment)
            c.environment(environment);
        TreeAnimator animator(m_clock, environment);
        animator.setInputs(c.inputs());
        if (c.shown)
            animator.setShown(true);
        if (c.hiddenAgain)
            animator.setShown(false);
        EXPECT_EQ(animator.timerInterval(), c.interval);
        const TreeParams frame = animator.frame();
        if (c.wind)
            EXPECT_EQ(frame.wind, *c.wind);
        else
            EXPECT_EQ(frame.wind, WindSample::swaying(ArtTime::t(m_clock.now()), 1));
    }
}

TEST_F(TreeAnimatorTest, TheGlowingElderAnimatesWithoutWindAndADeadPlantKeepsAFixedLean)
{
    TreeInputs elder;
    elder.species = TreeSpecies::elder;
    elder.progress = 0.9;
    elder.ambient = true;
    const auto glowing = shownWith(elder);
    EXPECT_EQ(glowing->timerInterval(), TreeAnimator::plantIntervalMs);
    EXPECT_EQ(glowing->frame().wind, (WindSample{ArtTime::t(m_clock.now()), 0, 0}));
    EXPECT_EQ(treeLayout(glowing->frame()).fireflyCount, 9);

    TreeInputs dead = swayingOak(0.3);
    dead.isDead = true;
    dead.fixedWind = WindSample{42, 0, 8};
    const auto leaning = shownWith(dead);
    EXPECT_EQ(treeLayout(leaning->frame()).current.rotation, 4);
    EXPECT_EQ(leaning->frame().deadness, 1);
}

TEST_F(TreeAnimatorTest, EachTickReadsTheClockAndTheWeatherScalesTheWind)
{
    const auto animator = shownWith(swayingOak());
    const double before = animator->frame().wind.t;
    m_clock.advance(0.05);
    EXPECT_EQ(animator->frame().wind.t, before);
    animator->tick();
    EXPECT_EQ(animator->frame().wind.t, before + 0.05);

    QSignalSpy changed(animator.get(), &GardenContent::changed);
    WeatherState gale;
    gale.windScale = 2;
    m_environment.setWeather(gale);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(animator->frame().wind, WindSample::swaying(ArtTime::t(m_clock.now()), 2));
}

TEST_F(TreeAnimatorTest, ProgressStepsGlideAndAStageChangeSpringsBetweenDrawings)
{
    const auto animator = shownWith(swayingOak(0.25));
    EXPECT_EQ(animator->frame().progress, 0.25);

    // A plain step: 0.6 s ease-in-out, timer at 16 ms until it lands, then back to the wind's 50 ms.
    TreeInputs step = swayingOak(0.35);
    animator->setInputs(step);
    EXPECT_EQ(animator->timerInterval(), TreeAnimator::glideIntervalMs);
    m_clock.advance(0.3);
    animator->tick();
    EXPECT_NEAR(animator->frame().progress, 0.3, 1e-6);
    m_clock.advance(0.3);
    animator->tick();
    EXPECT_EQ(animator->frame().progress, 0.35);
    EXPECT_EQ(animator->timerInterval(), TreeAnimator::plantIntervalMs);

    // The session's creeping progress reaches the drawing in steps of 0.0005, with no 16 ms timer; the creep in
    // between keeps the frame on screen. While the plant sways, the step is drawn by the sway's next frame, even one
    // the wind alone would have skipped.
    QSignalSpy changed(animator.get(), &GardenContent::changed);
    animator->setInputs(swayingOak(0.3502));
    EXPECT_EQ(animator->frame().progress, 0.35);
    EXPECT_EQ(changed.count(), 0);
    animator->setInputs(swayingOak(0.3506));
    EXPECT_EQ(animator->frame().progress, 0.3506);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(animator->timerInterval(), TreeAnimator::plantIntervalMs);
    animator->tick();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(animator->frame().progress, 0.3506);

    // Into the young stage: the sapling springs in while the sprout leaves at its own progress.
    animator->setInputs(swayingOak(0.45));
    m_clock.advance(0.3);
    animator->tick();
    TreeParams frame = animator->frame();
    EXPECT_EQ(frame.progress, 0.45);
    EXPECT_EQ(frame.previousProgress, 0.3506);
    EXPECT_NEAR(frame.springFraction, Easing::spring(0.9, 0.75, 0.3), 1e-5);
    m_clock.advance(1.2);
    animator->tick();
    frame = animator->frame();
    EXPECT_EQ(frame.previousProgress, std::nullopt);
    EXPECT_EQ(frame.springFraction, 1);
}

// Once painted, the animator knows its pixels: a session's growth that moves no edge by one of them is not drawn,
// and a creep that does is shown at once, not glided with a 16 ms timer.
TEST_F(TreeAnimatorTest, GrowthSmallerThanADevicePixelDrawsNothing)
{
    enum class Shown { unchanged, atOnce, gliding };
    struct Case
    {
        const char* name;
        double from;
        double to;
        Shown shown;
    };
    const Case cases[] = {
        {"the seed before its shoot", 0.02, 0.09, Shown::unchanged},
        {"the seed's shoot", 0.09, 0.11, Shown::gliding},
        {"a creep of the grown oak", 0.9, 0.9006, Shown::unchanged},
        {"a creep of the grown oak that shows", 0.9, 0.903, Shown::atOnce},
        {"a step of the grown oak", 0.9, 0.91, Shown::gliding},
        {"a creep of the sprout", 0.3, 0.3006, Shown::unchanged},
        {"a step of the sprout", 0.3, 0.31, Shown::gliding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeInputs inputs;
        inputs.progress = c.from;
        const auto animator = shownWith(inputs);
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        animator->paint(painter, QRectF(50, 50, 200, 200));
        painter.end();
        QSignalSpy changed(animator.get(), &GardenContent::changed);
        inputs.progress = c.to;
        animator->setInputs(inputs);
        EXPECT_EQ(changed.count() > 0, c.shown != Shown::unchanged);
        EXPECT_EQ(animator->frame().progress, c.shown == Shown::atOnce ? c.to : c.from);
        EXPECT_EQ(animator->timerInterval() == TreeAnimator::glideIntervalMs, c.shown == Shown::gliding);
    }
}

TEST_F(TreeAnimatorTest, AFrameNobodyCouldTellFromTheOneOnScreenIsSkipped)
{
    // The seed ignores the wind: no timer at all.
    EXPECT_EQ(shownWith(swayingOak(0.1))->timerInterval(), std::nullopt);

    // A grown oak painted at one device pixel per point: a millisecond of wind moves it by far less than a quarter
    // of a pixel, so the tick keeps the frame on screen; a fifth of a second moves it visibly.
    const auto oak = shownWith(swayingOak(0.9));
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    oak->paint(painter, QRectF(50, 50, 200, 200));
    painter.end();
    QSignalSpy changed(oak.get(), &GardenContent::changed);
    const WindSample shown = oak->frame().wind;
    m_clock.advance(0.001);
    oak->tick();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(oak->frame().wind, shown);
    EXPECT_EQ(oak->timerInterval(), TreeAnimator::plantIntervalMs);
    m_clock.advance(0.2);
    oak->tick();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(oak->frame().wind, WindSample::swaying(ArtTime::t(m_clock.now()), 1));
}

TEST_F(TreeAnimatorTest, DeathWinsOverAProgressStep)
{
    const auto animator = shownWith(swayingOak(0.5));
    TreeInputs dying = swayingOak(0.55);
    dying.isDead = true;
    animator->setInputs(dying);
    // Dead: no sway, but the greying and the step still glide, both over the death's 1.2 s.
    EXPECT_EQ(animator->timerInterval(), TreeAnimator::glideIntervalMs);
    m_clock.advance(0.6);
    animator->tick();
    const TreeParams half = animator->frame();
    EXPECT_NEAR(half.deadness, 0.5, 1e-5);
    EXPECT_NEAR(half.progress, 0.525, 1e-6);
    EXPECT_EQ(half.wind, WindSample::calm());
    m_clock.advance(0.6);
    animator->tick();
    EXPECT_EQ(animator->frame().deadness, 1);
    EXPECT_EQ(animator->frame().progress, 0.55);
    EXPECT_EQ(animator->timerInterval(), std::nullopt);
}

TEST_F(TreeAnimatorTest, UnseenOrReducedChangesJumpStraightToTheirEnd)
{
    m_environment.setReduceMotion(true);
    const auto reduced = shownWith(swayingOak(0.1));
    TreeInputs dead = swayingOak(0.5);
    dead.isDead = true;
    reduced->setInputs(dead);
    EXPECT_EQ(reduced->timerInterval(), std::nullopt);
    EXPECT_EQ(reduced->frame().deadness, 1);
    EXPECT_EQ(reduced->frame().progress, 0.5);

    m_environment.setReduceMotion(false);
    TreeAnimator unseen(m_clock, m_environment);
    unseen.setInputs(swayingOak(0.1));
    unseen.setInputs(dead);
    EXPECT_EQ(unseen.frame().deadness, 1);
    EXPECT_EQ(unseen.label(), QStringLiteral("Dead Oak"));
}
