/*
 * Works out where nine hash-scattered leaves are at a given moment, then paints those that show.
 * The frame is computed first, from time, scene size and wind scale alone; no state is kept
 * between calls, so equal inputs give an equal picture. The painting step walks that list,
 * combining each leaf's placement and opacity with what the caller had set, and restores the
 * painter afterwards.
 */
#include "Features/Focus/Art/WindLeaves.h"

#include "Features/Focus/Art/EdgeClipSwitch.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/Wind.h"
#include "Features/Focus/Art/WindSample.h"
#include "WrenCore/Focus/StableHash.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

/// Leaves start to show above this strength and are at full strength from `windLeavesFullStrength`.
constexpr double windLeavesFirstStrength = 0.55;
constexpr double windLeavesFullStrength = 0.95;
/// The double nearest 0.95 − 0.55, kept as the divisor so the ramp matches it to the last bit.
constexpr double windLeavesRampSpan = 0.3999999999999999;
// Lies below the start of the ramp: between 0.5 and 0.55 the fade is 0, so the loop runs but skips
// every leaf.
constexpr double windLeavesCutoff = 0.5;
constexpr double windLeavesEdgeFraction = 0.08;
constexpr double windLeavesMinAlpha = 0.02;

// A repeatable pseudo-random value for leaf `index`, keyed by a · index + b. With a = 3, the b
// values 1, 2 and 3 give keys that do not collide between leaves.
double windLeafJitter(int a, int index, int b)
{
    return StableHash::unit(static_cast<std::int64_t>(a) * index + b);
}

} // namespace

double WindLeaves::strength(double t, double windScale)
{
    // The order of the arguments matters: std::min returns its first one when the comparison
    // fails, so a NaN product stays NaN and the caller's cutoff test catches it.
    return std::min(Wind::strength(std::isfinite(t) ? t : 0.0) * windScale, WindSample::maxStrength);
}

double WindLeaves::edge(double phase)
{
    // A phase of 0.04 or 0.96 gives 0.5; from 0.08 to 0.92 the result is 1.
    return std::min(std::min(phase, 1 - phase) / windLeavesEdgeFraction, 1.0);
}

WindLeavesFrame windLeavesFrame(double t, QSizeF size, double windScale)
{
    static_assert(windLeavesFullStrength - windLeavesFirstStrength == windLeavesRampSpan);
    WindLeavesFrame frame;
    if (!std::isfinite(t))
        t = 0;
    const double strength = WindLeaves::strength(t, windScale);
    // Also ends a NaN strength (a NaN wind scale).
    if (!(strength > windLeavesCutoff))
        return frame;
    const double ramp = std::clamp((strength - windLeavesFirstStrength) / windLeavesRampSpan, 0.0, 1.0);
    // Smoothstep: strength 0.65 gives ramp 0.25 and fade 0.156, strength 0.75 gives 0.5 for both.
    const double fade = ramp * ramp * (3 - 2 * ramp);
    const double w = size.width();
    const double h = size.height();

    for (int i = 0; i < WindLeaves::leafCount; ++i) {
        const double period = 12 * windLeafJitter(3, i, 1) + 16;
        const double travelled = t / period + windLeafJitter(3, i, 2);
        // Subtracting the floor keeps the phase in 0...1 for times before the epoch too: −0.25
        // becomes 0.75.
        const double phase = travelled - std::floor(travelled);
        const double alpha = WindLeaves::edge(phase) * fade * 0.9;
        if (alpha <= windLeavesMinAlpha)
            continue;
        const double bob = std::sin(t * (0.5 * windLeafJitter(7, i, 1) + 1.1) + i);
        const double spin = (60 * windLeafJitter(5, i, 2) + 40) * (i % 2 == 0 ? 1 : -1);
        const double row = 0.5 * windLeafJitter(3, i, 3) + 0.22;

        // Visible leaves are packed from slot 0, so a slot number is not the leaf's index. The
        // array's nine slots must cover `leafCount`.
        WindLeaf& leaf = frame.leaves[static_cast<std::size_t>(frame.count++)];
        leaf.position = QPointF(w * (1.2 * phase - 0.1), h * row + h * 0.035 * bob + h * 0.1 * phase);
        leaf.size = 0.6 * windLeafJitter(11, i, 4) + 0.7;
        leaf.angle = 40 * i + spin * t;
        leaf.colorIndex = i % 3;
        leaf.alpha = alpha;
    }
    return frame;
}

void paintWindLeaves(QPainter& painter, const QRectF& rect, const WindLeavesParams& params, const EdgeClip* clip)
{
    const WindLeavesFrame frame = windLeavesFrame(params.t, rect.size(), params.windScale);
    if (frame.count == 0)
        return;
    const std::array<QColor, 3> colors{params.tone.apply(params.palette.light).toQColor(),
                                       params.tone.apply(params.palette.mid).toQColor(),
                                       params.tone.apply(params.palette.dark).toQColor()};
    painter.save();
    // A clip of the caller's own stays on for every leaf, so the outline is simply added to it.
    if (clip && painter.hasClipping()) {
        painter.setClipPath(clip->outline, Qt::IntersectClip);
        clip = nullptr;
    }
    EdgeClipSwitch clipping(painter, clip);
    // Each leaf is placed from this saved transform, and its alpha multiplied into the saved
    // opacity, so nothing accumulates from leaf to leaf.
    const QTransform world = painter.worldTransform();
    const double opacity = painter.opacity();
    for (int n = 0; n < frame.count; ++n) {
        const WindLeaf& leaf = frame.leaves[static_cast<std::size_t>(n)];
        const double s = leaf.size;
        QTransform placed = world;
        placed.translate(rect.left() + leaf.position.x(), rect.top() + leaf.position.y());
        // The angle grows with t without bound; whole turns are dropped before rotating.
        placed.rotate(std::fmod(leaf.angle, 360.0));
        painter.setWorldTransform(placed);
        painter.setOpacity(opacity * leaf.alpha);
        // Centred on the origin, so the rotation turns the leaf about its own middle.
        const QPainterPath shape = PlantShapes::leafShape(QRectF(-9 * s, -5 * s, 18 * s, 10 * s));
        // The antialiasing may touch a pixel beyond the shape's bounds.
        clipping.clipFor(painter.deviceTransform().mapRect(shape.controlPointRect()).toAlignedRect().adjusted(-1, -1,
                                                                                                                1, 1));
        painter.fillPath(shape, colors[static_cast<std::size_t>(leaf.colorIndex)]);
    }
    painter.restore();
}

} // namespace wren
