#include "Features/Calendar/WeekGridFill.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace wren {

namespace {

/// Qt's raster engine hands a batch of about 96 spans or more to its thread pool and waits; for the many small
/// fills of a week that costs far more than it saves. Every fill here is whole device pixels, one span a row,
/// so fills go in bands of at most 64 rows.
constexpr int weekGridBandRows = 64;
constexpr double weekGridSubpixels = WeekGridDevice::subpixels;

/// Fills the device pixels [x0, x1) × [y0, y1) with `color` at `coverage` of its alpha, without antialiasing.
void fillWeekGridPixels(QPainter& painter, const WeekGridDevice& device, int x0, int y0, int x1, int y1,
                        const QColor& color, double coverage)
{
    if (x1 <= x0 || y1 <= y0 || coverage <= 0)
        return;
    QColor covered = color;
    if (coverage < 1)
        covered.setAlphaF(static_cast<float>(color.alphaF() * coverage));
    for (int top = y0; top < y1; top += weekGridBandRows) {
        const int bottom = std::min(top + weekGridBandRows, y1);
        painter.fillRect(QRectF(device.logical(x0, top), device.logical(x1, bottom)), covered);
    }
}

/// The whole pixels of [from, to) and the covered shares of the partly covered pixels at either end.
struct WeekGridSpan
{
    int start;
    int end;
    double coverage;
};

std::array<WeekGridSpan, 3> weekGridSpans(double from, double to)
{
    const int first = static_cast<int>(std::floor(from));
    const int last = static_cast<int>(std::ceil(to));
    if (last - first <= 1)
        return {WeekGridSpan{first, last, to - from}, WeekGridSpan{0, 0, 0}, WeekGridSpan{0, 0, 0}};
    const int wholeStart = static_cast<int>(std::ceil(from));
    const int wholeEnd = static_cast<int>(std::floor(to));
    return {WeekGridSpan{first, wholeStart, wholeStart - from}, WeekGridSpan{wholeStart, wholeEnd, 1},
            WeekGridSpan{wholeEnd, last, to - wholeEnd}};
}

/// Fills the device rectangle [left, right) × [top, bottom) as an antialiased fill would: the whole pixels, and
/// the partly covered edge pixels with their share of the colour.
void fillWeekGridBox(QPainter& painter, const WeekGridDevice& device, double left, double top, double right,
                     double bottom, const QColor& color)
{
    if (right <= left || bottom <= top)
        return;
    const auto columns = weekGridSpans(left, right);
    const auto rows = weekGridSpans(top, bottom);
    for (const WeekGridSpan& row : rows) {
        for (const WeekGridSpan& column : columns)
            fillWeekGridPixels(painter, device, column.start, row.start, column.end, row.end, color,
                               column.coverage * row.coverage);
    }
}

/// Which corner of a block, seen as the top-leading one mirrored.
enum class WeekGridCorner : quint8 { topLeft, topRight, bottomLeft, bottomRight };

/// The shape around one corner cell, in device pixels from the cell's top-left pixel corner: the shape's edges
/// start `fx`, `fy` (64ths) into the cell. `limit` (0: none) cuts it to its leading part, a stripe; `width`
/// (0: wide) is the whole shape's width when the cell takes both corners of a narrow block.
struct WeekGridCornerShape
{
    int fx = 0;
    int fy = 0;
    double radius = 0;
    double limit = 0;
    double width = 0;

    double left() const { return fx / weekGridSubpixels; }
    double top() const { return fy / weekGridSubpixels; }
    /// Like a rounded rectangle's outline, a radius above half the width is narrowed to it.
    double radiusX() const { return width > 0 ? std::min(radius, width / 2) : radius; }
    int columns() const
    {
        double extent = width > 0 ? width : radius;
        if (limit > 0)
            extent = std::min(extent, limit);
        return static_cast<int>(std::ceil(left() + extent - 1e-9));
    }
    int rows() const { return static_cast<int>(std::ceil(top() + radius - 1e-9)); }

    /// The covered share of pixel (i, j) of the top-left corner cell.
    double coverage(int i, int j) const
    {
        double to = i + 1;
        if (limit > 0)
            to = std::min(to, left() + limit);
        if (width > 0)
            to = std::min(to, left() + width);
        const double from = std::max<double>(i, left());
        if (to <= from)
            return 0;
        // Exact in y, 16 samples across x: the arc is smooth inside one pixel.
        constexpr int samples = 16;
        const double step = (to - from) / samples;
        const double rx = radiusX();
        const double centreLeft = left() + rx;
        const double centreRight = left() + width - rx;
        const double centreY = top() + radius;
        double covered = 0;
        for (int k = 0; k < samples; ++k) {
            const double x = from + (k + 0.5) * step;
            double d = 0;
            if (x < centreLeft)
                d = (centreLeft - x) / rx;
            else if (width > 0 && x > centreRight)
                d = (x - centreRight) / rx;
            const double edge = d > 0 ? centreY - radius * std::sqrt(std::max(0.0, 1 - d * d)) : top();
            covered += std::clamp(j + 1 - std::max(edge, double(j)), 0.0, 1.0);
        }
        return covered * step;
    }
};

/// The pixels around a block's rounded corners: per device offset, radius, cut, width and colour, the covered
/// share of each pixel in the colour, kept as a small image. A week draws a few hundred blocks from a few dozen
/// such images instead of rasterizing every rounded outline.
const QImage& weekGridCornerImage(WeekGridCorner corner, const WeekGridCornerShape& shape, const QColor& color,
                                  double scale)
{
    thread_local QHash<std::pair<quint64, QRgb>, QImage> kept;
    // Bounded: the offsets of a few weeks in a few colours.
    if (kept.size() > 4096)
        kept.clear();
    const auto key = std::pair{
        quint64(corner) | quint64(shape.fx) << 2 | quint64(shape.fy) << 8 |
            quint64(std::lround(shape.radius * 8)) << 14 | quint64(std::lround(shape.limit * 8)) << 24 |
            quint64(std::lround(scale * 64)) << 32 | quint64(std::lround(shape.width * weekGridSubpixels)) << 42,
        color.rgba()};
    auto it = kept.find(key);
    if (it != kept.end())
        return *it;
    const int width = shape.columns();
    const int height = shape.rows();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const bool mirrorX = corner == WeekGridCorner::topRight || corner == WeekGridCorner::bottomRight;
    const bool mirrorY = corner == WeekGridCorner::bottomLeft || corner == WeekGridCorner::bottomRight;
    const QRgb rgb = color.rgb();
    for (int j = 0; j < height; ++j) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(mirrorY ? height - 1 - j : j));
        for (int i = 0; i < width; ++i) {
            const double alpha = color.alphaF() * shape.coverage(i, j);
            line[mirrorX ? width - 1 - i : i] =
                qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), static_cast<int>(std::lround(alpha * 255))));
        }
    }
    image.setDevicePixelRatio(scale);
    return *kept.insert(key, image);
}

} // namespace

