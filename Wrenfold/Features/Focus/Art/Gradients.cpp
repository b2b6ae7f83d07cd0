/*
 * Builds Qt gradients from colour stops and paints discs that fade out. The overloads taking plain
 * colours space them evenly and hand them to the overloads taking stops, which clamp the locations
 * and place them on the gradient. topToBottom reaches the same code through linear.
 */
#include "Features/Focus/Art/Gradients.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wren::Gradients {

namespace {

std::vector<Stop> evenlySpacedStops(std::initializer_list<Rgb> colors)
{
    std::vector<Stop> stops;
    const size_t count = colors.size();
    size_t i = 0;
    for (const Rgb& color : colors) {
        // Three colours land at 0, 0.5 and 1; a lone colour goes to 0, which avoids dividing by
        // zero.
        stops.push_back({count > 1 ? double(i) / double(count - 1) : 0.0, color});
        ++i;
    }
    return stops;
}

double gradientLocationClamped(double location)
{
    // NaN needs its own test, since std::clamp does not bring it into range.
    return std::isnan(location) ? 0.0 : std::clamp(location, 0.0, 1.0);
}

} // namespace

QLinearGradient linear(const QRectF& box, QPointF start, QPointF end, std::span<const Stop> stops)
{
    const auto at = [&box](QPointF unit) {
        return QPointF(box.left() + unit.x() * box.width(), box.top() + unit.y() * box.height());
    };
    QLinearGradient gradient(at(start), at(end));
    for (const Stop& stop : stops)
        gradient.setColorAt(gradientLocationClamped(stop.location), stop.color.toQColor());
    return gradient;
}

QLinearGradient linear(const QRectF& box, QPointF start, QPointF end, std::initializer_list<Rgb> colors)
{
    const std::vector<Stop> stops = evenlySpacedStops(colors);
    return linear(box, start, end, std::span<const Stop>(stops));
}

QLinearGradient topToBottom(const QRectF& box, std::initializer_list<Rgb> colors)
{
    return linear(box, {0.5, 0}, {0.5, 1}, colors);
}

QRadialGradient radial(QPointF centre, double startRadius, double endRadius, std::span<const Stop> stops)
{
    QRadialGradient gradient(centre, endRadius);
    // Radii 5 and 20 give 0.25, so a stop at 0.5 moves to 0.25 + 0.5 · 0.75 = 0.625. An end radius
    // of 0 skips the division.
    const double inner = endRadius > 0 ? gradientLocationClamped(startRadius / endRadius) : 0.0;
    for (const Stop& stop : stops)
        gradient.setColorAt(inner + gradientLocationClamped(stop.location) * (1 - inner), stop.color.toQColor());
    return gradient;
}

QRadialGradient radial(QPointF centre, double startRadius, double endRadius, std::initializer_list<Rgb> colors)
{
    const std::vector<Stop> stops = evenlySpacedStops(colors);
    return radial(centre, startRadius, endRadius, std::span<const Stop>(stops));
}

void paintFadingDisc(QPainter& painter, QPointF centre, double radius, const QBrush& fade)
{
    if (!(radius > 0))
        return;
    const QRectF square(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const QTransform device = painter.deviceTransform();
    painter.save();
    // Positive scales without rotation or shear map the square to an upright rectangle and leave a
    // matrix that can be inverted for the way back.
    if (device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0) {
        // Whole device pixels, so the fill needs no antialiasing: one span a row.
        const QRectF pixels(device.mapRect(square).toAlignedRect());
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The snapped rectangle goes back to painter coordinates, so the brush keeps its place
        // about the centre.
        painter.fillRect(device.inverted().mapRect(pixels), fade);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fade);
        painter.drawEllipse(centre, radius, radius);
    }
    painter.restore();
}

} // namespace wren::Gradients
