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

    /// Whether a shape over `devicePixels` reaches beyond the whole pixels and needs the outline's clip.
    bool reaches(const QRect& devicePixels) const { return !wholePixels.contains(devicePixels); }
};

} // namespace wren
