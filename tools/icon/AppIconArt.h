#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace wren {

/// The application's icon: the grown leaf symbol of the tray, in cream, on a rounded tile in the oak's greens.
/// Drawn afresh for each size so the small ones stay crisp rather than shrunk.
struct AppIconParams
{
    /// The edge of the square the icon is drawn for, in pixels: below 32 the tile fills more of it and the leaf
    /// gets larger, so that it still reads at 16.
    double pixelSize = 128;
};

/// Paints the icon into `box` (a square; a wider or taller box is centred on).
void paintAppIcon(QPainter& painter, const QRectF& box, const AppIconParams& params);

} // namespace wren
