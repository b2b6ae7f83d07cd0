#pragma once

#include "WrenCore/Focus/TreeShopStatus.h"

#include <QColor>

class QPalette;

namespace wren {

/// How a shop card looks for its status: the small card and the wide legendary one differ only in the preview's
/// faded opacity, the fill of a card that is not selected and its ring.
struct CardLook
{
    /// Where a card's colour comes from.
    enum class Tint { none, accent, primary, gold };

    /// 1 for an owned species; faded for a locked one.
    double previewOpacity = 1;
    /// A species not owned shows the lock over its preview.
    bool locked = false;
    Tint fill = Tint::primary;
    double fillAlpha = 0;
    Tint ring = Tint::none;
    double ringAlpha = 0;
    double ringWidth = 0;

    static CardLook of(const TreeShop::Status& status, bool legendary);

    QColor fillColor(const QPalette& palette) const;
    /// Transparent when there is no ring.
    QColor ringColor(const QPalette& palette) const;

    bool operator==(const CardLook&) const = default;
};

} // namespace wren
