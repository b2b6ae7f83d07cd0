/*
 * Holds the tree's motion bounds against rendered pixels. TreeMotion::travel bounds how far a
 * drawn point moves between two frames, and TreeMotion::growth does so for a change of progress,
 * adding a bound on fading. Both count in points, so the tests multiply by the pixels per point
 * before comparing with a pixel. Zero means the picture holds still and infinity that no bound is
 * given.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/TreeMotion.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace wren {

namespace {

// The tests add steps as small as 0.001 to this. A double of this size still resolves about 1e-7,
// while a float, with a spacing of 64 here, would swallow them.
constexpr double treeMotionStart = 789'000'000;

// Leaves all other parameters at their defaults, so two frames that differ only in t isolate what
// the wind and the time do.
TreeParams treeMotionFrame(TreeSpecies species, double progress, double t)
{
    TreeParams params;
    params.species = species;
    params.progress = progress;
    params.wind = WindSample::swaying(t, 1);
    return params;
}

/// The largest difference of any channel of any pixel, 0...255.
int treeMotionLargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reads four bytes per pixel and uses the size of a for both images, so they must share
        // size and a 32-bit format. constScanLine avoids the deep copy that scanLine could make of
        // a shared image.
        const auto* rowA = reinterpret_cast<const uchar*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const uchar*>(b.constScanLine(y));
        for (int x = 0; x < a.width() * 4; ++x)
            largest = std::max(largest, std::abs(int(rowA[x]) - int(rowB[x])));
    }
    return largest;
}

// The 200-point frame sits 30 points down in a picture 260 high, which leaves 30 points above and
// below for parts that reach beyond it.
QImage treeMotionRender(const TreeParams& params, double pixelsPerPoint)
{
    return renderArt({200, 260}, pixelsPerPoint, [&](QPainter& p) { paintTree(p, QRectF(0, 30, 200, 200), params); });
}

} // namespace

TEST(TreeMotionTest, TheSeedIgnoresTheWindAndWhatMovesWithTimeIsUnbounded)
{
    // Progress 0.1 is still the seed, so even three seconds of wind move nothing. The grown oak
    // below does sway, and gets 0 only because both times are equal.
    EXPECT_EQ(TreeMotion::travel(treeMotionFrame(TreeSpecies::oak, 0.1, treeMotionStart),
                                 treeMotionFrame(TreeSpecies::oak, 0.1, treeMotionStart + 3)),
              0);
    EXPECT_EQ(TreeMotion::travel(treeMotionFrame(TreeSpecies::oak, 0.9, treeMotionStart),
                                 treeMotionFrame(TreeSpecies::oak, 0.9, treeMotionStart)),
              0);

    // Infinity makes any comparison with a pixel limit come out as a visible change, so callers
    // need no special case.
    const double unbounded = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        TreeParams from;
        TreeParams to;
    };
    TreeParams grown = treeMotionFrame(TreeSpecies::oak, 0.9, treeMotionStart);
    TreeParams dying = grown;
    dying.deadness = 0.5;
    TreeParams taller = grown;
    taller.progress = 0.95;
    // The last two pairs are only a millisecond apart: what counts is that something moves by time
    // itself, not how far it could get.
    const Case cases[] = {
        {"another deadness", grown, dying},
        {"another progress", grown, taller},
        {"an animal's own time", treeMotionFrame(TreeSpecies::bee, 0.5, treeMotionStart),
         treeMotionFrame(TreeSpecies::bee, 0.5, treeMotionStart + 0.001)},
        {"the elder's runes", treeMotionFrame(TreeSpecies::elder, 0.9, treeMotionStart),
         treeMotionFrame(TreeSpecies::elder, 0.9, treeMotionStart + 0.001)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TreeMotion::travel(c.from, c.to), unbounded);
    }
}

// The bound holds what the pixels show: a drawing whose points move by at most d device pixels changes no channel
// of an antialiased edge by more than about d of its contrast.
TEST(TreeMotionTest, NoPixelChangesMoreThanTheBoundAllows)
{
    struct Case
    {
        TreeSpecies species;
        double progress;
    };
    // The progress values reach the sprout, the young plant and the mature drawing, since each has
    // its own way of moving.
    const Case cases[] = {
        {TreeSpecies::oak, 0.3},        {TreeSpecies::oak, 0.5},      {TreeSpecies::daisy, 0.5},
        {TreeSpecies::palm, 0.5},       {TreeSpecies::oak, 0.95},     {TreeSpecies::willow, 0.95},
        {TreeSpecies::pumpkin, 0.95},   {TreeSpecies::palm, 0.95},    {TreeSpecies::sunflower, 0.95},
        {TreeSpecies::baobab, 0.95},    {TreeSpecies::grapevine, 0.7}, {TreeSpecies::birch, 0.85},
    };
    const double pixelsPerPoint = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << toString(c.species).toStdString() << " at " << c.progress);
        for (const double step : {0.002, 0.01, 0.05}) {
            for (int sample = 0; sample < 4; ++sample) {
                // Samples 7.3 seconds apart catch the sway at different points, not just near one
                // turning point where it hardly moves.
                const double t = treeMotionStart + 7.3 * sample;
                const TreeParams from = treeMotionFrame(c.species, c.progress, t);
                const TreeParams to = treeMotionFrame(c.species, c.progress, t + step);
                const double travel = TreeMotion::travel(from, to) * pixelsPerPoint;
                if (travel >= 1)
                    continue; // the bound allows any change
                const int largest = treeMotionLargestDifference(treeMotionRender(from, pixelsPerPoint),
                                                                treeMotionRender(to, pixelsPerPoint));
                // A travel of 0.1 pixel allows 25.5 levels plus 12 of slack, so no channel may
                // differ by more than 37.
                EXPECT_LE(largest, 255 * travel + 12) << "step " << step << ", sample " << sample;
            }
        }
    }
}

// Growth within a drawn row is bounded like the wind: what no edge shows by a pixel and no part by a step of colour
// need not be drawn; the seed's picture holds still until its shoot comes up.
TEST(TreeMotionTest, GrowthBoundsWhatTheDrawingChanges)
{
    const double unbounded = std::numeric_limits<double>::infinity();
    EXPECT_EQ(TreeMotion::growth(TreeSpecies::oak, 0.02, 0.09).travel, 0);
    EXPECT_EQ(TreeMotion::growth(TreeSpecies::oak, 0.02, 0.09).fade, 0);
    struct Case
    {
        const char* name;
        TreeSpecies species;
        double from;
        double to;
    };
    // Each pair straddles a point where the drawing changes in kind: 0.1, 0.2, 0.6 and 0.75. Such
    // a jump cannot be bounded by how little the progress moved.
    const Case crossings[] = {
        {"the seed's shoot comes up", TreeSpecies::oak, 0.09, 0.11},
        {"into the sprout", TreeSpecies::oak, 0.19, 0.21},
        {"into the mature row", TreeSpecies::oak, 0.59, 0.61},
        {"the elder's fireflies", TreeSpecies::elder, 0.74, 0.76},
    };
    for (const Case& c : crossings) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TreeMotion::growth(c.species, c.from, c.to).travel, unbounded);
    }

    // A session's creep at two pixels a point stays under a pixel and a colour step; a tenth of a stage does not.
    const Case steps[] = {
        {"sprout", TreeSpecies::oak, 0.3, 0.3002},  {"sapling", TreeSpecies::oak, 0.5, 0.5001},
        {"young oak", TreeSpecies::oak, 0.7, 0.7001}, {"grown oak", TreeSpecies::oak, 0.9, 0.9002},
        {"daisy", TreeSpecies::daisy, 0.9, 0.9002},   {"tomato", TreeSpecies::tomato, 0.9, 0.9002},
    };
    const double pixelsPerPoint = 2;
    for (const Case& c : steps) {
        SCOPED_TRACE(c.name);
        const TreeMotion::Growth creep = TreeMotion::growth(c.species, c.from, c.to);
        // Above zero, because a bound of 0 would claim that the plant does not grow at all.
        EXPECT_GT(creep.travel, 0);
        EXPECT_LT(creep.travel * pixelsPerPoint, 1);
        // Fade is a fraction of full strength; times 255 it counts steps of an 8-bit channel.
        EXPECT_LT(creep.fade * 255, 1);
        // The lower limit keeps the bound from calling visible growth negligible. From these
        // starting points 0.02 more stays inside the same row, for example 0.3 to 0.32 in the
        // sprout.
        const TreeMotion::Growth step = TreeMotion::growth(c.species, c.from, c.from + 0.02);
        EXPECT_GE(step.travel * pixelsPerPoint, 1);
    }
}

} // namespace wren