void fillWeekGridRect(QPainter& painter, const std::optional<WeekGridDevice>& device, const QRectF& rect,
                      const QColor& color)
{
    if (!device) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect, color);
        painter.restore();
        return;
    }
    fillWeekGridBox(painter, *device, device->x(rect.left()), device->y(rect.top()), device->x(rect.right()),
                    device->y(rect.bottom()), color);
}

/// Fills `frame` as a rectangle with corners of `radius`, cut to its leading `limit` when that is above 0, in whole
/// device pixels: the corner cells from kept images, the rest as plain fills. False when the transform or the
/// block's size leaves no room for that; the caller then draws the outline.
bool fillWeekGridRounded(QPainter& painter, const WeekGridDevice& device, const QRectF& frame, double radius,
                         double limit, const QColor& color)
{
    const double left = device.x(frame.left());
    const double top = device.y(frame.top());
    const double right = device.x(frame.right());
    const double bottom = device.y(frame.bottom());
    const double r = radius * device.scale;
    const double cut = limit > 0 ? limit * device.scale : 0;
    if (right <= left || bottom <= top)
        return true;
    // A radius above half the height would be narrowed: left to the outline.
    if (bottom - top < 2 * r)
        return false;

    const int x0 = static_cast<int>(std::floor(left));
    const int y0 = static_cast<int>(std::floor(top));
    const int x3 = static_cast<int>(std::ceil(right));
    const int y3 = static_cast<int>(std::ceil(bottom));
    const auto sub = [](double share) { return static_cast<int>(std::lround(share * weekGridSubpixels)); };
    WeekGridCornerShape leading{sub(left - x0), sub(top - y0), r, 0, 0};
    WeekGridCornerShape trailing{sub(x3 - right), leading.fy, r, 0, 0};
    const int y1 = y0 + leading.rows();
    const int y2 = y3 - WeekGridCornerShape{0, sub(y3 - bottom), r, 0, 0}.rows();
    if (y1 > y2)
        return false;
    // A narrow block's cell takes both of its top or bottom corners, and so does a stripe wider than the radius.
    const bool narrow = right - left < 2 * r || x0 + leading.columns() > x3 - trailing.columns() || cut > r;
    if (narrow)
        leading.width = right - left;
    leading.limit = cut;
    WeekGridCornerShape leadingBottom = leading;
    leadingBottom.fy = sub(y3 - bottom);
    WeekGridCornerShape trailingBottom = trailing;
    trailingBottom.fy = leadingBottom.fy;

    const auto drawCorner = [&](WeekGridCorner corner, int x, int y, const WeekGridCornerShape& shape) {
        painter.drawImage(device.logical(x, y), weekGridCornerImage(corner, shape, color, device.scale));
    };
    drawCorner(WeekGridCorner::topLeft, x0, y0, leading);
    drawCorner(WeekGridCorner::bottomLeft, x0, y2, leadingBottom);
    if (cut > 0 || narrow) {
        fillWeekGridBox(painter, device, left, y1, cut > 0 ? left + cut : right, y2, color);
        return true;
    }
    const int x1 = x0 + leading.columns();
    const int x2 = x3 - trailing.columns();
    drawCorner(WeekGridCorner::topRight, x2, y0, trailing);
    drawCorner(WeekGridCorner::bottomRight, x2, y2, trailingBottom);
    fillWeekGridBox(painter, device, x1, top, x2, y1, color);
    fillWeekGridBox(painter, device, left, y1, right, y2, color);
    fillWeekGridBox(painter, device, x1, y2, x2, bottom, color);
    return true;
}

/// Any other transform: the rounded outline, the stripe cut from it by a clip.
void fillWeekGridOutline(QPainter& painter, const QRectF& frame, double radius, double limit, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    if (limit > 0)
        painter.setClipRect(QRectF(frame.left(), frame.top(), limit, frame.height()), Qt::IntersectClip);
    painter.drawRoundedRect(frame, radius, radius);
    painter.restore();
}

} // namespace wren
