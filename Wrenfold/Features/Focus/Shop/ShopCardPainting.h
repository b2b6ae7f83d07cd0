#pragma once

#include "WrenCore/Focus/TreeShopStatus.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace wren {

/// What a shop card shows.
struct ShopCardParams
{
    TreeSpecies species = TreeSpecies::oak;
    TreeShop::Status status;
    /// Colours of the appearance (text, accent) and the application font the type scale starts from.
    QPalette palette;
    QFont base;
};

namespace ShopCard {

/// The small card: 82 × 112.
inline constexpr QSizeF smallSize{82, 112};
inline constexpr double cornerRadius = 12;
inline constexpr double smallPreview = 60;
inline constexpr double smallPreviewScale = 0.3;
inline constexpr double smallSpacing = 3;
/// The name's room across the small card.
inline constexpr double nameWidth = 76;
inline constexpr double widePadding = 12;
inline constexpr double widePreview = 76;
inline constexpr double widePreviewScale = 0.38;
inline constexpr double wideSpacing = 14;
/// How far the plant's drawing keeps from a card's edges.
inline constexpr double previewInset = 8;

/// "Glowing runes, golden fireflies, and it lights up the night."
QString legendaryDescription();
/// The wide card's height at `width`, its description wrapped.
double legendaryHeight(double width, const ShopCardParams& params);

} // namespace ShopCard

/// The small card into `rect` (82 × 112): the grown plant 60 points across (faded and locked unless owned;
/// shrunk where its drawing would reach the card's edge or the name), the name in at most two lines, and the
/// status line, on a rounded fill with the selected card's accent ring.
void paintTreeCard(QPainter& painter, const QRectF& rect, const ShopCardParams& params);

/// The wide legendary card filling `rect`: the plant 76 points across, "LEGENDARY" in gold, the name, the
/// description and the status line, on a gold-tinted fill with a gold ring (the accent's when selected).
void paintLegendaryCard(QPainter& painter, const QRectF& rect, const ShopCardParams& params);

/// The keyboard focus ring inside either card: dotted, in the highlight colour, 3.5 in from the edge.
void paintCardFocusRing(QPainter& painter, const QRectF& rect, const QPalette& palette);

} // namespace wren
