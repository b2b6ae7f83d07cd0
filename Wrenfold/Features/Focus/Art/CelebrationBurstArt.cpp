/*
 * Draws a burst of leaves and sparkles as a pure function of elapsed time, so a frame can be
 * painted without the one before it. A fixed table, built once, gives the particles their
 * direction, distance, size and kind. The painter turns the elapsed time into a state per
 * particle, then draws it in 200-unit frame coordinates scaled to the box.
 */
#include "Features/Focus/Art/CelebrationBurstArt.h"

#include "Features/Focus/Art/Easing.h"
#include "Features/Focus/Art/Leaf.h"
#include "Features/Focus/Art/Shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wren {

namespace {

constexpr double burstFrameSize = 200;

std::array<CelebrationBurstSpec, CelebrationBurstArt::particleCount> makeCelebrationBurstTable()
{
    std::array<CelebrationBurstSpec, CelebrationBurstArt::particleCount> table{};
    for (int i = 0; i < CelebrationBurstArt::particleCount; ++i) {
        CelebrationBurstSpec& desc = table[static_cast<std::size_t>(i)];
        // The cast keeps the division from truncating to 0. Particles 0 to 3 point to 8, 14, 48
        // and 54 degrees, so the gaps alternate between 6 and 34.
        desc.angle = static_cast<double>(i) / CelebrationBurstArt::particleCount * 360 + (i % 2 == 0 ? 8 : -6);
        // 37 and 45 share no factor, so the eighteen distances all differ: 70, 107, 99, 91 and so
        // on, below 115.
        desc.distance = 70 + (37 * i) % 45;
        desc.isLeaf = i % 3 != 0;
        desc.size = desc.isLeaf ? 11 : 7;
    }
    return table;
}

} // namespace

const std::array<CelebrationBurstSpec, CelebrationBurstArt::particleCount>& CelebrationBurstArt::particles()
{
    static const auto table = makeCelebrationBurstTable();
    return table;
}

std::optional<std::size_t> CelebrationBurstArt::leafColorIndex(int index, std::size_t colorCount)
{
    // Testing the count first also keeps the modulo below from dividing by zero.
    if (colorCount == 0 || !particles().at(static_cast<std::size_t>(index)).isLeaf)
        return std::nullopt;
    return static_cast<std::size_t>(index) % colorCount;
}

CelebrationBurstState burstState(int index, double elapsed)
{
    const CelebrationBurstSpec& desc = CelebrationBurstArt::particles().at(static_cast<std::size_t>(index));
    const double since = std::isnan(elapsed) ? 0.0 : elapsed;
    const double f =
        Easing::easeOut((since - CelebrationBurstArt::delaySeconds) / CelebrationBurstArt::burstSeconds);
    const double radians = desc.angle * std::numbers::pi / 180;
    CelebrationBurstState state;
    // This offset is still unscaled: at f = 0.5 a distance of 70 gives 35, and with scale 0.6 the
    // particle shows 21 from the centre.
    state.offset = QPointF(desc.distance * std::cos(radians), desc.distance * std::sin(radians)) * f;
    state.rotation = desc.angle + 180 * f;
    state.scale = 0.2 + 0.8 * f;
    state.opacity = 1 - f;
    return state;
}

void paintCelebrationBurst(QPainter& painter, const QRectF& box, std::span<const Rgb> colors, double elapsed)
{
    const double k = std::min(box.width(), box.height()) / burstFrameSize;
    // Written as a negated comparison so that a NaN scale is rejected along with zero and negative
    // ones.
    if (!(k > 0) || !std::isfinite(k))
        return;
    // The frame's top-left corner in the box: spare width is split evenly, spare height is left
    // above.
    const QPointF origin(box.center().x() - burstFrameSize / 2 * k, box.bottom() - burstFrameSize * k);
    const auto& specs = CelebrationBurstArt::particles();
    for (int i = 0; i < CelebrationBurstArt::particleCount; ++i) {
        const CelebrationBurstSpec& desc = specs[static_cast<std::size_t>(i)];
        const std::optional<std::size_t> colorIndex = CelebrationBurstArt::leafColorIndex(i, colors.size());
        // With no colours the leaves have nothing to be drawn in; the sparkles still fly.
        if (desc.isLeaf && !colorIndex)
            continue;
        const CelebrationBurstState state = burstState(i, elapsed);
        // At f = 1 the opacity is 0, so a finished burst paints nothing.
        if (state.opacity <= 0)
            continue;
        painter.save();
        // Multiplying keeps a fade already set on the painter.
        painter.setOpacity(painter.opacity() * state.opacity);
        // Frame units, origin at the particle's visible centre: the scale applies to the offset too.
        painter.translate(origin);
        painter.scale(k, k);
        // The visible offset already includes the particle's scale, so this move must come before
        // that scale or it would count twice.
        painter.translate(CelebrationBurstArt::centre + state.visibleOffset());
        painter.scale(state.scale, state.scale);
        painter.rotate(state.rotation);
        if (desc.isLeaf) {
            const double width = desc.size * 1.6;
            paintLeaf(painter, QRectF(-width / 2, -desc.size / 2, width, desc.size),
                      {colors[*colorIndex]});
        } else {
            constexpr double side = CelebrationBurstArt::sparkleSide;
            painter.fillPath(Shapes::sparkle(QRectF(-side / 2, -side / 2, side, side)),
                             CelebrationBurstArt::sparkleColor.toQColor());
        }
        painter.restore();
    }
}

} // namespace wren
