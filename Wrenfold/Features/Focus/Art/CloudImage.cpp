/*
 * Builds the shared cloud picture by overlaying soft white ellipses that fade outward from their
 * centres, and keeps it in a static for later calls.
 */
#include "Features/Focus/Art/CloudImage.h"

#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/RenderArt.h"

#include <QPainter>

#include <algorithm>

namespace wren::CloudImage {

namespace {

struct CloudPuff
{
    double dx, dy, w, h;
};

// Around the centre (70, 30) these span x 14 to 134 and y 7 to 50, inside the 140 × 60 box.
constexpr CloudPuff cloudPuffs[] = {
    {-34, 4, 44, 26}, {-12, -6, 52, 34}, {16, -4, 56, 36}, {42, 4, 44, 26}, {4, 9, 92, 22},
};

QImage renderCloud()
{
    return renderArt(QSizeF(140, 60), 2, [](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        const QPointF centre(70, 30);
        for (const CloudPuff& puff : cloudPuffs) {
            const QPointF at = centre + QPointF(puff.dx, puff.dy);
            // A 52 × 34 puff fades over 28.6, slightly past its half-width of 26.
            const double reach = 0.55 * std::max(puff.w, puff.h);
            painter.setBrush(Gradients::radial(at, 0, reach, {Rgb{1, 1, 1, 1}, Rgb{1, 1, 1, 0}}));
            painter.drawEllipse(QRectF(at.x() - puff.w / 2, at.y() - puff.h / 2, puff.w, puff.h));
        }
    });
}

} // namespace

const QImage& image()
{
    static const QImage cloud = renderCloud();
    return cloud;
}

} // namespace wren::CloudImage
