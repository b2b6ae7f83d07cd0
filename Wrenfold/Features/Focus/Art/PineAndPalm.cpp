/*
 * Builds the pine and the palm in two stages: a layout function turns palette, wind and wilt into
 * plain placements, and a paint function draws those without further wind arithmetic. Both paint
 * the trunk before adding the crown's wilt transform, so only the crown droops. Swing turns the
 * tiers and fronds, while the shared sway and lean functions move them. Pine tiers go through the
 * shared sprite cache; the palm is drawn afresh on each call.
 */
#include "Features/Focus/Art/PineAndPalm.h"

#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Ground.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/PlantPartViews.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/Shadow.h"
#include "Features/Focus/Art/SpriteCache.h"
#include "Features/Focus/Art/TreePalette.h"

#include <QPainter>

#include <cmath>

namespace wren {

namespace {

/// The sprite kind of a pine tier with its shadow ("pinetier").
constexpr std::uint64_t pineTierSpriteKind = 0x70696e6574696572;

/// The tier's drop shadow: dark at 0.5, blurred by 3, moved 3 down.
ShadowStyle pineTierShadow(const LeafPalette& palette)
{
    return {palette.dark.withOpacity(0.5), 3, {0, 3}};
}

/// The swing's amplitude factor A = 1 + 2.6·strength, and whether the swing runs at all.
double pinePalmSwing(const WindSample& wind, double amplitude, double phase)
{
    // Calm air, or a NaN strength, gives no turn at all.
    if (!(wind.strength > 0))
        return 0;
    // At strength 1 an amplitude of 0.5 degrees becomes 0.5 · 3.6 = 1.8. The phase makes each part
    // lag behind the one before it.
    return amplitude * (1 + 2.6 * wind.strength) * std::sin(2.4 * wind.t - phase);
}

} // namespace

QTransform PineTierPlacement::placement() const
{
    // The turn comes first, while the pivot is still the box's own top centre; after the move that
    // point would no longer be the pivot.
    return ArtTransform().rotate(rotation, QPointF(box.center().x(), box.top())).offset(offset).transform();
}

PineLayout pineLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context, double wilt)
{
    PineLayout layout;
    // The trunk takes the wind and the thickness factor but not the wilt.
    layout.trunk = {palette, 18, 52, false, wind, context.trunkThickness};
    // Tier 2, for example, is 92 wide, stands at height 108 and takes its sway at height 143, the
    // middle of its 70 tall box.
    for (int i = 0; i < int(layout.tiers.size()); ++i) {
        const double width = 156 - 32 * i;
        const double bottom = 36 + 36 * i;
        PineTierPlacement& tier = layout.tiers[size_t(i)];
        tier.index = i;
        tier.box = Ground::box(width, PineAndPalm::pineTierHeight);
        tier.rotation = pinePalmSwing(wind, 0.5, 0.9 * i);
        const QPointF sway = MatureFrame::sway(wind, 0, 71 + 36 * i, width, 0.9 * i);
        // The height is subtracted because y grows downward in the painter.
        tier.offset = {sway.x(), sway.y() - bottom};
        // Repeats the factor that MatureFrame::sway applies inside, so the two formulas have to
        // change together. Tier 0 gives 1.15 - 1.04 = 0.11 and is raised to 0.35; tier 3 gives
        // 0.75.
        tier.flutterFactor = std::max(1.15 - width / 150, 0.35);
    }
    layout.crown = MatureFrame::wilt(wilt);
    return layout;
}

PalmLayout palmLayout(const LeafPalette& palette, const WindSample& wind, double wilt)
{
    PalmLayout layout;
    // The same shift goes into the trunk's top and the crown box, which keeps the fronds attached
    // as the trunk bends. A lean of 10 gives about 6.7.
    const double b = wind.lean * MatureFrame::leanWeight(134);
    layout.bend = b;
    layout.trunk = Ground::box(60, 136).translated(10, 0);
    layout.topLeft = Ground::point(30 + b, 136);
    layout.topRight = Ground::point(38 + b, 134);
    // The crown's 92 × 26 box stands on the ground point and is moved by (30 + b, −134): its centre is C.
    const QRectF crownBox = Ground::box(PineAndPalm::palmFrondBox).translated(30 + b, -134);
    const QPointF c = crownBox.center();
    layout.crownCentre = c;
    for (int i = 0; i < int(layout.fronds.size()); ++i) {
        PalmFrondPlacement& frond = layout.fronds[size_t(i)];
        frond.index = i;
        // All fronds share the turn from the lean; the swing differs by 0.8 of phase from one to
        // the next.
        frond.angle = PineAndPalm::palmFrondAngles[size_t(i)] + 0.5 * wind.lean + pinePalmSwing(wind, 1.4, 0.8 * i);
        frond.color = i % 2 == 0 ? palette.mid : palette.dark;
        frond.box = crownBox.translated(44, 0);
    }
    const double d = PineAndPalm::coconutDiameter;
    // The third coconut sits lower and is drawn last, so it overlaps the other two.
    const std::array<QPointF, 3> coconutCentres = {c + QPointF(-6, 5), c + QPointF(6, 5), c + QPointF(0, 9)};
    for (size_t i = 0; i < coconutCentres.size(); ++i)
        layout.coconuts[i] = QRectF(coconutCentres[i].x() - d / 2, coconutCentres[i].y() - d / 2, d, d);
    layout.crown = MatureFrame::wilt(wilt);
    return layout;
}

