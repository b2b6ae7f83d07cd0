#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/Seed.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/TreeLabel.h"
#include "Features/Focus/Art/TreePalette.h"

#include <QPainter>

#include <cmath>
#include <limits>

using namespace wren;
using wren::test::ImageProbe;

namespace {

const double notANumber = std::nan("");

/// The plant view's frame with its bleed, as the view shows it.
QImage renderTree(const TreeParams& params, double dpr)
{
    const QRectF bleed = TreeArt::bleedBounds;
    return renderArt(bleed.size(), dpr,
                     [&](QPainter& p) { paintTree(p, QRectF(-bleed.topLeft(), QSizeF(200, 200)), params); });
}

/// Fails the running test on any Qt warning while it lives.
class WarningsFail
{
public:
    WarningsFail() { m_previous = qInstallMessageHandler(&WarningsFail::handle); }
    ~WarningsFail() { qInstallMessageHandler(m_previous); }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            ADD_FAILURE() << "Qt said: " << message.toStdString();
    }
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST(TreeArt, StagesAndLabelsOfProgress)
{
    struct Row
    {
        TreeSpecies species;
        double progress;
        bool isDead;
        TreeRow row;
        const char* label;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Row& r : {
             Row{TreeSpecies::oak, 0.1999, false, TreeRow::seed, "Oak, seed, stage 1 of 5"},
             Row{TreeSpecies::oak, 0.2, false, TreeRow::sprout, "Oak, sprout, stage 2 of 5"},
             Row{TreeSpecies::oak, 0.4, false, TreeRow::sapling, "Oak, young plant, stage 3 of 5"},
             Row{TreeSpecies::daisy, 0.5, false, TreeRow::rosette, "Daisy, young plant, stage 3 of 5"},
             Row{TreeSpecies::tomato, 0.5, false, TreeRow::mature, "Tomato, young plant, stage 3 of 5"},
             Row{TreeSpecies::oak, 0.6, false, TreeRow::mature, "Oak, growing, stage 4 of 5"},
             Row{TreeSpecies::cherry, 0.85, false, TreeRow::mature, "Cherry Blossom, fully grown, stage 5 of 5"},
             Row{TreeSpecies::oak, 1.5, false, TreeRow::mature, "Oak, fully grown, stage 5 of 5"},
             Row{TreeSpecies::oak, inf, false, TreeRow::mature, "Oak, fully grown, stage 5 of 5"},
             Row{TreeSpecies::oak, -1, false, TreeRow::seed, "Oak, seed, stage 1 of 5"},
             Row{TreeSpecies::oak, notANumber, false, TreeRow::seed, "Oak, seed, stage 1 of 5"},
             Row{TreeSpecies::pine, 0.9, true, TreeRow::mature, "Dead Pine"},
             Row{TreeSpecies::pine, 0.1, true, TreeRow::seed, "Dead Pine"},
             Row{TreeSpecies::bunny, 0.3399, false, TreeRow::animal, "Baby Bunny"},
             Row{TreeSpecies::bunny, 0.34, false, TreeRow::animal, "Young Bunny"},
             Row{TreeSpecies::bunny, 1, false, TreeRow::animal, "Fully grown Bunny"},
             Row{TreeSpecies::bunny, notANumber, false, TreeRow::animal, "Baby Bunny"},
             Row{TreeSpecies::grumpyCat, 0.9, true, TreeRow::animal, "Sleeping Grumpy Tabby"},
         }) {
        SCOPED_TRACE(testing::Message() << toString(r.species).toStdString() << " " << r.progress);
        TreeParams params;
        params.species = r.species;
        params.progress = r.progress;
        EXPECT_EQ(treeLayout(params).current.row, r.row);
        EXPECT_EQ(TreeLabel::text(r.species, r.progress, r.isDead), QString::fromUtf8(r.label));
    }
}

TEST(TreeArt, ScalesGrowthAndLeanPerRow)
{
    const WindSample wind{500, 1.0, 6.0};
    // Young tomato: the mature drawing at the tree scale and maturity of its progress.
    const TreeRowLayout tomato = TreeArt::rowLayout(TreeSpecies::tomato, 0.4, wind);
    EXPECT_EQ(tomato.scale, 0.5);
    EXPECT_EQ(tomato.context.maturity, 0.35);
    EXPECT_EQ(TreeArt::rowLayout(TreeSpecies::tomato, 0.6, wind).scale, 0.68);

    // The elder and the baobab lean less only in the mature drawing; their saplings get the full lean.
    EXPECT_DOUBLE_EQ(TreeArt::rowLayout(TreeSpecies::elder, 0.9, wind).wind.lean, 6.0 * 0.6);
    EXPECT_DOUBLE_EQ(TreeArt::rowLayout(TreeSpecies::baobab, 0.9, wind).wind.lean, 6.0 * 0.45);
    EXPECT_EQ(TreeArt::rowLayout(TreeSpecies::elder, 0.5, wind).wind, wind);
    EXPECT_EQ(TreeArt::rowLayout(TreeSpecies::oak, 0.9, wind).wind, wind);

    // The sprout tilts by half the lean plus its sway; the sway only with wind.
    const TreeRowLayout sprout = TreeArt::rowLayout(TreeSpecies::oak, 0.3, wind);
    EXPECT_DOUBLE_EQ(sprout.rotation, 0.5 * 6.0 + std::sin(2.4 * 500) * (2.6 * 1.0 + 1) * 0.8);
    EXPECT_DOUBLE_EQ(sprout.scale, TreeStage::sproutScale(0.3));
    EXPECT_EQ(TreeArt::rowLayout(TreeSpecies::oak, 0.3, {500, 0, 6.0}).rotation, 3.0);

    // Animals: eased growth, clamped; the still pose at t = 0.
    for (auto [progress, growth] :
         {std::pair{0.0, 0.0}, {0.25, 0.2171875}, {0.5, 0.5}, {1.0, 1.0}, {3.0, 1.0}, {-2.0, 0.0}}) {
        SCOPED_TRACE(progress);
        EXPECT_NEAR(TreeArt::rowLayout(TreeSpecies::parrot, progress, wind).animalGrowth, growth, 1e-12);
    }
    EXPECT_EQ(TreeArt::rowLayout(TreeSpecies::parrot, 0.5, wind).scale, 1.3);
    EXPECT_EQ(TreeArt::rowLayout(TreeSpecies::parrot, 0.5, wind).animalTime, 500);
    EXPECT_EQ(TreeArt::rowLayout(TreeSpecies::parrot, 0.5, WindSample::calm()).animalTime, std::nullopt);
}

TEST(TreeArt, FirefliesToneAndStageChanges)
{
    TreeParams elder;
    elder.species = TreeSpecies::elder;
    elder.ambient = true;
    for (auto [progress, count] : {std::pair{0.49, 0}, {0.5, 5}, {0.75, 9}, {0.99, 9}, {1.0, 14}}) {
        elder.progress = progress;
        EXPECT_EQ(treeLayout(elder).fireflyCount, count) << progress;
    }
    TreeParams dead = elder;
    dead.deadness = 1;
    EXPECT_EQ(treeLayout(dead).fireflyCount, 0);
    TreeParams plain = elder;
    plain.ambient = false;
    EXPECT_EQ(treeLayout(plain).fireflyCount, 0);

    // Wetness tones only an ambient, living plant; the dead tone ignores it.
    TreeParams wet;
    wet.wetness = 1;
    EXPECT_EQ(treeLayout(wet).tone, std::nullopt);
    wet.ambient = true;
    EXPECT_EQ(treeLayout(wet).tone, (ColorAdjust{1.08, -0.07, 1.12}));
    wet.deadness = 1;
    EXPECT_EQ(treeLayout(wet).tone, (ColorAdjust{0.05, -0.08, 1}));

    // Halfway through the spring from seed to sprout both drawings show, each half faded.
    TreeParams change;
    change.progress = 0.25;
    change.previousProgress = 0.15;
    change.springFraction = 0.5;
    const TreeLayout layout = treeLayout(change);
    EXPECT_EQ(layout.current.row, TreeRow::sprout);
    EXPECT_DOUBLE_EQ(layout.currentTransitionScale, 0.3 + 0.7 * 0.5);
    EXPECT_DOUBLE_EQ(layout.currentOpacity, 0.5);
    ASSERT_TRUE(layout.leaving.has_value());
    EXPECT_EQ(layout.leaving->row, TreeRow::seed);
    EXPECT_DOUBLE_EQ(layout.leavingTransitionScale, 1.0);
    EXPECT_DOUBLE_EQ(layout.leavingOpacity, 0.5);
    change.springFraction = 1.04; // overshooting: the new drawing bounces, the old one is gone
    EXPECT_FALSE(treeLayout(change).leaving.has_value());
    EXPECT_GT(treeLayout(change).currentTransitionScale, 1.0);
}

TEST(Seed, ShootShowsAboveHalfwayAndGrowsFromTheFoot)
{
    EXPECT_FALSE(seedLayout({0.5, 1}).shoot.has_value());
    EXPECT_NEAR(seedLayout({0.5001, 1}).shoot->height(), 6.0008, 1e-9);
    const QRectF full = *seedLayout({1, 1}).shoot;
    EXPECT_EQ(full.height(), 10);
    EXPECT_EQ(full.bottom(), -12);
    EXPECT_EQ(full.width(), 3);
    EXPECT_EQ(seedLayout({1.5, 1}).shoot->height(), 14);
    EXPECT_FALSE(seedLayout({1, 0}).shoot.has_value());
    EXPECT_EQ(seedLayout({1, notANumber}).shootScale, 1);
}

class TreeArtRender : public testing::TestWithParam<double>
{
};

TEST_P(TreeArtRender, SeedSproutAndToneAsDrawn)
{
    const double dpr = GetParam();
    TreeParams seed;
    seed.progress = 0.05;
    // Above the ground shadow's opacity (at most 0.28): only the drawing counts.
    const ImageProbe seedProbe(renderTree(seed, dpr), 90);
    const QRectF seedBox = seedProbe.opaqueBox();
    // The mound's 46 × 16 box, moved 3 down, with the seed poking 3 above it.
    EXPECT_NEAR(seedBox.width(), SeedLayout::width, 1.01);
    EXPECT_NEAR(seedBox.top(), TreeArt::bleedTop + 200 - 16, 1.01);
    EXPECT_NEAR(seedBox.bottom(), TreeArt::bleedTop + 200 + 3, 1.01);
    EXPECT_NEAR(seedBox.center().x(), TreeArt::bleedSide + 100, 0.51);

    TreeParams sprout;
    sprout.progress = 0.39;
    const QImage sproutImage = renderTree(sprout, dpr);
    EXPECT_TRUE(ImageProbe(sproutImage).contains(palette(TreeSpecies::oak).mid.toQColor(), 3));
    EXPECT_NE(sproutImage, renderTree(seed, dpr));
    EXPECT_EQ(sproutImage, renderTree(sprout, dpr));

    TreeParams dead = sprout;
    dead.deadness = 1;
    const ImageProbe deadProbe(renderTree(dead, dpr), 90);
    const ImageProbe aliveProbe(sproutImage, 90);
    EXPECT_LT(deadProbe.meanSaturation(), 0.1);
    EXPECT_GT(aliveProbe.meanSaturation(), 0.3);
    EXPECT_LT(deadProbe.meanLuminance(), aliveProbe.meanLuminance());
    EXPECT_EQ(deadProbe.opaqueBox(), aliveProbe.opaqueBox());

    // A calm frame does not depend on the time.
    TreeParams calm = sprout;
    calm.wind = {10, 0, 0};
    TreeParams later = sprout;
    later.wind = {9999, 0, 0};
    EXPECT_EQ(renderTree(calm, dpr), renderTree(later, dpr));
    // A leaning sprout moves its leaves to the right.
    TreeParams leaning = sprout;
    leaning.wind = {10, 0, 20};
    EXPECT_GT(ImageProbe(renderTree(leaning, dpr), 90).centroid()->x(), aliveProbe.centroid()->x() + 3);
}

INSTANTIATE_TEST_SUITE_P(Ratios, TreeArtRender, testing::Values(1.0, 2.0));

// The ground shadow lies under plants only: an animal's drawing casts its own at its feet (ending about 20
// points above B once scaled), so the ground 60 points either side of B and 1 above it stays bare beneath it.
TEST(TreeArt, OnlyPlantsStandOnTheGroundShadow)
{
    const struct
    {
        TreeSpecies species;
        double progress;
        bool shadow;
    } cases[] = {
        {TreeSpecies::oak, 1, true},    {TreeSpecies::oak, 0.05, true},    {TreeSpecies::bunny, 1, false},
        {TreeSpecies::bee, 0.5, false}, {TreeSpecies::capybara, 0, false}, {TreeSpecies::goldenRetriever, 1, false},
    };
    for (const auto& c : cases) {
        TreeParams params;
        params.species = c.species;
        params.progress = c.progress;
        EXPECT_EQ(treeLayout(params).shadow.has_value(), c.shadow) << c.progress;
        const QImage image = renderTree(params, 2);
        for (const double x : {40.0, 160.0}) {
            const QPoint pixel = (QPointF(TreeArt::bleedSide + x, TreeArt::bleedTop + 199) * 2).toPoint();
            const int alpha = qAlpha(image.pixel(pixel));
            if (c.shadow)
                EXPECT_GT(alpha, 8) << c.progress << " at " << x;
            else
                EXPECT_EQ(alpha, 0) << c.progress << " at " << x;
        }
    }
}

// A NaN in a transform makes Qt warn and draw nothing, or garbage; the frame reads NaN progress as 0 and a wind
// that is not finite as calm.
TEST(TreeArt, NaNProgressAndWindDrawTheCalmSeedWithoutWarnings)
{
    const WarningsFail warnings;
    TreeParams zero;
    TreeParams broken;
    broken.progress = notANumber;
    broken.wind = {notANumber, notANumber, notANumber};
    broken.deadness = notANumber;
    broken.shootScale = notANumber;
    broken.springFraction = notANumber;
    EXPECT_EQ(renderTree(broken, 2), renderTree(zero, 2));

    TreeParams sprout;
    sprout.progress = 0.3;
    TreeParams stormy = sprout;
    stormy.wind = {1, std::numeric_limits<double>::infinity(), 4};
    EXPECT_EQ(renderTree(stormy, 1), renderTree(sprout, 1));
    EXPECT_EQ(treeLayout(stormy).current.rotation, 0);
}
