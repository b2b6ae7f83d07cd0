#pragma once

#include <QPainter>
#include <QTransform>

#include <optional>

class QColor;
class QRectF;

namespace wren {

/// The painter's device transform when it only moves and scales both axes alike: then every fill can be given
/// as whole device pixels with its coverage folded into the colour's alpha, which draws the same pixels as an
/// antialiased fill without running the rasterizer.
struct WeekGridDevice
{
    /// Device positions are taken in 64ths of a pixel, so the corners of a week come from a few kept images.
    static constexpr double subpixels = 64;

    double scale = 1;
    double dx = 0;
    double dy = 0;

    static std::optional<WeekGridDevice> of(const QPainter& painter)
    {
        const QTransform& device = painter.deviceTransform();
        if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m11() != device.m22())
            return std::nullopt;
        return WeekGridDevice{device.m11(), device.dx(), device.dy()};
    }

    double x(double logical) const { return std::round((logical * scale + dx) * subpixels) / subpixels; }
    double y(double logical) const { return std::round((logical * scale + dy) * subpixels) / subpixels; }
    QPointF logical(double deviceX, double deviceY) const { return {(deviceX - dx) / scale, (deviceY - dy) / scale}; }
};

/// Fills `rect` as an antialiased fill would: in whole device pixels when `device` is set.
void fillWeekGridRect(QPainter& painter, const std::optional<WeekGridDevice>& device, const QRectF& rect,
                      const QColor& color);

/// Fills `frame` as a rectangle with corners of `radius`, cut to its leading `limit` when that is above 0, in whole
/// device pixels: the corner cells from kept images, the rest as plain fills. False when the transform or the
/// block's size leaves no room for that; the caller then draws the outline.
bool fillWeekGridRounded(QPainter& painter, const WeekGridDevice& device, const QRectF& frame, double radius,
                         double limit, const QColor& color);

/// Any other transform: the rounded outline, the stripe cut from it by a clip.
void fillWeekGridOutline(QPainter& painter, const QRectF& frame, double radius, double limit, const QColor& color);

} // namespace wren
