#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QLinearGradient>
#include <QPointF>
#include <QRadialGradient>
#include <QRectF>

#include <initializer_list>
#include <span>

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

} // namespace wren::Gradients
