#pragma once

#include <QRectF>

#include <functional>

class QPainter;

namespace wren::BandedFill {

/// The most device rows one band covers. Qt's raster engine hands a fill of about a hundred spans or more to its
/// thread pool and waits for it; an antialiased edge is a span or two a row, so a band this tall stays on the
/// calling thread, and the wake-ups cost more than the fill they split.
inline constexpr int bandRows = 16;

/// Runs `draw` once per band of at most `bandRows` device rows across `bounds` (in the painter's coordinates,
/// covering everything `draw` paints), each time clipped to its band within the painter's clip. Path fills (paths,
/// ellipses) show the pixels of one unclipped `draw`: a clip on whole device pixels leaves each pixel's coverage as
/// it was. A rectangle filled under a turn does not (Qt rasterizes it apart, and its edge pixels move by a step or
/// two at a band's edge): such a fill stays outside. For large fills only: everything `draw` does is repeated per
/// band.
void paint(QPainter& painter, const QRectF& bounds, const std::function<void(QPainter&)>& draw);

} // namespace wren::BandedFill
