#include "AppIconArt.h"

#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/TreePalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>

namespace wren {

namespace {

QColor mixed(const Rgb& a, const Rgb& b, double t)
{
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1}.toQColor();
}

} // namespace

void paintAppIcon(QPainter& painter, const QRectF& box, const AppIconParams& params)
{
    const double side = std::min(box.width(), box.height());
    if (!(side > 0))
        return;
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    const double pixels = params.pixelSize > 0 ? params.pixelSize : side;
    const bool small = pixels < 32;

    // Icon themes leave a margin round an application's tile; at 16 px every pixel is needed for the leaf.
    const double margin = side * (small ? 0.0 : 1.0 / 16.0);
    const QRectF tile = square.adjusted(margin, margin, -margin, -margin);
    const double radius = tile.width() * 0.22;

    const LeafPalette oak = palette(TreeSpecies::oak);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, mixed(oak.light, oak.mid, 0.45));
    fill.setColorAt(1, mixed(oak.mid, oak.dark, 0.55));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, radius, radius);
    painter.fillPath(tilePath, fill);
    // A darker rim, one pixel at the small sizes, keeps the tile's edge on a light panel near its top colour.
    const double rim = std::max(side / pixels, side / 64.0);
    const QRectF rimRect = tile.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
    painter.setPen(QPen(oak.dark.withOpacity(0.55).toQColor(), rim));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rimRect, radius - rim / 2, radius - rim / 2);
    painter.restore();

    // The leaf leans to the top right; its design box has equal room on every side, so it is centred as it is.
    const double leafSide = tile.width() * (small ? 0.86 : 0.72);
    const QRectF leafBox(tile.center().x() - leafSide / 2, tile.center().y() - leafSide / 2, leafSide, leafSide);
    // The symbol's midrib is under a pixel wide below 32 px and smears; there it is cut at 1.4 pixels.
    QPainterPath leaf = Shapes::leafGlyph(leafBox);
    if (small) {
        QPainterPathStroker rib;
        rib.setWidth(1.4 * side / pixels);
        rib.setCapStyle(Qt::RoundCap);
        leaf = Shapes::leafGlyphBlade(leafBox).subtracted(rib.createStroke(Shapes::leafGlyphRib(leafBox)).simplified());
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!small) {
        // A soft drop under the leaf lifts it from the tile where there are pixels enough to show it.
        painter.fillPath(leaf.translated(0, side * 0.02), QColor::fromRgbF(0.05, 0.2, 0.1, 0.28));
    }
    painter.fillPath(leaf, QColor::fromRgbF(1.0, 0.99, 0.93));
    painter.restore();
}

} // namespace wren
