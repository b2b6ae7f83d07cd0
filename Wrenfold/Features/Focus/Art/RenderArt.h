#pragma once

#include <QImage>
#include <QSizeF>

#include <functional>

class QPainter;

namespace wren {

/// A transparent Format_ARGB32_Premultiplied image of `size` points at `devicePixelRatio` (pixels rounded up), with
/// `paint` run on an antialiased painter in points. The gallery, the tests and the benchmarks draw through it.
QImage renderArt(QSizeF size, double devicePixelRatio, const std::function<void(QPainter&)>& paint);

} // namespace wren
