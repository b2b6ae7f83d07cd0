#pragma once

#include "Features/Focus/Art/DeviceLayer.h"
#include "Features/Focus/Art/GardenArt.h"

#include <QRectF>
#include <QTransform>

#include <optional>

class QPainter;

namespace wren {

/// Paints garden frames the way `GardenScene` shows them: the backdrop (the card's shadow, sky, stars, sun or
/// moon, hills and glow) comes from images kept until something it shows changes (the minute's sky, the size,
/// the pixel grid, the appearance, the glow, the weather), split in two around the clouds when clouds draw;
/// the clouds, the content, the rain or snow, the overlays and the veil are drawn afresh. Main thread only.
class GardenRenderer
{
public:
    /// One frame of the garden card at `card`, exactly as `paintGarden` would draw it.
    void paint(QPainter& painter, const QRectF& card, const GardenParams& params, const GardenContentPainter& content);

    /// How often the backdrop was drawn afresh (for the tests of the cache).
    int backdropRenders() const { return m_backdropRenders; }

private:
    /// Everything the backdrop's pixels depend on.
    struct BackdropKey
    {
        QSizeF size;
        QTransform deviceTransform;
        SkyModel::Sky sky;
        bool isNight = false;
        double bodyAltitude = 0;
        double bodyPosition = 0;
        double bodyOpacity = 1;
        double hillBlend = 0;
        double hillDim = 0;
        std::optional<double> glowIntensity;
        double saturation = 1;
        double shadowOpacity = 0;
        bool cloudsDraw = false;
        bool operator==(const BackdropKey&) const = default;
    };

    std::optional<BackdropKey> m_key;
    std::optional<DeviceLayer> m_below;
    std::optional<DeviceLayer> m_above;
    int m_backdropRenders = 0;
};

} // namespace wren
