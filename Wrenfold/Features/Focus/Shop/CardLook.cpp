/*
 * Turns a card's shop status into plain look values first, and into real colours only when a
 * palette is given. `of` picks tints, opacities and ring width without touching a palette, so two
 * looks can be compared by value; `fillColor` and `ringColor` resolve them at paint time.
 */
#include "Features/Focus/Shop/CardLook.h"

#include "Features/Focus/Coins/CoinPainting.h"
#include "Features/Shared/UiColor.h"

#include <QPalette>

namespace wren {

namespace {

QColor cardTintColor(CardLook::Tint tint, double alpha, const QPalette& palette)
{
    QColor color;
    switch (tint) {
    case CardLook::Tint::none:
        return Qt::transparent;
    case CardLook::Tint::accent:
        color = UiColor::accent(palette);
        break;
    case CardLook::Tint::primary:
        color = palette.color(QPalette::WindowText);
        break;
    case CardLook::Tint::gold:
        color = coinGold();
        break;
    }
    // Multiplies rather than replaces the colour's own alpha: a half-transparent accent at 0.14
    // ends up at 0.07.
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

} // namespace

CardLook CardLook::of(const TreeShop::Status& status, bool legendary)
{
    using Kind = TreeShop::Status::Kind;
    const bool selected = status.kind == Kind::Selected;
    // A selected species counts as owned, so it is neither locked nor faded.
    const bool owned = selected || status.kind == Kind::Owned;
    CardLook look;
    look.locked = !owned;
    look.previewOpacity = owned ? 1.0 : (legendary ? 0.6 : 0.55);
    // Tested before `legendary`, so a selected legendary card takes the accent instead of gold.
    if (selected) {
        look.fill = Tint::accent;
        look.fillAlpha = 0.14;
        look.ring = Tint::accent;
        look.ringAlpha = 1;
        look.ringWidth = 2;
    } else if (legendary) {
        look.fill = Tint::gold;
        look.fillAlpha = 0.08;
        look.ring = Tint::gold;
        look.ringAlpha = 0.6;
        look.ringWidth = 1.2;
    } else {
        // The ring width stays 0 here, which makes the frame painter skip the stroke.
        look.fill = Tint::primary;
        look.fillAlpha = 0.05;
    }
    return look;
}

QColor CardLook::fillColor(const QPalette& palette) const
{
    return cardTintColor(fill, fillAlpha, palette);
}

QColor CardLook::ringColor(const QPalette& palette) const
{
    return cardTintColor(ring, ringAlpha, palette);
}

} // namespace wren
