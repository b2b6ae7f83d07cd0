#pragma once

#include <QRectF>

#include <functional>

class QBrush;
class QPainter;
class QPainterPath;

namespace wren::BandedFill {

/// The most device rows one band covers. Qt's raster engine hands a fill of 96 spans or more to its thread pool
/// and waits for it, and the wake-ups cost far more than the fill they split (a 40-row leaf: 100 µs against 10);
/// a turned antialiased edge is a few spans a row, so a band this tall stays on the calling thread.
inline constexpr int bandRows = 16;
/// Up to this many device rows a fill goes down whole: a trunk's three spans a row stay below Qt's split, and a
/// band costs about what the whole fill does.
inline constexpr int wholeRows = 30;

/// Runs `draw` once per band of at most `bandRows` device rows across `bounds` (in the painter's coordinates,
/// covering everything `draw` paints; taller than `wholeRows` device rows, else once), each band clipped to itself
/// within the painter's clip. Path fills (paths, ellipses) show the pixels of one unclipped `draw`: a clip on whole
/// device pixels leaves each pixel's coverage as it was. A rectangle filled under a turn does not (Qt rasterizes it
/// apart, and its edge pixels move by a step or two at a band's edge): such a fill stays outside. For large fills
/// only: everything `draw` does is repeated per band.
void paint(QPainter& painter, const QRectF& bounds, const std::function<void(QPainter&)>& draw);
/// Fills `path` with `brush` through `paint`, over the path's bounds and a pixel of antialiasing.
void fillPath(QPainter& painter, const QPainterPath& path, const QBrush& brush);

} // namespace wren::BandedFill
