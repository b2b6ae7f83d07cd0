/*
 * Draws a seed on a soil mound, with a shoot once its stage passes the midpoint. seedLayout works
 * out the boxes about the foot at (0, 0), y growing downwards; paintSeed moves the painter to that
 * foot and fills them from back to front.
 */
#include "Features/Focus/Art/Seed.h"

#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

constexpr Rgb seedSoilTop{0.55, 0.38, 0.24};
constexpr Rgb seedSoilBottom{0.36, 0.24, 0.15};
constexpr Rgb seedLight{0.85, 0.66, 0.42};
constexpr Rgb seedDark{0.58, 0.4, 0.22};
constexpr Rgb seedShootGreen{0.45, 0.7, 0.3};

} // namespace

SeedLayout seedLayout(const SeedParams& params)
{
    SeedLayout layout;
    layout.mound = QRectF(-23, -16 + 3, 46, 16);
    layout.seed = QRectF(-8, -11 - 5, 16, 11);
    // NaN counts as settled. There is no lower clamp, because the test below drops the shoot for a
    // scale of 0 or less.
    layout.shootScale = std::isnan(params.shootScale) ? 1.0 : std::min(params.shootScale, 1.0);
    if (params.sprouting > 0.5 && layout.shootScale > 0) {
        // Sprouting 0.75 gives a height of 8, so the box spans y −20 to −12; its foot lies inside
        // the seed, whose top is at −16.
        const double h = (params.sprouting - 0.5) * 8 + 6;
        layout.shoot = QRectF(-1.5, -12 - h, 3, h);
    }
    return layout;
}

void paintSeed(QPainter& painter, const QRectF& box, const SeedParams& params)
{
    const SeedLayout layout = seedLayout(params);
    painter.save();
    painter.translate(box.center().x(), box.bottom());
    painter.setPen(Qt::NoPen);

    painter.setBrush(Gradients::topToBottom(layout.mound, {seedSoilTop, seedSoilBottom}));
    painter.drawEllipse(layout.mound);
    painter.setBrush(Gradients::linear(layout.seed, {0, 0}, {1, 1}, {seedLight, seedDark}));
    painter.drawEllipse(layout.seed);

    if (layout.shoot) {
        // It grows in from its foot at B, not from its own centre, and does not fade.
        painter.setTransform(ArtTransform().scale(layout.shootScale, {0, 0}).transform(), true);
        painter.fillPath(Shapes::capsule(*layout.shoot), seedShootGreen.toQColor());
    }
    painter.restore();
}

} // namespace wren
