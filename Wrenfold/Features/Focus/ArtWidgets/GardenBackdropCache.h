#pragma once

#include "Features/Focus/Art/Shadow.h"
#include "Features/Focus/Art/ShadowStyle.h"
#include "Features/Focus/Art/SkyModel.h"

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QTransform>

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace wren {

/// The still parts of the garden, shared by every garden of the program: a new scene of a size already shown
/// (the set-up view after each session, the focus screens taking turns) takes its backdrop and the card's shadow
/// from here instead of drawing and blurring them again. Each kind keeps the few it last used. Images are kept
/// in a placement that ignores whole device pixels, so a card moved within its window finds them too. Main
/// thread only.
class GardenBackdropCache
{
public:
    /// Everything a backdrop's pixels depend on.
    struct BackdropKey
    {
        /// The card in the painter's coordinates, and the device transform it is drawn with, less the whole device
        /// pixels of its top-left corner.
        QRectF card;
        QTransform placement;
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

    /// A backdrop as two images in device pixels of its placement: below the clouds (the card's shadow, the
    /// sky, the stars, the sun or moon, and when no clouds draw the hills and the glow too), and above them (the
    /// hills and the glow; null when no clouds draw).
    struct Backdrop
    {
        QImage below;
        QPoint belowOrigin;
        QImage above;
        QPoint aboveOrigin;
    };

    /// Everything the card's shadow depends on: the card, the transform the shadow was cast with, its style.
    struct ShadowKey
    {
        QRectF card;
        QTransform device;
        ShadowStyle style;
        bool operator==(const ShadowKey&) const = default;
    };

    /// How many of each kind are kept: a few sizes and skies in turn (a window resized, light and dark).
    static constexpr std::size_t capacity = 4;
    /// And how many bytes of images each kind keeps at most (the newest stays whatever its size): a backdrop of a
    /// 1000-point card is some 4 MB at a pixel ratio of 1, and a new minute's sky never shows an old one again.
    static constexpr std::size_t byteBudget = std::size_t(12) << 20;

    static GardenBackdropCache& shared();

    std::shared_ptr<const Backdrop> backdrop(const BackdropKey& key);
    void keepBackdrop(const BackdropKey& key, std::shared_ptr<const Backdrop> backdrop);
    std::shared_ptr<const Shadow::Cast> shadow(const ShadowKey& key);
    void keepShadow(const ShadowKey& key, std::shared_ptr<const Shadow::Cast> shadow);

    /// Forgets everything (the tests' cold start).
    void clear();

    /// The bytes of the images kept.
    std::size_t bytes() const;

private:
    /// Most recently used first.
    template <class Key, class Value> using Entries = std::vector<std::pair<Key, std::shared_ptr<const Value>>>;

    Entries<BackdropKey, Backdrop> m_backdrops;
    Entries<ShadowKey, Shadow::Cast> m_shadows;
};

} // namespace wren
