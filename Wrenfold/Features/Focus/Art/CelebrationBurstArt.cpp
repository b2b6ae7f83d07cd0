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
        CelebrationBurstSpec& spec = table[static_cast<std::size_t>(i)];
        spec.angle = static_cast<double>(i) / CelebrationBurstArt::particleCount * 360 + (i % 2 == 0 ? 8 : -6);
        spec.distance = 70 + (37 * i) % 45;
        spec.isLeaf = i % 3 != 0;
        spec.size = spec.isLeaf ? 11 : 7;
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
    if (colorCount == 0 || !particles().at(static_cast<std::size_t>(index)).isLeaf)
        return std::nullopt;
    return static_cast<std::size_t>(index) % colorCount;
}

CelebrationBurstState burstState(int index, double elapsed)
{
    const CelebrationBurstSpec& spec = CelebrationBurstArt::particles().at(static_cast<std::size_t>(index));
    const double since = std::isnan(elapsed) ? 0.0 : elapsed;
    const double f =
        Easing::easeOut((since - CelebrationBurstArt::delaySeconds) / CelebrationBurstArt::burstSeconds);
    const double radians = spec.angle * std::numbers::pi / 180;
    CelebrationBurstState state;
    state.offset = QPointF(spec.distance * std::cos(radians), spec.distance * std::sin(radians)) * f;
    state.rotation = spec.angle + 180 * f;
    state.scale = 0.2 + 0.8 * f;
    state.opacity = 1 - f;
    return state;
}

void paintCelebrationBurst(QPainter& painter, const QRectF& box, std::span<const Rgb> colors, double elapsed)
{
    const double k = std::min(box.width(), box.height()) / burstFrameSize;
    if (!(k > 0) || !std::isfinite(k))
        return;
    const QPointF origin(box.center().x() - burstFrameSize / 2 * k, box.bottom() - burstFrameSize * k);
    const auto& specs = CelebrationBurstArt::particles();
    for (int i = 0; i < CelebrationBurstArt::particleCount; ++i) {
        const CelebrationBurstSpec& spec = specs[static_cast<std::size_t>(i)];
        const std::optional<std::size_t> colorIndex = CelebrationBurstArt::leafColorIndex(i, colors.size());
        // With no colours the leaves have nothing to be drawn in; the sparkles still fly.
        if (spec.isLeaf && !colorIndex)
            continue;
        const CelebrationBurstState state = burstState(i, elapsed);
        if (state.opacity <= 0)
            continue;
        painter.save();
        painter.setOpacity(painter.opacity() * state.opacity);
        // Frame units, origin at the particle's visible centre: the scale applies to the offset too.
        painter.translate(origin);
        painter.scale(k, k);
        painter.translate(CelebrationBurstArt::centre + state.visibleOffset());
        painter.scale(state.scale, state.scale);
        painter.rotate(state.rotation);
        if (spec.isLeaf) {
            const double width = spec.size * 1.6;
            paintLeaf(painter, QRectF(-width / 2, -spec.size / 2, width, spec.size),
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
