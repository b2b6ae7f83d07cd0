#pragma once

#include <QPainterPath>
#include <QRect>

namespace wren {

/// An outline a layer's shapes are clipped to, and the device pixels inside it that it covers whole: a shape drawn
/// there needs no clip. A path clip sends every fill and copy through the raster engine's clipped spans, and most
/// shapes miss the outline's edge, so they are drawn directly (see `EdgeClipSwitch`).
struct EdgeClip
{
    QPainterPath outline;
    QRect wholePixels;
    /// When the outline is a rounded rectangle whose sides lie on whole device pixels: its device pixels, and the
    /// side of the squares at its corners that hold its curves (and their antialiasing). A shape clear of those
    /// squares is clipped by the rectangle alone, which the raster engine sets without drawing the path. Empty
    /// otherwise.
    QRect box;
    int cornerSide = 0;

    /// Whether a shape over `devicePixels` reaches beyond the whole pixels and needs the outline's clip.
    bool reaches(const QRect& devicePixels) const { return !wholePixels.contains(devicePixels); }
    /// Whether that clip must be the outline itself rather than `box`.
    bool needsOutline(const QRect& devicePixels) const
    {
        if (box.isEmpty() || cornerSide <= 0)
            return true;
        const QRect inner = box.adjusted(cornerSide, cornerSide, -cornerSide, -cornerSide);
        // Clear of the corner squares: within the columns or the rows between them.
        const bool betweenColumns = devicePixels.left() >= inner.left() && devicePixels.right() <= inner.right();
        const bool betweenRows = devicePixels.top() >= inner.top() && devicePixels.bottom() <= inner.bottom();
        return !betweenColumns && !betweenRows;
    }
};

} // namespace wren
