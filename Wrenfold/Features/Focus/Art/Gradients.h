#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPointF>
#include <QRadialGradient>
#include <QRectF>

#include <initializer_list>
#include <span>

class QPainter;

namespace wren::Gradients {

/// One colour stop at `location` 0...1 along the gradient.
struct Stop
{
    double location = 0;
    Rgb color;
};

/// A linear gradient across `box` from the unit point `start` to the unit point `end` ((0, 0) the top-left
/// corner, (1, 1) the bottom-right), through `colors` spaced evenly.
QLinearGradient linear(const QRectF& box, QPointF start, QPointF end, std::initializer_list<Rgb> colors);
QLinearGradient linear(const QRectF& box, QPointF start, QPointF end, std::span<const Stop> stops);

/// Top edge to bottom edge of `box`, the most common fill of the drawings.
QLinearGradient topToBottom(const QRectF& box, std::initializer_list<Rgb> colors);

/// A circular gradient about `centre` from `startRadius` to `endRadius`: the first colour inside the start radius,
/// the last beyond the end radius. Built as QRadialGradient(centre, endRadius) with each stop s moved to
/// r0/r1 + s·(1 − r0/r1).
QRadialGradient radial(QPointF centre, double startRadius, double endRadius, std::initializer_list<Rgb> colors);
QRadialGradient radial(QPointF centre, double startRadius, double endRadius, std::span<const Stop> stops);

/// Paints a disc of `radius` about `centre` filled with `fade`, a gradient about the same centre that is fully
/// transparent from `radius` outward (a halo, a glow). As the square around the disc, snapped out to whole device
/// pixels where the painter only scales and moves: beyond the radius the gradient adds nothing, and the square
/// fills one plain span a pixel row where the antialiased circle would cut each row into several and, from about
/// fifty rows, make Qt's raster engine hand the fill to its worker threads and wait. Its rim differs from the
/// circle's by at most the gradient's last step (well under 1/255 of opacity). Any other transform draws the
/// circle.
void paintFadingDisc(QPainter& painter, QPointF centre, double radius, const QBrush& fade);

} // namespace wren::Gradients
