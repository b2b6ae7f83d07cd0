#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <optional>

namespace wren::test {

/// Measures rendered drawings in the numbers the tests check (sizes, colours, tone, placement), in points: the
/// image's device pixel ratio is divided out. Pixels count when their opacity is above `minAlpha` (0...255).
class ImageProbe
{
public:
    explicit ImageProbe(QImage image, int minAlpha = 8);

    const QImage& image() const { return m_image; }

    /// The bounding box of the counted pixels, in points; empty when there are none.
    QRectF opaqueBox() const;
    /// The same inside `region` (points) only.
    QRectF opaqueBox(const QRectF& region) const;
    /// Whether some counted pixel has `color` (straight sRGB) within `tolerance` (0...255) per component.
    bool contains(const QColor& color, int tolerance = 3) const;
    /// Mean HSV saturation (0...1) of the counted pixels, weighted by opacity.
    double meanSaturation() const;
    /// Mean Rec. 709 luma (0...1) of the counted pixels, weighted by opacity.
    double meanLuminance() const;
    /// The opacity-weighted centre of the counted pixels, in points; none when there are none.
    std::optional<QPointF> centroid() const;
    /// How many pixels count.
    int countedPixels() const;

private:
    template <class Visit> void forCounted(const QRect& pixels, Visit visit) const;

    QImage m_image;
    int m_minAlpha;
    double m_ratio;
};

} // namespace wren::test
