#pragma once

#include <QPainterPath>
#include <QPointF>

#include <initializer_list>

namespace wren::SymbolIcon {

/// The filled outline of `path` drawn as a line `width` wide with round caps and joins: how every symbol of
/// ours turns its strokes into the filled shapes an icon is made of.
QPainterPath strokedOutline(const QPainterPath& path, double width = 1.8);

/// Straight lines through `points` (at least one), closed back to the first when asked.
QPainterPath polylinePath(std::initializer_list<QPointF> points, bool closed = false);

/// A seal's closed outline around the 24-point box's centre: twelve bumps reaching `outer`, dipping to `inner`.
QPainterPath sealOutline(double outer, double inner);

} // namespace wren::SymbolIcon
