/*
 * Pins the layouts of the pumpkin, grapevine, tomato, carrot and strawberry: where their parts lie
 * in calm air, how maturity grows, ripens and colours them, and what wind moves. Each test builds
 * layouts from a palette, a wind sample and a plant context, then compares angles, scales, colours
 * or mapped points with fixed tables. Nothing is painted, so a failure points at the layout
 * arithmetic. Plants stand on y = 0 with heights running to negative y, and a part's box is in
 * local coordinates until its transform places it.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/KitchenGarden.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreePalette.h"

#include <cmath>
#include <vector>

using namespace wren;

namespace {

/// Every fruit part of every kitchen plant at `maturity`, with the strawberry's flowers apart.
struct KitchenFruit
{
    // Filled in a fixed order that the ripeness check relies on: pumpkins at 0–1, grape bunches at
    // 2–5, tomatoes at 6–10, carrot shoulders at 11–14 and strawberries at 15–18.
    std::vector<KitchenPart> fruit;
    std::vector<KitchenPart> flowers;
};

KitchenFruit kitchenFruitAt(double maturity)
{
    // One context and one calm sample serve the five plants, so differences between parts come
    // from the plants alone and wind cannot disturb the comparison.
    const PlantContext context{maturity, 1};
    const WindSample calm = WindSample::calm();
    KitchenFruit all;
    for (const KitchenPart& p : pumpkinLayout(palette(TreeSpecies::pumpkin), calm, context).pumpkins)
        all.fruit.push_back(p);
    for (const KitchenPart& p : grapevineLayout(palette(TreeSpecies::grapevine), calm, context).bunches)
        all.fruit.push_back(p);
    for (const KitchenPart& p : tomatoLayout(palette(TreeSpecies::tomato), calm, context).tomatoes)
        all.fruit.push_back(p);
    for (const CarrotTop& c : carrotLayout(palette(TreeSpecies::carrot), calm, context).carrots)
        all.fruit.push_back(c.shoulder);
    // Kept in a variable because two lists are read from it, the berries and the flowers.
    const StrawberryLayout strawberry = strawberryLayout(palette(TreeSpecies::strawberry), calm, context);
    all.fruit.insert(all.fruit.end(), strawberry.berries.begin(), strawberry.berries.end());
    // Flowers stay out of the fruit list because they fade by opacity while the fruit grows by
    // scale; mixed in, they would fail the growth check and shift the indexes.
    all.flowers.assign(strawberry.flowers.begin(), strawberry.flowers.end());
    return all;
}

// Maps the middle of the box's top edge through the part's transform, giving the place where a
// hanging part is attached. The height above ground is the negated y of the result.
QPointF kitchenTop(const KitchenPart& part)
{
    return part.transform.map(QPointF(part.box.center().x(), part.box.top()));
}

} // namespace

TEST(KitchenGarden, CalmPlantsLieExactlyOnTheirTables)
{
    const WindSample calm = WindSample::calm();

    const TomatoLayout tomato = tomatoLayout(palette(TreeSpecies::tomato), calm, {});
    EXPECT_EQ(tomato.stem.bend, 0);
    // -1 stands for a leaf left of the stem and 1 for one on the right. Multiplying by the side
    // mirrors the tilt and the offset, so a left leaf has angle 22 and a right one -22.
    const std::array<double, 6> tomatoSides = {-1, 1, -1, 1, -1, 1};
    const std::array<double, 6> tomatoHeights = {26, 46, 68, 90, 112, 132};
    for (size_t i = 0; i < tomato.leaves.size(); ++i) {
        SCOPED_TRACE(i);
        const KitchenPart& leaf = tomato.leaves[i];
        EXPECT_EQ(leaf.angle, -22 * tomatoSides[i]);
        // The inner end lies 3 from the centre line, at the stem, at the row's height.
        const double inner = tomatoSides[i] > 0 ? leaf.box.left() : leaf.box.right();
        const QPointF end = leaf.transform.map(QPointF(inner, leaf.box.center().y()));
        EXPECT_NEAR(end.x(), 3 * tomatoSides[i], 1e-12);
        // Leaf 0 is on the left at table height 26, so its inner end must land on (-3, -35).
        EXPECT_NEAR(end.y(), -tomatoHeights[i] - 9, 1e-12);
    }

    const CarrotLayout carrot = carrotLayout(palette(TreeSpecies::carrot), calm, {});
    for (const CarrotTop& top : carrot.carrots) {
        EXPECT_EQ(top.stem.bend, 0);
        // 90 is the upright position of the top leaf; the side leaves alternate between -38 and
        // 38, starting with -38.
        EXPECT_EQ(top.topLeaf.angle, 90);
        for (size_t j = 0; j < top.sideLeaves.size(); ++j)
            EXPECT_EQ(top.sideLeaves[j].angle, j % 2 == 0 ? -38 : 38);
    }
    // Carrot i always takes the i-th height: its upright top leaf stands on the tip of its stem.
    const std::array<double, 4> carrotHeights = {78, 98, 90, 72};
    const std::array<double, 4> carrotFeet = {-40, -14, 14, 40};
    for (size_t i = 0; i < carrot.carrots.size(); ++i) {
        SCOPED_TRACE(i);
        const KitchenPart& stem = carrot.carrots[i].stem;
        // With no bend and no tilt the mapped rectangle is exact: 40 wide, centred on the foot and
        // standing on y = 0. Carrot 0 gives x from -60 to -20 and y from -78 to 0.
        EXPECT_EQ(stem.transform.mapRect(stem.box), QRectF(carrotFeet[i] - 20, -carrotHeights[i], 40, carrotHeights[i]));
        const KitchenPart& leaf = carrot.carrots[i].topLeaf;
        // For carrot 0 this is 6 - 78 - 9 = -81, so the leaf's centre sits 3 above the stem's tip
        // at -78.
        EXPECT_EQ(leaf.transform.map(leaf.box.center()), QPointF(carrotFeet[i], 6 - carrotHeights[i] - 9));
    }

    const StrawberryLayout strawberry = strawberryLayout(palette(TreeSpecies::strawberry), calm, {});
    for (const StrawberryLeafGroup& group : strawberry.leaves) {
        // The three leaflets fan out by 38 on either side of -90. The fan is the same in each
        // group; the tilt that differs between groups is held in the group's own angle.
        EXPECT_EQ(group.leaflets[0].angle, -128);
        EXPECT_EQ(group.leaflets[1].angle, -90);
        EXPECT_EQ(group.leaflets[2].angle, -52);
    }
    EXPECT_EQ(strawberry.leaves[0].group.angle, -62);
    EXPECT_EQ(strawberry.leaves[6].group.angle, 0);

    const GrapevineLayout grapevine = grapevineLayout(palette(TreeSpecies::grapevine), calm, {});
    for (const KitchenPart& vine : grapevine.vines)
        EXPECT_EQ(vine.bend, 0);
    // The bunches hang straight, their tops at 172 − drop.
    const std::array<double, 4> bunchTops = {148, 142, 146, 150};
    const std::array<double, 4> bunchXs = {-40, -10, 22, 48};
    // The drops behind these tops are 24, 30, 26 and 22, for example 172 - 24 = 148 for the first
    // bunch.
    for (size_t i = 0; i < grapevine.bunches.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grapevine.bunches[i].angle, 0);
        // QPointF compares with a small built-in tolerance, so mapped points can be tested with
        // EXPECT_EQ here, while single coordinates elsewhere need EXPECT_NEAR.
        EXPECT_EQ(kitchenTop(grapevine.bunches[i]), QPointF(bunchXs[i], -bunchTops[i]));
    }
    EXPECT_EQ(grapevine.wire.transform.mapRect(grapevine.wire.box), QRectF(-74, -143, 148, 3));

    // The pumpkin's vine: a 40-point line 10° off level, its left end higher.
    const PumpkinLayout pumpkin = pumpkinLayout(palette(TreeSpecies::pumpkin), calm, {});
    // The line runs along the local y axis and is turned almost level by its transform. Half its
    // length gives 20·cos 10° ≈ 19.70 sideways and 20·sin 10° ≈ 3.47 upwards, so its ends lie 3.47
    // above and below a middle at height 26.
    const QPointF foot = pumpkin.vine.transform.map(QPointF(0, 0));
    const QPointF tip = pumpkin.vine.transform.map(QPointF(0, -40));
    EXPECT_NEAR(tip.x(), -19.70, 0.005);
    EXPECT_NEAR(-tip.y(), 29.47, 0.005);
    EXPECT_NEAR(foot.x(), 19.70, 0.005);
    EXPECT_NEAR(-foot.y(), 22.53, 0.005);
    EXPECT_EQ(pumpkin.leaves[4].angle, 0);
    EXPECT_EQ(pumpkin.leaves[0].angle, -50);
}

TEST(KitchenGarden, FruitGrowsInRipensAndTheStrawberryFlowersFade)
{
    struct Case
    {
        // The input; the three fields below are the fruit scale, the ripeness and the flower
        // opacity expected for it.
        double maturity;
        double growth;
        double ripeness;
        double flowers;
    };
    // Growth follows a smooth step 3u² - 2u³ from maturity 0.3 to 0.65, and ripeness the same
    // curve from 0.55 to 0.95. At 0.45, u = 0.15 / 0.35 ≈ 0.4286 and growth ≈ 0.3936. At 0.6,
    // ripeness has u = 0.125, giving 0.046875 - 0.00390625 = 0.04296875. The flower opacity is 1
    // minus the smooth step, so the flowers are gone when the fruit is full size.
    const std::array<Case, 6> cases = {{
        {0, 0.001, 0, 1},
        {0.3, 0.001, 0, 1},
        {0.45, 0.39358600583090386, 0, 0.6064139941690961},
        {0.6, 0.944606413994169, 0.04296874999999991, 1 - 0.944606413994169},
        {0.65, 1, MatureFrame::ramp(0.65, 0.55, 0.95), 0},
        {1, 1, 1, 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maturity);
        const KitchenFruit all = kitchenFruitAt(c.maturity);
        // The sum spells out the count per plant in list order. It must hold before the index
        // ranges below mean anything, hence ASSERT.
        ASSERT_EQ(all.fruit.size(), 2u + 4 + 5 + 4 + 4);
        for (const KitchenPart& fruit : all.fruit) {
            EXPECT_NEAR(fruit.scale, c.growth, 1e-15);
            // Growth stops at a floor of 0.001 instead of 0, because a transform scaled by 0
            // cannot be inverted.
            EXPECT_GT(fruit.scale, 0);
        }
        for (const KitchenPart& flower : all.flowers)
            EXPECT_NEAR(flower.opacity, c.flowers, 1e-15);
        // Pumpkins, bunches, tomatoes and strawberries ripen; the carrot's shoulders do not carry a ripeness.
        for (size_t i = 0; i < all.fruit.size(); ++i) {
            // Skips indexes 11 to 14, the carrot shoulders.
            if (i < 11 || i >= 15) {
                EXPECT_NEAR(all.fruit[i].ripeness, c.ripeness, 1e-15);
            }
        }
    }

    // Growing about their tops, the bunches and berries keep their tops where they hang.
    const WindSample calm = WindSample::calm();
    const GrapevineLayout young = grapevineLayout(palette(TreeSpecies::grapevine), calm, {0.45, 1});
    // Growth is only about 0.39 at this maturity, yet the top must stay at the full-size height of
    // 148. Scaling about another point would pull it away from there.
    EXPECT_NEAR(kitchenTop(young.bunches[0]).y(), -148, 1e-12);
    const StrawberryLayout berries = strawberryLayout(palette(TreeSpecies::strawberry), calm, {0.45, 1});
    // The expected height is 1.15 · 26 + 6 = 35.9, again independent of the growth.
    EXPECT_NEAR(kitchenTop(berries.berries[1]).y(), -(1.15 * 26 + 6), 1e-12);
    // The pumpkins grow about their bottoms, 4 into the soil.
    const PumpkinLayout pumpkin = pumpkinLayout(palette(TreeSpecies::pumpkin), calm, {0.45, 1});
    EXPECT_EQ(pumpkin.pumpkins[0].transform.map(QPointF(0, 0)), QPointF(-30, -4));
}

TEST(KitchenGarden, ColoursFollowThePaletteAndFallBack)
{
    const WindSample calm = WindSample::calm();
    const LeafPalette tomato = palette(TreeSpecies::tomato);
    // Maturities 0.55 and 0.95 are the two ends of the ripeness ramp, so the fruit shows its pure
    // unripe and pure ripe colours with no blend between them. Unripe fruit borrows the palette's
    // trunk colours; ripe fruit takes light, mid and dark.
    const TomatoLayout unripe = tomatoLayout(tomato, calm, {0.55, 1});
    EXPECT_EQ(unripe.fruitColors[0], ColorMix::mix(tomato.trunkLight, SystemColors::white, 0.15));
    EXPECT_EQ(unripe.fruitColors[1], ColorMix::mix(tomato.trunkDark, tomato.trunkLight, 0.5));
    EXPECT_EQ(unripe.fruitColors[2], tomato.trunkDark);
    const TomatoLayout ripe = tomatoLayout(tomato, calm, {0.95, 1});
    EXPECT_EQ(ripe.fruitColors[0], ColorMix::mix(tomato.light, SystemColors::white, 0.15));
    EXPECT_EQ(ripe.fruitColors[1], tomato.mid);
    EXPECT_EQ(ripe.fruitColors[2], tomato.dark);
    // Dereferencing the accent requires that this palette has one; the case without it is tested
    // further down with a changed copy.
    EXPECT_EQ(ripe.stakeColor, ColorMix::mix(*tomato.accent, SystemColors::brown, 0.7));

    // The alternate leaf colour and each plant's leaf mix.
    const LeafPalette pumpkin = palette(TreeSpecies::pumpkin);
    const PumpkinLayout pumpkinPlant = pumpkinLayout(pumpkin, calm, {});
    // Leaves with an even index take the plain trunkLight and those with an odd index the mix. The
    // mix weight differs by plant: 0.45 for the pumpkin, 0.4 for the tomato, 0.5 for the carrot.
    EXPECT_EQ(pumpkinPlant.leaves[0].color, pumpkin.trunkLight);
    EXPECT_EQ(pumpkinPlant.leaves[1].color, ColorMix::mix(pumpkin.trunkDark, pumpkin.trunkLight, 0.45));
    EXPECT_EQ(ripe.leaves[3].color, ColorMix::mix(tomato.trunkDark, tomato.trunkLight, 0.4));
    const LeafPalette carrot = palette(TreeSpecies::carrot);
    const CarrotLayout carrotPlant = carrotLayout(carrot, calm, {});
    EXPECT_EQ(carrotPlant.carrots[2].sideLeaves[1].color, ColorMix::mix(carrot.trunkDark, carrot.trunkLight, 0.5));
    EXPECT_EQ(carrotPlant.carrots[2].sideLeaves[2].color, carrot.trunkLight);

    // Without an accent: brown wood, a brown stake, white seeds and petals.
    auto plain = [](TreeSpecies species) {
        // Works on a copy, so removing the accent leaves the species' own palette intact for the
        // comparison that follows.
        LeafPalette p = palette(species);
        p.accent.reset();
        return p;
    };
    EXPECT_EQ(grapevineLayout(plain(TreeSpecies::grapevine), calm, {}).wood, SystemColors::brown);
    EXPECT_EQ(grapevineLayout(palette(TreeSpecies::grapevine), calm, {}).wood, *palette(TreeSpecies::grapevine).accent);
    EXPECT_EQ(tomatoLayout(plain(TreeSpecies::tomato), calm, {}).stakeColor, SystemColors::brown);
    EXPECT_EQ(strawberryLayout(plain(TreeSpecies::strawberry), calm, {}).seed, SystemColors::white);
}

TEST(KitchenGarden, WindMovesLeavesStemsAndFruitButNotTheGroundWork)
{
    const WindSample calm = WindSample::calm();
    // The values are the time, the strength of the breeze and the steady lean. With strength 0
    // only the lean acts, which separates its share from the flapping; the breeze below has the
    // same lean, so it shows both together.
    const WindSample lean{40, 0, 6};
    const WindSample breeze{12.5, 1, 6};
    const LeafPalette tomatoColours = palette(TreeSpecies::tomato);
    const TomatoLayout still = tomatoLayout(tomatoColours, calm, {});
    const TomatoLayout leaning = tomatoLayout(tomatoColours, lean, {});
    const TomatoLayout swaying = tomatoLayout(tomatoColours, breeze, {});

    // Lean alone bends the stem by 1.6 × the lean at 140 and leaves every leaf at its table angle.
    EXPECT_DOUBLE_EQ(leaning.stem.bend, 1.6 * 6 * 0.7188768434844008);
    for (size_t i = 0; i < leaning.leaves.size(); ++i)
        EXPECT_EQ(leaning.leaves[i].angle, still.leaves[i].angle);
    // The breeze flaps each leaf with its own phase: flap(i) = 3·A·sin(2.4t − i).
    for (size_t i = 0; i < swaying.leaves.size(); ++i)
        EXPECT_NEAR(swaying.leaves[i].angle - still.leaves[i].angle, 3 * 3.6 * std::sin(2.4 * 12.5 - double(i)), 1e-9);
    // The stake is fixed in the ground and must not move at all, while the tomatoes have to follow
    // the wind.
    EXPECT_EQ(swaying.stake.transform, still.stake.transform);
    EXPECT_NE(swaying.tomatoes[0].transform, still.tomatoes[0].transform);

    const PumpkinLayout pumpkin = pumpkinLayout(palette(TreeSpecies::pumpkin), breeze, {});
    const PumpkinLayout calmPumpkin = pumpkinLayout(palette(TreeSpecies::pumpkin), calm, {});
    // The vine and the soil lie on the ground, so even a breeze with lean must leave their
    // transforms identical to the calm ones.
    EXPECT_EQ(pumpkin.vine.transform, calmPumpkin.vine.transform);
    EXPECT_EQ(pumpkin.soil.transform, calmPumpkin.soil.transform);
    // The pumpkins sway as at height 14: lean alone moves them by 0.8 × 6 × (14/170)^1.7.
    const PumpkinLayout leaningPumpkin = pumpkinLayout(palette(TreeSpecies::pumpkin), lean, {});
    // The second pumpkin rests at x = 34, and the lean adds only about 0.069, because the weight
    // falls off steeply near the ground.
    EXPECT_DOUBLE_EQ(leaningPumpkin.pumpkins[1].transform.dx(), 34 + 0.8 * 6 * 0.014343478749082067);

    const GrapevineLayout vine = grapevineLayout(palette(TreeSpecies::grapevine), breeze, {});
    const GrapevineLayout calmVine = grapevineLayout(palette(TreeSpecies::grapevine), calm, {});
    // Posts and wire are the rigid frame; only the vines bend and the bunches swing from it.
    EXPECT_EQ(vine.posts[0].transform, calmVine.posts[0].transform);
    EXPECT_EQ(vine.wire.transform, calmVine.wire.transform);
    EXPECT_NE(vine.vines[0].bend, 0);
    EXPECT_NE(vine.bunches[2].angle, 0);

    // Maturity 0.3 is the last point before the flowers start to fade, so they are compared while
    // fully visible.
    const StrawberryLayout strawberry = strawberryLayout(palette(TreeSpecies::strawberry), breeze, {0.3, 1});
    const StrawberryLayout calmStrawberry = strawberryLayout(palette(TreeSpecies::strawberry), calm, {0.3, 1});
    EXPECT_EQ(strawberry.flowers[0].transform, calmStrawberry.flowers[0].transform);
    EXPECT_EQ(strawberry.soil.transform, calmStrawberry.soil.transform);
    const CarrotLayout carrot = carrotLayout(palette(TreeSpecies::carrot), breeze, {});
    const CarrotLayout calmCarrot = carrotLayout(palette(TreeSpecies::carrot), calm, {});
    EXPECT_EQ(carrot.carrots[1].shoulder.transform, calmCarrot.carrots[1].shoulder.transform);
    // The flap's phase is the carrot's index, here 1: 7.2 · sin(29) ≈ -4.78, so the leaf stands at
    // about 85.2 instead of 90.
    EXPECT_NEAR(carrot.carrots[1].topLeaf.angle, 90 + 2 * 3.6 * std::sin(2.4 * 12.5 - 1), 1e-9);
}

TEST(KitchenGarden, LeanWeightsOfTheFixedHeightsAreThePlantsConstants)
{
    struct Case
    {
        double height;
        double weight;
    };
    // The weight is (height/170)^1.7. Checking it directly tells a changed weight curve apart from
    // a changed layout, since the wind test above uses the values for 14 and 140 as literals.
    for (const Case& c : {Case{14, 0.014343478749082067}, Case{20, 0.02630194263852269}, Case{128, 0.617296453782302},
                          Case{130, 0.6337829221812885}, Case{140, 0.7188768434844008}}) {
        SCOPED_TRACE(c.height);
        EXPECT_DOUBLE_EQ(MatureFrame::leanWeight(c.height), c.weight);
    }
}