void paintPine(QPainter& ground, const IllustratedTreeParams& params)
{
    const LeafPalette p = palette(params.species);
    const PineLayout layout = pineLayout(p, params.wind, params.context, params.wilt);
    paintTrunk(ground, Ground::box(layout.trunk.width, layout.trunk.height), layout.trunk);

    ground.save();
    // Added to the caller's ground transform; the outer save and restore limit it to the crown.
    ground.setTransform(layout.crown, true);
    SpriteCache& cache = SpriteCache::shared();
    for (auto tier = layout.tiers.rbegin(); tier != layout.tiers.rend(); ++tier) {
        // The sprite is the tier and its shadow about the top centre, which the turn pivots on.
        const QPointF top(tier->box.center().x(), tier->box.top());
        const QRectF box = tier->box.translated(-top);
        SpriteKey key(pineTierSpriteKind);
        // The key names everything the picture depends on: the three colours, and the index, which
        // fixes the width. Wind and wilt stay out because they act only through the transform, so
        // one sprite serves every frame. A new input to the drawing below must join the key.
        key.add(p.light).add(p.mid).add(p.dark).add(double(tier->index));
        ground.save();
        ground.setTransform(tier->placement(), true);
        // Moves the origin to the top centre, matching the box that was shifted by -top, so tier
        // and sprite meet at the same point.
        ground.translate(top);
        // The margin leaves room for the blurred shadow, with more at the bottom because the
        // shadow is moved 3 down.
        cache.paint(ground, box.adjusted(-6, -6, 6, 10), key, [&p, box](QPainter& sprite) {
            Shadow::paint(sprite, box.adjusted(-1, -1, 1, 1), pineTierShadow(p), [&](QPainter& tierPainter) {
                tierPainter.setPen(Qt::NoPen);
                tierPainter.setBrush(Gradients::linear(box, {0, 0}, {1, 1}, {p.light, p.mid, p.dark}));
                tierPainter.drawPath(PlantShapes::pineTier(box));
            });
        });
        ground.restore();
    }
    ground.restore();
}

void paintPalm(QPainter& ground, const IllustratedTreeParams& params)
{
    const LeafPalette p = palette(params.species);
    const PalmLayout layout = palmLayout(p, params.wind, params.wilt);

    ground.save();
    ground.setPen(Qt::NoPen);
    // The bend is built into the outline, so the foot can stay put while the top shifts.
    ground.fillPath(PlantShapes::palmTrunk(layout.trunk, layout.bend),
                    Gradients::linear(layout.trunk, {0, 0.5}, {1, 0.5}, {p.trunkLight, p.trunkDark}));

    ground.setTransform(layout.crown, true);
    for (const PalmFrondPlacement& frond : layout.fronds) {
        ground.save();
        // The crown centre lies just inside the frond box's left end, so the turn spreads the
        // fronds out from one hub.
        ground.setTransform(ArtTransform().rotate(frond.angle, layout.crownCentre).transform(), true);
        paintFrond(ground, frond.box, {frond.color, p.light});
        ground.restore();
    }
    // Drawn after the fronds to cover the point where they meet.
    for (const QRectF& coconut : layout.coconuts) {
        ground.setBrush(
            Gradients::radial(QPointF(coconut.left() + 0.35 * coconut.width(), coconut.top() + 0.3 * coconut.height()),
                              0, 8, {PineAndPalm::coconutLight, PineAndPalm::coconutDark}));
        ground.drawEllipse(coconut);
    }
    ground.restore();
}

} // namespace wren
