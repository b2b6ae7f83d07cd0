/*
 * Checks the mapping from a progress number to a growth stage and the curves derived from progress
 * or maturity. Stages split the range from 0 to 1 into fifths, and most expectations sit on a
 * boundary, between two boundaries or outside the range. NaN is tried throughout, because it fails
 * ordinary comparisons and must still lead to a defined result.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/TreeStage.h"

namespace wren {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(TreeStage, StageOfProgress)
{
    // A boundary belongs to the stage that begins there: 0.1999 is still seed, 0.2 is already
    // sprout. Progress below 0 and NaN fall back to seed, and anything above 1 stays grown.
    const struct
    {
        double progress;
        TreeStage::Value stage;
    } rows[] = {
        {-1, TreeStage::seed},   {0, TreeStage::seed},       {0.1999, TreeStage::seed},  {0.2, TreeStage::sprout},
        {0.4, TreeStage::young}, {0.6, TreeStage::growing},  {0.8, TreeStage::grown},    {1.0, TreeStage::grown},
        {1.5, TreeStage::grown}, {nan, TreeStage::seed},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TreeStage::forProgress(row.progress), row.stage) << row.progress;
}

TEST(TreeStage, NamesRangesAndRepresentativeProgress)
{
    // The three middle stages are represented by a point 0.03 below their end, such as 0.4 - 0.03
    // = 0.37 for sprout, while seed uses 0 and grown uses 1.
    const struct
    {
        TreeStage stage;
        const char* name;
        double start;
        double end;
        double representative;
    } rows[] = {
        {TreeStage::seed, "Seed", 0.0, 0.2, 0.0},
        {TreeStage::sprout, "Sprout", 0.2, 0.4, 0.37},
        {TreeStage::young, "Young plant", 0.4, 0.6, 0.57},
        {TreeStage::growing, "Growing", 0.6, 0.8, 0.77},
        {TreeStage::grown, "Fully grown", 0.8, 1.0, 1.0},
    };
    // Must hold before the loop, which uses one index for both this table and allCases.
    ASSERT_EQ(std::size(rows), TreeStage::allCases.size());
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.stage, TreeStage::allCases[i]);
        EXPECT_EQ(row.stage.name(), row.name);
        EXPECT_EQ(row.stage.rangeStart(), row.start);
        EXPECT_EQ(row.stage.rangeEnd(), row.end);
        EXPECT_NEAR(row.stage.representativeProgress(), row.representative, 1e-12);
        // A preview at the representative progress shows its own stage.
        EXPECT_EQ(TreeStage::forProgress(row.stage.representativeProgress()), row.stage);
    }
}

TEST(TreeStage, FractionInsideAStage)
{
    const TreeStage young = TreeStage::young;
    // The fraction is the position within the stage's own range, held between 0 and 1. For young,
    // 0.5 gives (0.5 - 0.4) / 0.2 = 0.5, while 0.3 and 0.9 lie outside and give 0 and 1.
    EXPECT_EQ(young.fraction(0.3), 0);
    EXPECT_NEAR(young.fraction(0.5), 0.5, 1e-12);
    EXPECT_EQ(young.fraction(0.9), 1);
    EXPECT_EQ(young.fraction(nan), 0);
    // TreeStage::grown is a plain enumerator without methods, so it is wrapped in a TreeStage
    // first.
    EXPECT_NEAR(TreeStage(TreeStage::grown).fraction(0.9), 0.5, 1e-12);
}

TEST(TreeStage, Curves)
{
    // Outside its range a curve holds its end value, as treeScale does at -3 and 7. Its 0.59 at
    // 0.5 lies above the 0.583 of a straight line from 0.4 to 1.0, so the curve bends in between.
    const struct
    {
        const char* curve;
        double (*function)(double);
        double progress;
        double value;
    } rows[] = {
        {"treeScale", TreeStage::treeScale, -3, 0.5},
        {"treeScale", TreeStage::treeScale, 0.4, 0.5},
        {"treeScale", TreeStage::treeScale, 0.5, 0.59},
        {"treeScale", TreeStage::treeScale, 1.0, 1.0},
        {"treeScale", TreeStage::treeScale, 7, 1.0},
        {"maturity", TreeStage::maturity, 0, 0.35},
        {"maturity", TreeStage::maturity, 0.4, 0.35},
        {"maturity", TreeStage::maturity, 0.7, 0.65},
        {"maturity", TreeStage::maturity, 0.8, 0.85},
        {"maturity", TreeStage::maturity, 1.0, 1.0},
        {"trunkThickness", TreeStage::trunkThickness, 0, 0.6},
        {"trunkThickness", TreeStage::trunkThickness, 0.6, 0.6},
        {"trunkThickness", TreeStage::trunkThickness, 0.9, 0.925},
        {"sproutScale", TreeStage::sproutScale, 0.3, 0.7},
        {"youngScale", TreeStage::youngScale, 0.5, 0.85},
        {"youngScale", TreeStage::youngScale, nan, 1.0},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(row.function(row.progress), row.value, 1e-12) << row.curve << " at " << row.progress;
}

TEST(TreeStage, InterpolateOverShortKnotLists)
{
    // With no knots there is nothing to interpolate, and the result is 0. A single knot gives its
    // value for any progress, NaN included.
    EXPECT_EQ(TreeStage::interpolate(0.5, {}), 0);
    const TreeStage::Knot single[] = {{0.5, 0.3}};
    for (double p : {-1.0, 0.5, 2.0, nan})
        EXPECT_EQ(TreeStage::interpolate(p, single), 0.3) << p;
}

TEST(TreeStage, ClusterReveal)
{
    // Cluster 0 has no delay, so it is half revealed midway through its span of 0.5 and complete
    // at the end of it.
    EXPECT_NEAR(TreeStage::clusterReveal(0, 0.25), 0.5, 1e-12);
    EXPECT_EQ(TreeStage::clusterReveal(0, 0.5), 1);
    // The delay formula below, 13 × index + 5, leaves the qint64 range for the largest and
    // smallest index, yet these must behave like the others.
    for (qint64 index : {qint64(0), qint64(1), qint64(17), qint64(-3), std::numeric_limits<qint64>::max(),
                         std::numeric_limits<qint64>::min()}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(TreeStage::clusterReveal(index, 1), 1);
        EXPECT_EQ(TreeStage::clusterReveal(index, 0), 0);
        EXPECT_EQ(TreeStage::clusterReveal(index, nan), 0);
        // Every cluster is complete by maturity 1 (delay at most 0.5, span 0.5).
        EXPECT_NEAR(TreeStage::clusterReveal(index, 0.999999), 1, 1e-9);
    }
    // Later clusters start after their own repeatable delay: 0.5 × unit(13 × 1 + 5) = 0.5 × unit(18).
    const double first = TreeStage::clusterReveal(1, 0.3);
    // Repeating the call must give the same value, so the delay has to follow from the index and
    // not from a fresh random draw.
    EXPECT_EQ(TreeStage::clusterReveal(1, 0.3), first);
    EXPECT_LT(first, TreeStage::clusterReveal(0, 0.3));
}

TEST(TreeStage, ExtrasAndBloom)
{
    EXPECT_EQ(TreeStage::extrasOpacity(0.7), 0);
    // The ramp runs from 0.7 to 0.95, so 0.8 gives 0.1 / 0.25 = 0.4. Bloom rises from 0.25 to 0.75
    // and is halfway at 0.5.
    EXPECT_NEAR(TreeStage::extrasOpacity(0.8), 0.4, 1e-12);
    EXPECT_EQ(TreeStage::extrasOpacity(0.95), 1);
    EXPECT_EQ(TreeStage::extrasOpacity(nan), 0);
    EXPECT_EQ(TreeStage::bloom(0.25), 0);
    EXPECT_NEAR(TreeStage::bloom(0.5), 0.5, 1e-12);
    EXPECT_EQ(TreeStage::bloom(0.75), 1);
    EXPECT_EQ(TreeStage::bloom(nan), 0);
}

} // namespace
} // namespace wren
